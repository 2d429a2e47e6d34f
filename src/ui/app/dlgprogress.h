// CDlgProgress: the busy window shown during long operations.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace uiapp {

class CDlgProgress : public QDialog {
    Q_OBJECT
public:
    explicit CDlgProgress(QWidget* parent);
    void SetText(const QString& text);
    QString Text() const;

private:
    QLabel* m_text;
    QProgressBar* m_progress;
};

}  // namespace uiapp
