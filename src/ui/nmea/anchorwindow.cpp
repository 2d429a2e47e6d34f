/*
 * Runs the anchor watch window on top of the watch keeper, which holds the watch itself.
 * CAnchorWindow's buttons drop the anchor at the current fix or at a typed position, or weigh it.
 * A keeper listener calls Refresh(), which rewrites the status text and asks the CAnchorPlot to
 * repaint. The plot reads the anchor, the radius and the track from the keeper on each paint and
 * draws them on a flat metre grid north up, scaled so that the circle and the whole track fit.
 * AnchorStatusText() builds the same distance text for the status bar and is empty while no watch
 * is on.
 */
#include "anchorwindow.h"

#include "nmea/watchkeeper.h"
#include "outside/position.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace uinmea {
namespace {

// Metres east and north of the anchor (a plane is exact enough within a few cables).
QPointF Offset(const nmea::AnchorFix& anchor, double latDeg, double lonDeg) {
    // One minute of latitude is 1852 m, so one degree is 111120 m.
    constexpr double kMetresPerDegree = 1852.0 * 60.0;
    // A degree of longitude shrinks with the cosine of the anchor's latitude: at 60 degrees 0.001
    // degrees east is about 55.6 m.
    const double east = (lonDeg - anchor.lonDeg) * kMetresPerDegree * std::cos(anchor.latDeg * M_PI / 180.0);
    const double north = (latDeg - anchor.latDeg) * kMetresPerDegree;
    return {east, north};
}

QString PositionText(double lat, double lon) {
    return QString::fromStdString(outside::CPosition::FromDegrees(lat, lon).GetText());
}

}  // namespace

QString AnchorStatusText(const nmea::CWatchKeeper& keeper) {
    // No watch gives an empty string.
    if (!keeper.Anchor().IsOn()) return {};
    // Without a current distance the text shows "-".
    const auto d = keeper.AnchorDistanceM();
    return qtTrId("ANCHOR_STATUS_PANE")
        .arg(d ? QLocale().toString(*d, 'f', 0) : QStringLiteral("-"))
        .arg(QLocale().toString(keeper.Anchor().RadiusM(), 'f', 0));
}

CAnchorPlot::CAnchorPlot(nmea::CWatchKeeper& keeper, QWidget* parent) : QWidget(parent), m_keeper(keeper) {
    setMinimumSize(180, 180);
}

void CAnchorPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = m_night ? Qt::black : palette().color(QPalette::Base);
    const QColor ink = m_night ? QColor(0xb0, 0x20, 0x20) : palette().color(QPalette::Text);
    const QColor circle = m_night ? QColor(0x80, 0x10, 0x10) : QColor(0x20, 0x60, 0xc0);
    const QColor boat = m_night ? QColor(0xff, 0x30, 0x30) : QColor(0xd0, 0x20, 0x20);
    p.fillRect(rect(), back);
    const nmea::CAnchorWatch& watch = m_keeper.Anchor();
    if (!watch.IsOn()) {
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, qtTrId("ANCHOR_OFF"));
        return;
    }
    // The anchor is dereferenced without a check, relying on an active watch always having one.
    const nmea::AnchorFix& anchor = *watch.Anchor();
    std::vector<QPointF> track;
    // The view reaches 1.2 times the radius and grows to 1.1 times the farthest track point: with
    // a 50 m radius it starts at 60 m, and a point 80 m off widens it to 88 m.
    double reach = watch.RadiusM() * 1.2;
    for (const nmea::AnchorFix& f : watch.Track()) {
        track.push_back(Offset(anchor, f.latDeg, f.lonDeg));
        reach = std::max(reach, std::hypot(track.back().x(), track.back().y()) * 1.1);
    }
    const QPointF centre = QRectF(rect()).center();
    // Pixels per metre, leaving an 8 px margin: a 260 px square with a 60 m reach gives (130 - 8)
    // / 60, about 2.03.
    const double scale = (std::min(width(), height()) / 2.0 - 8.0) / reach;
    // North is up, so the north offset is subtracted because screen y grows downward.
    const auto at = [&](const QPointF& m) { return QPointF(centre.x() + m.x() * scale, centre.y() - m.y() * scale); };
    p.setPen(QPen(circle, 2, Qt::DashLine));
    p.drawEllipse(centre, watch.RadiusM() * scale, watch.RadiusM() * scale);
    // A path needs at least two points; a single fix shows only the boat dot.
    if (track.size() > 1) {
        QPainterPath path(at(track.front()));
        for (const QPointF& t : track) path.lineTo(at(t));
        p.setPen(QPen(ink, 1));
        p.drawPath(path);
    }
    // The anchor: a small cross; the boat: a filled dot.
    p.setPen(QPen(ink, 2));
    p.drawLine(at({0, 0}) + QPointF(-6, 0), at({0, 0}) + QPointF(6, 0));
    p.drawLine(at({0, 0}) + QPointF(0, -6), at({0, 0}) + QPointF(0, 6));
    if (!track.empty()) {
        p.setBrush(boat);
        p.setPen(Qt::NoPen);
        // The boat is drawn at the latest point of the track.
        p.drawEllipse(at(track.back()), 5, 5);
    }
    p.setPen(ink);
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignTop | Qt::AlignHCenter, QStringLiteral("N"));
}

