#include "nmeamonview.h"

#include "app/brisvalapp.h"
#include "ui/platform/messages.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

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
      m_timer(new QTimer(this)) {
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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_active) Refresh();
    });
    connect(m_browser, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loaded = ok;
        if (ok) ReadIds();
    });
}

void CNmeaMonView::LoadPage(const QString& workingPagePath) {
    m_timer->start(kRefreshMs);
    m_browser->load(QUrl::fromLocalFile(workingPagePath));
}

void CNmeaMonView::ReadIds() {
    m_browser->page()->runJavaScript(QString::fromLatin1(kReadIds), [this](const QVariant& result) {
        m_ids = result.toStringList();
        emit pageReady();
        if (m_active) Refresh();
    });
}

void CNmeaMonView::SetActive(bool active) {
    m_active = active;
    if (active) Refresh();
}

void CNmeaMonView::Refresh(std::function<void()> done) {
    if (!m_loaded) {
        if (done) done();
        return;
    }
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
            app::Log(uiplatform::Message(30798, {QStringLiteral("Refresh NMEA View"), error}).toStdString() + "\n", 1);
        }
        if (done) done();
    });
}

void CNmeaMonView::Detach() {
    m_timer->stop();
    m_active = false;
    m_source = nullptr;
}

void CNmeaMonView::AddSentence(const QString& sentence) {
    if (!m_sentences->isVisible() || m_pause->isChecked()) return;
    m_sentences->appendPlainText(sentence);
}

void CNmeaMonView::SetSentencePaneVisible(bool visible) { m_sentences->parentWidget()->setVisible(visible); }

}  // namespace uinmea
