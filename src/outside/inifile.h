// IniFile: the settings-file functions, read and written one key at a time.
//
// Reads come from a parsed copy of the file that is read again whenever the
// file changes on disk (its identity, size or times); every write rewrites the
// file (through a temporary file and a rename, so a crash never leaves half a file).
// Section and key names compare case-insensitively. Values are trimmed and one
// pair of surrounding double quotes is removed, as the platform's functions do.
//
//   [Section]
//   Key=Value        ; comments start with ';' or '#'
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace outside {

class IniFile {
    struct Cache;

public:
    explicit IniFile(std::string path);
    ~IniFile();
    const std::string& GetPath() const { return m_path; }

    // nullopt when the file, the section or the key is missing.
    std::optional<std::string> Read(const std::string& section, const std::string& key) const;

    // Value cut to bufferSize - 1 characters, as a buffer of that size holds.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def,
                           std::size_t bufferSize) const;
    // Leading decimal integer of the value; 0 when it has none; def when the key is missing.
    int ReadInt(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    // Leading number of the value, read with either a decimal point or a decimal
    // comma whatever the locale; def (a text) when the key is missing.
    double ReadReal(const std::string& section, const std::string& key, const std::string& def) const;

    // False when the file cannot be written; nothing is changed then.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) const;
    bool WriteInt(const std::string& section, const std::string& key, int value) const;
    bool WriteBool(const std::string& section, const std::string& key, bool value) const;
    // decimals as in "%.Nf"; always a decimal point.
    bool WriteReal(const std::string& section, const std::string& key, double value, int decimals) const;

    // While one lives, reads look at the file on disk once: settings read
    // together come from one parse. Writes through the file still show.
    class OneLook {
    public:
        explicit OneLook(const IniFile& file);
        ~OneLook();
        OneLook(const OneLook&) = delete;
        OneLook& operator=(const OneLook&) = delete;

    private:
        std::shared_ptr<Cache> m_cache;
    };

    // Leading-number readers, shared with other text inputs.
    static int ParseLeadingInt(const std::string& text);
    static double ParseLeadingReal(const std::string& text);
    static std::string FormatReal(double value, int decimals);

private:
    friend class OneLook;
    std::string m_path;
    std::shared_ptr<Cache> m_cache;  // shared by copies, which read the same file
};

}  // namespace outside
