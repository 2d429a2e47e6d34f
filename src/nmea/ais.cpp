// AIS sentences: fragments joined, six-bit payloads decoded (layout in ais.h).
#include "nmea/ais.h"

#include "nmea/sentence.h"
#include "outside/jsontext.h"

#include <charconv>
#include <cmath>

namespace nmea {
namespace {

// The payload as bits, one six-bit character after the other.
class Bits {
public:
    static std::optional<Bits> From(std::string_view payload, int fillBits) {
        Bits b;
        b.m_bits.reserve(payload.size() * 6);
        for (const char c : payload) {
            int v = static_cast<unsigned char>(c) - 48;
            if (v < 0 || v > 71 || (v > 39 && v < 48)) return std::nullopt;
            if (v > 40) v -= 8;
            for (int i = 5; i >= 0; --i) b.m_bits.push_back(static_cast<char>((v >> i) & 1));
        }
        if (fillBits < 0 || fillBits > 5 || static_cast<std::size_t>(fillBits) > b.m_bits.size()) return std::nullopt;
        b.m_bits.resize(b.m_bits.size() - static_cast<std::size_t>(fillBits));
        return b;
    }
    std::size_t Size() const { return m_bits.size(); }
    std::uint32_t U(std::size_t start, int width) const {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i) v = (v << 1) | (start + i < m_bits.size() ? m_bits[start + i] : 0);
        return v;
    }
    std::int32_t S(std::size_t start, int width) const {
        const std::uint32_t u = U(start, width);
        const std::uint32_t sign = 1u << (width - 1);
        return static_cast<std::int32_t>(u ^ sign) - static_cast<std::int32_t>(sign);
    }
    // Six-bit text of `chars` characters, trailing '@' and blanks removed.
    std::string Text(std::size_t start, std::size_t chars) const {
        std::string s;
        for (std::size_t i = 0; i < chars && start + 6 * i + 6 <= m_bits.size(); ++i) {
            const std::uint32_t v = U(start + 6 * i, 6);
            s.push_back(static_cast<char>(v < 32 ? v + 64 : v));
        }
        while (!s.empty() && (s.back() == '@' || s.back() == ' ')) s.pop_back();
        return s;
    }

private:
    std::vector<char> m_bits;
};

std::optional<std::string> NonEmpty(std::string s) {
    if (s.empty()) return std::nullopt;
    return s;
}

// Longitude and latitude in 1/10000 minutes; 181 and 91 say "not available".
void Position(const Bits& b, std::size_t lonAt, std::size_t latAt, AisMessage& m) {
    const double lon = b.S(lonAt, 28) / 600000.0;
    const double lat = b.S(latAt, 27) / 600000.0;
    if (std::fabs(lon) <= 180.0 && std::fabs(lat) <= 90.0) {
        m.lonDeg = lon;
        m.latDeg = lat;
    }
}

void SpeedCourseHeading(const Bits& b, std::size_t speedAt, std::size_t courseAt, std::size_t headingAt, AisMessage& m) {
    if (const std::uint32_t sp = b.U(speedAt, 10); sp < 1023) m.speedKnots = sp / 10.0;
    if (const std::uint32_t co = b.U(courseAt, 12); co < 3600) m.courseDeg = co / 10.0;
    if (const std::uint32_t hd = b.U(headingAt, 9); hd < 360) m.headingDeg = hd;
}

void Dimensions(const Bits& b, std::size_t at, AisMessage& m) {
    m.toBow = static_cast<int>(b.U(at, 9));
    m.toStern = static_cast<int>(b.U(at + 9, 9));
    m.toPort = static_cast<int>(b.U(at + 18, 6));
    m.toStarboard = static_cast<int>(b.U(at + 24, 6));
}

std::string Number(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Fields written one after the other, then armoured six bits a character.
class BitWriter {
public:
    BitWriter& U(std::uint64_t v, int width) {
        for (int i = width - 1; i >= 0; --i) m_bits.push_back(static_cast<char>((v >> i) & 1));
        return *this;
    }
    BitWriter& S(std::int64_t v, int width) { return U(static_cast<std::uint64_t>(v) & ((1ULL << width) - 1), width); }
    BitWriter& Text(const std::optional<std::string>& t, std::size_t chars) {
        const std::string s = t.value_or("");
        for (std::size_t i = 0; i < chars; ++i) {
            const unsigned char c = i < s.size() ? static_cast<unsigned char>(s[i]) : '@';
            U(c >= 64 && c < 96 ? c - 64 : (c >= 32 && c < 64 ? c : 32), 6);
        }
        return *this;
    }
    BitWriter& Position(const AisMessage& m) {
        S(m.lonDeg ? std::llround(*m.lonDeg * 600000.0) : 181 * 600000, 28);
        return S(m.latDeg ? std::llround(*m.latDeg * 600000.0) : 91 * 600000, 27);
    }
    BitWriter& Dimensions(const AisMessage& m) {
        return U(m.toBow.value_or(0), 9).U(m.toStern.value_or(0), 9).U(m.toPort.value_or(0), 6).U(m.toStarboard.value_or(0), 6);
    }
    std::pair<std::string, int> Armoured() const {
        const int fill = static_cast<int>((6 - m_bits.size() % 6) % 6);
        std::string out;
        for (std::size_t i = 0; i < m_bits.size(); i += 6) {
            int v = 0;
            for (std::size_t k = i; k < i + 6; ++k) v = v * 2 + (k < m_bits.size() ? m_bits[k] : 0);
            out.push_back(static_cast<char>(v < 40 ? v + 48 : v + 56));
        }
        return {out, fill};
    }

private:
    std::vector<char> m_bits;
};

}  // namespace

std::vector<std::string> EncodeAis(const AisMessage& m, int sequenceId, char channel) {
    BitWriter w;
    w.U(static_cast<unsigned>(m.type), 6).U(static_cast<unsigned>(m.repeat), 2).U(m.mmsi, 30);
    const auto speed = m.speedKnots ? static_cast<unsigned>(std::lround(*m.speedKnots * 10.0)) : 1023u;
    const auto course = m.courseDeg ? static_cast<unsigned>(std::lround(*m.courseDeg * 10.0)) : 3600u;
    const auto heading = m.headingDeg ? static_cast<unsigned>(std::lround(*m.headingDeg)) : 511u;
    switch (m.type) {
    case 1:
    case 2:
    case 3:
        w.U(static_cast<unsigned>(m.status.value_or(15)), 4).S(-128, 8).U(speed, 10).U(0, 1).Position(m).U(course, 12)
            .U(heading, 9).U(60, 6).U(0, 2).U(0, 3).U(0, 1).U(0, 19);
        break;
    case 18:
        w.U(0, 8).U(speed, 10).U(0, 1).Position(m).U(course, 12).U(heading, 9).U(60, 6).U(0, 2).U(1, 1).U(0, 6).U(0, 20);
        break;
    case 5:
        w.U(0, 2).U(m.imo.value_or(0), 30).Text(m.callsign, 7).Text(m.shipname, 20).U(static_cast<unsigned>(m.shiptype.value_or(0)), 8)
            .Dimensions(m).U(1, 4).U(0, 4).U(0, 5).U(24, 5).U(60, 6)
            .U(m.draughtM ? static_cast<unsigned>(std::lround(*m.draughtM * 10.0)) : 0u, 8).Text(m.destination, 20).U(0, 2);
        break;
    case 24:
        w.U(static_cast<unsigned>(m.part.value_or(0)), 2);
        if (m.part.value_or(0) == 0) {
            w.Text(m.shipname, 20).U(0, 8);
        } else {
            w.U(static_cast<unsigned>(m.shiptype.value_or(0)), 8).Text(m.vendorid, 3).U(0, 4).U(0, 20).Text(m.callsign, 7)
                .Dimensions(m).U(0, 6);
        }
        break;
    default: return {};
    }
    const auto [payload, fill] = w.Armoured();
    constexpr std::size_t kPart = 60;
    const std::size_t count = (payload.size() + kPart - 1) / kPart;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string body = std::string(m.own ? "AIVDO," : "AIVDM,") + std::to_string(count) + "," +
                                 std::to_string(i + 1) + "," + (count > 1 ? std::to_string(sequenceId % 10) : "") +
                                 "," + std::string(1, channel) + "," + payload.substr(i * kPart, kPart) + "," +
                                 std::to_string(i + 1 == count ? fill : 0);
        std::string sentence = MakeSentence(body);
        sentence[0] = '!';
        out.push_back(std::move(sentence));
    }
    return out;
}

