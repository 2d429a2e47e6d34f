// CDlgLbNmeaPort: which open NMEA monitors feed the logbook, and how the
// logbook makes automatic entries from them (mode, asking before interval
// entries, course and speed thresholds).
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace logbook {
class CLogbookDoc;
}
namespace uicontrols {
class CNumEdit;
}

namespace uilogbook {

class CDlgLbNmeaPort : public QDialog {
    Q_OBJECT
public:
    CDlgLbNmeaPort(logbook::CLogbookDoc& doc, QWidget* parent = nullptr);
    void accept() override;

    QListWidget* Monitors() const { return m_monitors; }
    QCheckBox* AutoEntries() const { return m_auto; }
    QComboBox* Mode() const { return m_mode; }
    QCheckBox* Ask() const { return m_ask; }
    uicontrols::CNumEdit* CourseThreshold() const { return m_cog; }
    uicontrols::CNumEdit* SpeedThreshold() const { return m_sog; }

private:
    void OnAutoToggled(bool on);

    logbook::CLogbookDoc& m_doc;
    QListWidget* m_monitors;
    QCheckBox* m_auto;
    QComboBox* m_mode;
    QCheckBox* m_ask;
    uicontrols::CNumEdit* m_cog;
    uicontrols::CNumEdit* m_sog;
};

}  // namespace uilogbook
