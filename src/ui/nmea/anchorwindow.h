// CAnchorWindow: the anchor watch: drop the anchor at the GPS position or at a
// typed one with a swinging radius, see the circle, the track since and the
// distance from the anchor, and weigh it again. The watch itself lives in the
// watch keeper and goes on when this window is closed.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace nmea {
class CWatchKeeper;
}

namespace uinmea {

// The circle, the anchor, the track and the boat, north up.
class CAnchorPlot : public QWidget {
    Q_OBJECT
public:
    CAnchorPlot(nmea::CWatchKeeper& keeper, QWidget* parent = nullptr);
    void SetNight(bool night) {
        m_night = night;
        update();
    }
    QSize sizeHint() const override { return {260, 260}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    nmea::CWatchKeeper& m_keeper;
    bool m_night = false;
};

class CAnchorWindow : public QWidget {
    Q_OBJECT
public:
    CAnchorWindow(nmea::CWatchKeeper& keeper, int defaultRadiusM, QWidget* parent = nullptr);
    ~CAnchorWindow() override;

    void Refresh();
    void SetNight(bool night);
    // The watch's state in words, as shown.
    QString StatusText() const;
    // Why the last drop was refused (no fix, a position that does not read); empty otherwise.
    QString NoteText() const;
    QSpinBox* Radius() const { return m_radius; }
    QLineEdit* TypedPosition() const { return m_position; }
    QPushButton* DropHereButton() const { return m_dropHere; }
    QPushButton* DropAtButton() const { return m_dropAt; }
    QPushButton* WeighButton() const { return m_weigh; }

    void DropHere();
    void DropAtTyped();

private:
    nmea::CWatchKeeper& m_keeper;
    int m_listener = 0;
    QLabel* m_status;
    QLabel* m_note;
    QSpinBox* m_radius;
    QLineEdit* m_position;
    QPushButton* m_dropHere;
    QPushButton* m_dropAt;
    QPushButton* m_weigh;
    CAnchorPlot* m_plot;
};

// "Distance from the anchor" for the status bar, empty while no watch is on.
QString AnchorStatusText(const nmea::CWatchKeeper& keeper);

}  // namespace uinmea
