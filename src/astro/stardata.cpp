// The 55 navigational stars: sidereal hour angle and declination in degrees,
// mean places for J2000.0, in the catalogue's own order.
#include "stardata.h"

namespace celvadra {

const StarEntry kStarTable[kStarCount] = {
    {1, "SIRRAH", 357.903333, 29.09},
    {2, "3", 353.43, -42.3067},
    {3, "DENEB KAITOS", 349.1033, -17.9867},
    {4, "MIRACH", 342.5667, 35.62},
    {5, "ACHERNAR", 335.5717, -57.2367},
    {6, "HAMEL", 328.2067, 23.4617},
    {7, "MENKAR", 314.43, 4.09},
    {8, "ALGOL", 312.9583, 40.955},
    {9, "ALGENIB", 308.92, 49.8617},
    {10, "ALCYONE", 303.13, 24.105},
    {11, "ALDEBARAN", 291.02, 16.5083},
    {12, "RIGEL", 281.3667, -8.2017},
    {13, "CAPELIA", 280.8283, 45.9983},
    {14, "BELLATRIX", 278.7167, 6.35},
    {15, "BETEIGEUZE", 271.2067, 7.4067},
    {16, "25", 270.1183, 44.9467},
    {17, "CANOPUS", 264.0117, -52.695},
    {18, "28", 260.5717, 16.4},
    {19, "SIRIUS", 258.7133, -16.7167},
    {20, "30", 255.3433, -28.9717},
    {21, "CASTOR", 246.35, 31.8883},
    {22, "PROCYON", 245.175, 5.225},
    {23, "POLLUX", 243.6717, 28.0267},
    {24, "35", 234.3717, -59.51},
    {25, "37", 221.7, -69.7167},
    {26, "ALPHARD", 218.1033, -8.6583},
    {27, "REGULUS", 207.9083, 11.9667},
    {28, "DUBHE", 194.0683, 61.75},
    {29, "DENEBOLA", 182.735, 14.5717},
    {30, "43", 173.35, -63.0983},
    {31, "44", 172.2083, -57.1133},
    {32, "45", 168.07, -59.6883},
    {33, "SPICA", 158.7017, -11.1617},
    {34, "BENETNASCN", 153.115, 49.3133},
    {35, "51", 149.045, -60.3733},
    {36, "ARCTURUS", 146.085, 19.1833},
    {37, "54", 140.0967, -60.8333},
    {38, "ZUBENELGENUBI", 137.2817, -16.0417},
    {39, "KOCHAB", 137.325, 74.155},
    {40, "UNUK", 123.9333, 6.425},
    {41, "ANTARES", 112.6483, -26.4317},
    {42, "62", 107.835, -69.0267},
    {43, "64", 96.5983, -37.1033},
    {44, "RAS ALHAGUE", 96.2667, 12.56},
    {45, "66", 95.6717, -42.9983},
    {46, "ELTANIN", 90.85, 51.4883},
    {47, "68", 83.9567, -34.385},
    {48, "WEGA", 80.765, 38.7833},
    {49, "ATAIR", 62.305, 8.8683},
    {50, "72", 53.5883, -56.735},
    {51, "DENEB", 49.6433, 45.28},
    {52, "ENIF", 33.9533, 9.875},
    {53, "76", 27.9433, -46.9617},
    {54, "77", 19.3333, -46.885},
    {55, "FOMALHAUT", 15.5883, -29.6217},
};

std::shared_ptr<const StarCatalogue> SharedStarCatalogue() {
    static const std::shared_ptr<const StarCatalogue> catalogue = [] {
        auto c = std::make_shared<StarCatalogue>();
        for (const StarEntry& e : kStarTable) {
            c->emplace(e.key, std::make_unique<CStarData>(e.siderealHourAngleDeg, e.declinationDeg));
        }
        c->emplace(kPoleStarKey, std::make_unique<CStarData>(kPoleStarSha, kPoleStarDeclination));
        return c;
    }();
    return catalogue;
}

}  // namespace celvadra
