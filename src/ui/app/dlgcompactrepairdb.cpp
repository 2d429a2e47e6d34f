#include "dlgcompactrepairdb.h"

#include "app/brisvalapp.h"
#include "platform/ui.h"
#include "ui/platform/messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace uiapp {

CDlgCompactRepairDb::CDlgCompactRepairDb(int voiceNotes, QWidget* parent)
    : QDialog(parent), m_clearSounds(new QCheckBox(qtTrId("COMPACT_CLEAR_SOUNDS"), this)), m_voiceNotes(voiceNotes) {
    setWindowTitle(qtTrId("COMPACT_TITLE"));
    m_clearSounds->setChecked(app::GetApp().Settings().GetClearSoundOnCompact());
    auto* text = new QLabel(qtTrId("COMPACT_TEXT"), this);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_clearSounds);
    layout->addWidget(buttons);
}

void CDlgCompactRepairDb::accept() {
    if (m_clearSounds->isChecked() && m_voiceNotes != 0) {
        // Deleted voice notes cannot be had back: say what goes before it goes.
        const QString text = m_voiceNotes > 0
                                 ? uiplatform::FillPlaceholders(qtTrId("SHL_COMPACT_VOICE_NOTES"),
                                                                {QString::number(m_voiceNotes)})
                                 : qtTrId("SHL_COMPACT_ALL_VOICE_NOTES");
        if (!app::GetApp().GetUi()->AskYesNoText(text.toStdString())) return;
    }
    app::GetApp().Settings().SetClearSoundOnCompact(m_clearSounds->isChecked());
    QDialog::accept();
}

}  // namespace uiapp
