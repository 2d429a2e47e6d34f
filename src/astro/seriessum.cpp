#include "seriessum.h"

#include "ephemeriden.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace celvadra {
namespace {

// How far the single-precision full circle misses 2 pi, in radians (about
// -4.9e-8): 360 * kDegToRad is exact in double, so is the difference.
constexpr double kTurnError = 360.0 * kDegToRad - 6.283185307179586476925;

}  // namespace

SeriesSum::SeriesSum(const CDataMatrix& longitude, const CDataMatrix& latitude, const CDataMatrix& distance) {
    const CDataMatrix* tables[3] = {&longitude, &latitude, &distance};
    m_argumentCount = longitude.GetColumnCount() - 3;
    if (m_argumentCount < 1 || m_argumentCount > kMaxArguments) {
        throw std::logic_error("series: " + std::to_string(m_argumentCount) + " arguments");
    }
    for (const CDataMatrix* table : tables) {
        if (table->GetColumnCount() - 3 != m_argumentCount) throw std::logic_error("series: argument columns differ");
        for (int row = 0; row < table->GetRowCount(); ++row) {
            for (int k = 0; k < m_argumentCount; ++k) {
                const double n = table->GetAt(row, 3 + k);
                if (n != std::trunc(n) || std::fabs(n) > 100.0) throw std::logic_error("series: multiplier not whole");
                m_maxMultiple[k] = std::max(m_maxMultiple[k], static_cast<int>(std::fabs(n)));
            }
        }
    }
    for (int k = 0; k < m_argumentCount; ++k) {
        m_offset[k] = m_slots;
        m_slots += m_maxMultiple[k];
    }
    if (m_slots > kMaxSlots) throw std::logic_error("series: " + std::to_string(m_slots) + " multiples");
    for (int i = 0; i < 3; ++i) {
        Add(*tables[i]);
        m_end[i] = m_terms.size();
    }
}

void SeriesSum::Add(const CDataMatrix& table) {
    for (int row = 0; row < table.GetRowCount(); ++row) {
        Term term{};
        term.amplitude = table.GetAt(row, 0);
        term.timesT = table.GetAt(row, 1) != 0.0;
        term.sine = table.GetAt(row, 2) == 1.0;
        for (int k = 0; k < m_argumentCount; ++k) {
            const double n = table.GetAt(row, 3 + k);
            if (n == 0.0) continue;
            if (term.count == kMaxFactors) throw std::logic_error("series: too many arguments in one term");
            const int j = term.count++;
            term.multiplier[j] = n;
            term.sign[j] = n < 0.0 ? -1.0 : 1.0;
            term.argument[j] = static_cast<std::uint8_t>(k);
            term.slot[j] = static_cast<std::uint8_t>(m_offset[k] + static_cast<int>(std::fabs(n)) - 1);
        }
        m_terms.push_back(term);
    }
}

SeriesSum::Sums SeriesSum::Evaluate(const double* argsDeg, double t1900) const {
    // cos and sin of n * a_k for n = 1 .. the largest multiplier of a_k.
    double cosines[kMaxSlots];
    double sines[kMaxSlots];
    for (int k = 0; k < m_argumentCount; ++k) {
        if (m_maxMultiple[k] == 0) continue;
        const double x = argsDeg[k] * kDegToRad;
        const double c1 = std::cos(x), s1 = std::sin(x);
        double* c = cosines + m_offset[k];
        double* s = sines + m_offset[k];
        c[0] = c1;
        s[0] = s1;
        for (int n = 1; n < m_maxMultiple[k]; ++n) {
            c[n] = c[n - 1] * c1 - s[n - 1] * s1;
            s[n] = s[n - 1] * c1 + c[n - 1] * s1;
        }
    }
    Sums sums;
    sums.longitude = Sum(0, m_end[0], argsDeg, cosines, sines, t1900);
    sums.latitude = Sum(m_end[0], m_end[1], argsDeg, cosines, sines, t1900);
    sums.distance = Sum(m_end[1], m_end[2], argsDeg, cosines, sines, t1900);
    return sums;
}

double SeriesSum::Sum(std::size_t begin, std::size_t end, const double* argsDeg, const double* cosines,
                      const double* sines, double t1900) const {
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const Term& t = m_terms[i];
        double theta = 0.0, c = 1.0, s = 0.0;
        for (int j = 0; j < t.count; ++j) {
            theta += t.multiplier[j] * argsDeg[t.argument[j]];
            const double cj = cosines[t.slot[j]];
            const double sj = t.sign[j] * sines[t.slot[j]];
            const double nc = c * cj - s * sj;
            s = s * cj + c * sj;
            c = nc;
        }
        // Turned back by the error of each whole circle the reduction removed.
        // The count is floor(theta / 360) without a division per term: the
        // product may round across a whole number, the exact comparisons (360
        // times a whole number is exact) put it right, so an angle on a whole
        // circle counts as the reduction counts it.
        double whole = static_cast<double>(static_cast<long long>(theta * (1.0 / 360.0)));
        if (theta < 360.0 * whole) {
            whole -= 1.0;
            if (theta < 360.0 * whole) whole -= 1.0;
        } else if (theta >= 360.0 * whole + 360.0) {
            whole += 1.0;
        }
        const double d = whole * kTurnError;
        const double h = 1.0 - 0.5 * d * d;
        const double v = t.sine ? s * h - c * d : c * h + s * d;
        sum += t.amplitude * (t.timesT ? t1900 : 1.0) * v;
    }
    return sum;
}

}  // namespace celvadra
