// How much a GPX reading holds beside the file's text, and attributes given
// twice. Every allocation of this test program is counted, so the peak is
// measured, not estimated.
#include "report/xmlreader.h"
#include "waypoints/gpx.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

// The size sits in front of each block, so a free knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Counted(std::size_t n) {
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!p) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(p) = n;
    const long long now = g_live += static_cast<long long>(n);
    for (long long peak = g_peak.load(); now > peak && !g_peak.compare_exchange_weak(peak, now);) {
    }
    return p + kHeader;
}

void Uncounted(void* q) {
    if (!q) return;
    auto* p = static_cast<unsigned char*>(q) - kHeader;
    g_live -= static_cast<long long>(*reinterpret_cast<std::size_t*>(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

// Bytes held at the peak of work() beyond what was held before it.
template <typename Work>
long long PeakOf(Work work) {
    const long long before = g_live.load();
    g_peak = before;
    work();
    return g_peak.load() - before;
}

TEST(GpxMemory, ALongTrackIsNotHeldAsATree) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"x\">\n"
        "<wpt lat=\"54.5\" lon=\"10.25\"><name>Kiel</name></wpt>\n<trk><name>t</name><trkseg>\n";
    while (text.size() < 8'000'000)
        text += "<trkpt lat=\"54.123456\" lon=\"10.123456\"><ele>1.0</ele><time>2024-06-01T08:00:00Z</time></trkpt>\n";
    text += "</trkseg></trk>\n<wpt lat=\"55\" lon=\"11\"><name>Sonderborg</name></wpt>\n</gpx>\n";
    waypoints::GpxRead read;
    const long long peak = PeakOf([&] { read = waypoints::ReadGpx(text); });
    ASSERT_EQ(read.waypoints.size(), 2u);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_LT(peak, static_cast<long long>(text.size()) / 4) << "bytes held beside a text of " << text.size();
}

// Past a few attributes the check for a second one of a name takes a set
// (bench_waypoints measures the time); both ways find it.
TEST(XmlReader, AnAttributeGivenTwiceIsFoundAmongFewAndMany) {
    for (int n : {3, 9, 1000}) {
        std::string text = "<a";
        for (int i = 0; i < n; ++i) text += " n" + std::to_string(i) + "=\"1\"";
        try {
            report::ParseXml(text + " n1=\"2\"/>");
            ADD_FAILURE() << n;
        } catch (const report::XmlError& e) {
            EXPECT_NE(std::string(e.what()).find("n1 given twice"), std::string::npos) << e.what();
        }
        EXPECT_EQ(report::ParseXml(text + "/>")->attributes.size(), static_cast<std::size_t>(n));
    }
}

}  // namespace
