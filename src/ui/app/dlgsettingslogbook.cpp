#include "dlgsettingslogbook.h"

#include "app/brisvalapp.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "ui/controls/extlistbox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace uiapp {
namespace fs = std::filesystem;

namespace {
// A stored -1 is "no value": the edit shows empty.
std::optional<double> Stored(double v) { return v < 0 ? std::nullopt : std::optional<double>(v); }
}  // namespace

CDlgSettingsLogbook::CDlgSettingsLogbook(const SettingsContext& context, QWidget* parent)
    : CSettingsPage(parent),
      m_context(context),
      m_endOfDay(new uicontrols::CNumEdit(this, 0, 0.0, 23.0)),
      m_dataDir(new QLineEdit(this)),
      m_browse(new QPushButton(qtTrId("SET_BROWSE"), this)),
      m_useDefault(new QCheckBox(qtTrId("SET_USE_DEFAULT_DIR"), this)),
      m_intervals(new uicontrols::CExtListBox(this)),
      m_auto(new QCheckBox(qtTrId("SET_AUTO_ENTRIES"), this)),
      m_ask(new QCheckBox(qtTrId("SET_AUTO_ASK"), this)),
      // Courses differ by at most half a circle; the distances stay within what the settings keep.
      m_cog(new uicontrols::CNumEdit(this, 0, 1.0, 180.0)),
      m_sog(new uicontrols::CNumEdit(this, 1, 0.0, 20.0)),
      m_minMovement(new uicontrols::CNumEdit(this, 1, 0.0, 100.0)),
      m_trackMovement(new uicontrols::CNumEdit(this, 1, 0.0, 100000.0)),
      m_tracking(new QCheckBox(qtTrId("SET_TRACKING"), this)) {
    const base::CSettings& s = app::GetApp().Settings();
    m_endOfDay->SetValue(s.GetDefaultEndOfDayHour());
    m_userDir = QString::fromStdString(s.GetUserDataDir());
    m_dataDir->setText(m_userDir);
    m_useDefault->setChecked(s.GetUseDefaultDataDir());
    for (int id = 30790; id <= 30794; ++id) m_intervals->AddItem(qtTrId(QByteArray::number(id).constData()), id - 30790);
    const int interval = s.GetAutoEintraegeIntervall();
    m_intervals->setCurrentRow(std::clamp(interval, 0, 4));
    m_auto->setChecked(interval != 0 && interval != 5);
    m_ask->setChecked(!s.GetAutoEintraegePersistent());
    m_cog->SetValue(Stored(s.GetMinSignificantCogChange()));
    m_sog->SetValue(Stored(s.GetMinSignificantSogChange()));
    m_minMovement->SetValue(Stored(s.GetMinMovement4AutoLogEntry()));
    m_trackMovement->SetValue(Stored(s.GetMinMovement4Tracking()));
    m_tracking->setChecked(s.GetTracking());
    // An emptied threshold would count every sample as a change: each number is needed.
    for (uicontrols::CNumEdit* edit : {m_cog, m_sog, m_endOfDay, m_minMovement, m_trackMovement}) {
        edit->SetRequired(true);
        connect(edit, &uicontrols::CExtEdit::invalid, this, [](const QString& problem) {
            if (platform::Ui* ui = app::GetApp().GetUi()) ui->SetStatusText(problem.toStdString());
        });
    }
    OnAutoToggled(m_auto->isChecked());
    OnDefaultDirToggled(m_useDefault->isChecked());
    connect(m_auto, &QCheckBox::toggled, this, &CDlgSettingsLogbook::OnAutoToggled);
    connect(m_useDefault, &QCheckBox::toggled, this, &CDlgSettingsLogbook::OnDefaultDirToggled);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString title = qtTrId("SET_DATA_DIR");
        const QString chosen = m_context.chooseFolder ? m_context.chooseFolder(title, m_dataDir->text())
                                                      : QFileDialog::getExistingDirectory(this, title, m_dataDir->text());
        if (!chosen.isEmpty()) m_dataDir->setText(chosen);
    });

    auto* dir = new QHBoxLayout;
    dir->addWidget(m_dataDir, 1);
    dir->addWidget(m_browse);
    auto* form = new QFormLayout;
    form->addRow(qtTrId("SET_END_OF_DAY"), m_endOfDay);
    form->addRow(qtTrId("SET_DATA_DIR"), dir);
    form->addRow(QString(), m_useDefault);

    auto* autoBox = new QGroupBox(qtTrId("SET_AUTO_GROUP"), this);
    auto* autoForm = new QFormLayout(autoBox);
    autoForm->addRow(m_auto);
    m_intervals->setMaximumHeight(m_intervals->sizeHintForRow(0) * 5 + 2 * m_intervals->frameWidth() + 4);
    autoForm->addRow(m_intervals);
    autoForm->addRow(m_ask);
    autoForm->addRow(qtTrId("SET_COG_CHANGE"), m_cog);
    autoForm->addRow(qtTrId("SET_SOG_CHANGE"), m_sog);
    autoForm->addRow(qtTrId("SET_MIN_MOVEMENT"), m_minMovement);

    auto* trackBox = new QGroupBox(qtTrId("SET_TRACK_GROUP"), this);
    auto* trackForm = new QFormLayout(trackBox);
    trackForm->addRow(m_tracking);
    trackForm->addRow(qtTrId("SET_TRACK_MOVEMENT"), m_trackMovement);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(autoBox);
    layout->addWidget(trackBox);
    layout->addStretch();
}

