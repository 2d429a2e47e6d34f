#include "plottingsheet.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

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
    QImage image(QSize(800, 800), QImage::Format_RGB32);
    QPainter p(&image);
    Render(p, image.rect());
    p.end();
    return image.save(path, "PNG");
}

void CPlottingSheet::Render(QPainter& p, const QRect& area) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, QColor(250, 250, 244));
    const QFontMetrics fm = p.fontMetrics();
    if (!m_data.hasDr) {
        p.setPen(Qt::darkGray);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, qtTrId("NAVA_PLOT_NO_DR"));
        p.restore();
        return;
    }
    const int side = std::min(area.width(), area.height()) - 2 * fm.height();
    const QPointF centre = QRectF(area).center();
    const double half = HalfSpanNm();
    const double pxPerNm = side / 2.0 / half;
    const auto toScreen = [&](QPointF nm) { return QPointF(centre.x() + nm.x() * pxPerNm, centre.y() - nm.y() * pxPerNm); };

    // Grid every scale step, lighter than anything plotted.
    const double step = ScaleBarNm(half);
    p.setPen(QPen(QColor(215, 222, 230), 1));
    for (double v = 0; v <= half; v += step) {
        for (double s : {v, -v}) {
            const QPointF a = toScreen({s, -half}), b = toScreen({s, half});
            p.drawLine(a, b);
            const QPointF c = toScreen({-half, s}), d = toScreen({half, s});
            p.drawLine(c, d);
        }
    }

    // Lines of position: perpendicular to the azimuth through the intercept point.
    const double len = half * 1.5;
    for (const PlotLine& l : m_data.lines) {
        const QPointF dir(std::sin(l.azimuthRad), std::cos(l.azimuthRad));
        const QPointF foot = dir * l.interceptNm;
        const QPointF along(dir.y(), -dir.x());
        const QColor colour = l.current ? QColor(180, 40, 30) : QColor(20, 60, 140);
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
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(dr, 5, 5);
    p.drawEllipse(dr, 1, 1);
    p.drawText(dr + QPointF(8, fm.height() + 6),
               qtTrId("NAVA_PLOT_DR") + QLatin1Char(' ') + LatLonText(m_data.drLatRad, true) + QLatin1Char(' ') +
                   LatLonText(m_data.drLonRad, false));

    if (m_data.fix) {
        const QPointF f = toScreen(ProjectNm(m_data.drLatRad, m_data.drLonRad, m_data.fix->latRad, m_data.fix->lonRad));
        p.setPen(QPen(QColor(0, 120, 40), 2));
        p.drawEllipse(f, 7, 7);
        p.drawLine(f + QPointF(-11, 0), f + QPointF(11, 0));
        p.drawLine(f + QPointF(0, -11), f + QPointF(0, 11));
        const QString label = qtTrId("NAVA_PLOT_FIX") + QLatin1Char(' ') + m_data.fix->time;
        // Below the fix, where the lines' own labels (drawn above their lines' ends) do not sit.
        p.drawText(Inside(f + QPointF(12, fm.height() + 8), area, fm, label), label);
    }

    // North arrow and the scale bar in nautical miles.
    p.setPen(QPen(Qt::black, 1.2));
    const QPointF n(area.right() - 24, area.top() + 40);
    p.drawLine(n, n + QPointF(0, -24));
    p.drawPolygon(QPolygonF({n + QPointF(0, -28), n + QPointF(-4, -18), n + QPointF(4, -18)}));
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
