// A monitor document over a fake port inside a real application object.
#pragma once

#include "apptestfixture.h"
#include "nmea/nmeamondoc.h"
#include "nmea/nmeaobserver.h"

#include <memory>
#include <string>
#include <vector>

// Writes what it is told into a shared journal.
struct JournalObserver : nmea::CNmeaObserver {
    // Keeps a reference to the caller's journal, so that vector must outlive the observer.
    JournalObserver(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
    void OnNmeaMonitorClosing(nmea::CNmeaMonDoc*) override { journal.push_back(name + " closing"); }
    // The entry is written before onData runs, so the hook sees the journal including this call.
    void OnNmeaData(nmea::CNmeaMonDoc*) override {
        journal.push_back(name + " data");
        if (onData) onData();
    }
    std::vector<std::string>& journal;
    std::string name;
    std::function<void()> onData;
};

class MonitorTest : public AppTest {
protected:
    // The text for kNoDataText is set to "no data", which every item without data then reads as.
    // The first monitor opens on /dev/ttyUSB0, and port is the fake just created for it.
    void SetUp() override {
        AppTest::SetUp();
        app->SeedStandardFiles();
        std::filesystem::create_directories(docRoot);
        ui.texts[nmea::CNmeaMonDoc::kNoDataText] = "no data";
        monitor = NewMonitor("/dev/ttyUSB0");
        port = ports.back();
    }
    void TearDown() override {
        // The documents are destroyed here, before the base fixture tears the application down.
        monitors.clear();
        AppTest::TearDown();
    }

    // The raw port pointer is taken before ownership moves into the document. Passing open as
    // false lets a test change settings or the port's behaviour before OnOpenDocument.
    nmea::CNmeaMonDoc* NewMonitor(const std::string& portName, bool open = true) {
        auto p = std::make_unique<platform::FakeNmeaPort>();
        ports.push_back(p.get());
        monitors.push_back(std::make_unique<nmea::CNmeaMonDoc>(std::move(p)));
        monitors.back()->SetPortName(portName);
        if (open) (void)monitors.back()->OnOpenDocument("NmeaMon");
        return monitors.back().get();
    }

    // Each line as the port delivers it.
    void Feed(std::initializer_list<std::string> lines) {
        for (const std::string& l : lines) port->Feed(l + "\r\n");
    }

    // The "untouched" start value makes a failed lookup visible in the returned text as well as in
    // the expectation.
    std::string Item(const char* name) {
        std::string text = "untouched";
        EXPECT_TRUE(monitor->GetItemText(name, text)) << name;
        return text;
    }

    // monitors owns the documents and through them the ports; ports holds pointers into them in
    // the same order.
    std::vector<std::unique_ptr<nmea::CNmeaMonDoc>> monitors;
    std::vector<platform::FakeNmeaPort*> ports;
    nmea::CNmeaMonDoc* monitor = nullptr;
    platform::FakeNmeaPort* port = nullptr;
};
