// CChildFrame: the plain MDI child window of the non-logbook documents. Before
// it closes it asks its view (canClose); once closed it tells its owner (closed).
#pragma once

#include <QMdiSubWindow>

#include <functional>

namespace uiapp {

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);

    std::function<bool()> canClose;
    std::function<void()> closed;

protected:
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace uiapp
