// brisval-cli course: courses, distance, variation, course to steer, speed over
// ground and arrival from one position to another, as the course computer
// dialog computes them. Times are UTC (the arrival is printed with "Z").
#include "commands.h"
#include "consoleservices.h"

#include "base/paths.h"
#include "outside/coursecomputer.h"
#include "outside/jsontext.h"
#include "outside/position.h"
#include "outside/systemtime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>

namespace cli {
namespace {

// Angles go into the course computer in radians and come back out the same way. Multiplying by
// kDeg converts degrees to radians, and dividing by it converts back, so 90 becomes about 1.5708.
constexpr double kDeg = std::numbers::pi / 180.0;
// One knot in metres per second: 1852 m in 3600 s, about 0.514. Speeds are multiplied by it on the
// way in, and speed over ground is divided by it on the way out.
constexpr double kKnot = 1852.0 / 3600.0;

// Prints the reason, if there is one, and then the usage text. Exit status 2 stands for a bad
// command line, and it is also what a failed computation returns below.
int Usage(const std::string& why) {
    if (!why.empty()) std::cerr << "brisval-cli course: " << why << "\n";
    std::cerr << Text("CLI_USAGE_COURSE");
    return 2;
}

// Fixed(3.14159, 1) gives "3.1". Range bounds use 0 decimals, the text output uses each field's
// own decimals, and JSON uses 6.
std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The character after a ten-character YYYY-MM-DD date becomes 'T', and the appended 'Z' marks the
// time as UTC.
std::string Iso(const outside::CSystemTime& t) {
    std::string s = t.ToIsoText();
    s[10] = 'T';
    return s + "Z";
}

// Scripts write "LAT,LON" without a space, which the position reader takes for a
// decimal comma; one comma and no blank can only be the separator.
bool ReadPosition(const std::string& text, outside::CPosition& p) {
    // The reader's own parse comes first; the rewrite is only a fallback. "54.3,10.1" fails here
    // and is retried as "54.3, 10.1".
    if (p.SetByText(text)) return true;
    const auto comma = text.find(',');
    // With a second comma or any blank, the text is not the script form, so the reader's refusal
    // stands.
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos ||
        text.find_first_of(" \t") != std::string::npos) {
        return false;
    }
    return p.SetByText(text.substr(0, comma) + ", " + text.substr(comma + 1));
}

}  // namespace