void CDlgSettingsLogbook::OnAutoToggled(bool on) {
    if (!on) m_intervals->setCurrentRow(0);
    m_intervals->setEnabled(on);
    m_ask->setEnabled(on);
}

void CDlgSettingsLogbook::OnDefaultDirToggled(bool on) {
    if (on) {
        if (m_dataDir->isEnabled()) m_userDir = m_dataDir->text();
        m_dataDir->setText(QString::fromStdString(app::GetApp().Paths().GetDefaultDataDir()));
    } else {
        m_dataDir->setText(m_userDir);
    }
    m_dataDir->setEnabled(!on);
    m_browse->setEnabled(!on);
}

std::string CDlgSettingsLogbook::ChosenDir() const {
    if (m_useDefault->isChecked()) return app::GetApp().Paths().GetDefaultDataDir();
    return base::WithSlash(m_dataDir->text().trimmed().toStdString());
}

bool CDlgSettingsLogbook::OnApply() {
    app::CBrisvalApp& a = app::GetApp();
    const base::CSettings& s = a.Settings();
    // A refused number keeps the stored one: nothing of the page is written.
    for (uicontrols::CNumEdit* edit : {m_cog, m_sog, m_endOfDay, m_minMovement, m_trackMovement}) {
        if (!edit->Validate()) return false;
    }
    const double cog = m_cog->GetValue().value_or(-1.0);
    const double sog = m_sog->GetValue().value_or(-1.0);
    const double minMovement = m_minMovement->GetValue().value_or(-1.0);
    const double trackMovement = m_trackMovement->GetValue().value_or(-1.0);
    const int endOfDay = static_cast<int>(m_endOfDay->GetValue().value_or(12.0));

    const std::string dir = ChosenDir();
    std::error_code ec;
    const fs::path target = fs::path(dir) / "Logbuch.mdb";
    if (dir.empty() || !fs::exists(target, ec)) {
        ec.clear();
        const bool copied = !dir.empty() && fs::is_directory(dir, ec) &&
                            fs::copy_file(a.Paths().GetStdDataDir() + "Logbuch.mdb", target,
                                          fs::copy_options::skip_existing, ec) &&
                            !ec;
        if (!copied) {
            m_dataDir->setFocus();
            a.GetUi()->ShowMessage(30865);
            m_dataDir->selectAll();
            return false;
        }
    }

    s.SetAutoEintraegeIntervall(m_auto->isChecked() ? std::max(0, m_intervals->currentRow()) : 0);
    s.SetAutoEintraegePersistent(!m_ask->isChecked());
    logbook::CLogbookDoc* doc = m_context.logbook ? m_context.logbook() : nullptr;
    if (doc) {
        doc->NmeaWatch().SetCogThreshold(cog);
        doc->NmeaWatch().SetSogThreshold(sog);
        doc->NmeaWatch().SetMinMovementNm(minMovement);
    }
    s.SetMinSignificantCogChange(cog);
    s.SetMinSignificantSogChange(sog);
    s.SetDefaultEndOfDayHour(endOfDay);
    s.SetMinMovement4AutoLogEntry(minMovement);
    s.SetTracking(m_tracking->isChecked());
    s.SetMinMovement4Tracking(trackMovement);
    if (doc) doc->SetTrackingFlag(m_tracking->isChecked() && trackMovement != 0.0);

    if (fs::path(dir).lexically_normal() != fs::path(a.Paths().GetDataDir()).lexically_normal()) {
        if (!a.GetUi()->AskYesNo(30871)) return false;
        s.SetUseDefaultDataDir(m_useDefault->isChecked());
        if (!m_useDefault->isChecked()) s.SetUserDataDir(dir);
        if (m_context.reopenLogbook) m_context.reopenLogbook();
    }
    return true;
}

}  // namespace uiapp
