// NMEA0183: the sentence library. It parses NMEA 0183 sentences and keeps the
// last values of each sentence type it knows, with the time each type was last
// updated (monotonic milliseconds of platform::Clock).
//
// Fields kept, numbered as the standard numbers them after the address:
//
// | Type | Fields kept (field number)                                                   | needs |
// |------|-------------------------------------------------------------------------------|-------|
// | BWC  | UTC time 1, waypoint lat 2/3, lon 4/5, bearing true 6, distance nm 10         |  11   |
// | GGA  | UTC time 1, lat 2/3, lon 4/5, fix quality 6                                   |   6   |
// | GLL  | lat 1/2, lon 3/4, UTC time 5, status 6                                        |   6   |
// | HDG  | sensor heading 1, deviation 2 with E/W 3, variation 4 with E/W 5              |   5   |
// | HDT  | true heading 1                                                                |   2   |
// | MWV  | wind angle 1, reference 2 ("R"/"T"), speed 3, units 4 ("N"/"K"/"M"), status 5 |   5   |
// | RMB  | status 1, cross-track error 2, range 10, bearing true 11, closing velocity 12 |  13   |
// | RMC  | UTC time 1, status 2, lat 3/4, lon 5/6, SOG 7, track true 8, date 9, var 10/11|  11   |
// | ROT  | rate of turn 1 (degrees/minute, negative to port), status 2                   |   2   |
// | VHW  | speed through water in knots 5                                                |   6   |
// | VLW  | total distance 1, distance since reset 3                                      |   2   |
// | VTG  | track true 1, track magnetic 3, speed in knots 5                              |   6   |
// | XDR  | groups of four: transducer type, measurement, units, name                     |  4·k  |
// | ZDA  | UTC time 1, day 2, month 3, year 4, local zone hours 5 and minutes 6          |   6   |
// | DBT  | depth below transducer: feet 1, metres 3, fathoms 5                         |   6   |
// | DBS  | depth below surface: feet 1, metres 3, fathoms 5                            |   6   |
// | DPT  | depth below transducer in metres 1, transducer offset 2 (+ to the waterline,|   2   |
// |      | - to the keel), range 3 (optional)                                          |       |
// | MTW  | water temperature 1 with its unit 2 ("C")                                   |   2   |
// | MDA  | barometric pressure: inches of mercury 1, bars 3                            |   4   |
// | MMB  | barometric pressure: inches of mercury 1, bars 3                            |   4   |
// | VDM  | AIS message, VDM and VDO alike (fields in ais.h)                              |   6   |
//
// Two-digit years (RMC always, ZDA from some instruments) 80..99 are 1980..1999, 00..79 2000..2079.
//
// "needs" is the least number of fields a sentence of the type must carry; a
// shorter one is taken as a truncated line and refused. Later fields of newer
// versions of the standard (mode indicators) may follow and are ignored.
//
// What always holds:
// - A sentence either updates its type completely or changes nothing at all
//   (wrong checksum, unknown type, malformed or missing field, overlong line).
// - An empty field is absent (std::optional without value), never 0.
// - Status is 1 for 'A' (valid), 2 for 'V', 0 when empty; directions are 1 for
//   'E', 2 for 'W', 0 when empty.
// - Latitudes and longitudes are signed degrees, south and west negative.
// - UTC times carry a date. GGA, GLL and BWC send none: they get the date that
//   puts them nearest to the last dated instant (RMC or ZDA, carried forward by
//   the monotonic clock), or, before any dated sentence, nearest to the clock's UT.
#pragma once

#include "nmea/ais.h"
#include "nmea/sentence.h"
#include "outside/systemtime.h"
#include "platform/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nmea {

enum : int { StatusUnknown = 0, StatusValid = 1, StatusInvalid = 2 };
enum : int { DirectionUnknown = 0, East = 1, West = 2 };

// A latitude or longitude in signed degrees.
class COORDINATE {
public:
    std::optional<double> GetSignedValue() const { return m_value; }
    bool IsPresent() const { return m_value.has_value(); }
    std::optional<double> m_value;
};
class LATITUDE : public COORDINATE {};
class LONGITUDE : public COORDINATE {};

// Base of the sentence types: the parse age.
class RESPONSE {
public:
    // The age reported for a type never received; anything from 10000 on counts as stale.
    static constexpr std::int64_t kNeverReceived = 0x7fffffff;

    explicit RESPONSE(const char* mnemonic) : m_mnemonic(mnemonic) {}
    virtual ~RESPONSE() = default;