std::optional<AisMessage> DecodeAisPayload(std::string_view payload, int fillBits) {
    const std::optional<Bits> bits = Bits::From(payload, fillBits);
    if (!bits || bits->Size() < 38) return std::nullopt;
    const Bits& b = *bits;
    AisMessage m;
    m.type = static_cast<int>(b.U(0, 6));
    m.repeat = static_cast<int>(b.U(6, 2));
    m.mmsi = b.U(8, 30);
    const std::size_t n = b.Size();
    switch (m.type) {
    case 1:
    case 2:
    case 3:
        if (n < 168) return std::nullopt;
        m.status = static_cast<int>(b.U(38, 4));
        Position(b, 61, 89, m);
        SpeedCourseHeading(b, 50, 116, 128, m);
        break;
    case 4:
        if (n < 168) return std::nullopt;
        Position(b, 79, 107, m);
        break;
    case 5:
        // Some transponders send 420 bits and leave out the last spare bits.
        if (n < 420) return std::nullopt;
        if (const std::uint32_t imo = b.U(40, 30); imo != 0) m.imo = imo;
        m.callsign = NonEmpty(b.Text(70, 7));
        m.shipname = NonEmpty(b.Text(112, 20));
        m.shiptype = static_cast<int>(b.U(232, 8));
        Dimensions(b, 240, m);
        if (const std::uint32_t d = b.U(294, 8); d != 0) m.draughtM = d / 10.0;
        m.destination = NonEmpty(b.Text(302, 20));
        break;
    case 18:
        if (n < 168) return std::nullopt;
        Position(b, 57, 85, m);
        SpeedCourseHeading(b, 46, 112, 124, m);
        break;
    case 19:
        if (n < 312) return std::nullopt;
        Position(b, 57, 85, m);
        SpeedCourseHeading(b, 46, 112, 124, m);
        m.shipname = NonEmpty(b.Text(143, 20));
        m.shiptype = static_cast<int>(b.U(263, 8));
        Dimensions(b, 271, m);
        break;
    case 21: {
        if (n < 272) return std::nullopt;
        m.aidType = static_cast<int>(b.U(38, 5));
        // A name longer than 20 characters goes on after the fixed part.
        std::string name = b.Text(43, 20);
        if (n > 272 && name.size() == 20) name += b.Text(272, (n - 272) / 6);
        m.shipname = NonEmpty(std::move(name));
        Position(b, 164, 192, m);
        Dimensions(b, 219, m);
        break;
    }
    case 24:
        if (n < 160) return std::nullopt;
        m.part = static_cast<int>(b.U(38, 2));
        if (*m.part == 0) {
            m.shipname = NonEmpty(b.Text(40, 20));
        } else if (*m.part == 1) {
            if (n < 162) return std::nullopt;
            m.shiptype = static_cast<int>(b.U(40, 8));
            m.vendorid = NonEmpty(b.Text(48, 3));
            m.callsign = NonEmpty(b.Text(90, 7));
            // An auxiliary craft (MMSI 98xxxxxxx) gives its mother ship here instead.
            if (m.mmsi / 10000000 != 98) Dimensions(b, 132, m);
        } else {
            return std::nullopt;
        }
        break;
    default:
        return std::nullopt;
    }
    return m;
}

