#include "dlgprogress.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace uiapp {

CDlgProgress::CDlgProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_text(new QLabel(this)),
      m_progress(new QProgressBar(this)) {
    setWindowTitle(qtTrId("BUSY_TITLE"));
    setModal(false);
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(320);
    m_progress->setRange(0, 0);  // the length of the work is unknown
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_progress);
}

void CDlgProgress::SetText(const QString& text) { m_text->setText(text); }
QString CDlgProgress::Text() const { return m_text->text(); }

}  // namespace uiapp