    const char* Mnemonic() const { return m_mnemonic; }
    // Milliseconds since this type was last updated.
    std::int64_t GetParseTimeAge() const;
    std::string_view Talker() const { return {m_talker, 2}; }

protected:
    friend class NMEA0183;
    struct Context;
    // All or nothing: on false nothing of the object changed.
    virtual bool Parse(const CSentence& s, Context& ctx) = 0;

private:
    const char* m_mnemonic;
    platform::Clock* m_clock = nullptr;
    std::optional<std::int64_t> m_lastParseMs;
    char m_talker[2] = {' ', ' '};
};

struct BwcValues {
    std::optional<outside::CSystemTime> utcTime;
    LATITUDE latitude;
    LONGITUDE longitude;
    std::optional<double> bearingTrue;
    std::optional<double> distance;
};
class BWC : public RESPONSE, public BwcValues {
public:
    BWC() : RESPONSE("BWC") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct GgaValues {
    std::optional<outside::CSystemTime> utcTime;
    LATITUDE latitude;
    LONGITUDE longitude;
    std::optional<int> quality;
};
class GGA : public RESPONSE, public GgaValues {
public:
    GGA() : RESPONSE("GGA") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct GllValues {
    LATITUDE latitude;
    LONGITUDE longitude;
    std::optional<outside::CSystemTime> utcTime;
    int status = StatusUnknown;
};
class GLL : public RESPONSE, public GllValues {
public:
    GLL() : RESPONSE("GLL") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct HdgValues {
    std::optional<double> sensorHeading;
    std::optional<double> deviation;
    int deviationDirection = DirectionUnknown;
    std::optional<double> variation;
    int variationDirection = DirectionUnknown;
};
class HDG : public RESPONSE, public HdgValues {
public:
    HDG() : RESPONSE("HDG") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct HdtValues {
    std::optional<double> heading;
};
class HDT : public RESPONSE, public HdtValues {
public:
    HDT() : RESPONSE("HDT") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct MwvValues {
    std::optional<double> windAngle;
    std::string reference;  // as sent: "R" relative, "T" true
    std::optional<double> windSpeed;
    std::string units;      // as sent: "N", "K", "M" (compared exactly by the users)
    int status = StatusUnknown;
};
class MWV : public RESPONSE, public MwvValues {
public:
    MWV() : RESPONSE("MWV") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct RmbValues {
    int status = StatusUnknown;
    std::optional<double> crossTrackError;  // nautical miles, as sent (unsigned)
    std::string steer;                      // "L" or "R": the direction to steer
    std::optional<double> rangeToDestination;
    std::optional<double> bearingToDestinationTrue;
    std::optional<double> closingVelocity;
};
class RMB : public RESPONSE, public RmbValues {
public:
    RMB() : RESPONSE("RMB") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct RmcValues {
    std::optional<outside::CSystemTime> utcTime;
    int status = StatusUnknown;
    LATITUDE latitude;
    LONGITUDE longitude;
    std::optional<double> speedOverGround;
    std::optional<double> trackMadeGoodTrue;
    std::optional<double> variation;
    int variationDirection = DirectionUnknown;
};
class RMC : public RESPONSE, public RmcValues {
public:
    RMC() : RESPONSE("RMC") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct RotValues {
    std::optional<double> rateOfTurn;
    int status = StatusUnknown;
};
class ROT : public RESPONSE, public RotValues {
public:
    ROT() : RESPONSE("ROT") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct VhwValues {
    std::optional<double> speedKnots;
};
class VHW : public RESPONSE, public VhwValues {
public:
    VHW() : RESPONSE("VHW") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct VlwValues {
    std::optional<double> totalDistance;
    std::optional<double> distanceSinceReset;
};
class VLW : public RESPONSE, public VlwValues {
public:
    VLW() : RESPONSE("VLW") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

// DBT and DBS: one depth in three units; the metres are taken, else the feet,
// else the fathoms converted.
struct DepthValues {
    std::optional<double> metres;
};
class DBT : public RESPONSE, public DepthValues {
public:
    DBT() : RESPONSE("DBT") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};
class DBS : public RESPONSE, public DepthValues {
public:
    DBS() : RESPONSE("DBS") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct DptValues {
    std::optional<double> depthMetres;  // below the transducer
    std::optional<double> offsetMetres;  // + transducer to waterline, - transducer to keel
};
class DPT : public RESPONSE, public DptValues {
public:
    DPT() : RESPONSE("DPT") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct MtwValues {
    std::optional<double> celsius;
};
class MTW : public RESPONSE, public MtwValues {
public:
    MTW() : RESPONSE("MTW") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

// MDA and MMB: the barometric pressure, in hectopascals (from bars, else inches of mercury).
struct BarometerValues {
    std::optional<double> hectopascals;
};
class MDA : public RESPONSE, public BarometerValues {
public:
    MDA() : RESPONSE("MDA") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};
class MMB : public RESPONSE, public BarometerValues {
public:
    MMB() : RESPONSE("MMB") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct VtgValues {
    std::optional<double> trackTrue;
    std::optional<double> trackMagnetic;
    std::optional<double> speedKnots;
};
class VTG : public RESPONSE, public VtgValues {
public:
    VTG() : RESPONSE("VTG") {}
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

struct TRANSDUCER_DATA {
    char type = 0;  // 'P' pressure, 'C' temperature, 'A' angle, ...
    std::optional<double> measurement;
    std::string units;
    std::string name;
};
struct XdrValues {
    std::vector<TRANSDUCER_DATA> transducers;
};
class XDR : public RESPONSE, public XdrValues {
public:
    XDR() : RESPONSE("XDR") {}
    // The first transducer of the given type ('P' = 80 for pressure), or nullptr.
    const TRANSDUCER_DATA* GetTransducerData(int type) const;
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

// AIS (!AIVDM, !AIVDO): a sentence updates the type only when it completes a
// message; the fragments before it wait in the decoder.
class VDM : public RESPONSE {
public:
    VDM() : RESPONSE("VDM") {}
    // The last complete message.
    const std::optional<AisMessage>& GetMessage() const { return m_message; }
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
private:
    CAisDecoder m_decoder;
    std::optional<AisMessage> m_message;
};

struct ZdaValues {
    std::optional<outside::CSystemTime> utcTime;
    std::optional<int> localHourDeviation;
    std::optional<int> localMinutesDeviation;
};
class ZDA : public RESPONSE, public ZdaValues {
public:
    ZDA() : RESPONSE("ZDA") {}
    std::optional<outside::CSystemTime> GetTime() const { return utcTime; }
    std::optional<int> GetLocalHourDeviation() const { return localHourDeviation; }
    std::optional<int> GetLocalMinutesDeviation() const { return localMinutesDeviation; }
protected:
    bool Parse(const CSentence& s, Context& ctx) override;
};

class NMEA0183 {
public:
    explicit NMEA0183(platform::Clock& clock);
    NMEA0183(const NMEA0183&) = delete;
    NMEA0183& operator=(const NMEA0183&) = delete;

