// Keeps a display template from reaching files, the network or new windows.
#include "ui/nmea/templateguard.h"

#include "base/application.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

namespace uinmea {
namespace {

// The path with its links resolved, so that a link inside the folder cannot
// lead out of it; for a file that does not exist, its nearest existing folder's.
QString RealPath(const QString& path) {
    // rest collects the trailing parts that do not exist yet. For /a/b/c.htm where only /a exists:
    // at=/a/b/c.htm fails, rest=/c.htm; at=/a/b fails, rest=/b/c.htm; at=/a resolves, giving its
    // canonical path plus /b/c.htm.
    QString rest;
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        const QString real = QFileInfo(at).canonicalFilePath();
        if (!real.isEmpty()) return QDir::cleanPath(real + rest);
        const int slash = at.lastIndexOf(QLatin1Char('/'));
        // No separator left past the first character: nothing along the path resolved, so the
        // cleaned absolute path is returned as it is.
        if (slash <= 0) return QDir::cleanPath(at + rest);
        rest = at.mid(slash) + rest;
        at = at.left(slash);
    }
}

}  // namespace

bool TemplateMayLoad(const QUrl& url, const QString& workingPage, const QString& templateFolder) {
    // Only file: URLs pass; every other scheme, network or not, is refused here.
    if (!url.isLocalFile()) return false;
    const QString path = RealPath(url.toLocalFile());
    if (!workingPage.isEmpty() && path == RealPath(workingPage)) return true;
    if (templateFolder.isEmpty()) return false;
    const QString folder = RealPath(templateFolder);
    // The trailing slash keeps a sibling such as /tpl2/x.js out when the folder is /tpl, and the
    // folder's own path does not match either.
    return path.startsWith(folder + QLatin1Char('/'));
}

QWebEngineProfile* TemplatePage::NewProfile(QObject* parent, Guard* guard) {
    // No storage name: cookies, caches and local storage stay in memory and go with the page.
    auto* profile = new QWebEngineProfile(parent);
    // The guard sees each request made through this profile; the page's parent, not the page, owns
    // the profile.
    profile->setUrlRequestInterceptor(guard);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    return profile;
}

TemplatePage::TemplatePage(QObject* parent) : TemplatePage(parent, new Guard) {}

TemplatePage::TemplatePage(QObject* parent, Guard* guard)
    : QWebEnginePage(NewProfile(parent, guard), parent), m_guard(guard) {
    // The guard is created without a parent; the profile takes it over, so it lives as long as the
    // profile it is installed in.
    m_guard->setParent(profile());
    // Camera, microphone, position, notifications, screen sharing: never.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

void TemplatePage::LoadTemplate(const QString& workingPage, const QString& templateFolder) {
    // Both are set before load, so the guard already knows the working page when the first request
    // of the load arrives.
    m_guard->page = workingPage;
    m_guard->folder = templateFolder;
    load(QUrl::fromLocalFile(workingPage));
}

void TemplatePage::Guard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (TemplateMayLoad(info.requestUrl(), page, folder)) return;
    info.block(true);
    // The refused URL is cut to 200 characters, so a long data or query URL keeps the log line
    // short.
    base::Log("Display template " + page.toStdString() + ": refused " +
                  info.requestUrl().toDisplayString().left(200).toStdString() + "\n",
              1);
}

bool TemplatePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    // The page itself, and frames showing files of the template's folder.
    if (isMainFrame) return TemplateMayLoad(url, m_guard->page, QString());
    return TemplateMayLoad(url, m_guard->page, m_guard->folder);
}

// Returning no page means a request for a new window or tab opens nothing.
QWebEnginePage* TemplatePage::createWindow(WebWindowType) { return nullptr; }

}  // namespace uinmea
