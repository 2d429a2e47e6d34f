// CNmeaObserver: what a document implements to be told about a monitor's data.
//
// The operations keep this order (the first two are called in it, the
// destructor last): closing, data, destruction. Calls come on the
// user-interface thread, from inside the monitor's receiving. An observer
// detaches (RemoveObserver) before it is destroyed; one that detaches itself or
// another while it is told is not called again.
#pragma once

namespace nmea {

class CNmeaMonDoc;

class CNmeaObserver {
public:
    // The monitor is closing; after this call the observer must not use it again.
    virtual void OnNmeaMonitorClosing(CNmeaMonDoc* monitor) = 0;
    // The monitor has parsed a sentence, or reported that none came; the observer
    // reads what it needs through the monitor's formatters and accessors.
    virtual void OnNmeaData(CNmeaMonDoc* monitor) = 0;
    virtual ~CNmeaObserver() = default;
};

}  // namespace nmea
