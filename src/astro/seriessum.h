// SeriesSum: one body's three series (longitude, latitude, distance) laid out
// for summing (internal to the library).
//
// A term of the tables is amplitude * (1 or T) * sin or cos(sum of n_k * a_k)
// over the body's fundamental arguments a_k. Here each term keeps only its
// non-zero multipliers; the cosines and sines of n * a_k come from one sine and
// cosine per argument by angle addition, and a term's angle is their product, so
// a sum takes no trigonometric call per term.
//
// The angle of a term has always been reduced to [0, 360) degrees before it was
// turned into radians with the single-precision kDegToRad, whose full circle
// (360 * kDegToRad) misses 2 pi by kTurnError. The product of the multiples
// is the unreduced angle, so each term is turned back by kTurnError for every
// whole circle the reduction took off; results agree with the per-term sine and
// cosine to about 1e-12 of the amplitude.
#pragma once

#include "datamatrix.h"

#include <cstdint>
#include <vector>

namespace celvadra {

class SeriesSum {
public:
    static constexpr int kMaxArguments = 8;
    static constexpr int kMaxFactors = 4;
    static constexpr int kMaxSlots = 64;  // multiples of all arguments together

    struct Sums {
        double longitude = 0.0;  // arcseconds
        double latitude = 0.0;   // arcseconds
        double distance = 0.0;   // AU or Earth radii
    };

    // The three tables share their argument columns. Throws std::logic_error
    // when a table does not fit the layout (more arguments or factors).
    SeriesSum(const CDataMatrix& longitude, const CDataMatrix& latitude, const CDataMatrix& distance);

    // argsDeg: the body's arguments in degrees, in the tables' column order, each
    // in [0, 360); t1900: centuries since 1900.0, the factor of the T terms.
    Sums Evaluate(const double* argsDeg, double t1900) const;

private:
    struct Term {
        double amplitude;
        double multiplier[kMaxFactors];  // n_k, for the angle in degrees
        double sign[kMaxFactors];        // sign of n_k: sin(-x) = -sin(x)
        std::uint8_t argument[kMaxFactors];
        std::uint8_t slot[kMaxFactors];  // where cos and sin of |n_k| * a_k lie
        std::uint8_t count;
        bool timesT;
        bool sine;
    };

    void Add(const CDataMatrix& table);
    double Sum(std::size_t begin, std::size_t end, const double* argsDeg, const double* cosines,
               const double* sines, double t1900) const;

    std::vector<Term> m_terms;
    std::size_t m_end[3] = {};
    int m_argumentCount = 0;
    int m_maxMultiple[kMaxArguments] = {};
    int m_offset[kMaxArguments] = {};
    int m_slots = 0;
};

// The fifteen tables and the five bodies' sums over them; built once and shared
// read-only by every ephemeris object.
struct PreparedSeries {
    SeriesSet tables;
    SeriesSum moon{tables.moonP, tables.moonB, tables.moonR};
    SeriesSum venus{tables.venusP, tables.venusB, tables.venusR};
    SeriesSum mars{tables.marsP, tables.marsB, tables.marsR};
    SeriesSum jupiter{tables.jupiterP, tables.jupiterB, tables.jupiterR};
    SeriesSum saturn{tables.saturnP, tables.saturnB, tables.saturnR};
};

}  // namespace celvadra
