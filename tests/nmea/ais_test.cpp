// AIS decoding: the recorded logs against another decoder's reading of them,
// and hand-built messages for the types and faults the logs do not hold.
#include "nmea/ais.h"
#include "nmea/nmea0183.h"
#include "nmea/recordedlog.h"
#include "nmea/sentence.h"
#include "platform/fakes/fakes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace {

using nmea::AisMessage;
using nmea::CAisDecoder;

const std::string kLogs = std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One report of the reference: numbers and texts by key.
struct Report {
    std::map<std::string, long long> n;
    std::map<std::string, std::string> s;
};

Report ParseReport(const std::string& line) {
    Report r;
    static const std::regex number("\"([a-z_]+)\":(-?[0-9]+)[,}]");
    static const std::regex text("\"([a-z_]+)\":\"((?:[^\"\\\\]|\\\\.)*)\"");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
        r.n[(*it)[1]] = std::stoll((*it)[2]);
    for (auto it = std::sregex_iterator(line.begin(), line.end(), text); it != std::sregex_iterator(); ++it) {
        std::string v = (*it)[2];
        v = std::regex_replace(v, std::regex("\\\\(.)"), "$1");
        r.s[(*it)[1]] = v;
    }
    return r;
}

// Compares an unscaled reference value with ours; `na` is the reference's "not available".
void ExpectScaled(const Report& ref, const char* key, const std::optional<double>& ours, double scale,
                  std::optional<long long> na, const std::string& where) {
    const auto it = ref.n.find(key);
    if (it == ref.n.end()) return;
    if (na && it->second == *na) {
        EXPECT_FALSE(ours) << where << " " << key;
    } else {
        ASSERT_TRUE(ours) << where << " " << key;
        EXPECT_EQ(std::llround(*ours * scale), it->second) << where << " " << key;
    }
}

void ExpectInt(const Report& ref, const char* key, const std::optional<int>& ours, const std::string& where) {
    const auto it = ref.n.find(key);
    if (it == ref.n.end()) return;
    ASSERT_TRUE(ours) << where << " " << key;
    EXPECT_EQ(*ours, it->second) << where << " " << key;
}

void ExpectText(const Report& ref, const char* key, const std::optional<std::string>& ours, const std::string& where) {
    const auto it = ref.s.find(key);
    if (it == ref.s.end()) return;
    if (it->second.empty()) {
        EXPECT_FALSE(ours) << where << " " << key;
    } else {
        EXPECT_EQ(ours.value_or("<none>"), it->second) << where << " " << key;
    }
}

void ExpectSame(const Report& ref, const AisMessage& m, const std::string& where) {
    EXPECT_EQ(m.type, ref.n.at("type")) << where;
    EXPECT_EQ(m.mmsi, ref.n.at("mmsi")) << where;
    ExpectScaled(ref, "lat", m.latDeg, 600000.0, 91LL * 600000, where);
    ExpectScaled(ref, "lon", m.lonDeg, 600000.0, 181LL * 600000, where);
    ExpectScaled(ref, "speed", m.speedKnots, 10.0, 1023, where);
    ExpectScaled(ref, "course", m.courseDeg, 10.0, 3600, where);
    ExpectScaled(ref, "heading", m.headingDeg, 1.0, 511, where);
    ExpectScaled(ref, "draught", m.draughtM, 10.0, 0, where);
    ExpectInt(ref, "status", m.status, where);
    ExpectInt(ref, "shiptype", m.shiptype, where);
    ExpectInt(ref, "to_bow", m.toBow, where);
    ExpectInt(ref, "to_stern", m.toStern, where);
    ExpectInt(ref, "to_port", m.toPort, where);
    ExpectInt(ref, "to_starboard", m.toStarboard, where);
    if (const auto imo = ref.n.find("imo"); imo != ref.n.end()) {
        if (imo->second == 0) {
            EXPECT_FALSE(m.imo) << where;
        } else {
            EXPECT_EQ(m.imo.value_or(0), imo->second) << where;
        }
    }
    ExpectText(ref, "shipname", m.shipname, where);
    ExpectText(ref, "callsign", m.callsign, where);
    ExpectText(ref, "destination", m.destination, where);
    // The reference reads the vendor id as the older seven characters over model and serial;
    // ours is the three characters of the present standard, so it is not compared.
}

