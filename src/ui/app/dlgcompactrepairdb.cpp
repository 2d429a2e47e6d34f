#include "dlgcompactrepairdb.h"

#include "app/brisvalapp.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace uiapp {

CDlgCompactRepairDb::CDlgCompactRepairDb(QWidget* parent)
    : QDialog(parent), m_clearSounds(new QCheckBox(qtTrId("COMPACT_CLEAR_SOUNDS"), this)) {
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
    app::GetApp().Settings().SetClearSoundOnCompact(m_clearSounds->isChecked());
    QDialog::accept();
}

}  // namespace uiapp
