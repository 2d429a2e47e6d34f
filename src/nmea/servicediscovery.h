// DNS service discovery over multicast DNS, as far as finding the data servers
// of the boat's network needs it: the question for one service type, and the
// services the answers name (instance, host, port and address).
//
// What always holds:
// - Reading never goes outside the packet; a name whose compression pointers
//   loop or run outside, or a record that does not fit, ends the reading and
//   keeps what was complete before it.
// - Names compare without regard to ASCII case, as DNS compares them.
// - A service is listed once its SRV record came; the address is the first A
//   record of its host, when the answer carried one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nmea {

struct DiscoveredService {
    std::string instance;  // "Boat server._signalk-ws._tcp.local"
    std::string host;      // "boat.local"
    std::uint16_t port = 0;
    std::string address;   // "192.168.1.5", empty when the answer carried none
};

// The Signal K server's WebSocket service.
inline constexpr std::string_view kSignalKService = "_signalk-ws._tcp.local";

// A query (id 0) asking for the PTR records of the service type.
std::string MdnsQuestion(std::string_view serviceType);

// The services of that type a response names; nothing for a question or a broken packet.
std::vector<DiscoveredService> ReadMdnsAnswer(std::string_view packet, std::string_view serviceType);

// The instance's own part of its name: "Boat server" of "Boat server._signalk-ws._tcp.local".
std::string InstanceLabel(const DiscoveredService& service, std::string_view serviceType);

}  // namespace nmea
