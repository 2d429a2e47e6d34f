// CStarFinderDlg: names an unknown star from its sextant altitude and compass
// bearing. It works on the astro fix window's current line directly: the
// entries are written into the line and the catalogue is tried; on success the
// line carries the star's name and the dialog ends with OK.
#pragma once

#include <QDialog>

namespace celvadra {
class CAstroLine;
}
namespace uicontrols {
class CAngleEdit;
class CNumEdit;
class CPositionEdit;
class CTimeEdit;
}  // namespace uicontrols

namespace uinavtools {

class CDateSpinEdit;

class CStarFinderDlg : public QDialog {
    Q_OBJECT
public:
    CStarFinderDlg(celvadra::CAstroLine* line, QWidget* parent = nullptr);

    // Reads the fields into the line and tries the catalogue.
    void OnFind();

    uicontrols::CTimeEdit* TimeEdit() const { return m_time; }
    CDateSpinEdit* DateEdit() const { return m_date; }
    uicontrols::CAngleEdit* AltitudeEdit() const { return m_altitude; }
    uicontrols::CNumEdit* BearingEdit() const { return m_bearing; }
    uicontrols::CNumEdit* EyeHeightEdit() const { return m_eye; }
    uicontrols::CNumEdit* IndexErrorEdit() const { return m_index; }
    uicontrols::CPositionEdit* PositionEdit() const { return m_position; }

private:
    void Show();
    bool Read();

    celvadra::CAstroLine* m_line;
    uicontrols::CTimeEdit* m_time;
    CDateSpinEdit* m_date;
    uicontrols::CAngleEdit* m_altitude;
    uicontrols::CNumEdit* m_bearing;
    uicontrols::CNumEdit* m_eye;
    uicontrols::CNumEdit* m_index;
    uicontrols::CPositionEdit* m_position;
};

}  // namespace uinavtools
