#include "tripexport.h"

#include "db/connection.h"
#include "db/value.h"
#include "tripdata.h"

#include "outside/outputtarget.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace logbook {
namespace fs = std::filesystem;
namespace {

// Numbers in files are read by other programs: always '.' whatever the locale.
std::string Fixed(double v, int decimals) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

template <typename T>
std::string Shortest(T v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Appends the code point c as UTF-8.
void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Calls put for each code point of text; bytes that are no UTF-8 come as U+FFFD.
template <typename Put>
void ForEachCodePoint(const std::string& text, Put put) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int len = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            len = 1, cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        }
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are no UTF-8 either.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kLeast[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            put(U'\uFFFD');
            ++i;
        } else {
            put(cp);
            i += static_cast<std::size_t>(len);
        }
    }
}

class Output {
public:
    explicit Output(const std::string& path) : m_path(path) {
        std::string error;
        if (!m_target.Open(path, error)) throw std::runtime_error(error);
        m_file = std::fopen(m_target.WorkPath().c_str(), "wb");
        if (!m_file) throw std::runtime_error(path + ": " + std::strerror(errno));
        std::setvbuf(m_file, nullptr, _IOFBF, 1 << 20);
    }
    ~Output() {
        if (m_file) std::fclose(m_file);
    }
    void Write(const std::string& s) {
        if (std::fwrite(s.data(), 1, s.size(), m_file) != s.size())
            throw std::runtime_error(m_path + ": " + std::strerror(errno));
    }
    void Finish() {
        const bool flushed = std::fflush(m_file) == 0;
        const int err = errno;
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        if (!flushed || !closed) throw std::runtime_error(m_path + ": " + std::strerror(flushed ? errno : err));
        std::string error;
        if (!m_target.Commit(error)) throw std::runtime_error(error);
    }

private:
    std::string m_path;
    outside::OutputTarget m_target;
    std::FILE* m_file = nullptr;
};

std::string Desc(const TripEntry& e) {
    std::string d;
    const auto add = [&d](const std::string& part) {
        if (!d.empty()) d += "; ";
        d += part;
    };
    if (e.log) add("Log " + Fixed(*e.log, 1) + " nm");
    if (e.cog) add("COG " + Fixed(*e.cog, 0) + "\u00B0");
    if (e.trueCourse) add("Course true " + Fixed(*e.trueCourse, 0) + "\u00B0");
    if (e.magneticCourse) add("Course magnetic " + Fixed(*e.magneticCourse, 0) + "\u00B0");
    if (e.sog) add("SOG " + Fixed(*e.sog, 1) + " kn");
    if (e.stw) add("STW " + Fixed(*e.stw, 1) + " kn");
    if (!e.wind.empty()) add("Wind " + e.wind);
    if (!e.weather.empty()) add("Weather " + e.weather);
    if (!e.remarks.empty()) add(e.remarks);
    return d;
}

TripExportResult WriteGpx(CTripData& data, int trip, const std::string& path, int fallbackZone) {
    TripExportResult result;
    const auto name = data.TripName(trip);
    const std::vector<TripEntry> entries = data.Entries(trip);
    Output out(path);
    out.Write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"Brisval\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
        " <metadata><name>" +
        XmlText(*name) + "</name></metadata>\n");
    for (const TripEntry& e : entries) {
        if (!e.position || !e.time) {
            ++result.entriesWithoutPosition;
            continue;
        }
        const int zone = e.zoneMinutes.value_or(fallbackZone);
        out.Write(" <wpt lat=\"" + Fixed(e.position->GetLatitudeDeg(), 7) + "\" lon=\"" +
                  Fixed(e.position->GetLongitudeDeg(), 7) + "\"><time>" + IsoUtc(*e.time, zone) + "</time><name>" +
                  IsoWithZone(*e.time, zone) + "</name>");
        if (const std::string desc = Desc(e); !desc.empty()) out.Write("<desc>" + XmlText(desc) + "</desc>");
        out.Write("</wpt>\n");
        ++result.entries;
    }

    CZoneOfTime zones(entries, fallbackZone);
    std::int64_t day = 0;
    std::string line;
    line.reserve(160);
    result.trackPoints = data.ForEachTrackPoint(trip, [&](const TrackPoint& p) {
        line.clear();
        if (result.trackPoints == 0 && result.trackDays == 0) line += " <trk><name>" + XmlText(*name) + "</name>\n";
        if (result.trackDays == 0 || ShipDay(p.time) != day) {
            if (result.trackDays > 0) line += "  </trkseg>\n";
            line += "  <trkseg>\n";
            day = ShipDay(p.time);
            ++result.trackDays;
        }
        line += "   <trkpt lat=\"";
        line += Fixed(p.latDeg, 7);
        line += "\" lon=\"";
        line += Fixed(p.lonDeg, 7);
        line += "\"><time>";
        line += IsoUtc(p.time, zones.At(p.time));
        line += "</time></trkpt>\n";
        out.Write(line);
    });
    if (result.trackDays > 0) out.Write("  </trkseg>\n </trk>\n");
    out.Write("</gpx>\n");
    out.Finish();
    result.ok = true;
    return result;
}

struct Column {
    std::string name;
    std::string type;  // as declared, upper case
};

