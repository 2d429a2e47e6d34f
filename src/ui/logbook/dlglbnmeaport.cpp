#include "dlglbnmeaport.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "nmea/nmeamondoc.h"
#include "ui/controls/extedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace uilogbook {

namespace {
// An empty threshold is kept as -1.
std::optional<double> Threshold(double v) { return v < 0 ? std::nullopt : std::optional<double>(v); }
}  // namespace

CDlgLbNmeaPort::CDlgLbNmeaPort(logbook::CLogbookDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_monitors(new QListWidget(this)), m_auto(new QCheckBox(Tr("LB_NMEA_AUTO"), this)),
      m_mode(new QComboBox(this)), m_ask(new QCheckBox(Tr("LB_NMEA_ASK"), this)),
      m_cog(new uicontrols::CNumEdit(this, 0, 1.0, 360.0)), m_sog(new uicontrols::CNumEdit(this, 1, 0.0, 20.0)) {
    setWindowTitle(Tr("LB_NMEA_TITLE"));
    m_monitors->setSelectionMode(QAbstractItemView::MultiSelection);
    const std::vector<nmea::CNmeaMonDoc*> observed = m_doc.NmeaWatch().GetMonitors();
    for (nmea::CNmeaMonDoc* monitor : app::GetApp().GetNmeaMonDocManager().GetMonitors()) {
        auto* item = new QListWidgetItem(QString::fromStdString(monitor->GetPortName()), m_monitors);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(monitor)));
        item->setSelected(std::find(observed.begin(), observed.end(), monitor) != observed.end());
    }
    for (int id = 30790; id <= 30794; ++id) m_mode->addItem(Msg(id));
    const int mode = m_doc.NmeaWatch().GetAutoEntryInterval();
    m_mode->setCurrentIndex(std::clamp(mode, 0, 4));
    m_auto->setChecked(mode != 0);
    m_ask->setChecked(!m_doc.NmeaWatch().GetAutoEntryPersistent());
    m_cog->SetValue(Threshold(m_doc.NmeaWatch().GetCogThreshold()));
    m_sog->SetValue(Threshold(m_doc.NmeaWatch().GetSogThreshold()));
    OnAutoToggled(m_auto->isChecked());

    auto* form = new QFormLayout;
    form->addRow(m_auto);
    form->addRow(m_mode);
    form->addRow(m_ask);
    form->addRow(Tr("LB_NMEA_COG"), m_cog);
    form->addRow(Tr("LB_NMEA_SOG"), m_sog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(Tr("LB_NMEA_MONITORS"), this));
    box->addWidget(m_monitors);
    box->addLayout(form);
    box->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgLbNmeaPort::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgLbNmeaPort::reject);
    connect(m_auto, &QCheckBox::toggled, this, &CDlgLbNmeaPort::OnAutoToggled);
}

void CDlgLbNmeaPort::OnAutoToggled(bool on) {
    m_ask->setEnabled(on);
    m_mode->setEnabled(on);
}

void CDlgLbNmeaPort::accept() {
    if (!m_cog->Validate() || !m_sog->Validate()) return;
    const std::vector<nmea::CNmeaMonDoc*>& open = app::GetApp().GetNmeaMonDocManager().GetMonitors();
    std::vector<nmea::CNmeaMonDoc*> chosen;
    for (int i = 0; i < m_monitors->count(); ++i) {
        QListWidgetItem* item = m_monitors->item(i);
        auto* monitor = static_cast<nmea::CNmeaMonDoc*>(item->data(Qt::UserRole).value<void*>());
        // A monitor closed while the dialog was open is not attached.
        if (!item->isSelected() || std::find(open.begin(), open.end(), monitor) == open.end()) continue;
        chosen.push_back(monitor);
    }
    m_doc.NmeaWatch().ChooseNmeaMonitors(chosen);
    // Without the box, automatic entries are off.
    m_doc.NmeaWatch().SetAutoEntryInterval(m_auto->isChecked() ? m_mode->currentIndex() : 0);
    m_doc.NmeaWatch().SetAutoEntryPersistent(!m_ask->isChecked());
    m_doc.NmeaWatch().SetCogThreshold(m_cog->GetValue().value_or(-1.0));
    m_doc.NmeaWatch().SetSogThreshold(m_sog->GetValue().value_or(-1.0));
    QDialog::accept();
}

}  // namespace uilogbook
