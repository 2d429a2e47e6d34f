#include "archiveformat.h"

#include <unistd.h>

namespace archive {

bool CommitFile(std::FILE* f, const std::string& part, const std::string& target) {
    bool ok = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(part.c_str(), target.c_str()) == 0;
    if (!ok) std::remove(part.c_str());
    return ok;
}

}  // namespace archive
