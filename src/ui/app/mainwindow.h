// CMainFrame: the main window. For now an empty MDI area under the product name.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace uiapp {

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    QMdiArea* MdiArea() const { return m_mdi; }
    void SetStatusText(const QString& text);

private:
    QMdiArea* m_mdi;
};

}  // namespace uiapp
