// The compressed copy written by brisval-compress and read by brisval-expand.
//
//   offset  size  field
//   0       8     magic "BRVZIP1\n"
//   8       8     size of the original file in bytes, little-endian
//   16      4     CRC-32 of the original bytes, little-endian
//   20      ...   one zlib stream of the original bytes
//
// A target is written to "<target>.part" beside it and renamed over the target
// only when complete, so it is never left half-written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace archive {

constexpr char kMagic[8] = {'B', 'R', 'V', 'Z', 'I', 'P', '1', '\n'};
constexpr std::size_t kHeaderSize = 20;

inline void PutLe(unsigned char* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

inline std::uint64_t GetLe(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Makes the finished temporary file the target; false (and the temporary file gone) on failure.
bool CommitFile(std::FILE* f, const std::string& part, const std::string& target);

}  // namespace archive
