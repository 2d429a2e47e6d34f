#include "sourcechoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace app {
namespace fs = std::filesystem;

namespace {
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool IsPort(const std::string& s) {
    if (s.empty() || s.size() > 5) return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }) && std::stoi(s) > 0 &&
           std::stoi(s) <= 65535;
}

bool IsHost(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '[' || c == ']' || c == ':';
    });
}

// HOST:PORT with the port after the last colon (IPv6 hosts in brackets).
bool IsHostPort(const std::string& s, bool hostOptional, bool portOptional) {
    const auto colon = s.rfind(':');
    const bool bracketed = !s.empty() && s.back() == ']';
    if (colon == std::string::npos || bracketed) return portOptional && (s.empty() ? hostOptional : IsHost(s));
    const std::string host = s.substr(0, colon), port = s.substr(colon + 1);
    return (host.empty() ? hostOptional : IsHost(host)) && IsPort(port);
}
}  // namespace

std::vector<std::string> ListSerialPorts(const std::string& devRoot) {
    std::vector<std::string> ports, links;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(devRoot, ec)) {
        const std::string name = e.path().filename().string();
        if (StartsWith(name, "ttyUSB") || StartsWith(name, "ttyACM")) ports.push_back(e.path().string());
    }
    for (const auto& e : fs::directory_iterator(fs::path(devRoot) / "serial" / "by-id", ec)) {
        links.push_back(e.path().string());
    }
    std::sort(ports.begin(), ports.end());
    std::sort(links.begin(), links.end());
    ports.insert(ports.end(), links.begin(), links.end());
    return ports;
}

bool IsSourceText(const std::string& text) {
    if (text.empty() || std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::iscntrl(c); }))
        return false;
    if (StartsWith(text, "tcp://")) return IsHostPort(text.substr(6), false, false);
    if (StartsWith(text, "udp://")) return IsHostPort(text.substr(6), true, false);
    if (StartsWith(text, "gpsd://")) return IsHostPort(text.substr(7), true, true);
    if (StartsWith(text, "signalk://")) return IsHostPort(text.substr(10), false, false);
    if (StartsWith(text, "signalks://")) return IsHostPort(text.substr(11), false, false);
    if (StartsWith(text, "file://")) return text.size() > 7;
    if (text.find("://") != std::string::npos) return false;  // a kind of source the program does not know
    if (text.front() == '/') return true;
    // A bare device name of older settings ("COM1", "ttyS0").
    return text.size() <= 19 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

const std::vector<int>& OfferedBaudRates() {
    static const std::vector<int> rates{4800, 9600, 14400, 19200, 38400, 57600, 115200};
    return rates;
}

}  // namespace app
