// See gpx.h.
#include "waypoints/gpx.h"

#include "report/markupescape.h"
#include "outside/outputtarget.h"
#include "report/xmlreader.h"
#include "waypoints/waypointfields.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace waypoints {

// Walks the text one sequence at a time: the lead byte gives the number of continuation bytes and
// its own payload bits, and each continuation byte must be 10xxxxxx and adds six bits. For example
// "é" is C3 A9: extra 1, cp 0x03, then (0x03 << 6) | 0x29 = 0xE9, which counts as one character.
// Lead bytes 80–BF and F8–FF return nullopt.
std::optional<std::size_t> Utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) extra = 0, cp = c;
        else if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
        else return std::nullopt;
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text is refused.
        if (i + extra >= text.size()) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode.
        static constexpr std::array<std::uint32_t, 4> kMin = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the sequence length. C0 80 decodes to 0 with extra 1, which is below
        // 0x80, so this overlong form of NUL is refused.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        // XML 1.0 cannot carry controls other than tab, line feed and carriage return, nor U+FFFE
        // and U+FFFF, so a name holding one of them could not be written to GPX.
        if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF) return std::nullopt;
        i += extra + 1;
        ++count;
    }
    return count;
}

namespace {

// Text of only whitespace gives an empty string. Otherwise the result runs from the first to the
// last non-whitespace character: "  ab \n" gives first 2, last 3, "ab".
std::string Trimmed(const std::string& s) {
    const char* ws = " \t\r\n";
    const std::size_t first = s.find_first_not_of(ws);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

// A plain decimal number, as GPX writes degrees; no "nan", "inf" or hex.
std::optional<double> Degrees(const std::string* text, double limit) {
    if (!text) return std::nullopt;
    const std::string t = Trimmed(*text);
    if (t.empty()) return std::nullopt;
    // Refusing every letter but e and E keeps "nan", "inf" and "0x..." away from from_chars.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    const char* first = t.data();
    // from_chars does not take a leading '+', so one is stepped over here.
    if (*first == '+') ++first;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    // The whole trimmed text must be consumed: "1.2.3" parses 1.2, stops before ".3" and is
    // refused. The limit is inclusive, so a latitude of exactly 90 is taken.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

// The local part of an element name ("gpx:wpt" -> "wpt").
std::string LocalName(const std::string& name) {
    // The last colon counts, and a name without one is returned whole.
    const std::size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The first matching child wins: a second <name> in the same waypoint is never looked at.
const report::XmlElement* Child(const report::XmlElement& e, const char* name) {
    for (const auto& c : e.children)
        if (LocalName(c->name) == name) return c.get();
    return nullptr;
}

// Name or symbol: trimmed, UTF-8, not too long; false adds the problem.
bool TakeText(const report::XmlElement* e, GpxProblemKind tooLong, std::string& out, std::vector<GpxProblem>& problems) {
    // A missing element is no problem and leaves out unchanged.
    if (!e) return true;
    const std::string text = Trimmed(e->text);
    const std::optional<std::size_t> length = Utf8Length(text);
    if (!length) {
        problems.push_back({GpxProblemKind::BadText, e->line, {}});
        return false;
    }
    // The limit is in characters, not bytes: 255 two-byte characters (510 bytes) still pass.
    if (*length > kMaxNameLength) {
        problems.push_back({tooLong, e->line, std::to_string(*length)});
        return false;
    }
    out = text;
    return true;
}

std::string Shown(const std::string* value) {
    if (!value) return {};
    // A huge or binary attribute is not repeated whole in a message.
    std::string v = value->size() > 40 ? value->substr(0, 40) + "..." : *value;
    if (!Utf8Length(v)) v = "?";
    return v;
}

// Description or comment: any length, but UTF-8; false adds the problem.
bool TakeLongText(const report::XmlElement* e, std::string& out, std::vector<GpxProblem>& problems) {
    if (!e) return true;
    const std::string text = Trimmed(e->text);
    if (!Utf8Length(text)) {
        problems.push_back({GpxProblemKind::BadText, e->line, {}});
        return false;
    }
    out = text;
    return true;
}

// Every check runs even after one has failed, so all the problems of a waypoint are reported at
// once. The waypoint is skipped when any problem was added since before.
void ReadWaypoint(const report::XmlElement& wpt, GpxRead& out) {
    const std::size_t before = out.problems.size();
    // A waypoint cut off part way is reported once as Incomplete, and its fields are not examined.
    if (!wpt.closed) {
        out.problems.push_back({GpxProblemKind::Incomplete, wpt.line, {}});
        ++out.skipped;
        return;
    }
    GpxWaypoint w;
    w.line = wpt.line;
    const std::string* lat = wpt.Attribute("lat");
    const std::string* lon = wpt.Attribute("lon");
    const std::optional<double> latitude = Degrees(lat, 90.0);
    const std::optional<double> longitude = Degrees(lon, 180.0);
    if (!latitude) out.problems.push_back({GpxProblemKind::BadLatitude, wpt.line, Shown(lat)});
    if (!longitude) out.problems.push_back({GpxProblemKind::BadLongitude, wpt.line, Shown(lon)});
    TakeText(Child(wpt, "name"), GpxProblemKind::NameTooLong, w.name, out.problems);
    TakeText(Child(wpt, "sym"), GpxProblemKind::SymbolTooLong, w.symbol, out.problems);
    TakeLongText(Child(wpt, "desc"), w.description, out.problems);
    TakeLongText(Child(wpt, "cmt"), w.comment, out.problems);
    // An elevation that does not read is left out: it never made a waypoint unusable.
    if (const report::XmlElement* ele = Child(wpt, "ele")) w.elevation = Degrees(&ele->text, 1e6);
    if (out.problems.size() != before) {
        ++out.skipped;
        return;
    }
    // Both values are set here: a missing or unreadable one would have added a problem and
    // returned above.
    w.latitudeDeg = *latitude;
    w.longitudeDeg = *longitude;
    out.waypoints.push_back(std::move(w));
}

// Writes seven decimals in fixed form, so 54.123456 becomes "54.1234560". If to_chars fails,
// nothing is appended, because end is taken as buf.data().
void AppendDegrees(std::string& out, double v) {
    std::array<char, 32> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 7);
    out.append(buf.data(), ec == std::errc() ? end : buf.data());
}

}  // namespace

// The reader calls wanted for each child of the root and take for each wpt it completes. Waypoints
// are added only under a gpx root, and they land in out before the checks below run.
GpxRead ReadGpx(const std::string& text) {
    GpxRead out;
    // Waypoints are taken as they are read: a file of long tracks is never held as a tree.
    report::RootChildren children;
    children.wanted = [](const std::string& name) { return LocalName(name) == "wpt"; };
    children.take = [&out](const report::XmlElement& root, const report::XmlElement& wpt) {
        if (LocalName(root.name) == "gpx") ReadWaypoint(wpt, out);
    };
    const report::PartialXml xml = report::ParseXmlPartial(text, children);
    // Without a root element nothing is usable. The problem carries the reader's line, or 1 when
    // there is no error.
    if (!xml.root || xml.root->name.empty()) {
        out.unusable = true;
        out.problems.push_back({GpxProblemKind::Malformed, xml.error ? xml.error->Line() : 1,
                                xml.error ? xml.error->what() : std::string()});
        return out;
    }
    if (LocalName(xml.root->name) != "gpx") {
        out.unusable = true;
        out.problems.push_back({GpxProblemKind::NotGpx, xml.root->line, Shown(&xml.root->name)});
        return out;
    }
    // A parse error after a gpx root keeps the waypoints taken before it. Its Malformed problem is
    // appended after theirs.
    if (xml.error) out.problems.push_back({GpxProblemKind::Malformed, xml.error->Line(), xml.error->what()});
    return out;
}

GpxRead ReadGpxFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Read straight into one string of the file's size (a stream buffer would hold it twice).
    std::string text;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The string is sized from file_size and trimmed to the bytes actually read. Clearing eof
    // keeps a file that shrank meanwhile from counting as failed; when the size is unknown, the
    // stream is copied instead.
    if (in && !ec) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (in.eof()) in.clear();
    } else if (in) {
        std::ostringstream rest;
        rest << in.rdbuf();
        text = rest.str();
    }
    if (!in || in.bad()) {
        GpxRead out;
        out.unusable = true;
        out.problems.push_back({GpxProblemKind::Unreadable, 0, std::strerror(errno)});
        return out;
    }
    return ReadGpx(text);
}

