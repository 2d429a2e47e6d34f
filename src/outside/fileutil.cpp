#include "fileutil.h"

#include <sys/stat.h>
#include <unistd.h>

namespace outside {

bool IsReadOnlyFile(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace outside
