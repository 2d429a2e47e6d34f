// CDataMatrix: a dense, read-only matrix of doubles; and the fifteen series
// tables of the Moon and the planets built on it (internal to the library).
//
// A series row is one term: column 0 the amplitude (arcseconds for longitude
// and latitude series, AU or Earth radii for distance series), column 1 the
// time flag (0 constant, else multiplied by centuries since 1900.0), column 2
// the sine flag (1 sine, else cosine), then the integer multipliers of the
// body's fundamental arguments. Element (row, col) is at col + row * columns.
#pragma once

#include <vector>

namespace celvadra {

class CDataMatrix {
public:
    virtual ~CDataMatrix() = default;

    int GetColumnCount() const { return m_columns; }
    int GetRowCount() const { return m_rows; }
    double GetAt(int row, int col) const { return m_values[static_cast<std::size_t>(col + row * m_columns)]; }
    const double* GetRow(int row) const { return m_values.data() + static_cast<std::size_t>(row * m_columns); }

protected:
    CDataMatrix(int columns, int rows, const double* values)
        : m_columns(columns), m_rows(rows), m_values(values, values + columns * rows) {}

private:
    int m_columns;
    int m_rows;
    std::vector<double> m_values;
};

#define CELVADRA_SERIES(name)                 \
    class name final : public CDataMatrix {   \
    public:                                   \
        name();                               \
    };
CELVADRA_SERIES(CVenusP)
CELVADRA_SERIES(CVenusB)
CELVADRA_SERIES(CVenusR)
CELVADRA_SERIES(CMarsP)
CELVADRA_SERIES(CMarsB)
CELVADRA_SERIES(CMarsR)
CELVADRA_SERIES(CJupiterP)
CELVADRA_SERIES(CJupiterB)
CELVADRA_SERIES(CJupiterR)
CELVADRA_SERIES(CSaturnP)
CELVADRA_SERIES(CSaturnB)
CELVADRA_SERIES(CSaturnR)
CELVADRA_SERIES(CMoonP)
CELVADRA_SERIES(CMoonB)
CELVADRA_SERIES(CMoonR)
#undef CELVADRA_SERIES

// All fifteen tables; built once and shared read-only by every ephemeris object.
struct SeriesSet {
    CVenusP venusP;
    CVenusB venusB;
    CVenusR venusR;
    CMarsP marsP;
    CMarsB marsB;
    CMarsR marsR;
    CJupiterP jupiterP;
    CJupiterB jupiterB;
    CJupiterR jupiterR;
    CSaturnP saturnP;
    CSaturnB saturnB;
    CSaturnR saturnR;
    CMoonP moonP;
    CMoonB moonB;
    CMoonR moonR;
};

}  // namespace celvadra
