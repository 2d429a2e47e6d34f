#include "plottingsheet.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace uinavtools {

namespace {
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

double MercatorOrdinate(double latRad) { return std::log(std::tan(std::numbers::pi / 4.0 + latRad / 2.0)); }

QString LatLonText(double rad, bool latitude) {
    // Rounded to a tenth of a minute before splitting, so 59.96' never shows as 60.0'.
    const long tenths = std::lround(std::fabs(rad * kRadToDeg) * 600.0);
    const int whole = static_cast<int>(tenths / 600);
    const double minutes = (tenths % 600) / 10.0;
    const char hemi = latitude ? (rad < 0 ? 'S' : 'N') : (rad < 0 ? 'W' : 'E');
    return QString::asprintf(latitude ? "%02d\u00B0%04.1f'%c" : "%03d\u00B0%04.1f'%c", whole, minutes, hemi);
}

double InverseMercator(double y) { return 2.0 * std::atan(std::exp(y)) - std::numbers::pi / 2.0; }

QColor Blend(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Where a label of that width fits inside the area, near the wanted point.
QPointF Inside(QPointF at, const QRect& area, const QFontMetrics& fm, const QString& text) {
    at.setX(std::clamp(at.x(), double(area.left() + 4), double(area.right() - fm.horizontalAdvance(text) - 4)));
    at.setY(std::clamp(at.y(), double(area.top() + fm.height() * 2), double(area.bottom() - fm.height() * 2)));
    return at;
}
}  // namespace

CPlottingSheet::CPlottingSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlottingSheet"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPlottingSheet::SetData(PlotData data) {
    m_data = std::move(data);
    update();
}

QPointF CPlottingSheet::ProjectNm(double drLat, double drLon, double lat, double lon) {
    double dLon = lon - drLon;
    // Across the date line the short way round.
    if (dLon > std::numbers::pi) dLon -= 2.0 * std::numbers::pi;
    if (dLon < -std::numbers::pi) dLon += 2.0 * std::numbers::pi;
    const double k = std::cos(drLat) * 60.0 * kRadToDeg;
    return {dLon * k, (MercatorOrdinate(lat) - MercatorOrdinate(drLat)) * k};
}

double CPlottingSheet::HalfSpanNm() const {
    double reach = 2.5;
    for (const PlotLine& l : m_data.lines) reach = std::max(reach, std::fabs(l.interceptNm));
    if (m_data.fix && m_data.hasDr) {
        const QPointF f = ProjectNm(m_data.drLatRad, m_data.drLonRad, m_data.fix->latRad, m_data.fix->lonRad);
        reach = std::max({reach, std::fabs(f.x()), std::fabs(f.y())});
    }
    return reach * 1.5;
}

double CPlottingSheet::ScaleBarNm(double halfSpanNm) {
    // The largest 1-2-5 step that fits in about half of the half span.
    const double target = halfSpanNm / 2.0;
    double step = std::pow(10.0, std::floor(std::log10(target)));
    for (double f : {5.0, 2.0, 1.0}) {
        if (f * step <= target) return f * step;
    }
    return step;
}

void CPlottingSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Render(p, rect());
}

