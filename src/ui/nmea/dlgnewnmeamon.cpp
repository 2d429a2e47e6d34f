/*
 * Builds the dialog for a new NMEA monitor. The template box lists the .htm files of the
 * application's template folder and preselects the configured default. The editable source box
 * offers the serial ports present now, a gpsd entry when the local daemon answers, and the
 * configured default port as its text. Signal K servers found while discovery listens for
 * kDiscoveryMs are appended as they answer, without disturbing what the user typed. accept keeps
 * the dialog open until both boxes hold text.
 */
#include "dlgnewnmeamon.h"

#include "app/brisvalapp.h"
#include "ui/platform/qtnmeaport.h"
#include "ui/platform/signalkdiscovery.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSerialPortInfo>

namespace uinmea {

QStringList CDlgNewNmeaMon::ListTemplates(const QString& folder) {
    QStringList names;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // completeBaseName drops only the last suffix, so "day.night.htm" is listed as "day.night";
    // the list arrives sorted by name, ignoring case.
    for (const QFileInfo& f : files) names << f.completeBaseName();
    return names;
}

int CDlgNewNmeaMon::PreselectTemplate(const QStringList& names, const QString& defaultName) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(defaultName, Qt::CaseInsensitive) == 0) return i;
    // Second pass, prefix matches: k runs 1..size, so with three names i visits 1, 2, 0. An empty
    // list skips the loop, so the modulo never divides by zero.
    for (int k = 1; k <= names.size(); ++k) {
        const int i = k % static_cast<int>(names.size());
        if (names[i].startsWith(defaultName, Qt::CaseInsensitive)) return i;
    }
    // -1 reaches setCurrentIndex, which leaves the template box with no selection, so accept then
    // refuses until the user picks one.
    return -1;
}

CDlgNewNmeaMon::CDlgNewNmeaMon(QWidget* parent)
    : QDialog(parent), m_templates(new QComboBox(this)), m_ports(new QComboBox(this)) {
    setWindowTitle(qtTrId("NEWMON_TITLE"));
    app::CBrisvalApp& a = app::GetApp();
    const QStringList names = ListTemplates(QString::fromStdString(a.Paths().GetTemplateDir()));
    m_templates->addItems(names);
    m_templates->setCurrentIndex(PreselectTemplate(names, QString::fromStdString(a.Settings().GetNmeaTemplate(0))));

    // Serial ports present now; network sources and recorded logs are typed in.
    m_ports->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) m_ports->addItem(info.systemLocation());
    // Most Linux machines share their GPS through the daemon; a refused connection answers at once.
    if (uiplatform::QtNmeaPort::GpsdAnswers(QStringLiteral("localhost"), uiplatform::QtNmeaPort::kGpsdPort, 300))
        m_ports->addItem(QStringLiteral("gpsd://"));
    // Set after the ports are added, so the configured port shows as the text even when it is not
    // one of the listed entries.
    m_ports->setEditText(QString::fromStdString(a.Settings().GetDefaultPort()));
    // Signal K servers that announce themselves on the network are offered as they answer.
    auto* discovery = new uiplatform::SignalKDiscovery(this);
    connect(discovery, &uiplatform::SignalKDiscovery::Found, this, [this](const QString& source, const QString& name) {
        // A source already in the list is not added a second time when a server answers again.
        if (m_ports->findText(source) >= 0) return;
        const QString typed = m_ports->currentText();
        m_ports->addItem(source);
        m_ports->setItemData(m_ports->count() - 1, name, Qt::ToolTipRole);
        if (m_ports->currentText() != typed) m_ports->setEditText(typed);  // the first item would replace it
    });
    discovery->Start(kDiscoveryMs);
    m_ports->setToolTip(qtTrId("NEWMON_PORT_HINT"));
    m_ports->setMinimumWidth(260);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNewNmeaMon::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(qtTrId("NEWMON_TEMPLATE"), m_templates);
    layout->addRow(qtTrId("NEWMON_PORT"), m_ports);
    auto* hint = new QLabel(qtTrId("NEWMON_PORT_HINT"), this);
    hint->setWordWrap(true);
    layout->addRow(hint);
    layout->addRow(buttons);
}

QString CDlgNewNmeaMon::TemplateName() const { return m_templates->currentText(); }
QString CDlgNewNmeaMon::PortName() const { return m_ports->currentText().trimmed(); }

void CDlgNewNmeaMon::accept() {
    // PortName is trimmed, so a source of only spaces counts as missing; the dialog stays open so
    // the entry can be corrected.
    if (PortName().isEmpty() || TemplateName().isEmpty()) {
        QMessageBox::information(this, windowTitle(), qtTrId("NEWMON_MISSING"));
        return;
    }
    QDialog::accept();
}

}  // namespace uinmea
