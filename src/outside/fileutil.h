// Small file helpers shared by the settings, log and data code.
#pragma once

#include <string>

namespace outside {

// True when the file exists and may not be written: no write permission bit is
// set (the read-only attribute, which binds root too) or this process lacks access.
bool IsReadOnlyFile(const std::string& path);

// Writes the file's data to the disk; false when that failed.
bool SyncFile(const std::string& path);
// Writes a folder's entries (a rename just done) to the disk.
bool SyncFolder(const std::string& path);

}  // namespace outside
