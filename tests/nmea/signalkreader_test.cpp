// Signal K deltas through the reader into a monitor: the data items and their units.
#include "monitortest.h"
#include "nmea/signalkreader.h"
#include "outside/systemtime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

const char* const kSelf = "vessels.urn:mrn:signalk:uuid:5e0f37c1-4a3b-4a55-9d6c-2f4b4d1e9a11";

// One delta of the own vessel with the given values ("path": value pairs as JSON).
std::string Delta(const std::string& values, const std::string& context = kSelf,
                  const std::string& timestamp = "2026-06-01T08:50:37.250Z") {
    return R"({"context":")" + context + R"(","updates":[{"$source":"test","timestamp":")" + timestamp +
           R"(","values":[)" + values + "]}]}";
}
std::string Value(const std::string& path, const std::string& value) {
    return R"({"path":")" + path + R"(","value":)" + value + "}";
}

class SignalKTest : public MonitorTest {
protected:
    void SetUp() override {
        MonitorTest::SetUp();
        Read(R"({"name":"signalk-server","version":"2.23.0","self":")" + std::string(kSelf) + R"(","roles":["master"]})");
    }
    // What the reader makes of a message, fed to the monitor as the port would.
    std::vector<std::string> Read(const std::string& message, std::int64_t atMs = 1000) {
        std::vector<std::string> sentences = reader.Read(message, atMs);
        for (const std::string& s : sentences) port->Feed(s + "\r\n");
        return sentences;
    }
    nmea::CSignalKReader reader;
};

TEST_F(SignalKTest, DeltasBecomeItemsInTheirUnits) {
    struct Row {
        std::string values;
        const char* item;
        std::string expected;  // "no data": absent
    };
    const Row rows[] = {
        {Value("navigation.position", R"({"latitude":53.919546833,"longitude":27.5006500})"), "OsPosition",
         "53\xC2\xB0" "55.173'N 027\xC2\xB0" "30.039'E"},
        {Value("navigation.position", R"({"latitude":-33.5,"longitude":-70.25})"), "OsPosition",
         "33\xC2\xB0" "30.000'S 070\xC2\xB0" "15.000'W"},
        {Value("navigation.position", R"({"latitude":91.0,"longitude":10.0})"), "OsPosition", "no data"},
        {Value("navigation.position", "null"), "OsPosition", "no data"},
        {Value("navigation.position", R"({"latitude":53.5,"longitude":10.0})"), "UTCOfFix", "08:50:37"},
        // m/s to knots
        {Value("navigation.speedOverGround", "2.9323340761912995"), "SoG", "5.70"},
        {Value("navigation.speedOverGround", "null"), "SoG", "no data"},
        // radians to degrees, 0..360
        {Value("navigation.courseOverGroundTrue", "3.6257469889208855"), "TrackDegreesTrue", "208"},
        {Value("navigation.courseOverGroundMagnetic", "-0.1"), "TrackDegreesMagnetic", "354"},
        {Value("navigation.courseOverGroundTrue", "6.283185307179586"), "TrackDegreesTrue", "000"},
        {Value("navigation.headingTrue", "1.5707963267948966"), "TrueHdg", "090"},
        {Value("navigation.headingMagnetic", "0.5235987755982988"), "SensorHdg", "030"},
        {Value("navigation.magneticVariation", "-0.061086523819801536"), "MagnVar", "3.5W"},
        {Value("navigation.magneticVariation", "0.05235987755982988"), "MagnVar", "3.0E"},
        {Value("navigation.magneticDeviation", "-0.017453292519943295"), "MagnDev", "1.0W"},
        // rad/s to degrees a minute
        {Value("navigation.rateOfTurn", "-0.0087266462599716"), "RateOfTurn", "-30.0"},
        {Value("navigation.speedThroughWater", "3.1072452316132364"), "WaterSpeed", "6.04"},
        {Value("environment.wind.angleApparent", "-0.24434609533499757") + "," +
             Value("environment.wind.speedApparent", "7.397712985198401"),
         "WindAngle", "346.00"},
        {Value("environment.wind.angleApparent", "-0.24434609533499757") + "," +
             Value("environment.wind.speedApparent", "7.397712985198401"),
         "WindSpeed", "14.38"},
        {Value("environment.wind.angleTrueWater", "0.6806784082777885") + "," +
             Value("environment.wind.speedTrue", "4.45"),
         "WindAngle", "39.00"},
        // Pa to hPa
        {Value("environment.outside.pressure", "101325"), "Pressure", std::string(29, '0') + "1013.250000"},
        {Value("navigation.datetime", R"("2026-06-01T08:50:37.000Z")"), "Date", "01.06.2026"},
        {Value("navigation.datetime", R"("2026-06-01T08:50:37.000Z")"), "UTCTime", "08:50:37"},
        // The server's time carries no zone of the sender.
        {Value("navigation.datetime", R"("2026-06-01T08:50:37.000Z")"), "LocalHourDeviation", "no data"},
    };
    for (const Row& row : rows) {
        monitors.clear();
        ports.clear();
        monitor = NewMonitor("signalk://127.0.0.1:3000");
        port = ports.back();
        reader = nmea::CSignalKReader();
        Read(R"({"self":")" + std::string(kSelf) + R"("})");
        Read(Delta(row.values));
        EXPECT_EQ(Item(row.item), row.expected) << row.values;
    }
}

