/*
 * Keeps a parsed, lower-cased copy of an INI file behind a mutex that all copies of an IniFile
 * share, and rewrites the whole file for each key written. Read compares a stat stamp of the file
 * with the one stored at the last parse, and parses again when they differ or after a write has
 * cleared the cache. While a OneLook lives, only the first read stats the file. The typed readers
 * and writers all go through Read and WriteString, and the static parsers turn text into numbers
 * without regard to the locale.
 */
#include "inifile.h"

#include "fileutil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace outside {
namespace {

// Trims spaces, tabs, CR and LF; an all-blank string gives an empty one.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Section name of a "[name]" line, or nullopt.
std::optional<std::string> SectionOf(const std::string& line) {
    const std::string t = Trim(line);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') return Trim(t.substr(1, t.size() - 2));
    return std::nullopt;
}

// Key of a "key=value" line, or nullopt.
std::optional<std::string> KeyOf(const std::string& line, std::string* value = nullptr) {
    const std::string t = Trim(line);
    // Lines starting with ';' or '#', and lines without '=', hold no key. The first '=' splits, so
    // "a=b=c" gives key "a" and value "b=c".
    if (t.empty() || t[0] == ';' || t[0] == '#') return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    if (value) *value = Trim(t.substr(eq + 1));
    return Trim(t.substr(0, eq));
}

// Opened in binary so CR bytes arrive unchanged; crlf becomes true if any line ended in CR, and
// that CR is dropped. A missing file gives false and leaves lines and crlf untouched.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, bool& crlf) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    crlf = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            crlf = true;
        }
        lines.push_back(line);
    }
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What tells that the file on disk is no longer the one parsed.
struct FileStamp {
    // Device and inode catch a file replaced by rename; size and the nanosecond modification and
    // change times catch edits in place.
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    long long ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    FileStamp f;
    struct stat st {};
    // A missing file gives the default stamp, which equals itself, so a file that stays missing is
    // not reread.
    if (::stat(path.c_str(), &st) != 0) return f;
    f.exists = true;
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    f.size = st.st_size;
    f.mtimeNs = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    f.ctimeNs = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return f;
}

}  // namespace

struct IniFile::Cache {
    std::mutex mutex;
    bool valid = false;
    FileStamp stamp;
    bool readable = false;
    int looks = 0;          // OneLook objects alive
    bool lookedAt = false;  // the file was looked at since the first of them
    // Lower-case section -> lower-case key -> value; the first of several equal keys counts.
    std::map<std::string, std::map<std::string, std::string>> values;
};

IniFile::IniFile(std::string path) : m_path(std::move(path)), m_cache(std::make_shared<Cache>()) {}
IniFile::~IniFile() = default;

// Only the first of nested OneLook objects resets lookedAt, so the first Read under them stats the
// file and the rest reuse that stamp.
IniFile::OneLook::OneLook(const IniFile& file) : m_cache(file.m_cache) {
    std::lock_guard<std::mutex> lock(m_cache->mutex);
    if (m_cache->looks++ == 0) m_cache->lookedAt = false;
}

IniFile::OneLook::~OneLook() {
    std::lock_guard<std::mutex> lock(m_cache->mutex);
    --m_cache->looks;
}

std::optional<std::string> IniFile::Read(const std::string& section, const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_cache->mutex);
    // The stat is skipped only when the cache holds a parse, a OneLook is alive and a Read has
    // already run under it.
    const bool looked = m_cache->valid && m_cache->looks > 0 && m_cache->lookedAt;
    if (m_cache->looks > 0) m_cache->lookedAt = true;
    const FileStamp stamp = looked ? m_cache->stamp : StampOf(m_path);
    if (!m_cache->valid || !(stamp == m_cache->stamp)) {
        m_cache->values.clear();
        std::vector<std::string> lines;
        bool crlf = false;
        // An unreadable file is still cached, with no values, and every Read answers nullopt until
        // its stamp changes.
        m_cache->readable = ReadLines(m_path, lines, crlf);
        std::string current;
        bool inSection = false;
        for (const std::string& line : lines) {
            if (const auto s = SectionOf(line)) {
                current = Lower(*s);
                inSection = true;
                continue;
            }
            // Keys before the first section header are ignored.
            if (!inSection) continue;
            std::string value;
            if (const auto k = KeyOf(line, &value)) {
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
                // emplace never overwrites, so the first of repeated keys wins, also across
                // repeated sections of the same name.
                m_cache->values[current].emplace(Lower(*k), std::move(value));
            }
        }
        m_cache->stamp = stamp;
        m_cache->valid = true;
    }
    if (!m_cache->readable) return std::nullopt;
    const auto s = m_cache->values.find(Lower(section));
    if (s == m_cache->values.end()) return std::nullopt;
    const auto k = s->second.find(Lower(key));
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def,
                                std::size_t bufferSize) const {
    std::string v = Read(section, key).value_or(def);
    // Keeps at most bufferSize - 1 characters: bufferSize 4 turns "hello" into "hel", and 0 gives
    // an empty string.
    const std::size_t max = bufferSize > 0 ? bufferSize - 1 : 0;
    if (v.size() > max) v.resize(max);
    return v;
}

