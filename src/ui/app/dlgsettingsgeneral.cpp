#include "dlgsettingsgeneral.h"

#include "app/astrozone.h"
#include "app/brisvalapp.h"
#include "app/sourcechoice.h"
#include "colorpalette.h"
#include "dlgexternalnavsoftware.h"
#include "platform/ui.h"
#include "ui/controls/extlistbox.h"
#include "ui/nmea/dlgnewnmeamon.h"
#include "ui/platform/messages.h"
#include "ui/platform/qtnmeaport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace uiapp {

namespace {
constexpr int kZoneItems = 25;  // -12 ... +12 hours

QString ZoneText(int hours) {
    if (hours == 0) return qtTrId("SET_ZONE_UTC");
    return (hours > 0 ? QStringLiteral("+") : QString()) + QString::number(hours);
}
}  // namespace

CDlgSettingsGeneral::CDlgSettingsGeneral(const SettingsContext& context, QWidget* parent)
    : CSettingsPage(parent),
      m_context(context),
      m_zone(new QComboBox(this)),
      m_shipsName(new QLineEdit(this)),
      m_template(new QComboBox(this)),
      m_port(new QComboBox(this)),
      m_baud(new QComboBox(this)),
      m_multiLine(new QCheckBox(qtTrId("SET_MULTILINE"), this)),
      m_attach(new QCheckBox(qtTrId("SET_ATTACH"), this)),
      m_precise(new QCheckBox(qtTrId("SET_PRECISE_ENGINE"), this)),
      m_dayList(new uicontrols::CExtListBox(this)),
      m_nightList(new uicontrols::CExtListBox(this)),
      m_dayButton(new uicontrols::CColorChoiceButton(this)),
      m_nightButton(new uicontrols::CColorChoiceButton(this)),
      m_dayFromSystem(new QPushButton(qtTrId("SET_FROM_SYSTEM"), this)),
      m_nightFromSystem(new QPushButton(qtTrId("SET_FROM_SYSTEM"), this)) {
    app::CBrisvalApp& a = app::GetApp();
    const base::CSettings& s = a.Settings();

    for (int h = -12; h <= 12; ++h) m_zone->addItem(ZoneText(h));
    m_initialZone = std::clamp(a.GetShipTimeZoneOffset(), -12, 12) + 12;
    m_zone->setCurrentIndex(m_initialZone);

    m_shipsName->setMaxLength(259);
    m_shipsName->setText(QString::fromStdString(s.GetDefaultShipsName()));

    QStringList templates = uinmea::CDlgNewNmeaMon::ListTemplates(QString::fromStdString(a.Paths().GetTemplateDir()));
    templates.sort(Qt::CaseInsensitive);
    m_template->addItems(templates);
    m_template->setCurrentIndex(m_template->findText(QString::fromStdString(s.GetNmeaTemplate(0)), Qt::MatchFixedString));

    // Serial ports present now; network sources, gpsd and recorded logs are typed in.
    m_port->setEditable(true);
    m_port->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& port : app::ListSerialPorts()) m_port->addItem(QString::fromStdString(port));
    if (uiplatform::QtNmeaPort::GpsdAnswers(QStringLiteral("localhost"), uiplatform::QtNmeaPort::kGpsdPort, 300))
        m_port->addItem(QStringLiteral("gpsd://"));
    m_port->setEditText(QString::fromStdString(s.GetDefaultPort()));
    m_port->setToolTip(qtTrId("SET_PORT_HINT"));
    m_port->setMinimumWidth(260);

    for (int rate : app::OfferedBaudRates()) m_baud->addItem(QString::number(rate));
    const QString baud = QString::fromStdString(s.GetBaudrate());
    if (m_baud->findText(baud) < 0) m_baud->addItem(baud);  // a rate of older settings stays choosable
    m_baud->setCurrentIndex(m_baud->findText(baud));

    m_multiLine->setChecked(s.GetAllowGridMultipleLines());
    m_attach->setChecked(s.GetAttachToOtherProcess());
    m_precise->setChecked(app::EngineFromSetting(s.GetEngine()) == celvadra::PreciseEngine);
    m_precise->setToolTip(qtTrId("SET_PRECISE_ENGINE_HINT"));

    const app::CColorSchemes& schemes = a.ColorSchemes();
    m_day = schemes.Day();
    m_night = schemes.Night();
    for (uicontrols::CExtListBox* list : {m_dayList, m_nightList}) {
        for (int i = 0; i < app::CColorSchemes::kColors; ++i)
            list->AddItem(qtTrId(QByteArray::number(30000 + i).constData()), i);
        list->setCurrentRow(0);
    }
    m_dayList->setObjectName(QStringLiteral("DayColours"));
    m_nightList->setObjectName(QStringLiteral("NightColours"));
    ShowSelected(false);
    ShowSelected(true);
    for (bool night : {false, true}) {
        uicontrols::CExtListBox* list = night ? m_nightList : m_dayList;
        uicontrols::CColorChoiceButton* button = night ? m_nightButton : m_dayButton;
        connect(list, &QListWidget::currentRowChanged, this, [this, night] { ShowSelected(night); });
        connect(list, &QListWidget::itemDoubleClicked, button, [button] { button->Choose(); });
        connect(button, &uicontrols::CColorChoiceButton::colorChosen, this,
                [this, night](const QColor& c) { StoreChosen(night, c); });
        connect(night ? m_nightFromSystem : m_dayFromSystem, &QPushButton::clicked, this,
                [this, night] { TakeSystemColors(night); });
    }
    connect(m_attach, &QCheckBox::toggled, this, &CDlgSettingsGeneral::OnAttachToggled);

    auto* form = new QFormLayout;
    form->addRow(qtTrId("SET_ZONE"), m_zone);
    form->addRow(qtTrId("SET_SHIPSNAME"), m_shipsName);
    form->addRow(qtTrId("SET_TEMPLATE"), m_template);
    form->addRow(qtTrId("SET_PORT"), m_port);
    form->addRow(qtTrId("SET_BAUD"), m_baud);
    form->addRow(m_multiLine);
    form->addRow(m_attach);
    form->addRow(m_precise);

    auto* colours = new QGroupBox(qtTrId("SET_COLOURS"), this);
    auto* grid = new QGridLayout(colours);
    grid->addWidget(new QLabel(qtTrId("SET_DAY_SCHEME"), colours), 0, 0);
    grid->addWidget(new QLabel(qtTrId("SET_NIGHT_SCHEME"), colours), 0, 1);
    grid->addWidget(m_dayList, 1, 0);
    grid->addWidget(m_nightList, 1, 1);
    grid->addWidget(m_dayButton, 2, 0);
    grid->addWidget(m_nightButton, 2, 1);
    grid->addWidget(m_dayFromSystem, 3, 0);
    grid->addWidget(m_nightFromSystem, 3, 1);
    m_dayButton->setText(qtTrId("SET_CHOOSE_COLOUR"));
    m_nightButton->setText(qtTrId("SET_CHOOSE_COLOUR"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(colours, 1);
}

void CDlgSettingsGeneral::ShowSelected(bool night) {
    const uicontrols::CExtListBox* list = night ? m_nightList : m_dayList;
    const int element = list->SelectedData();
    if (element < 0) return;
    (night ? m_nightButton : m_dayButton)->SetColor(ToQColor((night ? m_night : m_day)[element]));
}

void CDlgSettingsGeneral::StoreChosen(bool night, const QColor& colour) {
    const int element = (night ? m_nightList : m_dayList)->SelectedData();
    if (element < 0) return;
    (night ? m_night : m_day)[element] = FromQColor(colour);
    m_modified = true;
}

void CDlgSettingsGeneral::TakeSystemColors(bool night) {
    m_modified = true;
    app::CColorSchemes& schemes = app::GetApp().ColorSchemes();
    (night ? schemes.Night() : schemes.Day()) = m_context.systemColors ? m_context.systemColors() : schemes.Day();
    m_day = schemes.Day();
    m_night = schemes.Night();
    ShowSelected(false);
    ShowSelected(true);
}

void CDlgSettingsGeneral::OnAttachToggled(bool on) {
    if (!on) return;
    app::GetApp().GetUi()->ShowMessage(32800);
    CDlgExternalNavSoftware dialog(m_context, this);
    if (m_context.execDialog) {
        m_context.execDialog(dialog);
    } else {
        dialog.exec();
    }
}

bool CDlgSettingsGeneral::OnApply() {
    app::CBrisvalApp& a = app::GetApp();
    const base::CSettings& s = a.Settings();
    const std::string port = m_port->currentText().trimmed().toStdString();
    if (!app::IsSourceText(port)) {
        m_port->setFocus();
        m_port->lineEdit()->selectAll();
        a.GetUi()->ShowText(
            uiplatform::FillPlaceholders(qtTrId("SET_BAD_SOURCE"), {QString::fromStdString(port)}).toStdString());
        return false;
    }

    // The zone of the computer changes only when the skipper picked another one.
    if (m_zone->currentIndex() != m_initialZone) {
        const int hours = m_zone->currentIndex() - 12;
        m_initialZone = m_zone->currentIndex();
        if (!a.SetShipTimeZoneOffset(hours) && a.GetUi()) {
            a.GetUi()->ShowText(qtTrId("SET_ZONE_KEPT").arg(ZoneText(hours)).toStdString());
        }
    }

    app::CColorSchemes& schemes = a.ColorSchemes();
    schemes.Day() = m_day;
    schemes.Night() = m_night;
    if (m_context.applyActiveScheme) m_context.applyActiveScheme();
    schemes.SaveColorSchemes(app::SchemeBoth);
    m_modified = false;

    const std::string baud = m_baud->currentText().toStdString();
    if (port != s.GetDefaultPort() || baud != s.GetBaudrate()) {
        s.SetDefaultPort(port);
        s.SetBaudrate(baud);
        if (m_context.logbookReceives && m_context.logbookReceives() && m_context.reopenLogbook) {
            m_context.reopenLogbook();
        }
    }
    if (m_attach->isChecked() != s.GetAttachToOtherProcess()) s.SetAttachToOtherProcess(m_attach->isChecked());
    s.SetAllowGridMultipleLines(m_multiLine->isChecked());
    // An unknown stored value is left alone unless the box was changed.
    const bool precise = m_precise->isChecked();
    if (precise != (app::EngineFromSetting(s.GetEngine()) == celvadra::PreciseEngine))
        s.SetEngine(precise ? "precise" : "designed");
    if (!m_template->currentText().isEmpty()) s.SetNmeaTemplate(0, m_template->currentText().toStdString());
    s.SetDefaultShipsName(m_shipsName->text().trimmed().toStdString());
    return true;
}

}  // namespace uiapp
