// celvadra: the celestial-navigation companion of Brisval for navigators and
// scripts, built on the Celvadra library alone.
#include "astro/ephemeriden.h"
#include "commands.h"

#include <cstring>
#include <iostream>
#include <map>

namespace celvadracli {

namespace {
const std::map<std::string, const char*> kUsage = {
    {"ephem",
     "  celvadra ephem --body sun|moon|venus|mars|jupiter|saturn|star [--star NAME]\n"
     "                 --utc YYYY-MM-DDTHH:MM:SS [--json] [--precise]\n"
     "      GHA, declination, horizontal parallax, GHA Aries (and SHA of a star)\n"
     "      --precise (every command): ephemerides to 0.1' for 1900 to 2100 in place of the almanac formulae\n"},
    {"month",
     "  celvadra month --body ... [--star NAME] --month YYYY-MM --out FILE [--precise]\n"
     "      writes the table of hourly GHA and declination for the month\n"},
    {"stars", "  celvadra stars [--json]\n      lists the star catalogue in key order\n"},
    {"sight",
     "  celvadra sight --body ... [--star NAME] --utc YYYY-MM-DDTHH:MM:SS --hs DEG [--ie ARCMIN] [--eye M]\n"
     "                 [--limb lower|upper|centre] --dr LAT,LON [--run NM --course DEG] [--json] [--precise]\n"
     "      observed altitude, total correction, Hc, intercept and azimuth of one sight\n"},
    {"fix", "  celvadra fix FILE.fix [--json] [--precise]\n      computes a saved fix: each line, the fix, its offsets from the DR\n"},
    {"riseset",
     "  celvadra riseset --lat DEG --lon DEG --date YYYY-MM-DD [--tz HOURS] [--almanac] [--json] [--precise]\n"
     "      sunrise, sunset, twilight durations, moonrise and moonset in local time (centre of the body\n"
     "      on the true horizon); --almanac: the times almanacs print (upper limb on the sea horizon,\n"
     "      34' refraction, Moon topocentric) and the begin and end of civil and nautical twilight\n"},
    {"findstar",
     "  celvadra findstar --utc YYYY-MM-DDTHH:MM:SS --hs DEG --bearing DEG --dr LAT,LON [--eye M] [--ie ARCMIN]\n"
     "                    [--json] [--precise]\n"
     "      names the catalogue star seen at that altitude and compass bearing\n"},
};
}  // namespace

namespace {
void PrintUsage(std::ostream& out, const std::string& command) {
    out << "usage:\n";
    const auto it = kUsage.find(command);
    if (it != kUsage.end()) {
        out << it->second;
    } else {
        for (const auto& [name, text] : kUsage) out << text;
        out << "  celvadra --help | --version\n";
    }
    out << "  Times are UT. FILE \"-\" is standard output. Exit status: 0 done, 1 computation error,\n"
           "  2 unreadable arguments.\n";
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
    // The library's message texts are German and meant for the program's message box; every
    // failure reaches this command's user as its English error line instead.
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
    if (it == commands.end()) return Usage("", std::string("unknown command '") + argv[1] + "'");
    return it->second(Args(argv + 2, argv + argc));
}