// The reference reports a class B static record once both its parts were
// heard, after either part; ours reports each part. They are joined here the same way.
class Joined {
public:
    std::optional<AisMessage> Add(const AisMessage& m) {
        if (m.type != 24) return m;
        if (*m.part == 0) m_names[m.mmsi] = m.shipname;
        else m_parts[m.mmsi] = m;
        const auto name = m_names.find(m.mmsi);
        const auto part = m_parts.find(m.mmsi);
        if (name == m_names.end() || part == m_parts.end()) return std::nullopt;
        AisMessage joined = part->second;
        joined.shipname = name->second;
        return joined;
    }

private:
    std::map<std::uint32_t, std::optional<std::string>> m_names;
    std::map<std::uint32_t, AisMessage> m_parts;
};

class RecordedAis : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedAis, DecodesAsTheReferenceDoes) {
    const std::string log = GetParam();
    const std::set<long long> decoded = {1, 2, 3, 4, 5, 18, 19, 21, 24};
    std::vector<Report> expected;
    std::istringstream chk(ReadFile(kLogs + log + ".ais.chk"));
    for (std::string line; std::getline(chk, line);) {
        Report r = ParseReport(line);
        if (decoded.count(r.n.at("type"))) expected.push_back(std::move(r));
    }
    ASSERT_FALSE(expected.empty());

