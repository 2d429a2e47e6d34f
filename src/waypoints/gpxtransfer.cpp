// See gpxtransfer.h.
#include "waypoints/gpxtransfer.h"

#include "base/application.h"
#include "platform/ui.h"
#include "waypoints/gpswptdoc.h"
#include "waypoints/gpx.h"

namespace waypoints {

namespace {

// Each problem kind maps to the ID of its message text.
const char* ProblemTextId(GpxProblemKind kind) {
    switch (kind) {
        case GpxProblemKind::Unreadable: return "WPT_GPX_UNREADABLE";
        case GpxProblemKind::Malformed: return "WPT_GPX_MALFORMED";
        case GpxProblemKind::NotGpx: return "WPT_GPX_NOT_GPX";
        case GpxProblemKind::BadLatitude: return "WPT_GPX_BAD_LAT";
        case GpxProblemKind::BadLongitude: return "WPT_GPX_BAD_LON";
        case GpxProblemKind::NameTooLong: return "WPT_GPX_NAME_LONG";
        case GpxProblemKind::SymbolTooLong: return "WPT_GPX_SYM_LONG";
        case GpxProblemKind::BadText: return "WPT_GPX_BAD_TEXT";
        case GpxProblemKind::Incomplete: return "WPT_GPX_INCOMPLETE";
    }
    // Reached only by a value outside the enumerators, which falls back to the malformed text.
    return "WPT_GPX_MALFORMED";
}

}  // namespace

// Lists at most maxLines problems, then one line with the count of the rest. Ten problems with
// maxLines 8 give eight lines and "2 more". Unreadable has no line, so its text gets only the
// detail.
std::string DescribeProblems(const GpxRead& read, platform::Ui& ui, std::size_t maxLines) {
    std::string out;
    std::size_t shown = 0;
    for (const GpxProblem& p : read.problems) {
        if (shown == maxLines) {
            out += ui.FormatText("WPT_GPX_MORE", {std::to_string(read.problems.size() - shown)}) + "\n";
            break;
        }
        const std::vector<std::string> args =
            p.kind == GpxProblemKind::Unreadable ? std::vector<std::string>{p.detail}
                                                 : std::vector<std::string>{std::to_string(p.line), p.detail};
        out += ui.FormatText(ProblemTextId(p.kind), args) + "\n";
        ++shown;
    }
    return out;
}

TransferOutcome ImportGpxFile(CGpsWptDoc& doc, const std::string& path, platform::Ui& ui) {
    TransferOutcome outcome;
    const GpxRead read = ReadGpxFile(path);
    outcome.skipped = read.skipped;
    // Every problem is logged with its line, including those that will not be shown because of
    // maxLines.
    for (const GpxProblem& p : read.problems)
        base::Log("GPX import " + path + ": line " + std::to_string(p.line) + ": " + p.detail + "\n", 1);
    // A file with no waypoints and no problems is only reported as empty. Otherwise the problems
    // are shown, and outcome.written stays false.
    if (read.waypoints.empty()) {
        if (read.problems.empty()) ui.ShowInfoText(ui.FormatText("WPT_IMPORT_EMPTY", {path}));
        else ui.ShowText(ui.FormatText("WPT_IMPORT_NOTHING_VALID", {path, DescribeProblems(read, ui)}));
        return outcome;
    }
    if (!read.problems.empty()) {
        const std::string valid = std::to_string(read.waypoints.size());
        const std::string question = ui.FormatText(
            "WPT_IMPORT_PROBLEMS", {path, DescribeProblems(read, ui), valid, std::to_string(read.skipped)});
        const std::vector<std::string> buttons = {ui.FormatText("WPT_IMPORT_VALID_ONLY", {valid}),
                                                  ui.FormatText("WPT_IMPORT_NONE")};
        // Only the first button imports the valid waypoints. Any other answer cancels and leaves
        // the list as it was.
        if (ui.AskChoice(question, buttons, 1, 1) != 0) {
            ui.SetStatusText(ui.FormatText("WPT_IMPORT_CANCELLED", {path}));
            return outcome;
        }
    }
    // AddWaypoints writes all the rows or none, so a failure here leaves nothing half imported.
    const OpResult r = doc.AddWaypoints(read.waypoints);
    if (!r) {
        ui.ShowText(ui.FormatText("WPT_IMPORT_FAILED", {path, r.detail}));
        return outcome;
    }
    outcome.written = true;
    outcome.count = r.count;
    // A box, not the status bar: the skipper asked and waits for the count.
    ui.ShowInfoText(ui.FormatText("WPT_IMPORTED", {std::to_string(r.count), std::to_string(read.skipped), path}));
    return outcome;
}

TransferOutcome ExportGpxFile(CGpsWptDoc& doc, const std::string& path, platform::Ui& ui) {
    TransferOutcome outcome;
    // ExportList fills outcome.skipped with the rows that have no readable position. On nullopt,
    // the document's last error gives the reason.
    const auto list = doc.ExportList(outcome.skipped);
    if (!list) {
        ui.ShowText(ui.FormatText("WPT_EXPORT_FAILED", {path, doc.GetLastError()}));
        return outcome;
    }
    std::string error;
    if (!WriteGpxFile(path, *list, error)) {
        base::Log("GPX export to " + path + " failed: " + error + "\n", 1);
        ui.ShowText(ui.FormatText("WPT_EXPORT_FAILED", {path, error}));
        return outcome;
    }
    outcome.written = true;
    // Only rows with a position are in the list, so this count excludes the skipped ones.
    outcome.count = list->size();
    ui.ShowInfoText(
        ui.FormatText("WPT_EXPORTED", {std::to_string(list->size()), path, std::to_string(outcome.skipped)}));
    return outcome;
}

}  // namespace waypoints