TripExportResult WriteCsv(CTripData& data, int trip, const std::string& path, int fallbackZone) {
    TripExportResult result;
    db::Connection& c = data.Connection();
    std::vector<Column> columns;
    {
        db::Statement info(c, "PRAGMA table_info(Eintraege)");
        while (info.Step()) {
            std::string type = info.Column(2).AsText();
            for (char& ch : type) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            columns.push_back({info.Column(1).AsText(), type});
        }
    }
    std::string select, header;
    int zoneColumn = -1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& col = columns[i];
        if (!select.empty()) select += ", ";
        if (!header.empty()) header += ",";
        if (col.name == "ZeitOffset") zoneColumn = static_cast<int>(i);
        if (col.type == "BLOB") {
            select += "length(" + db::QuoteIdent(col.name) + ")";
            header += CsvField(col.name + " (bytes)");
        } else {
            select += db::QuoteIdent(col.name);
            header += CsvField(col.name);
            if (col.name == "Position") header += ",Latitude,Longitude";
        }
    }
    Output out(path);
    out.Write(header + "\r\n");
    db::Statement rows(c, "SELECT " + select +
                              " FROM Eintraege WHERE Tag IN (SELECT ID FROM Tage WHERE Reise = ?) "
                              "ORDER BY " + EntryOrderSql(zoneColumn >= 0));
    rows.Bind(1, db::Value(trip));
    std::string line;
    while (rows.Step()) {
        line.clear();
        const db::Value zoneValue = zoneColumn >= 0 ? rows.Column(zoneColumn) : db::Value();
        const int zone = zoneValue.IsNull() ? fallbackZone : static_cast<int>(zoneValue.AsInt());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Column& col = columns[i];
            const db::Value v = rows.Column(static_cast<int>(i));
            if (i > 0) line += ',';
            std::string text;
            if (v.IsNull()) {
                text.clear();
            } else if (col.type == "DATETIME") {
                const auto t = ParseShipTime(v.AsText());
                text = t ? IsoWithZone(*t, zone) : v.AsText();
            } else if (col.type == "FLOAT" && v.IsNumber()) {
                text = Shortest(static_cast<float>(v.AsDouble()));  // stored in single precision
            } else if (v.IsNumber() && col.type != "INTEGER" && col.type != "BOOLEAN" && col.type != "BLOB" &&
                       col.type != "TINYINT") {
                text = Shortest(v.AsDouble());
            } else {
                text = v.AsText();
            }
            line += CsvField(text);
            if (col.name == "Position") {
                outside::CPosition p;
                if (!text.empty() && p.SetByText(text) && p.GetValid()) {
                    line += "," + Fixed(p.GetLatitudeDeg(), 7) + "," + Fixed(p.GetLongitudeDeg(), 7);
                } else {
                    line += ",,";
                    ++result.entriesWithoutPosition;
                }
            }
        }
        line += "\r\n";
        out.Write(line);
        ++result.entries;
    }
    out.Finish();
    result.trackPoints = data.CountTrackPoints(trip);
    result.ok = true;
    return result;
}

}  // namespace

std::string XmlText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&out](char32_t c) {
        switch (c) {
            case U'&': out += "&amp;"; break;
            case U'<': out += "&lt;"; break;
            case U'>': out += "&gt;"; break;
            case U'"': out += "&quot;"; break;
            case U'\'': out += "&apos;"; break;
            case U'\t': out += "&#9;"; break;
            case U'\n': out += "&#10;"; break;
            case U'\r': out += "&#13;"; break;
            default:
                // XML 1.0 allows no other control characters, nor U+FFFE and U+FFFF.
                PutUtf8(out, (c < 0x20 || c == 0xFFFE || c == 0xFFFF) ? U'\uFFFD' : c);
        }
    });
    return out;
}

namespace {

// "-3.5", "+12", "1e-3": what a spreadsheet reads as a number and never as a formula.
bool IsPlainNumber(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::string CsvField(const std::string& text) {
    std::string clean;
    clean.reserve(text.size() + 1);
    // A spreadsheet runs a cell that begins with one of these as a formula (tab
    // and carriage return are dropped before it looks); the apostrophe makes it text.
    constexpr std::string_view kFormulaStarts = "=+-@\t\r";
    if (!text.empty() && kFormulaStarts.find(text[0]) != std::string_view::npos && !IsPlainNumber(text))
        clean.push_back('\'');
    ForEachCodePoint(text, [&clean](char32_t c) { PutUtf8(clean, c); });
    if (clean.find_first_of(",\"\r\n") == std::string::npos) return clean;
    std::string quoted = "\"";
    for (char c : clean) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

TripExportResult ExportTrip(const std::string& logbookPath, int trip, TripExportFormat format,
                            const std::string& path, int fallbackZoneMinutes) {
    TripExportResult result;
    try {
        CTripData data(logbookPath);
        if (!data.TripName(trip)) {
            result.error = "there is no trip " + std::to_string(trip) + " in the logbook";
            return result;
        }
        // One snapshot: points recorded meanwhile wait for the next export.
        data.Connection().Execute("BEGIN");
        result = format == TripExportFormat::Gpx ? WriteGpx(data, trip, path, fallbackZoneMinutes)
                                                 : WriteCsv(data, trip, path, fallbackZoneMinutes);
        data.Connection().Execute("COMMIT");
    } catch (const std::exception& e) {
        result = TripExportResult();
        result.error = e.what();
    }
    return result;
}

}  // namespace logbook