namespace {

// Each field the message carries, in a fixed order, as key, value text and
// whether the value is a text (quoted in JSON) or a number.
template <typename Visit>
void EachField(const AisMessage& m, Visit visit) {
    const auto num = [&visit](const char* key, const auto& v) {
        if (v) visit(key, Number(static_cast<double>(*v)), false);
    };
    const auto text = [&visit](const char* key, const std::optional<std::string>& v) {
        if (v) visit(key, *v, true);
    };
    visit("type", std::to_string(m.type), false);
    visit("mmsi", std::to_string(m.mmsi), false);
    if (m.own) visit("own", "true", false);
    if (m.part) visit("part", *m.part == 0 ? "A" : "B", true);
    num("status", m.status);
    num("lat", m.latDeg);
    num("lon", m.lonDeg);
    num("speed", m.speedKnots);
    num("course", m.courseDeg);
    num("heading", m.headingDeg);
    text("shipname", m.shipname);
    text("callsign", m.callsign);
    text("destination", m.destination);
    num("imo", m.imo);
    num("shiptype", m.shiptype);
    num("aid_type", m.aidType);
    num("to_bow", m.toBow);
    num("to_stern", m.toStern);
    num("to_port", m.toPort);
    num("to_starboard", m.toStarboard);
    num("draught", m.draughtM);
    text("vendorid", m.vendorid);
}

}  // namespace

