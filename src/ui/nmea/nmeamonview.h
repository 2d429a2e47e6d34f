// CNmeaMonView: shows a monitor's working page in a web view and writes every
// item value into the elements whose id is the item's name, once a second and
// at activation, whether or not the window is the active one (a tiled
// instruments window beside the logbook must not show old values as if live).
// The page is loaded once and never reloaded; only element texts change. The
// ids are looked up anew at every pass, so elements that the template's own
// script adds later get their values too.
//
// The page prints as it shows: through the printer dialog, directly to the
// default printer, or in a print preview.
//
// Under the page an optional pane lists the last 200 sentences received, with a
// pause button, for skippers who check their wiring. Sentences reach the pane
// in batches every kSentencePaneMs, at most the last 200 of each batch, so a
// fast source costs the window no more than a slow one.
#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QDialog;
class QPrinter;

#include <functional>
#include <string>
#include <string_view>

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
    static constexpr int kSentencePaneMs = 250;

    explicit CNmeaMonView(ItemSource source, QWidget* parent = nullptr);
    ~CNmeaMonView() override;

    // Initial update: start the timer and load the working page. The page
    // reaches no file but itself and those in templateFolder, no network and
    // no new window (see templateguard.h).
    void LoadPage(const QString& workingPagePath, const QString& templateFolder = {});
    bool PageLoaded() const { return m_loaded; }
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    // One pass over the page; done() fires when the page has taken the values.
    void Refresh(std::function<void()> done = {});
    // What the refresh timer does once a second.
    void OnRefreshTimer();
    bool RefreshTimerRunning() const;

    // Prints the page as it shows now; done(ok) once the printer has it. One
    // printout at a time: a second one while the first runs fails at once.
    void PrintPage(QPrinter* printer, std::function<void(bool ok)> done = {});
    // The print commands of the window: with the printer dialog, straight to
    // the default printer, and the print preview.
    void Print();
    void PrintDirect();
    void PrintPreview();
    // Modal dialogs of the view run through here, so tests can answer them.
    std::function<int(QDialog&)> execDialog;

    // A style laid over the template (the night scheme); empty: the template as made.
    void SetPageStyle(const QString& css, const QColor& ground);
    const QString& PageStyle() const { return m_pageStyle; }

    // The monitor goes away before the window: no more lookups from here on.
    void Detach();

    void AddSentence(std::string_view sentence);
    // Writes the sentences waiting for the pane (the pane's timer does it).
    void FlushSentences();
    void SetSentencePaneVisible(bool visible);
    QPlainTextEdit* SentencePane() const { return m_sentences; }
    QWebEngineView* Browser() const { return m_browser; }
    // Ids on the page, read once after it loaded.
    const QStringList& PageIds() const { return m_ids; }

signals:
    void pageReady();
    // A printout (or preview rendering) has finished.
    void printed(bool ok);

private:
    void WriteValues(std::function<void()> done);
    void InjectPageStyle();
    void PaintPreview(QPrinter* printer);
    void PrintFinished(bool ok);
    int Exec(QDialog& dialog);
    void Report(const QString& text);

    ItemSource m_source;
    QWebEngineView* m_browser;
    QPlainTextEdit* m_sentences;
    QPushButton* m_pause;
    QTimer* m_timer;
    QTimer* m_paneTimer;
    QStringList m_pendingLines;
    QStringList m_ids;
    bool m_loaded = false;
    bool m_active = false;
    bool m_idsRead = false;
    // The printout under way, told when the page has printed.
    std::function<void(bool)> m_printDone;
    bool m_printing = false;
    QString m_pageStyle;
};

}  // namespace uinmea
