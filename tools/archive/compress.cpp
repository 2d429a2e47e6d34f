// brisval-compress -z SOURCE TARGET: writes a gzip copy of SOURCE to TARGET
// (the default backup program of the logbook); gzip, zcat and any archive tool
// open it. An earlier TARGET stays as it was until the new one is complete.
// Status 0 done, 1 failed (the disk full among them), 2 usage.
#include "archiveformat.h"

#include "app/messagecatalogue.h"

#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "brisval-compress: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = archive::StandardOption(argc, argv, "brisval-compress", "ARC_USAGE_COMPRESS"); status >= 0) return status;
    if (argc != 4 || std::strcmp(argv[1], "-z") != 0) {
        std::fputs(archive::Text("ARC_USAGE_COMPRESS").c_str(), stderr);
        return 2;
    }
    // A file size limit is a full disk to us: a failed write, not a killed program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string source = argv[2];
    const std::string target = argv[3];
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return Fail(source + ": " + std::strerror(errno));
    if (!app::OutputWritable("brisval-compress", target)) {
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
    z_stream z{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    bool ok = deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    std::vector<unsigned char> inBuf(1 << 16), outBuf(1 << 16);
    int flush = Z_NO_FLUSH;
    int readError = 0;
    int writeError = 0;
    while (ok && flush != Z_FINISH) {
        const size_t n = std::fread(inBuf.data(), 1, inBuf.size(), in);
        if (std::ferror(in)) {
            readError = errno ? errno : EIO;
            ok = false;
            break;
        }
        flush = std::feof(in) ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = inBuf.data();
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = outBuf.data();
            z.avail_out = static_cast<uInt>(outBuf.size());
            if (deflate(&z, flush) == Z_STREAM_ERROR) ok = false;
            const size_t have = outBuf.size() - z.avail_out;
            if (ok && std::fwrite(outBuf.data(), 1, have, out) != have) {
                writeError = errno ? errno : EIO;
                ok = false;
            }
        } while (ok && z.avail_out == 0);
    }
    deflateEnd(&z);
    std::fclose(in);
    if (ok && std::fflush(out) != 0) {
        writeError = errno ? errno : EIO;
        ok = false;
    }
    if (!ok) {
        std::fclose(out);
        if (readError) return Fail(archive::Text("ARC_NOT_CHANGED", {source + ": " + std::strerror(readError), target}));
        return Fail(archive::Text("ARC_COPY_NOT_WRITTEN", {target, writeError ? archive::WriteFailure(writeError)
                                                                              : archive::Text("ARC_COMPRESSION_FAILED")}));
    }
    if (!archive::CommitFile(out, output, error)) return Fail(archive::Text("ARC_NOT_CHANGED", {error, target}));
    return 0;
}
