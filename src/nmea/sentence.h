// CSentence: one NMEA 0183 line taken apart into its address and fields.
//
// Accepted form:  $TTFFF,f1,f2,...,fn[*HH]  optionally followed by CR/LF or blanks;
//                 '!' in place of '$' for encapsulated data (AIS).
//   TT   talker, two letters or digits (GP, GN, II, HC, WI, 24, ...); any is accepted
//   FFF  formatter, three upper-case letters
//   HH   XOR of every byte between '$' and '*', two hex digits of either case
// What always holds after Split() returned true: the checksum, when present,
// matched; the line was at most kMaxLength bytes; every field is printable
// ASCII without '$', '!' or '*'; Field(i) for i > Count() is empty.
// Nothing is copied: the fields view the caller's text, which must outlive them.
#pragma once

#include "outside/systemtime.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nmea {

class CSentence {
public:
    // The standard allows 82 bytes with CR LF; high-precision receivers send longer
    // RMC and GGA lines (up to 102 bytes seen), so the limit is set well above that.
    static constexpr std::size_t kMaxLength = 128;
    static constexpr std::size_t kMaxFields = 64;

    // False for anything that is not one well-formed sentence.
    bool Split(std::string_view line);

    std::string_view Talker() const { return m_talker; }
    std::string_view Formatter() const { return m_formatter; }
    bool HasChecksum() const { return m_hasChecksum; }
    // Number of data fields after the address.
    std::size_t Count() const { return m_count; }
    // Data field i, counted from 1 as the standard numbers them; empty beyond Count().
    std::string_view Field(std::size_t i) const { return i >= 1 && i <= m_count ? m_fields[i - 1] : std::string_view(); }

private:
    std::string_view m_talker;
    std::string_view m_formatter;
    bool m_hasChecksum = false;
    std::size_t m_count = 0;
    std::array<std::string_view, kMaxFields> m_fields{};
};

// The XOR checksum of the characters between '$' and '*'.
unsigned Checksum(std::string_view body);
// "$" + body + "*HH": a sentence with its checksum, as a talker sends it.
std::string MakeSentence(std::string_view body);

// Field readers. Each returns false for a field that is present but malformed;
// an empty field is absent (the optional stays empty) and is not an error.
namespace field {

// Plain decimal number: optional sign, digits, optional fraction. No exponent, no blanks.
bool Number(std::string_view f, std::optional<double>& out);
bool Integer(std::string_view f, std::optional<int>& out);
// Latitude "ddmm.mmm" with hemisphere N/S, longitude "dddmm.mmm" with E/W, to signed
// degrees. A value without its hemisphere letter (or the reverse) is malformed.
bool Latitude(std::string_view value, std::string_view hemisphere, std::optional<double>& out);
bool Longitude(std::string_view value, std::string_view hemisphere, std::optional<double>& out);
// UTC time of day "hhmmss[.sss]" to seconds since midnight.
bool TimeOfDay(std::string_view f, std::optional<double>& out);
// Date "ddmmyy"; two-digit years 80..99 are 1980..1999, 00..79 are 2000..2079.
bool Date(std::string_view f, std::optional<outside::CSystemTime>& out);
// Status letter: 'A' = 1 (valid), 'V' = 2 (invalid), empty = 0.
bool Status(std::string_view f, int& out);
// Direction letter: 'E' = 1, 'W' = 2, empty = 0.
bool EastWest(std::string_view f, int& out);

}  // namespace field
}  // namespace nmea
