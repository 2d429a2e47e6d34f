// CLanguageDialog: chooses the user-interface language among the installed
// translations; OK writes the choice to General/Language. At the first start
// it speaks the environment's language (LANG), else English, and preselects it.
#pragma once

#include <QDialog>

class QComboBox;

namespace uiapp {

class CLanguageDialog : public QDialog {
    Q_OBJECT
public:
    explicit CLanguageDialog(QWidget* parent = nullptr);
    QComboBox* Combo() const { return m_combo; }
    void accept() override;

private:
    QComboBox* m_combo;
};

}  // namespace uiapp
