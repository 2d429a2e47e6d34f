// The archives written by brisval-compress and read by brisval-expand.
//
// brisval-compress writes a standard gzip file (one member). brisval-expand
// reads that and the archives of earlier versions:
//
//   offset  size  field
//   0       8     magic "BRVZIP1\n"
//   8       8     size of the original file in bytes, little-endian
//   16      4     CRC-32 of the original bytes, little-endian
//   20      ...   one zlib stream of the original bytes
//
// A target is written as outside::OutputTarget says: beside it, into a work file
// created exclusively (a link planted there is never followed), synced and renamed
// over it only when complete, so it is never left half-written; "-" is standard
// output, a link or device is written through.
#pragma once

#include "outside/outputtarget.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace archive {

constexpr char kMagic[8] = {'B', 'R', 'V', 'Z', 'I', 'P', '1', '\n'};
constexpr std::size_t kHeaderSize = 20;
constexpr unsigned char kGzipMagic[2] = {0x1f, 0x8b};

inline void PutLe(unsigned char* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

inline std::uint64_t GetLe(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Prepares writing to target and opens the work file; null with error set.
std::FILE* OpenTarget(outside::OutputTarget& output, const std::string& target, std::string& error);
// Makes the finished work file f the target; false with error set (and the work file gone) on failure.
bool CommitFile(std::FILE* f, outside::OutputTarget& target, std::string& error);

// A message of the translation files in the user's language.
std::string Text(const std::string& id, const std::vector<std::string>& args = {});

// --help and --version, anywhere among the arguments: prints (the help is the
// message usageId) and gives the exit status 0; -1 when neither was asked for.
int StandardOption(int argc, char** argv, const char* program, const char* usageId);

// Bytes that may still be written in the folder of path; UINT64_MAX when unknown.
std::uint64_t FreeBytesFor(const std::string& path);

// The words for a failed write: "the disk is full" for ENOSPC/EDQUOT/EFBIG.
std::string WriteFailure(int err);

}  // namespace archive
