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
// A target is written to "<target>.part" beside it, created exclusively (a link
// or file planted under that name is never written through), synced and renamed
// over the target only when complete, so it is never left half-written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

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

// Creates "<target>.part" for writing, never through a link: whatever lies under
// that name (a file a killed run left, a planted link) is removed first, and
// the new file is made with O_EXCL. nullptr (errno set) when it cannot be made.
std::FILE* CreatePart(const std::string& part);

// Makes the finished temporary file the target: flushed, synced, renamed, the
// folder synced. False (and the temporary file gone) on failure, errno kept.
bool CommitFile(std::FILE* f, const std::string& part, const std::string& target);

// Bytes that may still be written in the folder of path; UINT64_MAX when unknown.
std::uint64_t FreeBytesFor(const std::string& path);

// The words for a failed write: "the disk is full" for ENOSPC/EDQUOT/EFBIG.
std::string WriteFailure(int err);

}  // namespace archive