    // Takes one sentence; Parse() then tells whether it was valid and updated its type.
    NMEA0183& operator<<(std::string_view sentence);
    bool Parse();
    // Both steps at once.
    bool Parse(std::string_view sentence);

    // The type the last successful parse updated, nullptr before any.
    const RESPONSE* LastUpdated() const { return m_lastUpdated; }

    const BWC& Bwc() const { return m_bwc; }
    const GGA& Gga() const { return m_gga; }
    const GLL& Gll() const { return m_gll; }
    const HDG& Hdg() const { return m_hdg; }
    const HDT& Hdt() const { return m_hdt; }
    const MWV& Mwv() const { return m_mwv; }
    const RMB& Rmb() const { return m_rmb; }
    const RMC& Rmc() const { return m_rmc; }
    const ROT& Rot() const { return m_rot; }
    const VHW& Vhw() const { return m_vhw; }
    const VLW& Vlw() const { return m_vlw; }
    const VTG& Vtg() const { return m_vtg; }
    const XDR& Xdr() const { return m_xdr; }
    const ZDA& Zda() const { return m_zda; }
    const VDM& Vdm() const { return m_vdm; }
    const DBT& Dbt() const { return m_dbt; }
    const DBS& Dbs() const { return m_dbs; }
    const DPT& Dpt() const { return m_dpt; }
    const MTW& Mtw() const { return m_mtw; }
    const MDA& Mda() const { return m_mda; }
    const MMB& Mmb() const { return m_mmb; }

private:
    RESPONSE* TypeFor(std::string_view formatter);

    platform::Clock& m_clock;
    std::string m_pending;
    const RESPONSE* m_lastUpdated = nullptr;
    // The last dated instant (RMC, ZDA) and when it came, for sentences without a date.
    std::optional<outside::CSystemTime> m_lastDated;
    std::int64_t m_lastDatedMs = 0;

    BWC m_bwc;
    GGA m_gga;
    GLL m_gll;
    HDG m_hdg;
    HDT m_hdt;
    MWV m_mwv;
    RMB m_rmb;
    RMC m_rmc;
    ROT m_rot;
    VHW m_vhw;
    VLW m_vlw;
    VTG m_vtg;
    XDR m_xdr;
    ZDA m_zda;
    VDM m_vdm;
    DBT m_dbt;
    DBS m_dbs;
    DPT m_dpt;
    MTW m_mtw;
    MDA m_mda;
    MMB m_mmb;
};

}  // namespace nmea
