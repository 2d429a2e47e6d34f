// Temporary copies of the skipper's files (backup snapshots, compacted and
// restored logbooks): kept in a folder of the data folder that only the user
// can enter, named after the process that made them, so that what a killed
// run left behind is recognised and removed at the next start.
#pragma once

#include <string>

namespace base {

// "<dataDir>/.brisval-tmp/", created with mode 0700 (an existing folder is made
// private). Throws FrameworkError when it cannot be made or belongs to someone else.
std::string PrivateTempFolder(const std::string& dataDir);

// A fresh name in that folder: "<stem>-<pid>-<n><extension>". Nothing is created.
std::string NewTempPath(const std::string& dataDir, const std::string& stem, const std::string& extension);

// Removes every file in the folder whose process has ended. Returns how many went.
int RemoveStaleTemporaries(const std::string& dataDir);

}  // namespace base