CAnchorWindow::CAnchorWindow(nmea::CWatchKeeper& keeper, int defaultRadiusM, QWidget* parent)
    : QWidget(parent),
      m_keeper(keeper),
      m_status(new QLabel(this)),
      m_note(new QLabel(this)),
      m_radius(new QSpinBox(this)),
      m_position(new QLineEdit(this)),
      m_dropHere(new QPushButton(qtTrId("ANCHOR_DROP_HERE"), this)),
      m_dropAt(new QPushButton(qtTrId("ANCHOR_DROP_AT"), this)),
      m_weigh(new QPushButton(qtTrId("ANCHOR_WEIGH"), this)),
      m_plot(new CAnchorPlot(keeper, this)) {
    setObjectName(QStringLiteral("AnchorWindow"));
    setWindowTitle(qtTrId("ANCHOR_TITLE"));
    m_status->setWordWrap(true);
    // From 5 m up to 9260 m, which is five nautical miles of 1852 m.
    m_radius->setRange(5, 9260);
    m_radius->setSingleStep(5);
    m_radius->setSuffix(qtTrId("UNIT_M"));
    // An active watch keeps its own radius; only when none is on does the default apply.
    m_radius->setValue(keeper.Anchor().IsOn() ? static_cast<int>(keeper.Anchor().RadiusM()) : defaultRadiusM);
    m_position->setPlaceholderText(qtTrId("ANCHOR_POSITION_HINT"));
    auto* form = new QFormLayout;
    form->addRow(qtTrId("ANCHOR_RADIUS"), m_radius);
    form->addRow(qtTrId("ANCHOR_POSITION"), m_position);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_dropHere);
    buttons->addWidget(m_dropAt);
    buttons->addWidget(m_weigh);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_plot, 1);
    layout->addLayout(form);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    connect(m_dropHere, &QPushButton::clicked, this, &CAnchorWindow::DropHere);
    connect(m_dropAt, &QPushButton::clicked, this, &CAnchorWindow::DropAtTyped);
    connect(m_position, &QLineEdit::returnPressed, this, &CAnchorWindow::DropAtTyped);
    // Weighing also clears any note about an earlier refused drop.
    connect(m_weigh, &QPushButton::clicked, this, [this] {
        m_keeper.WeighAnchor();
        m_note->clear();
    });
    m_listener = m_keeper.AddListener([this] { Refresh(); });
    Refresh();
    resize(360, 460);
}

CAnchorWindow::~CAnchorWindow() { m_keeper.RemoveListener(m_listener); }

void CAnchorWindow::DropHere() {
    // A refused drop leaves the note about a missing fix; a drop that succeeds clears it.
    const bool dropped = m_keeper.DropAnchorHere(m_radius->value());
    m_note->setText(dropped ? QString() : qtTrId("ANCHOR_NO_FIX"));
}

void CAnchorWindow::DropAtTyped() {
    outside::CPosition p;
    // Text that does not read and a drop the keeper refuses both give the same note. The text is
    // selected so that typing again replaces it.
    if (!p.SetByText(m_position->text().toStdString()) ||
        !m_keeper.DropAnchorAt(p.GetLatitudeDeg(), p.GetLongitudeDeg(), m_radius->value())) {
        m_note->setText(qtTrId("ANCHOR_POSITION_UNREADABLE"));
        m_position->setFocus();
        m_position->selectAll();
        return;
    }
    m_note->clear();
}

QString CAnchorWindow::StatusText() const { return m_status->text(); }

QString CAnchorWindow::NoteText() const { return m_note->text(); }

// Called by the keeper's listener on every change, and once from the constructor.
void CAnchorWindow::Refresh() {
    const nmea::CAnchorWatch& watch = m_keeper.Anchor();
    if (watch.IsOn()) {
        const auto d = m_keeper.AnchorDistanceM();
        m_status->setText(qtTrId("ANCHOR_STATUS")
                              .arg(PositionText(watch.Anchor()->latDeg, watch.Anchor()->lonDeg))
                              .arg(QLocale().toString(watch.RadiusM(), 'f', 0))
                              .arg(d ? QLocale().toString(*d, 'f', 0) : QStringLiteral("-")));
    } else {
        m_status->setText(qtTrId("ANCHOR_OFF"));
    }
    // Weighing is offered only while a watch is on.
    m_weigh->setEnabled(watch.IsOn());
    m_plot->update();
}

void CAnchorWindow::SetNight(bool night) { m_plot->SetNight(night); }

}  // namespace uinmea
