// brisval-cli: the headless companion of Brisval for scripts and checks.
#include "commands.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>

namespace cli {

// The whole string must parse to a finite number: "12.5" passes, but "12.5x", "", "inf" and "nan"
// fail. strtod skips leading white space and reads hexadecimal, so " 12" gives 12 and "0x10" gives
// 16.
std::optional<double> Number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace cli

namespace {

// The same text goes to standard output for --help and to standard error after an argument error.
void Usage(std::ostream& out) {
    out << "usage: brisval-cli COMMAND ...\n"
                 "  magvar LAT LON DATE [ALTITUDE_KM]   magnetic variation in degrees (east positive)\n"
                 "                                      DATE is YYYY-MM-DD or a decimal year\n"
                 "  nmea decode SOURCE [--for SECONDS] [--json]\n"
                 "                                      replay a recorded NMEA log (a file) through a monitor,\n"
                 "                                      or read tcp://, udp://, gpsd://, signalk:// or\n"
                 "                                      signalks:// for SECONDS (10), and print every data item\n"
                 "  nmea ais FILE [--json]               the AIS messages of a recorded log, one a line\n"
                 "  nmea replay FILE --data DIR [--interval 0-4] [--persistent]\n"
                 "                                      replay a recorded log into the logbook of DIR and\n"
                 "                                      write its automatic entries and track\n"
                 "  logbook info [--data DIR] [--create]\n"
                 "                                      schema version, counts, active trip and current entry\n"
                 "                                      of the logbook in the data folder (upgraded when needed);\n"
                 "                                      --create makes a new, empty logbook when there is none\n"
                 "  logbook export-track [--data DIR] --trip ID FILE\n"
                 "                                      write the track of a trip as a text file\n"
                 "  logbook compact [--data DIR] [--clear-sounds]\n"
                 "                                      compact the logbook, optionally clearing voice notes\n"
                 "  logbook print [--data DIR] [--report NAME] [--all | --from DATE --to DATE | --since-last]\n"
                 "        --out FILE                    a logbook report as PDF (.pdf) or HTML (.htm, .html);\n"
                 "                                      never marks days as printed\n"
                 "  logbook find [--data DIR] [--from DATE] [--to DATE] [--remarks PATTERNS] [--sea PATTERN]\n"
                 "               [--wind PATTERN] [--json]\n"
                 "                                      the entries the find dialog would list, in time order\n"
                 "  logbook salvage [--data DIR]        copy every row that can still be read into a fresh\n"
                 "                                      logbook; the damaged file is kept beside it\n"
                 "  logbook backup --data DIR --to FILE a gzip backup of the logbook; an earlier FILE stays\n"
                 "                                      until the new one is complete\n"
                 "  logbook restore --data DIR --from FILE\n"
                 "                                      the logbook from a backup, once it has been checked;\n"
                 "                                      the replaced logbook is kept as Logbuch.mdb.sik\n"
                 "  logbook export [--data DIR] --trip ID --format gpx|csv FILE\n"
                 "                                      a trip's entries and track as GPX 1.1 or CSV\n"
                 "  logbook stats [--data DIR] --trip ID [--json]\n"
                 "                                      distance, times at sea and under engine, speeds\n"
                 "  logbook trip start --data DIR --name NAME [--from PLACE] [--to PLACE]\n"
                 "  logbook trip end --data DIR         start a trip, or end the active one\n"
                 "  course --from POSITION --to POSITION [--rhumb] [--set DEG --drift KN] [--stw KN]\n"
                 "         [--deviation DEG] [--leeway DEG] [--time ISO] [--json]\n"
                 "                                      courses, distance, variation, course to steer, speed\n"
                 "                                      over ground and arrival (great circle or rhumb line)\n"
                 "  waypoints import --file LIST --gpx FILE [--valid-only]\n"
                 "  waypoints export --file LIST --gpx FILE\n"
                 "                                      GPX waypoints into a waypoint list (new rows; a file\n"
                 "                                      with faults imports nothing without --valid-only), or out\n"
                 "  --help, --version\n"
                 "\n"
                 "The data folder is the program's (in its settings) unless --data names one; it must hold a\n"
                 "logbook already, except for \"logbook trip start\", \"nmea replay\" and \"logbook info --create\".\n"
                 "FILE \"-\" is standard output; a FILE that is a link or a device is written through.\n"
                 "Exit status: 0 done, 1 failed, 2 unreadable arguments.\n";
}

}  // namespace

// With no command at all, the usage text goes to standard error and the exit status is 2.
int main(int argc, char** argv) {
    if (argc < 2) {
        Usage(std::cerr);
        return 2;
    }
    // --help, -h and --version are looked for in every argument before dispatch, so "brisval-cli
    // magvar --help" prints the general usage and exits with 0.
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
    // The command word must match a key exactly; its function receives the remaining arguments and
    // returns the exit status.
    const std::map<std::string, int (*)(const cli::Args&)> commands = {
        {"magvar", cli::MagVar},
        {"nmea", cli::Nmea},
        {"logbook", cli::Logbook},
        {"course", cli::Course},
        {"waypoints", cli::Waypoints},
    };
    const auto it = commands.find(argv[1]);
    if (it == commands.end()) {
        std::cerr << "brisval-cli: unknown command '" << argv[1] << "'\n";
        Usage(std::cerr);
        return 2;
    }
    // The command word itself is left out, so args[0] is the first word after it, such as "print"
    // after "logbook".
    return it->second(cli::Args(argv + 2, argv + argc));
}
