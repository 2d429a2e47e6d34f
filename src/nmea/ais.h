// AIS: the messages of ships, base stations and aids to navigation as
// !AIVDM (heard) and !AIVDO (own ship) sentences carry them.
//
// Sentence fields (after "!xxVDM,"):
//
// | # | field                                                   |
// |---|---------------------------------------------------------|
// | 1 | number of fragments of the message (1..9)               |
// | 2 | number of this fragment (1..count)                      |
// | 3 | sequential message id (0..9, empty for single fragments) |
// | 4 | radio channel (A, B, 1, 2 or empty)                     |
// | 5 | payload, six bits a character ('0'..'W', '`'..'w')      |
// | 6 | fill bits (0..5) to drop from the end of the last part  |
//
// Message layouts decoded (bit offsets from the start of the payload):
//
// | type     | what                    | decoded fields                                            |
// |----------|-------------------------|-----------------------------------------------------------|
// | 1, 2, 3  | class A position        | status 38/4, speed 50/10, lon 61/28, lat 89/27,           |
// |          |                         | course 116/12, heading 128/9                              |
// | 4        | base station            | lon 79/28, lat 107/27                                     |
// | 5        | class A static, voyage  | imo 40/30, callsign 70/42, name 112/120, type 232/8,      |
// |          |                         | dimensions 240/9,9,6,6, draught 294/8, destination 302/120|
// | 18       | class B position        | speed 46/10, lon 57/28, lat 85/27, course 112/12,         |
// |          |                         | heading 124/9                                             |
// | 19       | class B extended        | as 18, then name 143/120, type 263/8, dimensions 271/...  |
// | 21       | aid to navigation       | aid type 38/5, name 43/120 (+ extension 272..), lon 164/28,|
// |          |                         | lat 192/27, dimensions 219/9,9,6,6                        |
// | 24       | class B static          | part 38/2; A: name 40/120; B: type 40/8, vendor 48/18,    |
// |          |                         | callsign 90/42, dimensions 132/9,9,6,6                    |
//
// Every message starts with type 0/6, repeat 6/2, MMSI 8/30. Longitudes and
// latitudes are signed 1/10000 minutes; speeds tenths of a knot; courses tenths
// of a degree.
//
// What always holds:
// - A value AIS marks "not available" (latitude 91, longitude 181, speed 102.3,
//   course 360, heading 511) or out of range is an empty optional.
// - Texts are six-bit ASCII with trailing '@' and blanks removed.
// - A message shorter than its type's fixed part is refused, not guessed at.
// - Fragments are joined only in order, with the same count, sequence id and
//   channel; a missing or repeated fragment drops the message. At most
//   kMaxPending messages wait for their next fragment; the oldest gives way.
#pragma once

#include "nmea/sentence.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nmea {

struct AisMessage {
    int type = 0;
    int repeat = 0;
    std::uint32_t mmsi = 0;
    bool own = false;  // from !AIVDO: the own ship's transponder
    std::optional<int> part;  // type 24: 0 = A, 1 = B
    std::optional<int> status;  // navigational status (types 1-3), 15 = not defined
    std::optional<double> latDeg, lonDeg;
    std::optional<double> speedKnots;
    std::optional<double> courseDeg;
    std::optional<double> headingDeg;
    std::optional<std::string> shipname, callsign, destination, vendorid;
    std::optional<std::uint32_t> imo;
    std::optional<int> shiptype, aidType;
    std::optional<int> toBow, toStern, toPort, toStarboard;
    std::optional<double> draughtM;
};

// Decodes one payload (already joined), the fill bits dropped. Nullopt for an
// unknown type or a payload too short for its type.
std::optional<AisMessage> DecodeAisPayload(std::string_view payload, int fillBits);

// The message as one line of JSON: type, mmsi and the fields it carries.
std::string AisJson(const AisMessage& m);
// The same as key=value pairs for a reader.
std::string AisText(const AisMessage& m);

// The sentences a transponder would send for the message (types 1, 2, 3, 18:
// position; 5 and 24: static data), "!AIVDM" or "!AIVDO" for an own message,
// split into fragments of at most 60 payload characters under the sequence id.
// Empty for a type not written. For generated logs and benchmarks.
std::vector<std::string> EncodeAis(const AisMessage& m, int sequenceId = 0, char channel = 'A');

// Joins the fragments of !AIVDM/!AIVDO sentences and decodes complete messages.
class CAisDecoder {
public:
    static constexpr std::size_t kMaxPending = 8;
    static constexpr std::size_t kMaxPayload = 9 * 82;

    // One sentence, checksum checked. A decoded message when this sentence
    // completed one; nullopt for a fragment that waits, a malformed sentence,
    // or a message of a type not decoded.
    std::optional<AisMessage> Push(std::string_view sentence);
    // The same for a sentence already split (its formatter VDM or VDO).
    std::optional<AisMessage> Push(const CSentence& s);
    std::size_t Pending() const { return m_pending.size(); }

private:
    struct Partial {
        int count = 0;
        int next = 0;
        char sequence = 0;
        char channel = 0;
        bool own = false;
        std::string payload;
    };
    std::vector<Partial> m_pending;
};

}  // namespace nmea
