// CSignalKTokens: the access tokens Signal K servers granted, one per server
// ("host:port"), kept in a file of their own beside the settings that only the
// user can read, and never written to any log.
//
// File: one line per server, "host:port<TAB>token". Replaced whole: written
// beside, then renamed over the old one.
#pragma once

#include <optional>
#include <string>

namespace nmea {

class CSignalKTokens {
public:
    static constexpr const char* kFileName = "SignalK.tokens";

    explicit CSignalKTokens(std::string path) : m_path(std::move(path)) {}
    // The file beside the program's settings file; empty when the program has none.
    static std::string DefaultPath();

    std::optional<std::string> Get(const std::string& server) const;
    // An empty token forgets the server's. False when the file cannot be written.
    bool Put(const std::string& server, const std::string& token) const;

private:
    std::string m_path;
};

}  // namespace nmea