// Reads an optional sign and the digits after it, stopping at the first other character: " -12abc"
// gives -12, and "abc" gives 0.
int IniFile::ParseLeadingInt(const std::string& text) {
    const std::string t = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    long long v = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
        v = v * 10 + (t[i] - '0');
        // Holding v at 2^31 keeps it within long long however many digits follow; the final clamp
        // then gives 2147483647, or -2147483648 with a minus sign.
        if (v > 2147483647LL) v = 2147483648LL;  // saturate like a 32-bit conversion would
    }
    if (negative) v = -v;
    return static_cast<int>(std::clamp(v, -2147483648LL, 2147483647LL));
}

double IniFile::ParseLeadingReal(const std::string& text) {
    std::string t = Trim(text);
    // Every comma becomes a point, so "3,5" reads 3.5. from_chars takes no leading '+', hence its
    // removal.
    std::replace(t.begin(), t.end(), ',', '.');
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double v = 0.0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character that cannot continue the number, so "2.5kg" gives
    // 2.5; no number at all gives 0.
    return res.ec == std::errc() ? v : 0.0;
}

std::string IniFile::FormatReal(double value, int decimals) {
    char buf[64];
    // Fixed-format to_chars ignores the locale, so FormatReal(3.0, 2) gives "3.00".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

int IniFile::ReadInt(const std::string& section, const std::string& key, int def) const {
    const auto v = Read(section, key);
    return v ? ParseLeadingInt(*v) : def;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // Any nonzero leading integer is true, so "yes" reads false and "2" reads true; def applies
    // only when the key is missing.
    return ReadInt(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadReal(const std::string& section, const std::string& key, const std::string& def) const {
    return ParseLeadingReal(Read(section, key).value_or(def));
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) const {
    std::vector<std::string> lines;
    bool crlf = true;
    // An existing file keeps its own line ending (CRLF if any line had one, LF otherwise); a new
    // file gets CRLF.
    const bool exists = ReadLines(m_path, lines, crlf);
    if (exists && IsReadOnlyFile(m_path)) return false;
    if (!exists) crlf = true;

    const std::string entry = key + "=" + value;
    bool inSection = false;
    bool done = false;
    std::ptrdiff_t lastInSection = -1;
    // Only the first section with a matching name is searched, and the loop stops at the next
    // header after it.
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (const auto s = SectionOf(lines[i])) {
            if (inSection) break;
            inSection = EqualNoCase(*s, section);
            if (inSection) lastInSection = static_cast<std::ptrdiff_t>(i);
            continue;
        }
        if (!inSection) continue;
        // The first matching key line, comments excepted, is replaced in place.
        if (const auto k = KeyOf(lines[i]); k && EqualNoCase(*k, key)) {
            lines[i] = entry;
            done = true;
        } else if (!Trim(lines[i]).empty()) {
            // Tracks the header or the last non-blank line, so a new key goes before the blank
            // lines between sections: in "[a]", "x=1", "", "[b]" it lands after x=1.
            lastInSection = static_cast<std::ptrdiff_t>(i);
        }
    }
    if (!done) {
        if (lastInSection >= 0) {
            lines.insert(lines.begin() + lastInSection + 1, entry);
        } else {
            // A missing section is appended after one blank separator line, unless the file is
            // empty or already ends with a blank line.
            if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }

    // The temporary file sits beside the target, so the rename replaces the old file in one step.
    const std::string tmp = m_path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const std::string& l : lines) out << l << (crlf ? "\r\n" : "\n");
        out.flush();
        // A stream error removes the temporary file and leaves the original as it was.
        if (!out) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), m_path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    // Clearing valid makes the next Read parse the new file, even under a OneLook or when the
    // stamp looks unchanged.
    std::lock_guard<std::mutex> lock(m_cache->mutex);
    m_cache->valid = false;
    return true;
}

bool IniFile::WriteInt(const std::string& section, const std::string& key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) const {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteReal(const std::string& section, const std::string& key, double value, int decimals) const {
    return WriteString(section, key, FormatReal(value, decimals));
}

}  // namespace outside
