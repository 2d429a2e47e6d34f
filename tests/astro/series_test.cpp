// The series tables and the star catalogue inside the library: sizes, the rows the
// reference rows quoted for the library, the two places where the library keeps its own value, the key
// order of the catalogue and the proper-motion term; the bodies' series sums.
#include "astro/datamatrix.h"
#include "astro/ephemeriden.h"
#include "astro/seriessum.h"
#include "astro/stardata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace celvadra;

namespace {

struct Term {
    double amplitude;
    bool timesT;
    bool sine;
    std::vector<int> multipliers;
};

void ExpectRow(const CDataMatrix& m, int row, const Term& t, const char* table) {
    SCOPED_TRACE(testing::Message() << table << " row " << row);
    EXPECT_DOUBLE_EQ(m.GetAt(row, 0), t.amplitude);
    EXPECT_EQ(m.GetAt(row, 1) != 0.0, t.timesT);
    EXPECT_EQ(m.GetAt(row, 2) == 1.0, t.sine);
    std::vector<int> mult(static_cast<std::size_t>(m.GetColumnCount() - 3), 0);
    for (std::size_t i = 0; i < t.multipliers.size(); i += 2) mult[t.multipliers[i]] = t.multipliers[i + 1];
    for (int c = 3; c < m.GetColumnCount(); ++c) EXPECT_EQ(m.GetAt(row, c), mult[c - 3]) << "column " << c;
}

// Argument positions (column - 3) of each body's list.
namespace moon { enum { Mp, F, D, Omega, Lsun, Gsun, Lv }; }
namespace venus { enum { Lmoon, Omega, Lsun, Gsun, Lv, Gv, Fv }; }
namespace mars { enum { Omega, Lsun, Gsun, Gv, Lm, Gm, Fm, Gj }; }
namespace jupiter { enum { Omega, Lsun, Gsun, Lj, Gj, Gs, Gu }; }
namespace saturn { enum { Omega, Lsun, Gsun, Gj, Ls, Gs, Gu }; }

}  // namespace

TEST(SeriesTables, HaveTheirSizesAndDecreasingAmplitudes) {
    const SeriesSet s;
    struct Row { const CDataMatrix* m; int columns, rows; const char* name; };
    const Row rows[] = {
        {&s.venusP, 10, 6, "VenusP"},     {&s.venusB, 10, 3, "VenusB"},     {&s.venusR, 10, 2, "VenusR"},
        {&s.marsP, 11, 23, "MarsP"},      {&s.marsB, 11, 4, "MarsB"},       {&s.marsR, 11, 4, "MarsR"},
        {&s.jupiterP, 10, 54, "JupiterP"}, {&s.jupiterB, 10, 12, "JupiterB"}, {&s.jupiterR, 10, 18, "JupiterR"},
        {&s.saturnP, 10, 78, "SaturnP"},  {&s.saturnB, 10, 28, "SaturnB"},  {&s.saturnR, 10, 25, "SaturnR"},
        {&s.moonP, 10, 55, "MoonP"},      {&s.moonB, 10, 38, "MoonB"},      {&s.moonR, 10, 7, "MoonR"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.m->GetColumnCount(), r.columns) << r.name;
        EXPECT_EQ(r.m->GetRowCount(), r.rows) << r.name;
        for (int i = 1; i < r.m->GetRowCount(); ++i) {
            EXPECT_LE(std::fabs(r.m->GetAt(i, 0)), std::fabs(r.m->GetAt(i - 1, 0))) << r.name << " row " << i;
        }
    }
}