bool CPlottingSheet::SavePng(const QString& path) const {
    QImage image(QSize(900, 1200), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    RenderPage(p, image.rect());
    p.end();
    return image.save(path, "PNG");
}

bool CPlottingSheet::SavePdf(const QString& path) const {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(150);
    pdf.setTitle(qtTrId("NAVA_FIX_TITLE"));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    const QRect page(0, 0, pdf.width(), pdf.height());
    RenderPage(p, page);
    return p.end();
}

void CPlottingSheet::RenderPage(QPainter& p, const QRect& page) const {
    p.save();
    QFont font = p.font();
    font.setPixelSize(std::max(11, page.width() / 70));
    p.setFont(font);
    const QFontMetrics fm = p.fontMetrics();
    const int rowHeight = fm.height() + 4;
    const int rows = static_cast<int>(m_data.lines.size()) + 1;
    const int side = std::min(page.width(), page.height() - rows * rowHeight - 3 * rowHeight);
    Render(p, QRect(page.left(), page.top(), side, side), Media::Paper);

    // The table of the sights under the sheet.
    p.setPen(Qt::black);
    const int columns[] = {0, 4, 24, 46, 64, 80};
    const double unit = page.width() / 100.0;
    const char* heads[] = {"NAVA_TABLE_NO", "NAVA_TABLE_BODY", "NAVA_TABLE_UT", "NAVA_TABLE_HS", "NAVA_TABLE_INTERCEPT",
                           "NAVA_TABLE_AZIMUTH"};
    int y = page.top() + side + rowHeight * 2;
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    for (int c = 0; c < 6; ++c) p.drawText(QPointF(page.left() + columns[c] * unit, y), qtTrId(heads[c]));
    p.setFont(font);
    p.drawLine(QPointF(page.left(), y + 4), QPointF(page.right(), y + 4));
    for (const PlotLine& l : m_data.lines) {
        y += rowHeight;
        const QString cells[] = {QString::number(l.number),
                                 l.body,
                                 l.time,
                                 l.altitude,
                                 QStringLiteral("%1' %2").arg(QString::number(std::fabs(l.interceptNm), 'f', 1),
                                                              l.interceptNm >= 0 ? qtTrId("NAVA_TOWARD") : qtTrId("NAVA_AWAY")),
                                 QString::number(l.azimuthRad * kRadToDeg, 'f', 1) + QChar(0x00B0)};
        for (int c = 0; c < 6; ++c) p.drawText(QPointF(page.left() + columns[c] * unit, y), cells[c]);
    }
    p.restore();
}

void CPlottingSheet::Render(QPainter& p, const QRect& area, Media media) const {
    p.save();
    // Lines run past the sheet's edge; on paper the table below must stay clear.
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing);
    // The scheme's colours on the screen, a dark sheet at night; black on white on paper.
    const bool paper = media == Media::Paper;
    const QColor background = paper ? QColor(Qt::white) : palette().color(QPalette::Base);
    const QColor ink = paper ? QColor(Qt::black) : palette().color(QPalette::Text);
    const bool dark = background.lightness() < 110;
    const QColor lineColour = dark ? QColor(110, 150, 220) : QColor(20, 60, 140);
    const QColor currentColour = dark ? QColor(230, 100, 80) : QColor(180, 40, 30);
    const QColor fixColour = dark ? QColor(90, 190, 110) : QColor(0, 120, 40);
    p.fillRect(area, background);
    const QFontMetrics fm = p.fontMetrics();
    if (!m_data.hasDr) {
        p.setPen(Blend(background, ink, 0.6));
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, qtTrId("NAVA_PLOT_NO_DR"));
        p.restore();
        return;
    }
    const int side = std::min(area.width(), area.height()) - 2 * fm.height();
    const QPointF centre = QRectF(area).center();
    const double half = HalfSpanNm();
    const double pxPerNm = side / 2.0 / half;
    const auto toScreen = [&](QPointF nm) { return QPointF(centre.x() + nm.x() * pxPerNm, centre.y() - nm.y() * pxPerNm); };

    // Grid every scale step, lighter than anything plotted, each line labelled with
    // its latitude (left) or longitude (below).
    const double step = ScaleBarNm(half);
    const QColor gridColour = Blend(background, ink, 0.18);
    const double k = std::cos(m_data.drLatRad) * 60.0 * kRadToDeg;
    QFont small = p.font();
    if (small.pixelSize() > 0) {
        small.setPixelSize(std::max(8, small.pixelSize() * 4 / 5));
    } else {
        small.setPointSizeF(small.pointSizeF() * 0.8);
    }
    for (double v = 0; v <= half; v += step) {
        for (double s : {v, -v}) {
            if (v == 0 && s < 0) continue;
            p.setPen(QPen(gridColour, 1));
            const QPointF a = toScreen({s, -half}), b = toScreen({s, half});
            p.drawLine(a, b);
            const QPointF c = toScreen({-half, s}), d = toScreen({half, s});
            p.drawLine(c, d);
            p.save();
            p.setFont(small);
            p.setPen(Blend(background, ink, 0.55));
            const double lat = InverseMercator(s / k + MercatorOrdinate(m_data.drLatRad));
            const double lon = std::remainder(m_data.drLonRad + s / k, 2.0 * std::numbers::pi);
            p.drawText(c + QPointF(2, -2), LatLonText(lat, true));
            p.drawText(a + QPointF(2, -2), LatLonText(lon, false));
            p.restore();
        }
    }

    // Lines of position: perpendicular to the azimuth through the intercept point.
    const double len = half * 1.5;
    for (const PlotLine& l : m_data.lines) {
        const QPointF dir(std::sin(l.azimuthRad), std::cos(l.azimuthRad));
        const QPointF foot = dir * l.interceptNm;
        const QPointF along(dir.y(), -dir.x());
        const QColor colour = l.current && !paper ? currentColour : lineColour;
        // Azimuth arrow from the DR toward the body, out to the intercept point or a fixed length.
        const double arrowNm = std::max(std::fabs(l.interceptNm), half * 0.35);
        p.setPen(QPen(colour, 1, Qt::DotLine));
        const QPointF tip = toScreen(dir * arrowNm);
        p.drawLine(toScreen({0, 0}), tip);
        const QPointF back = (toScreen({0, 0}) - tip) / std::hypot((toScreen({0, 0}) - tip).x(), (toScreen({0, 0}) - tip).y());
        const QPointF side(-back.y(), back.x());
        p.setBrush(colour);
        p.drawPolygon(QPolygonF({tip, tip + back * 10 + side * 4, tip + back * 10 - side * 4}));
        p.setBrush(Qt::NoBrush);

        QPen pen(colour, l.current ? 2.5 : 1.6, l.transferred ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        const QPointF a = toScreen(foot + along * len), b = toScreen(foot - along * len);
        p.drawLine(a, b);
        p.drawEllipse(toScreen(foot), 2.5, 2.5);
        QString label = QStringLiteral("%1 %2  %3' %4  Zn %5\u00B0")
                            .arg(l.number)
                            .arg(l.body)
                            .arg(QString::number(std::fabs(l.interceptNm), 'f', 1))
                            .arg(l.interceptNm >= 0 ? qtTrId("NAVA_TOWARD") : qtTrId("NAVA_AWAY"))
                            .arg(QString::number(l.azimuthRad * kRadToDeg, 'f', 1));
        if (l.transferred) label += QLatin1Char(' ') + qtTrId("NAVA_RUN_TRANSFERRED");
        // The label sits at the end of the line that stays inside the sheet.
        p.drawText(Inside(toScreen(foot + along * (half * 0.8)), area, fm, label), label);
    }

    // DR: a circle with a dot, labelled with its position.
    const QPointF dr = toScreen({0, 0});
    p.setPen(QPen(ink, 1.5));
    p.drawEllipse(dr, 5, 5);
    p.drawEllipse(dr, 1, 1);
    p.drawText(dr + QPointF(8, fm.height() + 6),
               qtTrId("NAVA_PLOT_DR") + QLatin1Char(' ') + LatLonText(m_data.drLatRad, true) + QLatin1Char(' ') +
                   LatLonText(m_data.drLonRad, false));

    if (m_data.fix) {
        const QPointF f = toScreen(ProjectNm(m_data.drLatRad, m_data.drLonRad, m_data.fix->latRad, m_data.fix->lonRad));
        p.setPen(QPen(fixColour, 2));
        p.drawEllipse(f, 7, 7);
        p.drawLine(f + QPointF(-11, 0), f + QPointF(11, 0));
        p.drawLine(f + QPointF(0, -11), f + QPointF(0, 11));
        const QString label = qtTrId("NAVA_PLOT_FIX") + QLatin1Char(' ') + LatLonText(m_data.fix->latRad, true) +
                              QLatin1Char(' ') + LatLonText(m_data.fix->lonRad, false) + QStringLiteral("  ") +
                              m_data.fix->time;
        // Below the fix, where the lines' own labels (drawn above their lines' ends) do not sit.
        p.drawText(Inside(f + QPointF(12, fm.height() + 8), area, fm, label), label);
    }

    // North arrow and the scale bar in nautical miles.
    p.setPen(QPen(ink, 1.2));
    p.setBrush(ink);
    const QPointF n(area.right() - 24, area.top() + 40);
    p.drawLine(n, n + QPointF(0, -24));
    p.drawPolygon(QPolygonF({n + QPointF(0, -28), n + QPointF(-4, -18), n + QPointF(4, -18)}));
    p.setBrush(Qt::NoBrush);
    p.drawText(n + QPointF(-4, 14), QStringLiteral("N"));
    const double bar = ScaleBarNm(half);
    const QPointF s0(area.left() + 16, area.bottom() - 14);
    const QPointF s1 = s0 + QPointF(bar * pxPerNm, 0);
    p.drawLine(s0, s1);
    p.drawLine(s0, s0 + QPointF(0, -5));
    p.drawLine(s1, s1 + QPointF(0, -5));
    p.drawText(s1 + QPointF(6, 0), qtTrId("NAVA_NM").arg(QString::number(bar, 'g', 3)));
    p.restore();
}

}  // namespace uinavtools
