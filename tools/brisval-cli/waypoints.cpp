// brisval-cli waypoints import|export --file LIST --gpx FILE [--valid-only]:
// GPX in and out of a waypoint list, as the waypoint window's buttons do. A
// list that does not exist is made from the standard one. An import whose
// file has faults takes nothing unless --valid-only says to take the valid
// waypoints.
#include "commands.h"

#include "base/paths.h"
#include "consoleservices.h"
#include "waypoints/gpswptdoc.h"
#include "waypoints/gpxtransfer.h"

#include <iostream>

namespace cli {
namespace {

int Usage() {
    std::cerr << Text("CLI_USAGE_WAYPOINTS");
    return 2;
}

// Answers the import question with the valid waypoints.
class ValidOnlyUi : public ConsoleUi {
public:
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons, int, int) override {
        std::cerr << "brisval-cli: " << text << " " << Text("CLI_ANSWERED", {buttons.empty() ? "" : Plain(buttons[0])})
                  << "\n";
        return 0;
    }
};

}  // namespace

int Waypoints(const Args& args) {
    if (args.empty() || (args[0] != "import" && args[0] != "export")) return Usage();
    const bool import = args[0] == "import";
    std::string list, gpx;
    bool validOnly = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--file" && i + 1 < args.size()) list = args[++i];
        else if (args[i] == "--gpx" && i + 1 < args.size()) gpx = args[++i];
        else if (args[i] == "--valid-only" && import) validOnly = true;
        else return Usage();
    }
    if (list.empty() || gpx.empty()) return Usage();

    if (!import && !OutputWritable(gpx)) return 1;
    ConsoleSession session("");
    ValidOnlyUi validOnlyUi;
    platform::Ui& ui = validOnly ? static_cast<platform::Ui&>(validOnlyUi) : session.ui;
    waypoints::CGpsWptDoc doc;
    if (!doc.OnOpenDocument(list, session.application.Paths().GetStdWaypointDbPath())) return 1;
    const waypoints::TransferOutcome outcome =
        import ? waypoints::ImportGpxFile(doc, gpx, ui) : waypoints::ExportGpxFile(doc, gpx, ui);
    doc.OnCloseDocument();
    if (import) Say("CLI_WAYPOINTS_IMPORTED", {std::to_string(outcome.count), std::to_string(outcome.skipped)});
    else Say("CLI_WAYPOINTS_EXPORTED", {std::to_string(outcome.count), std::to_string(outcome.skipped)});
    return outcome.written ? 0 : 1;
}

}  // namespace cli
