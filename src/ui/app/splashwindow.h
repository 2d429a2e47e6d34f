// CSplashWindow: the picture shown at start; it closes after three seconds or on a click.
#pragma once

#include <QLabel>

namespace uiapp {

class CSplashWindow : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShowMs = 3000;
    explicit CSplashWindow(QWidget* mainWindow);
    // Shows the window centred on the main window (or the screen) and starts its timer.
    void ShowCentred();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace uiapp
