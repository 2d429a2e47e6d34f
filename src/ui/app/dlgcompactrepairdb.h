// CDlgCompactRepairDb: asks before compacting the logbook, with the choice of
// dropping all recorded voice notes; the choice is kept in the settings. With
// the box ticked, OK first says how many voice notes go, and No returns to the dialog.
#pragma once

#include <QDialog>

class QCheckBox;

namespace uiapp {

class CDlgCompactRepairDb : public QDialog {
    Q_OBJECT
public:
    // voiceNotes: how many the logbook holds (-1 unknown).
    explicit CDlgCompactRepairDb(int voiceNotes, QWidget* parent = nullptr);
    QCheckBox* ClearSounds() const { return m_clearSounds; }
    void accept() override;

private:
    QCheckBox* m_clearSounds;
    int m_voiceNotes;
};

}  // namespace uiapp