    CAisDecoder decoder;
    Joined joined;
    std::vector<AisMessage> ours;
    for (const std::string& sentence : nmea::SplitRecording(ReadFile(kLogs + log))) {
        if (sentence.empty() || sentence[0] != '!') continue;
        if (const auto m = decoder.Push(sentence)) {
            if (const auto j = joined.Add(*m)) ours.push_back(*j);
        }
    }
    ASSERT_EQ(ours.size(), expected.size());
    for (std::size_t i = 0; i < ours.size(); ++i) ExpectSame(expected[i], ours[i], log + " #" + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(Logs, RecordedAis, ::testing::Values("ais-nmea.log", "ait250.log", "saab-r4.log"),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param; *c && *c != '.'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Writes fields into a payload, the way a transponder would.
class Payload {
public:
    Payload& U(std::uint64_t v, int width) {
        for (int i = width - 1; i >= 0; --i) m_bits.push_back((v >> i) & 1);
        return *this;
    }
    Payload& S(std::int64_t v, int width) { return U(static_cast<std::uint64_t>(v) & ((1ULL << width) - 1), width); }
    Payload& Text(const std::string& t, std::size_t chars) {
        for (std::size_t i = 0; i < chars; ++i) {
            const char c = i < t.size() ? t[i] : '@';
            U(c >= 64 ? c - 64 : c, 6);
        }
        return *this;
    }
    Payload& To(std::size_t bits) {
        while (m_bits.size() < bits) m_bits.push_back(0);
        return *this;
    }
    // The armoured payload and its fill bits.
    std::pair<std::string, int> Armoured() const {
        std::vector<int> b = m_bits;
        const int fill = static_cast<int>((6 - b.size() % 6) % 6);
        b.resize(b.size() + fill, 0);
        std::string s;
        for (std::size_t i = 0; i < b.size(); i += 6) {
            int v = 0;
            for (int k = 0; k < 6; ++k) v = v * 2 + b[i + k];
            s.push_back(static_cast<char>(v < 40 ? v + 48 : v + 56));
        }
        return {s, fill};
    }

private:
    std::vector<int> m_bits;
};

std::string Vdm(const std::string& payload, int fill, int count = 1, int number = 1, const std::string& seq = "",
                const char* formatter = "VDM") {
    std::string body = std::string("AI") + formatter + "," + std::to_string(count) + "," + std::to_string(number) + "," +
                       seq + ",A," + payload + "," + std::to_string(fill);
    std::string s = nmea::MakeSentence(body);
    s[0] = '!';
    return s;
}

Payload Head(int type, std::uint32_t mmsi) { return std::move(Payload().U(type, 6).U(0, 2).U(mmsi, 30)); }

TEST(AisDecode, ClassBExtendedAndAidToNavigation) {
    // Type 19: 12.3 kn, 45.6°, heading 44, 54°30'N 10°15'W.
    Payload p19 = Head(19, 211000001);
    p19.U(0, 8).U(123, 10).U(1, 1).S(-10.25 * 600000, 28).S(54.5 * 600000, 27).U(456, 12).U(44, 9).U(30, 6).U(0, 4)
        .Text("SEA WITCH", 20).U(36, 8).U(10, 9).U(2, 9).U(3, 6).U(1, 6).To(312);
    auto [a19, f19] = p19.Armoured();
    CAisDecoder d;
    const auto m19 = d.Push(Vdm(a19, f19));
    ASSERT_TRUE(m19);
    EXPECT_EQ(m19->type, 19);
    EXPECT_DOUBLE_EQ(*m19->speedKnots, 12.3);
    EXPECT_DOUBLE_EQ(*m19->courseDeg, 45.6);
    EXPECT_DOUBLE_EQ(*m19->headingDeg, 44);
    EXPECT_DOUBLE_EQ(*m19->latDeg, 54.5);
    EXPECT_DOUBLE_EQ(*m19->lonDeg, -10.25);
    EXPECT_EQ(m19->shipname.value_or(""), "SEA WITCH");
    EXPECT_EQ(*m19->shiptype, 36);
    EXPECT_EQ(*m19->toBow + *m19->toStern, 12);

    // Type 21 with a name longer than 20 characters, over two fragments.
    Payload p21 = Head(21, 992351000);
    p21.U(14, 5).Text("NORTH CARDINAL MARKE", 20).U(0, 1).S(3.5 * 600000, 28).S(-33.25 * 600000, 27).U(0, 30).U(1, 4)
        .U(60, 6).U(0, 1).U(0, 8).U(0, 1).U(0, 1).U(0, 1).U(0, 1).Text("R 7", 3);
    auto [a21, f21] = p21.Armoured();
    const std::string first = a21.substr(0, 30), second = a21.substr(30);
    EXPECT_FALSE(d.Push(Vdm(first, 0, 2, 1, "3")));
    const auto m21 = d.Push(Vdm(second, f21, 2, 2, "3"));
    ASSERT_TRUE(m21);
    EXPECT_EQ(m21->shipname.value_or(""), "NORTH CARDINAL MARKER 7");
    EXPECT_EQ(*m21->aidType, 14);
    EXPECT_DOUBLE_EQ(*m21->latDeg, -33.25);
    EXPECT_DOUBLE_EQ(*m21->lonDeg, 3.5);
    EXPECT_EQ(nmea::AisJson(*m21),
              "{\"type\":21,\"mmsi\":992351000,\"lat\":-33.25,\"lon\":3.5,\"shipname\":\"NORTH CARDINAL MARKER 7\","
              "\"aid_type\":14,\"to_bow\":0,\"to_stern\":0,\"to_port\":0,\"to_starboard\":0}");
}

TEST(AisDecode, NotAvailableValuesAreLeftOut) {
    Payload p = Head(1, 244000002);
    p.U(15, 4).S(-128, 8).U(1023, 10).U(0, 1).S(181 * 600000, 28).S(91 * 600000, 27).U(3600, 12).U(511, 9).To(168);
    auto [a, f] = p.Armoured();
    CAisDecoder d;
    const auto m = d.Push(Vdm(a, f, 1, 1, "", "VDO"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->own);
    EXPECT_FALSE(m->latDeg || m->lonDeg || m->speedKnots || m->courseDeg || m->headingDeg);
    EXPECT_EQ(nmea::AisJson(*m), "{\"type\":1,\"mmsi\":244000002,\"own\":true,\"status\":15}");
}

TEST(AisDecode, BrokenFragmentsAndSentencesAreRefused) {
    // A two-part type 5 from the recorded log.
    const std::string one = "!AIVDM,2,1,9,B,55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD,0*2A";
    const std::string two = "!AIVDM,2,2,9,B,`88888888888880,2*76";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool decoded;
    };
    std::string badChecksum = two;
    badChecksum.back() = '7';
    std::string otherChannel = nmea::MakeSentence("AIVDM,2,2,9,A,`88888888888880,2");
    otherChannel[0] = '!';
    std::string wrongFill = nmea::MakeSentence("AIVDM,2,2,9,B,`88888888888880,6");
    wrongFill[0] = '!';
    const std::vector<Case> cases = {
        {"in order", {one, two}, true},
        {"second alone", {two}, false},
        {"second twice", {one, two, two}, true},
        {"reversed", {two, one}, false},
        {"bad checksum", {one, badChecksum}, false},
        {"other channel", {one, otherChannel}, false},
        {"fill bits out of range", {one, wrongFill}, false},
        {"first fragment again restarts", {one, one, two}, true},
    };
    for (const Case& c : cases) {
        CAisDecoder d;
        int decoded = 0;
        std::optional<AisMessage> last;
        for (const std::string& l : c.lines) {
            if (auto m = d.Push(l)) {
                ++decoded;
                last = m;
            }
        }
        EXPECT_EQ(decoded, c.decoded ? 1 : 0) << c.what;
        if (last) {
            EXPECT_EQ(last->type, 5) << c.what;
            EXPECT_EQ(last->destination.value_or(""), "LEMMER") << c.what;
        }
    }
    // Fragments that never complete do not pile up.
    CAisDecoder d;
    for (int i = 0; i < 100; ++i) d.Push(Vdm("55R3Vn82", 0, 2, 1, std::to_string(i % 10)));
    EXPECT_LE(d.Pending(), CAisDecoder::kMaxPending);
}

TEST(AisDecode, WrittenMessagesReadBack) {
    AisMessage pos;
    pos.type = 18;
    pos.mmsi = 244123456;
    pos.latDeg = -41.5;
    pos.lonDeg = 174.75;
    pos.speedKnots = 6.4;
    pos.courseDeg = 359.9;
    AisMessage stat;
    stat.type = 5;
    stat.mmsi = 244123457;
    stat.shipname = "WANDERER";
    stat.callsign = "PD1234";
    stat.destination = "HARLINGEN";
    stat.imo = 9123456;
    stat.shiptype = 36;
    stat.toBow = 8;
    stat.toStern = 4;
    stat.toPort = 2;
    stat.toStarboard = 2;
    stat.draughtM = 1.9;
    for (const AisMessage& m : {pos, stat}) {
        CAisDecoder d;
        std::optional<AisMessage> back;
        const auto lines = nmea::EncodeAis(m, 4, 'B');
        EXPECT_EQ(lines.size(), m.type == 5 ? 2u : 1u);
        for (const std::string& l : lines) back = d.Push(l);
        ASSERT_TRUE(back) << m.type;
        EXPECT_EQ(nmea::AisJson(*back), nmea::AisJson(m));
    }
}

TEST(AisDecode, TheSentenceLibraryTellsOfCompleteMessagesOnly) {
    platform::FakeClock clock;
    nmea::NMEA0183 parser(clock);
    EXPECT_FALSE(parser.Parse("!AIVDM,2,1,9,B,55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD,0*2A"));
    EXPECT_FALSE(parser.Vdm().GetMessage());
    ASSERT_TRUE(parser.Parse("!AIVDM,2,2,9,B,`88888888888880,2*76"));
    EXPECT_EQ(parser.LastUpdated(), &parser.Vdm());
    ASSERT_TRUE(parser.Vdm().GetMessage());
    EXPECT_EQ(parser.Vdm().GetMessage()->mmsi, 371255000u);
    EXPECT_EQ(parser.Vdm().GetMessage()->shipname.value_or(""), "SEA ENTERPRISE");
}

}  // namespace
