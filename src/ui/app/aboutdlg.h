// CAboutDlg: product name, version and the program's picture.
#pragma once

#include <QDialog>

class QLabel;

namespace uiapp {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    QString ProductText() const;
    QString VersionText() const;

private:
    QLabel* m_product;
    QLabel* m_version;
};

}  // namespace uiapp
