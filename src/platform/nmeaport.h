// NmeaPort: one NMEA 0183 source. Sentences and the received bytes reach the
// sink on the user-interface thread, in the order they were received. A source
// that sends faster than the sink takes its sentences has the excess dropped
// (oldest first) and reported as a count, never queued without bound.
//
// Source names: a serial device ("/dev/ttyUSB0"), "tcp://HOST:PORT",
// "udp://:PORT", "file://PATH" (replay of a recorded log), "gpsd://[HOST[:PORT]]" or
// "signalk://HOST:PORT" ("signalks://" over TLS), a boat's data server.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class NmeaPort {
public:
    enum Access { AccessRequested, AccessGranted, AccessDenied };
    struct Sink {
        std::function<void(const std::string& sentence)> sentence;
        // The bytes as received, in chunks (the raw log).
        std::function<void(std::string_view bytes)> characters;
        // The source has been silent for a while (or was lost): no sentence came.
        std::function<void()> noSentence;
        // That many sentences were dropped since the last report: they came faster than they could be used.
        std::function<void(std::uint64_t count)> dropped;
        // A network source lost its peer (false; tried again in retryMs) or has it back (true).
        std::function<void(bool connected, int retryMs)> link;
        // A server that lets no one in unknown asked for its approval (Access values).
        std::function<void(int access)> access;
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
