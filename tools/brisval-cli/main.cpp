// brisval-cli: the headless companion of Brisval for scripts and checks.
#include "commands.h"
#include "consoleservices.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>

namespace cli {

std::optional<double> Number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace cli

namespace {

void Usage(std::ostream& out) { out << cli::Text("CLI_USAGE"); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage(std::cerr);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(std::cout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "brisval-cli (Brisval) " << BRISVAL_VERSION << "\n";
            return 0;
        }
    }
    const std::map<std::string, int (*)(const cli::Args&)> commands = {
        {"magvar", cli::MagVar},
        {"nmea", cli::Nmea},
        {"logbook", cli::Logbook},
        {"course", cli::Course},
        {"waypoints", cli::Waypoints},
    };
    const auto it = commands.find(argv[1]);
    if (it == commands.end()) {
        cli::Error("CLI_UNKNOWN_COMMAND", {argv[1]});
        Usage(std::cerr);
        return 2;
    }
    return it->second(cli::Args(argv + 2, argv + argc));
}
