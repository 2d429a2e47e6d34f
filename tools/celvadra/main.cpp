// celvadra: the celestial-navigation companion of Brisval for navigators and
// scripts, built on the Celvadra library alone.
#include "astro/ephemeriden.h"
#include "commands.h"

#include <cstring>
#include <iostream>
#include <map>

namespace celvadracli {

namespace {
// Each command and the message that explains it.
const std::map<std::string, std::string> kUsage = {
    {"ephem", "CEL_USAGE_EPHEM"},
    {"month", "CEL_USAGE_MONTH"},
    {"stars", "CEL_USAGE_STARS"},
    {"sight", "CEL_USAGE_SIGHT"},
    {"fix", "CEL_USAGE_FIX"},
    {"riseset", "CEL_USAGE_RISESET"},
    {"findstar", "CEL_USAGE_FINDSTAR"},
};
}  // namespace

namespace {
void PrintUsage(std::ostream& out, const std::string& command) {
    out << Text("CEL_USAGE_HEAD");
    const auto it = kUsage.find(command);
    if (it != kUsage.end()) {
        out << Text(it->second);
    } else {
        for (const auto& entry : kUsage) out << Text(entry.second);
        out << "  celvadra --help | --version\n";
    }
    out << Text("CEL_USAGE_TAIL");
}
}  // namespace

int Usage(const std::string& command, const std::string& problem) {
    if (!problem.empty()) std::cerr << "celvadra " << command << ": " << problem << "\n";
    PrintUsage(std::cerr, command);
    return 2;
}

}  // namespace celvadracli

int main(int argc, char** argv) {
    using namespace celvadracli;
    if (argc < 2) return Usage("", "");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            // The help of the command named, else of all.
            PrintUsage(std::cout, i > 1 ? argv[1] : "");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "celvadra (Brisval) " << BRISVAL_VERSION << "\n";
            return 0;
        }
    }
    // The library's message texts are meant for the program's message box; every failure
    // reaches this command's user as its own error line instead.
    celvadra::CEphemeriden::SetMessageHook({});
    const std::map<std::string, int (*)(const Args&)> commands = {
        {"ephem", Ephem},
        {"month", Month},
        {"stars", Stars},
        {"sight", Sight},
        {"fix", Fix},
        {"riseset", RiseSet},
        {"findstar", FindStar},
    };
    const auto it = commands.find(argv[1]);
    if (it == commands.end()) return Usage("", Text("CLI_UNKNOWN_COMMAND", {argv[1]}));
    return it->second(Args(argv + 2, argv + argc));
}