TEST_F(SignalKTest, LogbookAccessorsAndFixTime) {
    Read(Delta(Value("environment.wind.angleTrueWater", "-0.40142572805035315") + "," +
               Value("environment.wind.speedTrue", "4.45")));
    std::string text;
    ASSERT_TRUE(monitor->GetTrueWindAngle(text));
    EXPECT_EQ(text, "337");
    ASSERT_TRUE(monitor->GetWindSpeedKnots(text));
    EXPECT_EQ(text, "009");  // 4.45 m/s = 8.65 kn

    Read(Delta(Value("environment.wind.angleApparent", "0.3") + "," + Value("environment.wind.speedApparent", "5")));
    EXPECT_FALSE(monitor->GetTrueWindAngle(text));  // apparent wind is no true wind angle

    Read(Delta(Value("navigation.position", R"({"latitude":60.0784,"longitude":23.5317})"), kSelf,
               "2026-12-14T10:00:27.000Z"));
    outside::CSystemTime fix(0.0);
    ASSERT_TRUE(monitor->GetFixTime(fix));
    // The day is the server's, not one guessed from the computer's clock.
    EXPECT_EQ(fix.GetYear(), 2026);
    EXPECT_EQ(fix.GetMonth(), 12);
    EXPECT_EQ(fix.GetDay(), 14);
    EXPECT_EQ(fix.GetHour(), 10);
    EXPECT_EQ(fix.GetMinute(), 0);
    EXPECT_EQ(static_cast<int>(fix.GetSecond()), 27);
}

TEST_F(SignalKTest, DepthWaterAndLogBecomeTheirSentencesAndItems) {
    // The sentences reach the monitor (and the raw log) in the units those carry,
    // and the monitor's items read them back.
    const auto depth = Read(Delta(Value("environment.depth.belowTransducer", "12.93")));
    ASSERT_EQ(depth.size(), 1u);
    EXPECT_EQ(depth[0].substr(0, depth[0].find('*')), "$SKDBT,42.42,f,12.93,M,7.07,F");
    const auto water = Read(Delta(Value("environment.water.temperature", "288.65")));
    ASSERT_EQ(water.size(), 1u);
    EXPECT_EQ(water[0].substr(0, water[0].find('*')), "$SKMTW,15.50,C");
    const auto log = Read(Delta(Value("navigation.log", "18520") + "," + Value("navigation.trip.log", "926")));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, log[0].find('*')), "$SKVLW,10.0000,N,0.5000,N");
    EXPECT_EQ(Item("DepthBelowTransducer"), "12.9");
    EXPECT_EQ(Item("WaterTemperature"), "15.5");
    EXPECT_EQ(Item("Log"), "10.0");
    EXPECT_EQ(Item("TripLog"), "0.5");
    Read(Delta(Value("environment.outside.pressure", "101320")));
    EXPECT_NEAR(monitor->GetPressureHectopascals().value_or(0.0), 1013.2, 1e-6);
}

TEST_F(SignalKTest, OnlyTheOwnVesselCounts) {
    const std::string sog = Value("navigation.speedOverGround", "5");
    EXPECT_TRUE(Read(Delta(sog, "vessels.urn:mrn:imo:mmsi:230099999")).empty());
    EXPECT_EQ(Item("SoG"), "no data");
    EXPECT_FALSE(Read(Delta(sog, "vessels.self")).empty());
    EXPECT_EQ(Item("SoG"), "9.72");

    // Before the hello names the own vessel, a named context is nobody's.
    nmea::CSignalKReader fresh;
    EXPECT_TRUE(fresh.Read(Delta(sog), 0).empty());
    EXPECT_FALSE(fresh.Read(R"({"updates":[{"values":[)" + sog + "]}]}", 0).empty());
}

TEST_F(SignalKTest, ValuesOfOneSentenceAreJoinedOnlyWhileRecent) {
    // The server sends each path in a delta of its own.
    Read(Delta(Value("navigation.courseOverGroundTrue", "1.5707963267948966")), 1000);
    Read(Delta(Value("navigation.speedOverGround", "2.5")), 1500);
    EXPECT_EQ(Item("TrackDegreesTrue"), "090");
    EXPECT_EQ(Item("SoG"), "4.86");
    // The course has not come again for longer than the join span: not carried along.
    const auto late = Read(Delta(Value("navigation.speedOverGround", "2.5")), 1000 + nmea::CSignalKReader::kJoinMs + 1);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].substr(0, late[0].find('*')), "$SKVTG,,T,,M,4.8596,N,9.0000,K");
}

TEST_F(SignalKTest, MalformedMessagesChangeNothing) {
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    const std::string wrongKinds = Delta(Value("navigation.speedOverGround", R"("fast")") + "," +
                                         Value("navigation.position", "[1,2]") + "," + Value("navigation.headingTrue", "{}"));
    for (const std::string& m : {std::string("not json"), std::string("{\"updates\":"), deep, std::string("[]"),
                                 std::string(R"({"updates":{"values":[]}})"), std::string(R"({"context":7,"updates":[]})"),
                                 wrongKinds, std::string(nmea::CSignalKReader::kMaxMessageBytes + 1, ' ')}) {
        EXPECT_TRUE(Read(m).empty()) << m.substr(0, 80);
    }
    for (const auto& i : nmea::CNmeaMonDoc::Items()) EXPECT_EQ(Item(i.name), "no data") << i.name;
}

TEST(SignalKSubscription, AsksForTheOwnVesselsPathsOnly) {
    const auto doc = nlohmann::json::parse(nmea::CSignalKReader::SubscribeMessage());
    EXPECT_EQ(doc.at("context"), "vessels.self");
    std::vector<std::string> paths;
    for (const auto& s : doc.at("subscribe")) paths.push_back(s.at("path").get<std::string>());
    EXPECT_EQ(paths, nmea::CSignalKReader::Paths());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "navigation.position"), paths.end());
}

}  // namespace
