#include "settingssheet.h"

#include "dlgsettingsgeneral.h"
#include "dlgsettingslogbook.h"
#include "dlgsettingslogbookprintout.h"
#include "dlgsettingswatches.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace uiapp {

CSettingsSheet::CSettingsSheet(SettingsContext context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("SettingsSheet"));
    setWindowTitle(qtTrId("SET_SHEET_CAPTION"));
    m_general = new CDlgSettingsGeneral(m_context, this);
    m_logbook = new CDlgSettingsLogbook(m_context, this);
    m_printout = new CDlgSettingsLogbookPrintout(this);
    m_tabs->addTab(m_general, qtTrId("SET_PAGE_GENERAL"));
    m_tabs->addTab(m_logbook, qtTrId("SET_PAGE_LOGBOOK"));
    m_watches = new CDlgSettingsWatches(m_context, this);
    m_tabs->addTab(m_printout, qtTrId("SET_PAGE_PRINTOUT"));
    m_tabs->addTab(m_watches, qtTrId("SET_PAGE_WATCHES"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

bool CSettingsSheet::Apply() {
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* page = static_cast<CSettingsPage*>(m_tabs->widget(i));
        // The page is shown first, so a control it focuses is on screen.
        const int shown = m_tabs->currentIndex();
        m_tabs->setCurrentIndex(i);
        if (!page->OnApply()) return false;
        m_tabs->setCurrentIndex(shown);
    }
    return true;
}

void CSettingsSheet::accept() {
    if (Apply()) QDialog::accept();
}

}  // namespace uiapp
