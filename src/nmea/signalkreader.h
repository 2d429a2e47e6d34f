// CSignalKReader: the messages of a Signal K stream (JSON deltas of the own
// vessel, SI units) turned into NMEA 0183 sentences that the monitor reads as it
// reads any source, so its data items, freshness rule, observers, logbook and
// track work unchanged.
//
// | Signal K path (own vessel)                    | unit      | sentence | field                   |
// |-----------------------------------------------|-----------|----------|-------------------------|
// | navigation.position                           | degrees   | RMC      | lat/lon, the update's time and date |
// | navigation.speedOverGround                    | m/s       | VTG      | knots                   |
// | navigation.courseOverGroundTrue / ...Magnetic | rad       | VTG      | degrees true / magnetic |
// | navigation.headingTrue                        | rad       | HDT      | degrees                 |
// | navigation.headingMagnetic                    | rad       | HDG      | sensor heading          |
// | navigation.magneticDeviation / ...Variation   | rad       | HDG      | degrees E/W             |
// | navigation.rateOfTurn                         | rad/s     | ROT      | degrees per minute      |
// | navigation.speedThroughWater                  | m/s       | VHW      | knots                   |
// | navigation.log / navigation.trip.log          | m         | VLW      | nautical miles          |
// | navigation.datetime                           | ISO text  | ZDA      | date and time, no zone  |
// | environment.wind.angleApparent, speedApparent | rad, m/s  | MWV R    | degrees 0..360, knots   |
// | environment.wind.angleTrueWater, speedTrue    | rad, m/s  | MWV T    | degrees 0..360, knots   |
// | environment.depth.belowTransducer             | m         | DBT      | feet, metres, fathoms   |
// | environment.water.temperature                 | K         | MTW      | degrees Celsius         |
// | environment.outside.pressure                  | Pa        | XDR P    | hPa                     |
//
// What always holds:
// - Only the own vessel's deltas count (no context, "vessels.self" or the self
//   of the server's hello); other vessels and anything not listed are ignored.
// - A value sent as null is an empty field (absent), never 0.
// - Values that one sentence carries together but the server sent in separate
//   updates are joined when they came within kJoinMs of each other; an older
//   one is left out, so no value is kept alive by its neighbours.
// - A message that is not JSON, too large or too deeply nested changes nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nmea {

class CSignalKReader {
public:
    static constexpr std::int64_t kJoinMs = 2000;
    static constexpr std::size_t kMaxMessageBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;

    // The paths of the own vessel the monitor uses.
    static const std::vector<std::string>& Paths();
    // The subscription sent after connecting: those paths of vessels.self, as they change.
    static std::string SubscribeMessage();

    // One message of the stream; nowMs is the monotonic time it came. The
    // sentences it makes, each with its checksum and without line end.
    std::vector<std::string> Read(std::string_view message, std::int64_t nowMs);

    // From the hello message: the server's own vessel ("vessels.urn:...") and name.
    const std::string& Self() const { return m_self; }
    const std::string& ServerName() const { return m_serverName; }

private:
    struct Value {
        std::optional<double> number;  // SI; empty when the server sent null
        std::optional<double> latitude, longitude;
        std::string text;
        std::int64_t atMs = 0;
    };
    const Value* Recent(const std::string& path, std::int64_t nowMs) const;
    std::optional<double> Number(const std::string& path, std::int64_t nowMs) const;
    bool OwnVessel(const std::string& context) const;

    std::map<std::string, Value, std::less<>> m_last;
    std::string m_self;
    std::string m_serverName;
};

}  // namespace nmea
