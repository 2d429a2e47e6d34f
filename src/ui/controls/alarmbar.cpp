#include "alarmbar.h"

#include "base/alarmservice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace uicontrols {

CAlarmBar::CAlarmBar(base::CAlarmService& alarms, QWidget* parent)
    : QFrame(parent),
      m_alarms(alarms),
      m_text(new QLabel(this)),
      m_acknowledge(new QPushButton(qtTrId("ALARM_ACKNOWLEDGE"), this)),
      m_silence(new QPushButton(this)) {
    setObjectName(QStringLiteral("AlarmBar"));
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    QFont big = m_text->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_text->setFont(big);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_acknowledge);
    buttons->addWidget(m_silence);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    connect(m_acknowledge, &QPushButton::clicked, this, [this] { m_alarms.AcknowledgeAll(); });
    connect(m_silence, &QPushButton::clicked, this, [this] {
        m_alarms.Silence(m_alarms.IsSilenced() ? 0 : kSilenceMinutes);
    });
    m_listener = m_alarms.AddListener([this] { Refresh(); });
    Refresh();
}

CAlarmBar::~CAlarmBar() { m_alarms.RemoveListener(m_listener); }

QString CAlarmBar::AlarmText(const std::string& textId, const std::vector<std::string>& args) {
    QString text = qtTrId(textId.c_str());
    for (const std::string& a : args) text = text.arg(QString::fromStdString(a));
    return text;
}

QString CAlarmBar::Text() const { return m_text->text(); }

void CAlarmBar::Refresh() {
    QStringList lines;
    for (const base::Alarm& a : m_alarms.Alarms()) {
        QString line = AlarmText(a.textId, a.args);
        if (a.acknowledged) line += QLatin1Char(' ') + qtTrId("ALARM_STATE_ACKNOWLEDGED");
        else if (a.cleared) line += QLatin1Char(' ') + qtTrId("ALARM_STATE_PASSED");
        lines << line;
    }
    m_text->setText(lines.join(QLatin1Char('\n')));
    m_acknowledge->setEnabled(m_alarms.HasUnacknowledged());
    m_silence->setText(m_alarms.IsSilenced() ? qtTrId("ALARM_SOUND_ON")
                                             : qtTrId("ALARM_SILENCE").arg(kSilenceMinutes));
    setVisible(!lines.isEmpty());
    Paint();
}

void CAlarmBar::SetNight(bool night) {
    m_night = night;
    Paint();
}

void CAlarmBar::Paint() {
    // By night nothing bright: red text on black keeps the eyes' dark adaptation.
    const QColor back = m_night ? QColor(0, 0, 0) : QColor(0xc0, 0x10, 0x10);
    const QColor fore = m_night ? QColor(0xd0, 0x20, 0x20) : QColor(0xff, 0xff, 0xff);
    QPalette p = palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::Button, m_night ? QColor(0x20, 0, 0) : QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::ButtonText, m_night ? fore : QColor(0, 0, 0));
    p.setColor(QPalette::Light, fore);
    p.setColor(QPalette::Dark, fore);
    setPalette(p);
    setAutoFillBackground(true);
    for (QWidget* w : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_acknowledge), static_cast<QWidget*>(m_silence)})
        w->setPalette(p);
}

}  // namespace uicontrols
