// The tokens granted by Signal K servers, in a file only the user can read.
#include "nmea/signalktokens.h"

#include "base/application.h"
#include "base/settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace nmea {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> ReadAll(const std::string& path) {
    std::map<std::string, std::string> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
        tokens[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return tokens;
}

// A token is sent in a header: nothing that could end or split one.
bool Printable(const std::string& s) {
    for (const unsigned char c : s)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

}  // namespace

std::string CSignalKTokens::DefaultPath() {
    base::IApplication* app = base::Application();
    if (!app) return {};
    const fs::path settings(app->Settings().File().GetPath());
    return (settings.parent_path() / kFileName).string();
}

std::optional<std::string> CSignalKTokens::Get(const std::string& server) const {
    if (m_path.empty()) return std::nullopt;
    const auto tokens = ReadAll(m_path);
    const auto it = tokens.find(server);
    if (it == tokens.end() || !Printable(it->second)) return std::nullopt;
    return it->second;
}

bool CSignalKTokens::Put(const std::string& server, const std::string& token) const {
    if (m_path.empty() || server.empty() || !Printable(server) || !Printable(token)) return false;
    auto tokens = ReadAll(m_path);
    if (token.empty()) tokens.erase(server);
    else tokens[server] = token;
    const std::string beside = m_path + ".new";
    // Created for the user alone before anything is written into it.
    const mode_t old = ::umask(077);
    std::ofstream out(beside, std::ios::trunc);
    ::umask(old);
    if (!out) return false;
    for (const auto& [s, t] : tokens) out << s << '\t' << t << '\n';
    out.close();
    std::error_code ec;
    fs::permissions(beside, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    if (!out || ec) {
        fs::remove(beside, ec);
        return false;
    }
    fs::rename(beside, m_path, ec);
    return !ec;
}

}  // namespace nmea