TEST(SeriesTables, HoldTheQuotedRows) {
    const SeriesSet s;
    using V = std::vector<int>;
    ExpectRow(s.venusP, 0, {2814, false, true, V{venus::Gv, 1}}, "VenusP");
    ExpectRow(s.venusP, 1, {-181, false, true, V{venus::Fv, 2}}, "VenusP");
    ExpectRow(s.venusP, 2, {-20, true, true, V{venus::Gv, 1}}, "VenusP");
    ExpectRow(s.venusP, 3, {12, false, true, V{venus::Gv, 2}}, "VenusP");
    ExpectRow(s.venusP, 4, {-10, false, false, V{venus::Gsun, 2, venus::Gv, -2}}, "VenusP");
    ExpectRow(s.venusP, 5, {7, false, false, V{venus::Gsun, 3, venus::Gv, -3}}, "VenusP");
    ExpectRow(s.venusB, 0, {12215, false, true, V{venus::Fv, 1}}, "VenusB");
    ExpectRow(s.venusB, 1, {83, false, true, V{venus::Gv, 1, venus::Fv, 1}}, "VenusB");
    ExpectRow(s.venusB, 2, {83, false, true, V{venus::Gv, 1, venus::Fv, -1}}, "VenusB");
    ExpectRow(s.venusR, 0, {0.72335, false, false, V{}}, "VenusR");
    ExpectRow(s.venusR, 1, {-0.00493, false, false, V{venus::Gv, 1}}, "VenusR");

    ExpectRow(s.marsP, 0, {38451, false, true, V{mars::Gm, 1}}, "MarsP");
    ExpectRow(s.marsP, 1, {2238, false, true, V{mars::Gm, 2}}, "MarsP");
    ExpectRow(s.marsP, 2, {181, false, true, V{mars::Gm, 3}}, "MarsP");
    ExpectRow(s.marsP, 3, {-52, false, true, V{mars::Fm, 2}}, "MarsP");
    ExpectRow(s.marsP, 4, {37, true, true, V{mars::Gm, 1}}, "MarsP");
    ExpectRow(s.marsB, 0, {6603, false, true, V{mars::Fm, 1}}, "MarsB");
    ExpectRow(s.marsB, 1, {622, false, true, V{mars::Gm, 1, mars::Fm, -1}}, "MarsB");
    ExpectRow(s.marsB, 2, {615, false, true, V{mars::Gm, 1, mars::Fm, 1}}, "MarsB");
    ExpectRow(s.marsB, 3, {64, false, true, V{mars::Gm, 2, mars::Fm, 1}}, "MarsB");
    ExpectRow(s.marsR, 0, {1.53031, false, false, V{}}, "MarsR");
    ExpectRow(s.marsR, 1, {-0.1417, false, false, V{mars::Gm, 1}}, "MarsR");
    ExpectRow(s.marsR, 2, {-0.0066, false, false, V{mars::Gm, 2}}, "MarsR");
    ExpectRow(s.marsR, 3, {-0.00047, false, false, V{mars::Gm, 3}}, "MarsR");

    ExpectRow(s.jupiterP, 0, {19934, false, true, V{jupiter::Gj, 1}}, "JupiterP");
    ExpectRow(s.jupiterP, 1, {5023, true, false, V{}}, "JupiterP");
    ExpectRow(s.jupiterP, 2, {2511, false, false, V{}}, "JupiterP");
    ExpectRow(s.jupiterP, 3, {1093, false, false, V{jupiter::Gj, 2, jupiter::Gs, -5}}, "JupiterP");
    ExpectRow(s.jupiterR, 0, {5.20883, false, false, V{}}, "JupiterR");
    ExpectRow(s.jupiterR, 1, {-0.25122, false, false, V{jupiter::Gj, 1}}, "JupiterR");

    ExpectRow(s.saturnP, 0, {23045, false, true, V{saturn::Gs, 1}}, "SaturnP");
    ExpectRow(s.saturnP, 1, {5014, true, false, V{}}, "SaturnP");
    ExpectRow(s.saturnP, 2, {-2689, false, false, V{saturn::Gj, 2, saturn::Gs, -5}}, "SaturnP");
    ExpectRow(s.saturnP, 3, {2507, false, false, V{}}, "SaturnP");
    ExpectRow(s.saturnR, 0, {9.55774, false, false, V{}}, "SaturnR");
    ExpectRow(s.saturnR, 1, {-0.53252, false, false, V{saturn::Gs, 1}}, "SaturnR");

    ExpectRow(s.moonP, 0, {22640, false, true, V{moon::Mp, 1}}, "MoonP");
    ExpectRow(s.moonP, 1, {-4586, false, true, V{moon::Mp, 1, moon::D, -2}}, "MoonP");
    ExpectRow(s.moonP, 2, {2370, false, true, V{moon::D, 2}}, "MoonP");
    ExpectRow(s.moonP, 3, {769, false, true, V{moon::Mp, 2}}, "MoonP");
    ExpectRow(s.moonP, 4, {-668, false, true, V{moon::Gsun, 1}}, "MoonP");
    ExpectRow(s.moonB, 0, {18461, false, true, V{moon::F, 1}}, "MoonB");
    ExpectRow(s.moonB, 1, {1010, false, true, V{moon::Mp, 1, moon::F, 1}}, "MoonB");
    ExpectRow(s.moonB, 2, {1000, false, true, V{moon::Mp, 1, moon::F, -1}}, "MoonB");
    ExpectRow(s.moonR, 1, {-3.27746, false, false, V{moon::Mp, 1}}, "MoonR");
    ExpectRow(s.moonR, 2, {-0.57994, false, false, V{moon::Mp, 1, moon::D, -2}}, "MoonR");
    ExpectRow(s.moonR, 3, {-0.46357, false, false, V{moon::D, 2}}, "MoonR");
    ExpectRow(s.moonR, 4, {-0.08904, false, false, V{moon::Mp, 2}}, "MoonR");
    ExpectRow(s.moonR, 5, {0.03865, false, false, V{moon::Mp, 2, moon::D, -2}}, "MoonR");
}

