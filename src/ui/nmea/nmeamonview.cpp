#include "nmeamonview.h"

#include "app/brisvalapp.h"
#include "platform/ui.h"
#include "ui/nmea/templateguard.h"
#include "ui/platform/messages.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <utility>

namespace uinmea {
namespace {

// Every distinct non-empty id on the page.
const char* const kReadIds =
    "(function(){var s={};var all=document.getElementsByTagName('*');"
    "for(var i=0;i<all.length;i++){var id=all[i].id;if(id)s[id]=1;}return Object.keys(s);})()";

// Writes values by exact id; form controls take it as their value. Any page
// error is returned as text, so the pass can be logged and tried again.
const char* const kWriteValues =
    "(function(v){try{var all=document.getElementsByTagName('*');"
    "for(var i=0;i<all.length;i++){var e=all[i];if(!e.id||!Object.prototype.hasOwnProperty.call(v,e.id))continue;"
    "var t=v[e.id];var tag=e.tagName;"
    "if(tag==='INPUT'||tag==='TEXTAREA'||tag==='SELECT'){e.value=t;}else{e.textContent=t;}}"
    "return '';}catch(x){return String(x);}})";

}  // namespace

CNmeaMonView::CNmeaMonView(ItemSource source, QWidget* parent)
    : QWidget(parent),
      m_source(std::move(source)),
      m_browser(new QWebEngineView(this)),
      m_sentences(new QPlainTextEdit(this)),
      m_pause(new QPushButton(qtTrId("NMEA_PAUSE"), this)),
      m_timer(new QTimer(this)),
      m_paneTimer(new QTimer(this)) {
    m_browser->setPage(new TemplatePage(this));
    m_paneTimer->setSingleShot(true);
    m_paneTimer->setInterval(kSentencePaneMs);
    connect(m_paneTimer, &QTimer::timeout, this, &CNmeaMonView::FlushSentences);
    m_sentences->setReadOnly(true);
    m_sentences->setMaximumBlockCount(kSentenceLines);
    m_sentences->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    m_sentences->setFont(mono);
    m_pause->setCheckable(true);

    auto* pane = new QWidget(this);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(m_sentences);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pause);
    paneLayout->addLayout(buttons);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_browser);
    splitter->addWidget(pane);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    pane->hide();

    // The sentence pane is shown on demand, for checking the wiring.
    auto* toggle = new QPushButton(qtTrId("NMEA_SENTENCES"), this);
    toggle->setCheckable(true);
    toggle->setFlat(true);
    connect(toggle, &QPushButton::toggled, this, &CNmeaMonView::SetSentencePaneVisible);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 0, 4, 2);
    bar->addStretch();
    bar->addWidget(toggle);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter);
    layout->addLayout(bar);

    connect(m_timer, &QTimer::timeout, this, &CNmeaMonView::OnRefreshTimer);
    connect(m_browser, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loaded = ok;
        if (ok && !m_pageStyle.isEmpty()) InjectPageStyle();
        // The first fill happens whether or not the window is active, so no page
        // stays at its template texts.
        if (ok) Refresh();
    });
    connect(m_browser, &QWebEngineView::printFinished, this, &CNmeaMonView::PrintFinished);
    connect(m_browser, &QWebEngineView::pdfPrintingFinished, this,
            [this](const QString&, bool ok) { PrintFinished(ok); });
}

CNmeaMonView::~CNmeaMonView() {
    // The browser goes first: a printout under way still uses the printer that
    // the pending completion holds. Its page goes before it: a page destroyed
    // among the view's children calls back into the half-destroyed view.
    delete m_browser->page();
    delete m_browser;
}

void CNmeaMonView::LoadPage(const QString& workingPagePath, const QString& templateFolder) {
    m_timer->start(kRefreshMs);
    static_cast<TemplatePage*>(m_browser->page())->LoadTemplate(workingPagePath, templateFolder);
}

void CNmeaMonView::SetPageStyle(const QString& css, const QColor& ground) {
    m_pageStyle = css;
    // No white flash between loads at night.
    m_browser->page()->setBackgroundColor(css.isEmpty() ? QColor(Qt::white) : ground);
    if (m_loaded) InjectPageStyle();
}

void CNmeaMonView::InjectPageStyle() {
    // The style travels as JSON, so no text of it is read as script.
    const QString css = QString::fromUtf8(QJsonDocument(QJsonArray{m_pageStyle}).toJson(QJsonDocument::Compact));
    m_browser->page()->runJavaScript(
        QStringLiteral("(function(c){var e=document.getElementById('brisval-scheme');"
                       "if(!c){if(e)e.remove();return;}"
                       "if(!e){e=document.createElement('style');e.id='brisval-scheme';"
                       "(document.head||document.documentElement).appendChild(e);}"
                       "e.textContent=c;})(%1[0])")
            .arg(css));
}

void CNmeaMonView::SetActive(bool active) {
    m_active = active;
    if (active) Refresh();
}

