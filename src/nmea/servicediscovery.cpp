// Multicast DNS questions and answers for finding data servers on the boat's network.
#include "nmea/servicediscovery.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace nmea {
namespace {

constexpr std::uint16_t kTypeA = 1;
constexpr std::uint16_t kTypePtr = 12;
constexpr std::uint16_t kTypeSrv = 33;
constexpr std::size_t kHeaderBytes = 12;
constexpr int kMostJumps = 32;

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

class Reader {
public:
    explicit Reader(std::string_view p) : m_p(p) {}

    bool U16(std::size_t& at, std::uint16_t& v) const {
        if (at + 2 > m_p.size()) return false;
        v = static_cast<std::uint16_t>((Byte(at) << 8) | Byte(at + 1));
        at += 2;
        return true;
    }
    // A name at 'at' (moved past it), labels joined by dots, following compression pointers.
    std::optional<std::string> Name(std::size_t& at) const {
        std::string name;
        std::size_t pos = at;
        bool jumped = false;
        for (int jumps = 0;;) {
            if (pos >= m_p.size()) return std::nullopt;
            const unsigned len = Byte(pos);
            if (len == 0) {
                if (!jumped) at = pos + 1;
                return name;
            }
            if ((len & 0xC0) == 0xC0) {
                if (pos + 1 >= m_p.size() || ++jumps > kMostJumps) return std::nullopt;
                if (!jumped) at = pos + 2;
                jumped = true;
                pos = ((len & 0x3F) << 8) | Byte(pos + 1);
                continue;
            }
            if ((len & 0xC0) != 0 || pos + 1 + len > m_p.size()) return std::nullopt;
            if (!name.empty()) name += '.';
            name.append(m_p.substr(pos + 1, len));
            if (name.size() > 1024) return std::nullopt;
            pos += 1 + len;
        }
    }
    unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(m_p[at]); }
    std::size_t Size() const { return m_p.size(); }

private:
    std::string_view m_p;
};

}  // namespace

std::string MdnsQuestion(std::string_view serviceType) {
    std::string q(kHeaderBytes, '\0');
    q[5] = 1;  // one question
    std::size_t start = 0;
    while (start <= serviceType.size()) {
        const std::size_t dot = std::min(serviceType.find('.', start), serviceType.size());
        const std::string_view label = serviceType.substr(start, dot - start);
        if (!label.empty() && label.size() < 64) {
            q += static_cast<char>(label.size());
            q.append(label);
        }
        start = dot + 1;
    }
    q += '\0';
    q += '\0';
    q += static_cast<char>(kTypePtr);
    q += '\0';
    q += '\1';  // class IN
    return q;
}

std::vector<DiscoveredService> ReadMdnsAnswer(std::string_view packet, std::string_view serviceType) {
    std::vector<DiscoveredService> found;
    const Reader r(packet);
    if (packet.size() < kHeaderBytes || (r.Byte(2) & 0x80) == 0) return found;  // no response
    std::size_t at = 4;
    std::uint16_t questions = 0, answers = 0, authority = 0, additional = 0;
    r.U16(at, questions);
    r.U16(at, answers);
    r.U16(at, authority);
    r.U16(at, additional);
    for (unsigned i = 0; i < questions; ++i) {
        if (!r.Name(at) || at + 4 > r.Size()) return found;
        at += 4;
    }
    const std::string type = Lower(serviceType);
    std::vector<std::string> instances;
    std::map<std::string, std::pair<std::string, std::uint16_t>> targets;  // instance -> host, port
    std::map<std::string, std::string> addresses;                           // host -> address
    const unsigned records = static_cast<unsigned>(answers) + authority + additional;
    for (unsigned i = 0; i < records; ++i) {
        const auto owner = r.Name(at);
        std::uint16_t rtype = 0, rclass = 0, ttlHigh = 0, ttlLow = 0, length = 0;
        if (!owner || !r.U16(at, rtype) || !r.U16(at, rclass) || !r.U16(at, ttlHigh) || !r.U16(at, ttlLow) ||
            !r.U16(at, length) || at + length > r.Size())
            break;
        const std::size_t end = at + length;
        const std::string key = Lower(*owner);
        if (rtype == kTypePtr && key == type) {
            std::size_t p = at;
            if (const auto instance = r.Name(p); instance && p <= end) instances.push_back(Lower(*instance) + '\n' + *instance);
        } else if (rtype == kTypeSrv && length >= 7) {
            std::size_t p = at + 4;
            std::uint16_t port = 0;
            r.U16(p, port);
            if (const auto host = r.Name(p); host && p <= end) targets[key] = {*host, port};
        } else if (rtype == kTypeA && length == 4) {
            const std::string address = std::to_string(r.Byte(at)) + '.' + std::to_string(r.Byte(at + 1)) + '.' +
                                        std::to_string(r.Byte(at + 2)) + '.' + std::to_string(r.Byte(at + 3));
            addresses.emplace(Lower(*owner), address);
        }
        at = end;
    }
    // A responder may send the SRV record without the PTR that names it.
    for (const auto& found : targets) {
        // A plain name, not a structured binding: older compilers cannot capture those.
        const std::string& instance = found.first;
        if (instance.size() > type.size() && instance.ends_with("." + type) &&
            std::none_of(instances.begin(), instances.end(),
                         [&](const std::string& s) { return s.substr(0, s.find('\n')) == instance; }))
            instances.push_back(instance + '\n' + instance);
    }
    for (const std::string& entry : instances) {
        const std::string key = entry.substr(0, entry.find('\n'));
        const auto t = targets.find(key);
        if (t == targets.end() || t->second.second == 0) continue;
        DiscoveredService s;
        s.instance = entry.substr(entry.find('\n') + 1);
        s.host = t->second.first;
        s.port = t->second.second;
        if (const auto a = addresses.find(Lower(s.host)); a != addresses.end()) s.address = a->second;
        found.push_back(std::move(s));
    }
    return found;
}

std::string InstanceLabel(const DiscoveredService& service, std::string_view serviceType) {
    const std::string& name = service.instance;
    if (name.size() > serviceType.size() + 1 && Lower(name).ends_with("." + Lower(serviceType)))
        return name.substr(0, name.size() - serviceType.size() - 1);
    return name;
}

}  // namespace nmea
