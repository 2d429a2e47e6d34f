// The NMEA sources the options offer: the serial ports present now, and the
// forms a typed source may take.
//
//   /dev/ttyUSB0, /dev/serial/by-id/...   a serial port (any absolute path)
//   tcp://HOST:PORT                        a multiplexer or network instrument
//   udp://[HOST]:PORT                      broadcast sentences
//   file://PATH                            replay of a recorded log
//   gpsd://[HOST[:PORT]]                   a gpsd daemon
//   signalk://HOST:PORT, signalks://...    a Signal K server (over TLS)
//   COM1 ...                               a name from older settings, kept readable
#pragma once

#include <string>
#include <vector>

namespace app {

// USB and ACM serial devices and the stable by-id links under devRoot, sorted,
// the by-id links last; pseudo-terminals and absent ports are not listed.
std::vector<std::string> ListSerialPorts(const std::string& devRoot = "/dev");

// Whether a typed source has one of the forms above (spaces around are not part of it).
bool IsSourceText(const std::string& text);

// The baud rates offered: the classic NMEA rates and those of receivers and AIS multiplexers.
const std::vector<int>& OfferedBaudRates();

}  // namespace app
