// CDlgCompactRepairDb: asks before compacting the logbook, with the choice of
// dropping all recorded voice notes; the choice is kept in the settings.
#pragma once

#include <QDialog>

class QCheckBox;

namespace uiapp {

class CDlgCompactRepairDb : public QDialog {
    Q_OBJECT
public:
    explicit CDlgCompactRepairDb(QWidget* parent = nullptr);
    QCheckBox* ClearSounds() const { return m_clearSounds; }
    void accept() override;

private:
    QCheckBox* m_clearSounds;
};

}  // namespace uiapp
