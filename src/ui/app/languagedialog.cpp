#include "languagedialog.h"

#include "app/brisvalapp.h"
#include "app/languages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace uiapp {

CLanguageDialog::CLanguageDialog(QWidget* parent) : QDialog(parent), m_combo(new QComboBox(this)) {
    setWindowTitle(qtTrId("LANG_TITLE"));
    app::CBrisvalApp& a = app::GetApp();
    const auto list = app::ListLanguages(a.Paths().GetProgramDir());
    m_combo->setIconSize(QSize(23, 15));
    for (const auto& l : list) {
        const QPixmap flag(QString::fromStdString(l.flagPath));
        m_combo->addItem(flag.isNull() ? QIcon() : QIcon(flag.scaled(23, 15)), QString::fromStdString(l.name));
    }
    // Before the first choice the environment's language (LANG=de_DE.UTF-8) is the likely one.
    const std::string current =
        a.Settings().GetLanguage().empty() ? app::EnvironmentLanguage() : a.Settings().GetLanguage();
    const int index = app::InitialLanguageIndex(list, current);
    if (index >= 0) m_combo->setCurrentIndex(std::min(index, m_combo->count() - 1));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(qtTrId("LANG_PROMPT"), this);
    prompt->setBuddy(m_combo);
    layout->addWidget(prompt);
    layout->addWidget(m_combo);
    layout->addWidget(buttons);
}

void CLanguageDialog::accept() {
    if (m_combo->currentIndex() >= 0) {
        app::GetApp().Settings().SetLanguage(m_combo->currentText().left(20).toStdString());
    }
    QDialog::accept();
}

}  // namespace uiapp
