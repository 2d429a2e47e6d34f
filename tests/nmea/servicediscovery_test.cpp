// Multicast DNS answers naming Signal K servers, as responders send them and broken.
#include "nmea/servicediscovery.h"

#include <gtest/gtest.h>

namespace {

std::string U16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }
std::string Name(std::initializer_list<std::string> labels) {
    std::string n;
    for (const std::string& l : labels) n += static_cast<char>(l.size()) + l;
    return n + '\0';
}
std::string Record(const std::string& owner, unsigned type, const std::string& data) {
    return owner + U16(type) + U16(1) + U16(0) + U16(120) + U16(static_cast<unsigned>(data.size())) + data;
}
std::string Response(unsigned answers, unsigned additional, const std::string& records, unsigned questions = 0,
                     const std::string& question = {}) {
    return U16(0) + U16(0x8400) + U16(questions) + U16(answers) + U16(0) + U16(additional) + question + records;
}

const std::string kType = Name({"_signalk-ws", "_tcp", "local"});
const std::string kInstance = Name({"Boat server", "_signalk-ws", "_tcp", "local"});
const std::string kHost = Name({"boat", "local"});

}  // namespace

TEST(MdnsQuestion, AsksForThePointersOfTheServiceType) {
    EXPECT_EQ(nmea::MdnsQuestion(nmea::kSignalKService),
              U16(0) + U16(0) + U16(1) + U16(0) + U16(0) + U16(0) + kType + U16(12) + U16(1));
}

TEST(MdnsAnswer, NamesTheServersOfTheType) {
    // A responder's usual answer: PTR, then SRV and A as additional records; the
    // SRV's owner is a pointer into the PTR's data.
    const std::string ptr = Record(kType, 12, kInstance);
    const std::size_t instanceAt = 12 + kType.size() + 10;
    const std::string srv = Record(U16(0xC000 | instanceAt), 33, U16(0) + U16(0) + U16(3000) + kHost);
    const std::string a = Record(kHost, 1, std::string("\xC0\xA8\x01\x05", 4));
    const auto found = nmea::ReadMdnsAnswer(Response(1, 2, ptr + srv + a), nmea::kSignalKService);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].instance, "Boat server._signalk-ws._tcp.local");
    EXPECT_EQ(nmea::InstanceLabel(found[0], nmea::kSignalKService), "Boat server");
    EXPECT_EQ(found[0].host, "boat.local");
    EXPECT_EQ(found[0].port, 3000);
    EXPECT_EQ(found[0].address, "192.168.1.5");

    // Upper-case names, no address, and the question echoed first.
    const std::string upper = Name({"_SIGNALK-WS", "_TCP", "LOCAL"});
    const auto noAddress = nmea::ReadMdnsAnswer(
        Response(2, 0, Record(upper, 12, kInstance) + Record(kInstance, 33, U16(0) + U16(0) + U16(3443) + kHost), 1,
                 kType + U16(12) + U16(1)),
        nmea::kSignalKService);
    ASSERT_EQ(noAddress.size(), 1u);
    EXPECT_EQ(noAddress[0].port, 3443);
    EXPECT_EQ(noAddress[0].address, "");
}

TEST(MdnsAnswer, OtherServicesQuestionsAndBrokenPacketsNameNothing) {
    const std::string srv = Record(kInstance, 33, U16(0) + U16(0) + U16(3000) + kHost);
    const std::string http = Name({"_http", "_tcp", "local"});
    const std::string cases[] = {
        Response(1, 0, Record(http, 12, Name({"printer", "_http", "_tcp", "local"}))),  // another service
        U16(0) + U16(0) + U16(0) + U16(2) + U16(0) + U16(0) + Record(kType, 12, kInstance) + srv,  // a query
        Response(1, 0, Record(kType, 12, kInstance)),                                      // no SRV
        Response(2, 0, Record(kType, 12, kInstance) + srv.substr(0, srv.size() - 3)),      // cut short
        Response(1, 0, U16(0xC00C) + U16(12) + U16(1) + U16(0) + U16(0) + U16(2) + U16(0xC000 | 12)),  // pointer loop
        Response(1, 0, std::string(1, '\x3F') + "x"),                                       // label runs out
        std::string("\0\0\x84", 3),
    };
    for (const std::string& packet : cases) EXPECT_TRUE(nmea::ReadMdnsAnswer(packet, nmea::kSignalKService).empty());
}
