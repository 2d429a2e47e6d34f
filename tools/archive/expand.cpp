// brisval-expand SOURCE TARGET: restores the file that brisval-compress wrote
// to SOURCE. A foreign or damaged archive is refused and TARGET stays as it
// was. Status 0 done, 1 failed, 2 usage.
#include "archiveformat.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "brisval-expand: %s\n", what.c_str());
    return 1;
}

}  // namespace

constexpr char kUsage[] =
    "usage: brisval-expand SOURCE TARGET\n"
    "  restores the file that brisval-compress wrote to SOURCE into TARGET (\"-\": standard output)\n"
    "  exit status: 0 done, 1 failed, 2 unreadable arguments\n";

int main(int argc, char** argv) {
    if (const int status = archive::StandardOption(argc, argv, "brisval-expand", kUsage); status >= 0) return status;
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string source = argv[1];
    const std::string target = argv[2];
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return Fail(source + ": " + std::strerror(errno));
    unsigned char header[archive::kHeaderSize];
    if (std::fread(header, 1, sizeof header, in) != sizeof header ||
        std::memcmp(header, archive::kMagic, sizeof archive::kMagic) != 0) {
        std::fclose(in);
        return Fail(source + " is not a compressed copy made by brisval-compress");
    }
    const std::uint64_t size = archive::GetLe(header + 8, 8);
    const uLong expectedCrc = static_cast<uLong>(archive::GetLe(header + 16, 4));
    outside::OutputTarget output;
    std::string error;
    std::FILE* out = archive::OpenTarget(output, target, error);
    if (!out) {
        std::fclose(in);
        return Fail(error);
    }
    z_stream z{};
    bool ok = inflateInit(&z) == Z_OK;
    std::vector<unsigned char> inBuf(1 << 16), outBuf(1 << 16);
    std::uint64_t written = 0;
    bool oversized = false;
    uLong crc = crc32(0L, Z_NULL, 0);
    int rc = Z_OK;
    while (ok && rc != Z_STREAM_END) {
        const size_t n = std::fread(inBuf.data(), 1, inBuf.size(), in);
        if (n == 0) {
            ok = false;  // the stream ends early: truncated
            break;
        }
        z.next_in = inBuf.data();
        z.avail_in = static_cast<uInt>(n);
        while (ok && z.avail_in > 0 && rc != Z_STREAM_END) {
            z.next_out = outBuf.data();
            z.avail_out = static_cast<uInt>(outBuf.size());
            rc = inflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) ok = false;
            const size_t have = outBuf.size() - z.avail_out;
            // A forged header must not make us fill the disk: past the stated size, stop.
            if (have > size - written) {
                ok = false;
                oversized = true;
                break;
            }
            crc = crc32(crc, outBuf.data(), static_cast<uInt>(have));
            written += have;
            if (ok && std::fwrite(outBuf.data(), 1, have, out) != have) ok = false;
        }
    }
    // Nothing may follow the stream.
    if (ok && (z.avail_in > 0 || std::fgetc(in) != EOF)) ok = false;
    inflateEnd(&z);
    std::fclose(in);
    if (!ok || written != size || crc != expectedCrc) {
        std::fclose(out);
        if (oversized)
            return Fail(source + " holds more than the " + std::to_string(size) + " bytes its header states; " + target +
                        " was not changed");
        return Fail(source + " is damaged (size or checksum do not match); " + target + " was not changed");
    }
    if (!archive::CommitFile(out, output, error)) return Fail(error);
    return 0;
}
