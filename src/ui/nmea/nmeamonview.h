// CNmeaMonView: shows a monitor's working page in a web view and, while the
// window is active, writes every item value into the elements whose id is the
// item's name, once a second and at activation. The page is loaded once and
// never reloaded; only element texts change.
//
// Under the page an optional pane lists the last 200 sentences received, with a
// pause button, for skippers who check their wiring.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;
class QWebEngineView;

namespace uinmea {

class CNmeaMonView : public QWidget {
    Q_OBJECT
public:
    // The monitor's item lookup: false for a name that is not an item; a known
    // item without fresh data yields the no-data text.
    using ItemSource = std::function<bool(const std::string& name, std::string& text)>;

    static constexpr int kRefreshMs = 1000;
    static constexpr int kSentenceLines = 200;

    explicit CNmeaMonView(ItemSource source, QWidget* parent = nullptr);

    // Initial update: start the timer and load the working page.
    void LoadPage(const QString& workingPagePath);
    bool PageLoaded() const { return m_loaded; }
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    // One pass over the page; done() fires when the page has taken the values.
    void Refresh(std::function<void()> done = {});

    // The monitor goes away before the window: no more lookups from here on.
    void Detach();

    void AddSentence(const QString& sentence);
    void SetSentencePaneVisible(bool visible);
    QPlainTextEdit* SentencePane() const { return m_sentences; }
    QWebEngineView* Browser() const { return m_browser; }
    // Ids on the page, read once after it loaded.
    const QStringList& PageIds() const { return m_ids; }

signals:
    void pageReady();

private:
    void ReadIds();

    ItemSource m_source;
    QWebEngineView* m_browser;
    QPlainTextEdit* m_sentences;
    QPushButton* m_pause;
    QTimer* m_timer;
    QStringList m_ids;
    bool m_loaded = false;
    bool m_active = false;
};

}  // namespace uinmea
