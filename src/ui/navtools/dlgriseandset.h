// CDlgRiseAndSet: sunrise and sunset, moonrise and moonset and the mean civil and
// nautical twilight for a position and one local day of the ship (00:00 to
// 24:00 ship's time). Every time is shown with its zone. A time that does not
// happen on that day is shown as such ("none", and for a body that neither
// rises nor sets "above the horizon all day" or "below all day"): results are
// cleared before each computation, never carried over from another day.
//
// Two conventions, chosen in a list above the results: the times almanacs
// print (the default: upper limb on the sea horizon, 34' refraction, the Moon
// seen from the ship; twilight as its begin and end) and the geometric times
// (centre on the true horizon; twilight as its mean duration).
//
// OK validates position and day (the first failing field takes the focus) and
// computes; the dialog stays open. The arrows beside the day, or Up and Down in
// the day field, step one day and compute.
#pragma once

#include "astro/riseandset.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QToolButton;

namespace uicontrols {
class CExtEdit;
class CPositionEdit;
class CTimeEdit;
}  // namespace uicontrols

namespace uinavtools {

class CDlgRiseAndSet : public QDialog {
    Q_OBJECT
public:
    explicit CDlgRiseAndSet(QWidget* parent = nullptr);

    // Validates and computes; false (nothing computed) when a field fails.
    bool Compute();
    // +1 the next day, -1 the previous one; reads the day from its field first.
    void StepDay(int days);

    uicontrols::CPositionEdit* Position() const { return m_position; }
    uicontrols::CTimeEdit* Day() const { return m_day; }
    uicontrols::CExtEdit* Sunrise() const { return m_sunrise; }
    uicontrols::CExtEdit* Sunset() const { return m_sunset; }
    uicontrols::CExtEdit* Moonrise() const { return m_moonrise; }
    uicontrols::CExtEdit* Moonset() const { return m_moonset; }
    uicontrols::CExtEdit* CivilTwilight() const { return m_civil; }
    uicontrols::CExtEdit* NauticalTwilight() const { return m_nautical; }
    QToolButton* PreviousDay() const { return m_previous; }
    QToolButton* NextDay() const { return m_next; }
    // 0 almanac times, 1 geometric times.
    QComboBox* Convention() const { return m_convention; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const celvadra::RiseAndSetDay& r);
    void ClearResults();
    bool Almanac() const;
    void ShowConvention();

    uicontrols::CPositionEdit* m_position;
    uicontrols::CTimeEdit* m_day;
    QToolButton* m_previous;
    QToolButton* m_next;
    uicontrols::CExtEdit* m_sunrise;
    uicontrols::CExtEdit* m_sunset;
    uicontrols::CExtEdit* m_moonrise;
    uicontrols::CExtEdit* m_moonset;
    uicontrols::CExtEdit* m_civil;
    uicontrols::CExtEdit* m_nautical;
    QComboBox* m_convention;
    QLabel* m_civilLabel;
    QLabel* m_nauticalLabel;
    QLabel* m_note;
};

}  // namespace uinavtools