std::string AisJson(const AisMessage& m) {
    std::string s;
    EachField(m, [&s](const char* key, const std::string& value, bool isText) {
        s += s.empty() ? "{\"" : ",\"";
        s += key;
        s += "\":";
        s += isText ? outside::JsonString(value) : value;
    });
    return s + "}";
}

std::string AisText(const AisMessage& m) {
    std::string s;
    EachField(m, [&s](const char* key, const std::string& value, bool isText) {
        if (!s.empty()) s += ' ';
        s += key;
        s += '=';
        s += isText ? "\"" + value + "\"" : value;
    });
    return s;
}

std::optional<AisMessage> CAisDecoder::Push(std::string_view sentence) {
    CSentence s;
    if (!s.Split(sentence) || sentence.front() != '!') return std::nullopt;
    return Push(s);
}

std::optional<AisMessage> CAisDecoder::Push(const CSentence& s) {
    if (s.Count() < 6 || (s.Formatter() != "VDM" && s.Formatter() != "VDO")) return std::nullopt;
    const std::string_view count = s.Field(1), number = s.Field(2), sequence = s.Field(3), channel = s.Field(4);
    const std::string_view payload = s.Field(5), fill = s.Field(6);
    if (count.size() != 1 || number.size() != 1 || sequence.size() > 1 || channel.size() > 1 || fill.size() != 1)
        return std::nullopt;
    const int total = count[0] - '0', part = number[0] - '0', fillBits = fill[0] - '0';
    if (total < 1 || total > 9 || part < 1 || part > total || fillBits < 0 || fillBits > 5) return std::nullopt;
    const char seq = sequence.empty() ? 0 : sequence[0];
    const char chan = channel.empty() ? 0 : channel[0];
    const bool own = s.Formatter() == "VDO";

    if (total == 1) {
        auto m = DecodeAisPayload(payload, fillBits);
        if (m) m->own = own;
        return m;
    }
    auto it = m_pending.begin();
    for (; it != m_pending.end(); ++it) {
        if (it->sequence == seq && it->channel == chan && it->own == own) break;
    }
    if (part == 1) {
        // A first fragment starts afresh, whatever waited under its id.
        if (it != m_pending.end()) m_pending.erase(it);
        if (m_pending.size() >= kMaxPending) m_pending.erase(m_pending.begin());
        m_pending.push_back(Partial{total, 2, seq, chan, own, std::string(payload)});
        return std::nullopt;
    }
    if (it == m_pending.end()) return std::nullopt;
    if (it->count != total || it->next != part || it->payload.size() + payload.size() > kMaxPayload) {
        m_pending.erase(it);
        return std::nullopt;
    }
    it->payload.append(payload);
    if (part < total) {
        ++it->next;
        return std::nullopt;
    }
    const std::string joined = std::move(it->payload);
    m_pending.erase(it);
    auto m = DecodeAisPayload(joined, fillBits);
    if (m) m->own = own;
    return m;
}

}  // namespace nmea
