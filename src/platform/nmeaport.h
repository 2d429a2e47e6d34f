// NmeaPort: one NMEA 0183 source. Sentences and single characters reach the
// sink on the user-interface thread, in the order they were received.
//
// Source names: a serial device ("/dev/ttyUSB0"), "tcp://HOST:PORT",
// "udp://:PORT" or "file://PATH" (replay of a recorded log).
#pragma once

#include <functional>
#include <string>

namespace platform {

class NmeaPort {
public:
    struct Sink {
        std::function<void(const std::string& sentence)> sentence;
        std::function<void(char ch)> character;
        // The source has been silent for a while (or was lost): no sentence came.
        std::function<void()> noSentence;
    };

    virtual ~NmeaPort() = default;
    virtual bool Open(const std::string& source, int baudRate, Sink sink) = 0;
    // Harmless when nothing is open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual std::string GetLastErrorMsg() const = 0;
    // The system's code of the last failure, 0 when there is none.
    virtual int GetLastErrorCode() const = 0;
};

}  // namespace platform
