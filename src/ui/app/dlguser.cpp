#include "dlguser.h"

#include "app/brisvalapp.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace uiapp {

CDlgUser::CDlgUser(QWidget* parent) : QDialog(parent), m_name(new QLineEdit(this)) {
    setWindowTitle(qtTrId("USER_TITLE"));
    m_name->setMaxLength(40);
    m_name->setText(QString::fromStdString(app::GetApp().GetUserName()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(qtTrId("USER_NAME"), m_name);
    layout->addRow(buttons);
}

void CDlgUser::accept() {
    app::GetApp().SetUserName(m_name->text().trimmed().toStdString());
    QDialog::accept();
}

}  // namespace uiapp
