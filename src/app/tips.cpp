#include "tips.h"

#include <vector>

namespace app {
namespace {
std::string ReadPrefix(const std::string& path, std::size_t max) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<char> buf(max);
    in.read(buf.data(), static_cast<std::streamsize>(max));
    std::string s(buf.data(), static_cast<std::size_t>(in.gcount()));
    // The buffers are zero-filled strings: text ends at the first NUL.
    if (const auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    return s;
}
}  // namespace

CTipsFile::CTipsFile(const std::string& docDir, int startIndex) {
    m_header = ReadPrefix(docDir + "rtf_hdr.dat", 4096);
    m_footer = ReadPrefix(docDir + "rtf_foot.dat", 200);
    m_file.open(docDir + "tips_tricks.txt");
    if (!m_file) return;
    std::string line;
    bool ok = true;
    for (int i = 0; i < std::max(startIndex, 1) && ok; ++i) ok = ReadLine(line);
    if (ok) {
        m_tip = line;
        m_index = std::max(startIndex, 1);
    } else {
        Rewind();
        if (ReadLine(line)) m_tip = line;
        m_index = 1;
    }
}

bool CTipsFile::ReadLine(std::string& line) {
    if (!std::getline(m_file, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 4095) line.resize(4095);
    return true;
}

void CTipsFile::Rewind() {
    m_file.clear();
    m_file.seekg(0);
}

void CTipsFile::Next() {
    if (!m_file.is_open()) return;
    std::string line;
    if (ReadLine(line)) {
        m_tip = line;
        ++m_index;
        return;
    }
    Rewind();
    if (ReadLine(line)) m_tip = line;
    m_index = 1;
}

std::string CTipsFile::GetRichText() const {
    if (!m_tip) return {};
    return m_header + " " + *m_tip + " " + m_footer;
}

}  // namespace app
