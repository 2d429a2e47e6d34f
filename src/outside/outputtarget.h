// OutputTarget: where a written file really goes, so that every writer treats
// the name it is given the same way.
//
//   name                         written to                 on Commit
//   "-"                          a temporary file           copied to standard output
//   missing or a regular file    a hidden file beside it    synced and renamed over it
//   a link to a regular file     a hidden file beside the   renamed over the link's target:
//                                link's target              the link stays
//   a device, FIFO, or a link    a temporary file           copied into it; never replaced
//   to one
//   a folder, or a name whose    nothing: Open fails with a sentence that says why
//   folder does not exist
//
// Writers produce the whole content at WorkPath() and call Commit(); a target
// that is not committed is left as it was and the work file goes.
#pragma once

#include <string>

namespace outside {

class OutputTarget {
public:
    OutputTarget() = default;
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Prepares writing to name; false with error set (nothing is created then).
    bool Open(const std::string& name, std::string& error);
    const std::string& WorkPath() const { return m_work; }
    // The name as the user gave it, for messages.
    const std::string& Name() const { return m_name; }
    bool IsStandardOutput() const { return m_kind == Kind::StandardOutput; }
    // Makes the complete work file the target; false with error set, the target unchanged
    // (a device or standard output may have had part of it).
    bool Commit(std::string& error);
    // Drops the work file; the target stays as it was.
    void Discard();

private:
    enum class Kind { None, Replace, Through, StandardOutput };
    Kind m_kind = Kind::None;
    std::string m_name;
    std::string m_target;  // the regular file to replace, or the device to write into
    std::string m_work;
};

// Writes the whole text to name through an OutputTarget: the old file stays
// until the new one is complete. False with error set.
bool WriteWholeFile(const std::string& name, const std::string& bytes, std::string& error);

}  // namespace outside
