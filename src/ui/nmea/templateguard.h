// What a display template may reach: it is a page that shows values and
// nothing more. It loads its working page and files inside its template's own
// folder; every other file, every network address, every new window, every
// navigation away and every permission it asks for is refused. Scripts of the
// page keep running (gauges draw themselves); the program still writes the
// values by element id from its own script world.
#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

namespace uinmea {

// The working page itself, and files inside the template's folder (none when
// folder is empty); nothing else.
bool TemplateMayLoad(const QUrl& url, const QString& workingPage, const QString& templateFolder);

// A page in a profile of its own (kept in memory only), with the guard on
// every request and the settings that keep it from reaching out.
class TemplatePage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit TemplatePage(QObject* parent);

    // Loads the working page; only it and the folder's files are let through.
    void LoadTemplate(const QString& workingPage, const QString& templateFolder);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    class Guard : public QWebEngineUrlRequestInterceptor {
    public:
        void interceptRequest(QWebEngineUrlRequestInfo& info) override;
        QString page, folder;
    };
    TemplatePage(QObject* parent, Guard* guard);
    static QWebEngineProfile* NewProfile(QObject* parent, Guard* guard);

    Guard* m_guard;
};

}  // namespace uinmea