void CNmeaMonView::OnRefreshTimer() { Refresh(); }

bool CNmeaMonView::RefreshTimerRunning() const { return m_timer->isActive(); }

void CNmeaMonView::Refresh(std::function<void()> done) {
    if (!m_loaded) {
        if (done) done();
        return;
    }
    // The ids of this moment: the page's own script may have added elements.
    QPointer<CNmeaMonView> self(this);
    m_browser->page()->runJavaScript(QString::fromLatin1(kReadIds), [self, done](const QVariant& result) {
        if (!self) return;
        self->m_ids = result.toStringList();
        if (!std::exchange(self->m_idsRead, true)) emit self->pageReady();
        self->WriteValues(done);
    });
}

void CNmeaMonView::WriteValues(std::function<void()> done) {
    QJsonObject values;
    for (const QString& id : std::as_const(m_ids)) {
        std::string text;
        if (m_source && m_source(id.toStdString(), text)) values.insert(id, QString::fromStdString(text));
    }
    const QString script = QString::fromLatin1(kWriteValues) + QLatin1Char('(') +
                           QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)) + QLatin1Char(')');
    m_browser->page()->runJavaScript(script, [done](const QVariant& result) {
        const QString error = result.toString();
        if (!error.isEmpty()) {
            base::Log(uiplatform::Message(30798, {QStringLiteral("Refresh NMEA View"), error}).toStdString() + "\n", 1);
        }
        if (done) done();
    });
}

int CNmeaMonView::Exec(QDialog& dialog) { return execDialog ? execDialog(dialog) : dialog.exec(); }

void CNmeaMonView::Report(const QString& text) {
    base::Log(text.toStdString() + "\n", 1);
    if (app::CBrisvalApp* a = app::CBrisvalApp::Instance()) {
        if (platform::Ui* ui = a->GetUi()) ui->ShowText(text.toStdString());
    }
}

void CNmeaMonView::PrintPage(QPrinter* printer, std::function<void(bool)> done) {
    if (!m_loaded || m_printing || !printer) {
        if (done) done(false);
        return;
    }
    m_printing = true;
    m_printDone = std::move(done);
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        // A PDF file keeps the page's text as text; printing through the
        // printer would make an image of each page.
        m_browser->printToPdf(printer->outputFileName(), printer->pageLayout());
    } else {
        m_browser->print(printer);
    }
}

void CNmeaMonView::PrintFinished(bool ok) {
    m_printing = false;
    if (auto done = std::exchange(m_printDone, nullptr)) done(ok);
    emit printed(ok);
}

void CNmeaMonView::Print() {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), this);
    if (Exec(dialog) != QDialog::Accepted) return;
    // The printer must outlive the printout, which finishes after this returns.
    PrintPage(printer.get(), [this, printer](bool ok) {
        if (!ok) Report(qtTrId("MON_PRINT_FAILED"));
    });
}

void CNmeaMonView::PrintDirect() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        Report(qtTrId("MON_NO_PRINTER"));
        return;
    }
    auto printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
    PrintPage(printer.get(), [this, printer](bool ok) {
        if (!ok) Report(qtTrId("MON_PRINT_FAILED"));
    });
}

void CNmeaMonView::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(windowTitle());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &CNmeaMonView::PaintPreview);
    Exec(preview);
}

void CNmeaMonView::PaintPreview(QPrinter* printer) {
    // The preview wants its pages drawn before this returns; the page prints
    // on the browser's side, so wait here for it.
    bool finished = false, ok = false;
    QEventLoop loop;
    PrintPage(printer, [&](bool result) {
        finished = true;
        ok = result;
        loop.quit();
    });
    if (!finished) loop.exec();
    if (ok) return;
    QPainter painter;
    if (painter.begin(printer)) {
        painter.drawText(painter.viewport(), Qt::AlignCenter | Qt::TextWordWrap, qtTrId("MON_PRINT_FAILED"));
        painter.end();
    }
}

void CNmeaMonView::Detach() {
    m_timer->stop();
    m_active = false;
    m_source = nullptr;
}

void CNmeaMonView::AddSentence(std::string_view sentence) {
    if (!m_sentences->isVisible() || m_pause->isChecked()) return;
    if (m_pendingLines.size() >= kSentenceLines) m_pendingLines.removeFirst();
    m_pendingLines.append(QString::fromLatin1(sentence.data(), static_cast<qsizetype>(sentence.size())));
    if (!m_paneTimer->isActive()) m_paneTimer->start();
}

void CNmeaMonView::FlushSentences() {
    if (m_pendingLines.isEmpty()) return;
    m_sentences->appendPlainText(m_pendingLines.join(QLatin1Char('\n')));
    m_pendingLines.clear();
}

void CNmeaMonView::SetSentencePaneVisible(bool visible) { m_sentences->parentWidget()->setVisible(visible); }

}  // namespace uinmea