TEST(SeriesTables, MoonDistanceKeepsTheRoundedConstantAndThePublishedSign) {
    // The constant is the rounded 60.363 (published 60.36298); the cos(2D - G) term
    // is negative in the published series (about -205 km, as in the lunar theory).
    const CMoonR r;
    ExpectRow(r, 0, {60.363, false, false, {}}, "MoonR");
    ExpectRow(r, 6, {-0.03237, false, false, {moon::D, 2, moon::Gsun, -1}}, "MoonR");
}

TEST(StarCatalogue, IteratesInByteWiseKeyOrder) {
    const auto catalogue = SharedStarCatalogue();
    ASSERT_EQ(catalogue->size(), 56u);  // the 55 and Polaris
    std::vector<std::string> keys;
    for (const auto& [key, star] : *catalogue) keys.push_back(key);
    EXPECT_EQ(keys.front(), "25");
    EXPECT_EQ(keys[1], "28");
    EXPECT_EQ(keys[2], "3");
    EXPECT_EQ(keys[3], "30");
    EXPECT_EQ(keys.back(), "ZUBENELGENUBI");
    EXPECT_EQ(catalogue->count("POLARIS"), 1u);
    EXPECT_EQ(keys[18], "ACHERNAR");  // the first name after the 18 numbered stars
    const auto& rigel = catalogue->at("RIGEL");
    EXPECT_DOUBLE_EQ(rigel->GetSiderealHourAngle(), 281.3667);
    EXPECT_DOUBLE_EQ(rigel->GetDeclination(), -8.2017);
}

namespace {
// Reaches the reduction step to compare the proper-motion star with and without its term.
class StarProbe : public CEphemeriden {
public:
    double BetaOf(const CStarData& star, double t) {
        ComputeStar(&star, 1.2812323 * t + 0.0003879 * t * t, 0.556753 * t - 0.0001185 * t * t, 0.4, 1.0);
        return GetBeta();
    }
};
}  // namespace

