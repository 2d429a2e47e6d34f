// CDlgSettingsGeneral: the General page of the options: ship's time zone and
// name, display template of new monitors, NMEA source and baud rate, grid
// rows, the navigation program started with Brisval, the ephemeris engine of
// celestial navigation, and both colour schemes.
//
// The page edits working copies of the two schemes; only OK or Apply gives
// them to the program, puts the active one on the screen and saves both files.
#pragma once

#include "settingssheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace uicontrols {
class CColorChoiceButton;
class CExtListBox;
}  // namespace uicontrols

namespace uiapp {

class CDlgSettingsGeneral : public CSettingsPage {
    Q_OBJECT
public:
    CDlgSettingsGeneral(const SettingsContext& context, QWidget* parent = nullptr);
    bool OnApply() override;

    QComboBox* ZoneCombo() const { return m_zone; }
    QLineEdit* ShipsName() const { return m_shipsName; }
    QComboBox* TemplateCombo() const { return m_template; }
    QComboBox* PortCombo() const { return m_port; }
    QComboBox* BaudCombo() const { return m_baud; }
    QCheckBox* MultiLine() const { return m_multiLine; }
    QCheckBox* Attach() const { return m_attach; }
    QCheckBox* PreciseEngine() const { return m_precise; }
    uicontrols::CExtListBox* DayList() const { return m_dayList; }
    uicontrols::CExtListBox* NightList() const { return m_nightList; }
    uicontrols::CColorChoiceButton* DayButton() const { return m_dayButton; }
    uicontrols::CColorChoiceButton* NightButton() const { return m_nightButton; }
    QPushButton* DayFromSystem() const { return m_dayFromSystem; }
    QPushButton* NightFromSystem() const { return m_nightFromSystem; }
    const app::ColorTable& WorkingDay() const { return m_day; }
    const app::ColorTable& WorkingNight() const { return m_night; }
    bool IsModified() const { return m_modified; }

private:
    void ShowSelected(bool night);
    void StoreChosen(bool night, const QColor& colour);
    void TakeSystemColors(bool night);
    void OnAttachToggled(bool on);

    const SettingsContext& m_context;
    QComboBox* m_zone;
    QLineEdit* m_shipsName;
    QComboBox* m_template;
    QComboBox* m_port;
    QComboBox* m_baud;
    QCheckBox* m_multiLine;
    QCheckBox* m_attach;
    QCheckBox* m_precise;
    uicontrols::CExtListBox* m_dayList;
    uicontrols::CExtListBox* m_nightList;
    uicontrols::CColorChoiceButton* m_dayButton;
    uicontrols::CColorChoiceButton* m_nightButton;
    QPushButton* m_dayFromSystem;
    QPushButton* m_nightFromSystem;
    app::ColorTable m_day{};
    app::ColorTable m_night{};
    int m_initialZone = 0;
    bool m_modified = false;
};

}  // namespace uiapp
