// brisval-expand SOURCE TARGET: restores the file that brisval-compress wrote
// to SOURCE, a gzip file or an archive of an earlier version. A foreign or
// damaged archive is refused, and so is one that the disk cannot take; TARGET
// stays as it was. Status 0 done, 1 failed, 2 usage.
#include "archiveformat.h"

#include "app/messagecatalogue.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "brisval-expand: %s\n", what.c_str());
    return 1;
}

// The size a gzip file's trailer states is the size modulo 2^32: it is exact
// only while the stream cannot hold more, which deflate's largest ratio
// (about 1032:1) bounds by the compressed size.
std::optional<std::uint64_t> GzipStatedSize(std::FILE* in) {
    struct stat st {};
    if (::fstat(::fileno(in), &st) != 0 || st.st_size < 18) return std::nullopt;
    if (static_cast<std::uint64_t>(st.st_size) * 1040 >= (std::uint64_t{1} << 32)) return std::nullopt;
    unsigned char tail[4];
    const long here = std::ftell(in);
    if (std::fseek(in, -4, SEEK_END) != 0 || std::fread(tail, 1, 4, in) != 4) return std::nullopt;
    std::fseek(in, here, SEEK_SET);
    return archive::GetLe(tail, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = archive::StandardOption(argc, argv, "brisval-expand", "ARC_USAGE_EXPAND"); status >= 0) return status;
    if (argc != 3) {
        std::fputs(archive::Text("ARC_USAGE_EXPAND").c_str(), stderr);
        return 2;
    }
    // A file size limit is a full disk to us: a failed write, not a killed program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string source = argv[1];
    const std::string target = argv[2];
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return Fail(source + ": " + std::strerror(errno));
    unsigned char header[archive::kHeaderSize];
    const size_t got = std::fread(header, 1, sizeof header, in);
    const bool gzip = got >= 2 && header[0] == archive::kGzipMagic[0] && header[1] == archive::kGzipMagic[1];
    const bool old = got == sizeof header && std::memcmp(header, archive::kMagic, sizeof archive::kMagic) == 0;
    if (!gzip && !old) {
        std::fclose(in);
        return Fail(archive::Text("ARC_NOT_A_BACKUP", {source}));
    }
    if (!app::OutputWritable("brisval-expand", target)) {
        std::fclose(in);
        return 1;
    }
    outside::OutputTarget output;
    std::string error;
    std::FILE* out = archive::OpenTarget(output, target, error);
    if (!out) {
        std::fclose(in);
        return Fail(error);
    }
    // What the archive says it holds, when it says so reliably.
    std::optional<std::uint64_t> stated;
    uLong expectedCrc = 0;
    if (old) {
        stated = archive::GetLe(header + 8, 8);
        expectedCrc = static_cast<uLong>(archive::GetLe(header + 16, 4));
    } else {
        stated = GzipStatedSize(in);
        std::fseek(in, 0, SEEK_SET);
    }
    // The work file is what fills a disk first, also for standard output or a device.
    const std::uint64_t free = archive::FreeBytesFor(output.WorkPath());
    if (stated && *stated > free) {
        std::fclose(in);
        std::fclose(out);
        return Fail(archive::Text("ARC_NO_ROOM", {source, std::to_string(*stated), std::to_string(free), target}));
    }
    // Output stops at what the archive states, and at what the disk can take.
    const std::uint64_t bound = stated ? *stated : free;
    z_stream z{};
    // 15 + 16: gzip wrapper with its own check; the old format carries a bare zlib stream.
    bool ok = (gzip ? inflateInit2(&z, 15 + 16) : inflateInit(&z)) == Z_OK;
    std::vector<unsigned char> inBuf(1 << 16), outBuf(1 << 16);
    std::uint64_t written = 0;
    bool oversized = false;
    int writeError = 0;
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
            // A forged size or a bomb must not make us fill the disk: past the bound, stop.
            if (have > bound - written) {
                ok = false;
                oversized = true;
                break;
            }
            crc = crc32(crc, outBuf.data(), static_cast<uInt>(have));
            written += have;
            if (ok && std::fwrite(outBuf.data(), 1, have, out) != have) {
                writeError = errno ? errno : EIO;
                ok = false;
            }
        }
    }
    // Nothing may follow the stream.
    if (ok && (z.avail_in > 0 || std::fgetc(in) != EOF)) ok = false;
    inflateEnd(&z);
    std::fclose(in);
    if (ok && std::fflush(out) != 0) {
        writeError = errno ? errno : EIO;
        ok = false;
    }
    const bool sizeMatches = !stated || written == *stated;
    const bool crcMatches = gzip || crc == expectedCrc;  // gzip's own trailer is checked by zlib
    if (!ok || !sizeMatches || !crcMatches) {
        std::fclose(out);
        // A failed write says nothing about the archive: it may well be good.
        if (writeError)
            return Fail(archive::Text("ARC_WRITE_FAILED", {target, archive::WriteFailure(writeError), source}));
        if (oversized && !stated)
            return Fail(archive::Text("ARC_NO_ROOM_UNSTATED", {source, std::to_string(bound), target}));
        if (oversized)
            return Fail(archive::Text("ARC_MORE_THAN_STATED", {source, std::to_string(bound), target}));
        return Fail(archive::Text("ARC_DAMAGED", {source, target}));
    }
    if (!archive::CommitFile(out, output, error)) return Fail(archive::Text("ARC_NOT_CHANGED", {error, target}));
    return 0;
}
