// CPlottingSheet: the plotting sheet of the astro fix window. A local Mercator
// plot centred on the dead-reckoning position, drawn in nautical miles: each
// line of position through its intercept point (dashed when transferred by a
// run), its azimuth arrow from the DR, and the fix with its time. The scale is
// chosen so that every intercept and the fix fit, never less than 5 nm across.
//
// On the screen the sheet takes the colours of the scheme in use (a dark
// background at night); on paper, in PDF and PNG it is drawn black on white
// with its grid labelled in latitude and longitude, the scale, the DR, the
// lines, the fix with its coordinates and a table of the sights.
//
// The projection: x = 60 * dLongitude(deg) * cos(latDR), y = 60 * (Mercator
// ordinate difference in degrees) * cos(latDR); near the DR one unit is one
// nautical mile in both directions, and rhumb lines stay straight.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace uinavtools {

struct PlotLine {
    int number = 0;
    QString body;
    double azimuthRad = 0.0;   // true, from the DR toward the body
    double interceptNm = 0.0;  // observed minus computed: toward the body when positive
    bool transferred = false;  // moved by the run since the sight
    bool current = false;      // the line shown in the fields
    QString time;              // of the sight, UT, for the table
    QString altitude;          // sextant altitude, for the table
};

struct PlotFix {
    double latRad = 0.0;
    double lonRad = 0.0;
    QString time;
};

struct PlotData {
    bool hasDr = false;
    double drLatRad = 0.0;
    double drLonRad = 0.0;
    std::vector<PlotLine> lines;
    std::optional<PlotFix> fix;
};

class CPlottingSheet : public QWidget {
    Q_OBJECT
public:
    explicit CPlottingSheet(QWidget* parent = nullptr);

    void SetData(PlotData data);
    const PlotData& Data() const { return m_data; }
    // Half the width of the plotted square and the length of the scale bar, in nm.
    double HalfSpanNm() const;
    static double ScaleBarNm(double halfSpanNm);
    // The fix relative to the DR in plot nautical miles (east, north).
    static QPointF ProjectNm(double drLat, double drLon, double lat, double lon);

    enum class Media { Screen, Paper };
    // Draws the sheet into any painter (screen, image, benchmark).
    void Render(QPainter& p, const QRect& area, Media media = Media::Screen) const;
    // The sheet above the table of the sights, as printed.
    void RenderPage(QPainter& p, const QRect& page) const;
    // False when the file cannot be written: PNG, or PDF when the name ends in ".pdf".
    bool SavePng(const QString& path) const;
    bool SavePdf(const QString& path) const;

    QSize sizeHint() const override { return {420, 420}; }
    QSize minimumSizeHint() const override { return {260, 260}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    PlotData m_data;
};

}  // namespace uinavtools
