#include "splashwindow.h"

#include "app/brisvalapp.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace uiapp {

CSplashWindow::CSplashWindow(QWidget* mainWindow)
    : QLabel(mainWindow, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setPixmap(QPixmap(QString::fromStdString(app::GetApp().Paths().GetProgramDir()) + QStringLiteral("info.png")));
    adjustSize();
}

void CSplashWindow::ShowCentred() {
    const QRect area = parentWidget() && parentWidget()->isVisible() ? parentWidget()->geometry()
                                                                      : QGuiApplication::primaryScreen()->geometry();
    move(area.center() - rect().center());
    show();
    raise();
    QTimer::singleShot(kShowMs, this, &QWidget::close);
}

void CSplashWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) close();
}

}  // namespace uiapp
