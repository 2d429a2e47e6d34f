// brisval-compress -z SOURCE TARGET: writes a compressed copy of SOURCE to TARGET
// (the default backup program of the logbook). Status 0 done, 1 failed, 2 usage.
#include "archiveformat.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "brisval-compress: %s\n", what.c_str());
    return 1;
}

}  // namespace

constexpr char kUsage[] =
    "usage: brisval-compress -z SOURCE TARGET\n"
    "  writes a compressed copy of SOURCE to TARGET (\"-\": standard output)\n"
    "  exit status: 0 done, 1 failed, 2 unreadable arguments\n";

int main(int argc, char** argv) {
    if (const int status = archive::StandardOption(argc, argv, "brisval-compress", kUsage); status >= 0) return status;
    if (argc != 4 || std::strcmp(argv[1], "-z") != 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string source = argv[2];
    const std::string target = argv[3];
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return Fail(source + ": " + std::strerror(errno));
    outside::OutputTarget output;
    std::string error;
    std::FILE* out = archive::OpenTarget(output, target, error);
    if (!out) {
        std::fclose(in);
        return Fail(error);
    }
    unsigned char header[archive::kHeaderSize] = {};
    std::memcpy(header, archive::kMagic, sizeof archive::kMagic);
    bool ok = std::fwrite(header, 1, sizeof header, out) == sizeof header;

    z_stream z{};
    ok = ok && deflateInit(&z, Z_BEST_COMPRESSION) == Z_OK;
    std::vector<unsigned char> inBuf(1 << 16), outBuf(1 << 16);
    std::uint64_t size = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    int flush = Z_NO_FLUSH;
    while (ok && flush != Z_FINISH) {
        const size_t n = std::fread(inBuf.data(), 1, inBuf.size(), in);
        if (std::ferror(in)) {
            ok = false;
            break;
        }
        flush = std::feof(in) ? Z_FINISH : Z_NO_FLUSH;
        size += n;
        crc = crc32(crc, inBuf.data(), static_cast<uInt>(n));
        z.next_in = inBuf.data();
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = outBuf.data();
            z.avail_out = static_cast<uInt>(outBuf.size());
            if (deflate(&z, flush) == Z_STREAM_ERROR) ok = false;
            const size_t have = outBuf.size() - z.avail_out;
            if (ok && std::fwrite(outBuf.data(), 1, have, out) != have) ok = false;
        } while (ok && z.avail_out == 0);
    }
    deflateEnd(&z);
    std::fclose(in);
    if (ok) {
        archive::PutLe(header + 8, size, 8);
        archive::PutLe(header + 16, crc, 4);
        ok = std::fseek(out, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, out) == sizeof header;
    }
    if (!ok) {
        std::fclose(out);
        return Fail("the compressed copy could not be written: " + target);
    }
    if (!archive::CommitFile(out, output, error)) return Fail(error);
    return 0;
}