std::string WriteGpx(const std::vector<GpxWaypoint>& waypoints) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"Brisval\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (const GpxWaypoint& w : waypoints) {
        out += "  <wpt lat=\"";
        AppendDegrees(out, w.latitudeDeg);
        out += "\" lon=\"";
        AppendDegrees(out, w.longitudeDeg);
        out += "\">\n";
        // GPX 1.1 orders the children: ele, name, cmt, desc, sym.
        if (w.elevation) {
            out += "    <ele>";
            std::array<char, 32> buf{};
            // Without a format, to_chars writes the shortest text that reads back to the same
            // double.
            const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), *w.elevation);
            out.append(buf.data(), ec == std::errc() ? end : buf.data());
            out += "</ele>\n";
        }
        // Empty fields are left out entirely rather than written as empty elements.
        if (!w.name.empty()) {
            out += "    <name>";
            report::AppendEscaped(out, w.name, report::Markup::Xml);
            out += "</name>\n";
        }
        // Comment comes before description, as the GPX child order requires.
        for (const auto& [tag, text] : {std::pair{"cmt", &w.comment}, std::pair{"desc", &w.description}}) {
            if (text->empty()) continue;
            out += std::string("    <") + tag + ">";
            report::AppendEscaped(out, *text, report::Markup::Xml);
            out += std::string("</") + tag + ">\n";
        }
        if (!w.symbol.empty()) {
            out += "    <sym>";
            report::AppendEscaped(out, w.symbol, report::Markup::Xml);
            out += "</sym>\n";
        }
        out += "  </wpt>\n";
    }
    out += "</gpx>\n";
    return out;
}

// The whole text is built in memory first and then handed over in one call.
bool WriteGpxFile(const std::string& path, const std::vector<GpxWaypoint>& waypoints, std::string& error) {
    return outside::WriteWholeFile(path, WriteGpx(waypoints), error);
}

}  // namespace waypoints
