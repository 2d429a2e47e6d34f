// Rise and set of Sun and Moon and the twilights for one local day of the ship:
// from 00:00 to 24:00 ship's time (UT plus the offset of
// CAstroLine::SetTimeZoneOffset), which is what a navigator asks for. A search
// over the UT day would, far from Greenwich, return the neighbouring day's
// sunrise or sunset.
//
// Every time is ship's time and is present only when it happens on that day.
// A twilight duration is the mean of the morning (dawn to sunrise) and evening
// (sunset to dusk) twilight, given only when all four times fall on that day
// with dawn before sunrise and dusk after sunset, so it is never negative.
//
// Two conventions for rise and set:
// - Geometric: the centre of the body on the true horizon (geometric altitude
//   0, the Moon seen from the Earth's centre).
// - Almanac: the times printed in nautical almanacs and tide tables: the upper
//   limb on the sea horizon of an observer at sea level, with 34' refraction,
//   the Moon seen from the observer's place (its parallax in altitude taken from
//   the horizontal parallax on a spherical Earth, H. M. Nautical Almanac Office,
//   Explanatory Supplement to the Astronomical Almanac, 1992, sec. 9.31).
// Twilight begins and ends with the Sun's centre at -6° (civil) and -12°
// (nautical) in both.
#pragma once

#include "astro/astrotypes.h"
#include "astro/celvadraexport.h"
#include "outside/position.h"
#include "outside/systemtime.h"

#include <optional>

namespace celvadra {

// When neither rise nor set falls on the day: where the body stayed.
enum class AllDay { No, Above, Below };

enum class RiseSetConvention { Geometric, Almanac };

struct RiseAndSetDay {
    std::optional<outside::CSystemTime> sunrise, sunset, moonrise, moonset;
    std::optional<outside::CSystemTime> civilDawn, civilDusk, nauticalDawn, nauticalDusk;
    std::optional<double> civilTwilight, nauticalTwilight;  // seconds
    AllDay sun = AllDay::No;
    AllDay moon = AllDay::No;
};

// year, month and day name the ship's local date.
CELVADRA_API RiseAndSetDay ComputeRiseAndSet(const outside::CPosition& position, int year, int month, int day);
CELVADRA_API RiseAndSetDay ComputeRiseAndSet(const outside::CPosition& position, int year, int month, int day,
                                             EphemerisEngine engine);
CELVADRA_API RiseAndSetDay ComputeRiseAndSet(const outside::CPosition& position, int year, int month, int day,
                                             EphemerisEngine engine, RiseSetConvention convention);

}  // namespace celvadra
