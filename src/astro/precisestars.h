// The 55 catalogue stars and Polaris with the data an apparent place needs (internal).
#pragma once

namespace celvadra::precise {

struct StarPlace {
    const char* key;     // the catalogue key used with StarType::Star
    const char* bayer;   // designation, for the reader of the table
    double raDeg;        // ICRS, epoch J2000.0
    double decDeg;
    double pmRaCosDec;   // mas per Julian year
    double pmDec;        // mas per Julian year
    double parallax;     // mas
    double radialVelocity;  // km/s, receding positive
};

inline constexpr int kStarPlaceCount = 56;
extern const StarPlace kStarPlaces[kStarPlaceCount];

}  // namespace celvadra::precise