TEST(StarCatalogue, ProperMotionAddsToTheSiderealHourAngleOfKey54Only) {
    const auto catalogue = SharedStarCatalogue();
    const CStarData& star = *catalogue->at("54");
    const double t = 0.3;  // centuries from J2000.0
    StarProbe probe;
    const double without = probe.BetaOf(star, t);
    const double with = probe.BetaOf(CStarData(star.GetSiderealHourAngle() + 0.2056 * t, star.GetDeclination()), t);
    // Precession of the moved place adds a few 1e-4 deg.
    EXPECT_NEAR((with - without) / kDegToRad, 0.2056 * t, 1e-3);
    EXPECT_DOUBLE_EQ(catalogue->at("54")->GetSiderealHourAngle(), 140.0967);

}

namespace {
// One term at a time as the tables read: the angle reduced to [0, 360) degrees,
// then a sine or cosine in single-precision radians.
double SumTermByTerm(const CDataMatrix& m, const double* args, double t1900) {
    double sum = 0.0;
    for (int row = 0; row < m.GetRowCount(); ++row) {
        double theta = 0.0;
        for (int k = 0; k < m.GetColumnCount() - 3; ++k) theta += m.GetAt(row, 3 + k) * args[k];
        theta = ScaleTo0_360(theta) * kDegToRad;
        const double factor = m.GetAt(row, 1) == 0.0 ? 1.0 : t1900;
        sum += m.GetAt(row, 0) * factor * (m.GetAt(row, 2) == 1.0 ? std::sin(theta) : std::cos(theta));
    }
    return sum;
}
}  // namespace

// The sums by angle addition against a sine or cosine per term, for arguments
// spread over the whole circle (also near 0 and 360 degrees) and both centuries.
TEST(SeriesSum, AgreesWithATermByTermSumOfEveryBody) {
    const PreparedSeries series;
    const struct {
        const SeriesSum* sum;
        const CDataMatrix* tables[3];
        const char* name;
    } bodies[] = {
        {&series.moon, {&series.tables.moonP, &series.tables.moonB, &series.tables.moonR}, "Moon"},
        {&series.venus, {&series.tables.venusP, &series.tables.venusB, &series.tables.venusR}, "Venus"},
        {&series.mars, {&series.tables.marsP, &series.tables.marsB, &series.tables.marsR}, "Mars"},
        {&series.jupiter, {&series.tables.jupiterP, &series.tables.jupiterB, &series.tables.jupiterR}, "Jupiter"},
        {&series.saturn, {&series.tables.saturnP, &series.tables.saturnB, &series.tables.saturnR}, "Saturn"},
    };
    const double edges[] = {0.0, 1e-9, 90.0, 179.99999, 180.0, 270.0, 359.9999999, 359.99999999999994};
    for (const auto& body : bodies) {
        SCOPED_TRACE(body.name);
        const int count = body.tables[0]->GetColumnCount() - 3;
        for (int i = 0; i < 400; ++i) {
            double args[8];
            for (int k = 0; k < count; ++k) {
                // a spread of values, every so often one on an edge of the circle
                args[k] = (i + k) % 7 == 0 ? edges[(i / 7 + k) % 8] : std::fmod(i * 137.50776 + k * 71.3, 360.0);
            }
            const double t1900 = 0.01 + i * 0.005;  // 1901 to 2100
            const SeriesSum::Sums sums = body.sum->Evaluate(args, t1900);
            const double expected[3] = {SumTermByTerm(*body.tables[0], args, t1900),
                                        SumTermByTerm(*body.tables[1], args, t1900),
                                        SumTermByTerm(*body.tables[2], args, t1900)};
            // 1e-7 arcsecond for longitude and latitude, 1e-12 of the distance.
            EXPECT_NEAR(sums.longitude, expected[0], 1e-7) << i;
            EXPECT_NEAR(sums.latitude, expected[1], 1e-7) << i;
            EXPECT_NEAR(sums.distance, expected[2], 1e-12 * std::fabs(expected[2])) << i;
        }
    }
}
