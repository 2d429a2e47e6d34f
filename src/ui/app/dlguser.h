// CDlgUser: the watch leader, whose name the user's entries carry.
#pragma once

#include <QDialog>

class QLineEdit;

namespace uiapp {

class CDlgUser : public QDialog {
    Q_OBJECT
public:
    explicit CDlgUser(QWidget* parent = nullptr);
    QLineEdit* NameEdit() const { return m_name; }
    void accept() override;

private:
    QLineEdit* m_name;
};

}  // namespace uiapp