// Parses the options, checks each value against its range, computes and prints. Returns 0 on
// success and 2 for any bad input, including positions the computer refuses.
int Course(const Args& args) {
    std::map<std::string, std::string> values;
    bool rhumb = false, json = false;
    // Flags take no value. Each value option may appear only once and is stored under its name
    // without "--", so "--stw 6" becomes values["stw"] = "6".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--rhumb") rhumb = true;
        else if (a == "--json") json = true;
        else if (a == "--from" || a == "--to" || a == "--set" || a == "--drift" || a == "--stw" || a == "--deviation" ||
                 a == "--leeway" || a == "--time") {
            if (i + 1 >= args.size()) return Usage(Text("CLI_NEEDS_VALUE", {a}));
            if (values.count(a.substr(2))) return Usage(Text("CLI_GIVEN_TWICE", {a}));
            values[a.substr(2)] = args[++i];
        } else {
            return Usage(Text("CLI_UNEXPECTED", {a}));
        }
    }
    outside::CPosition from, to;
    // A missing position and an unreadable one get the same message.
    if (!values.count("from") || !ReadPosition(values["from"], from)) return Usage(Text("CLI_COURSE_FROM_REQUIRED"));
    if (!values.count("to") || !ReadPosition(values["to"], to)) return Usage(Text("CLI_COURSE_TO_REQUIRED"));
    // Set and drift describe one current, so count() (0 or 1) must match: "--set 90" without
    // "--drift" is refused.
    if (values.count("set") != values.count("drift")) return Usage(Text("CLI_COURSE_SET_DRIFT"));

    // name -> (value, lowest, highest); the ranges are those of the dialog.
    struct Input { const char* name; double lo, hi; double value; };
    // The bounds are inclusive. An absent option keeps 0, so no current and no leeway are assumed.
    // The constructor below reads the values by index, so the order is fixed.
    Input inputs[] = {{"set", 0, 360, 0}, {"drift", 0, 30, 0}, {"stw", 0, 9999, 0}, {"deviation", -180, 180, 0},
                      {"leeway", -90, 90, 0}};
    for (Input& in : inputs) {
        const auto it = values.find(in.name);
        if (it == values.end()) continue;
        const auto v = Number(it->second);
        if (!v || *v < in.lo || *v > in.hi) {
            return Usage(Text("CLI_NUMBER_RANGE", {"--" + std::string(in.name), Fixed(in.lo, 0), Fixed(in.hi, 0)}));
        }
        in.value = *v;
    }
    // Without --time, the computation is for the present moment in UTC.
    outside::CSystemTime time = outside::CSystemTime::CurrentUtc();
    if (values.count("time")) {
        std::string text = values["time"];
        // A trailing 'Z' or 'z' is dropped before parsing, so "…T10:00:00Z" is read as the same
        // UTC time.
        if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.pop_back();
        const auto t = outside::CSystemTime::FromIsoText(text);
        if (!t) return Usage(Text("CLI_COURSE_TIME"));
        time = *t;
    }

    const std::string model = base::CPaths::FromEnvironment().GetGeoMagModelPath();
    // Angles go in as radians and speeds as metres per second. The last argument, !rhumb, asks for
    // a great circle unless --rhumb was given.
    outside::CCourseComputer cc(time, from, to, inputs[0].value * kDeg, inputs[1].value * kKnot,
                                inputs[2].value * kKnot, inputs[3].value * kDeg, inputs[4].value * kDeg, model, !rhumb);
    if (cc.Compute() != outside::CCourseComputer::Ok) return Usage(Text("CLI_COURSE_POSITIONS"));
    // Without variation at the origin, an error line names the model path, but the output still
    // follows, with the absent values printed as "none" or null.
    if (!cc.GetVarOrigin()) Error("CLI_NO_MAGNETIC_MODEL", {model});

    // deg only converts. signedDeg also folds into -180..180, so 350° becomes -10°, because
    // std::remainder(350, 360) is -10.
    auto deg = [](const std::optional<double>& v) { return v ? std::optional<double>(*v / kDeg) : std::nullopt; };
    auto signedDeg = [](const std::optional<double>& v) {
        return v ? std::optional<double>(std::remainder(*v / kDeg, 360.0)) : std::nullopt;
    };
    const std::optional<double> sog = cc.GetSoG() ? std::optional<double>(*cc.GetSoG() / kKnot) : std::nullopt;
    struct Field { const char* key; const char* label; std::optional<double> value; int decimals; const char* unit; };
    // This order is the output order of both forms. The labels are padded to 22 characters so that
    // the values line up.
    const Field fields[] = {
        {"course_true_origin_deg", "True course at origin ", deg(cc.GetCourseTrueOrigin()), 1, "\xC2\xB0"},
        {"course_true_dest_deg", "True course at dest.  ", deg(cc.GetCourseTrueDest()), 1, "\xC2\xB0"},
        {"course_change_deg", "Course change         ", signedDeg(cc.GetDeltaCourse()), 1, "\xC2\xB0"},
        {"distance_nm", "Distance              ", cc.GetDistance() / 1852.0, 2, " nm"},
        {"variation_origin_deg", "Variation at origin   ", signedDeg(cc.GetVarOrigin()), 1, "\xC2\xB0"},
        {"variation_dest_deg", "Variation at dest.    ", signedDeg(cc.GetVarDest()), 1, "\xC2\xB0"},
        {"course_magnetic_origin_deg", "Magnetic course       ", deg(cc.GetCrsMagOrigin()), 1, "\xC2\xB0"},
        {"course_to_steer_true_deg", "Course to steer (true)", deg(cc.GetCourseToSteer()), 1, "\xC2\xB0"},
        {"compass_course_deg", "Compass course        ", deg(cc.GetCompassCourse()), 1, "\xC2\xB0"},
        {"sog_kn", "Speed over ground     ", sog, 1, " kn"},
    };
    const auto eta = cc.GetETA();
    if (json) {
        std::ostringstream j;
        j << "{";
        for (const Field& f : fields) {
            // Every field ends with a comma, which is valid JSON only because "route" always
            // follows.
            j << outside::JsonString(f.key) << ":" << (f.value ? Fixed(*f.value, 6) : std::string("null")) << ",";
        }
        j << "\"route\":" << outside::JsonString(rhumb ? "rhumb" : "great_circle") << ","
          << "\"time\":" << outside::JsonString(Iso(time)) << ","
          << "\"eta\":" << (eta ? outside::JsonString(Iso(*eta)) : std::string("null")) << "}";
        std::cout << j.str() << "\n";
        return 0;
    }
    std::cout << "Route                 " << (rhumb ? "rhumb line" : "great circle") << ", " << from.GetText(1) << " to "
              << to.GetText(1) << "\n";
    for (const Field& f : fields) {
        std::cout << f.label << " " << (f.value ? Fixed(*f.value, f.decimals) + f.unit : std::string("none")) << "\n";
    }
    // "Arrival" is padded to 23 characters, the width of a 22-character label plus the blank
    // printed after it.
    std::cout << "Arrival                " << (eta ? Iso(*eta) : std::string("none")) << "\n";
    return 0;
}

}  // namespace cli
