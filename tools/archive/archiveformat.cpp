// What brisval-compress and brisval-expand share: finishing the target and the standard options.
#include "archiveformat.h"

#include <cerrno>
#include <cstring>

namespace archive {

std::FILE* OpenTarget(outside::OutputTarget& output, const std::string& target, std::string& error) {
    if (!output.Open(target, error)) return nullptr;
    std::FILE* f = std::fopen(output.WorkPath().c_str(), "wb");
    if (!f) error = output.WorkPath() + ": " + std::strerror(errno);
    return f;
}

bool CommitFile(std::FILE* f, outside::OutputTarget& target, std::string& error) {
    bool ok = std::fflush(f) == 0;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        error = target.Name() + ": " + std::strerror(errno);
        target.Discard();
        return false;
    }
    return target.Commit(error);
}

int StandardOption(int argc, char** argv, const char* program, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", usage);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s (Brisval) %s\n", program, BRISVAL_VERSION);
            return 0;
        }
    }
    return -1;
}

}  // namespace archive
