#include "dlglbtage.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "ui/db/datagrid.h"
#include "ui/db/gridops.h"
#include "logbook/columns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

#include <algorithm>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

namespace {

const QString kViewWord = QStringLiteral("LbTage");

struct ComboField {
    int id;
    const char* field;
    int label;
    bool level;  // a filling level, else a check
    std::string logbook::DayFields::*value;
};
const ComboField kCombos[] = {
    {1127, col::Diesel, 30502, true, &logbook::DayFields::diesel},
    {1128, col::Wasser, 30509, true, &logbook::DayFields::water},
    {1129, col::BilgeCheck, 30504, false, &logbook::DayFields::bilge},
    {1130, col::LichtCheck, 30505, false, &logbook::DayFields::lights},
    {1131, col::OelCheck, 30506, false, &logbook::DayFields::oil},
    {1132, col::BatterieCheck, 30503, false, &logbook::DayFields::battery},
    {1133, col::GasCheck, 30507, false, &logbook::DayFields::gas},
    {1134, col::VentileCheck, 30508, false, &logbook::DayFields::valves},
};

struct Heading {
    const char* field;
    int text;
};
constexpr Heading kHeadings[] = {
    {col::Strecke_bis_Ziel, 30820}, {col::Datum, 30821},       {col::Printed, 30862},       {col::Etmal, 30822},
    {col::Diesel, 30502},           {col::Wasser, 30509},      {col::LichtCheck, 30505},    {col::BilgeCheck, 30504},
    {col::BatterieCheck, 30503},    {col::GasCheck, 30507},    {col::OelCheck, 30506},      {col::VentileCheck, 30508},
    {col::Remark, 30517},           {col::EndDayPosition, 30518},
};

QString OneDecimal(const db::Value& v) { return v.IsNull() ? QString() : QString::number(v.AsDouble(), 'f', 1); }

}  // namespace

CDlgLbTage::CDlgLbTage(logbook::CLogbookDoc& doc, Mode mode, int dayId, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_mode(mode), m_selectedDay(dayId), m_grid(new uidb::CDataGrid(1032, this)),
      m_date(new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::Date)),
      m_time(new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::Time)),
      m_etmal(new uicontrols::CNumEdit(this, 2, 0.0, 30000.0)), m_toGo(new uicontrols::CNumEdit(this, 2, 0.0, 30000.0)),
      m_position(new uicontrols::CPositionEdit(this)), m_remark(new QPlainTextEdit(this)),
      m_projectStart(new QCheckBox(Tr("LB_PROJECT_START"), this)),
      m_projectEnd(new QCheckBox(Tr("LB_PROJECT_END"), this)), m_edit(new QPushButton(Tr("LB_EDIT"), this)),
      m_delete(new QPushButton(Tr("LB_DELETE"), this)), m_calc(new QPushButton(Tr("LB_CALC_RUN"), this)),
      m_ok(new QPushButton(Msg(30873), this)), m_cancel(new QPushButton(Msg(30872), this)), m_zone(new QLabel(this)),
      m_etmalProblem(new QLabel(this)) {
    setWindowTitle(Tr("LB_DAYS_TITLE"));
    // The dialog gives back the lock it takes, not one that an entry edit holds.
    m_lockAtOpen = m_doc.IsLocked();
    m_projectStart->setChecked(true);
    m_projectEnd->setChecked(true);
    m_zone->setText(QStringLiteral("(%1)").arg(ShipZoneText()));

    auto* fields = new QGridLayout;
    int row = 0;
    auto add = [&](const QString& label, QWidget* w, int column) {
        fields->addWidget(new QLabel(label, this), row, column * 2);
        fields->addWidget(w, row, column * 2 + 1);
    };
    auto* timeBox = new QWidget(this);
    auto* timeLayout = new QHBoxLayout(timeBox);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addWidget(m_time);
    timeLayout->addWidget(m_zone);
    add(Tr("LB_DATE"), m_date, 0);
    add(Tr("LB_DAY_END_TIME"), timeBox, 1);
    ++row;
    add(Msg(30822), m_etmal, 0);
    add(Msg(30820), m_toGo, 1);
    ++row;
    add(Msg(30518), m_position, 0);
    fields->addWidget(m_calc, row, 3);
    ++row;
    fields->addWidget(m_projectStart, row, 1);
    fields->addWidget(m_projectEnd, row, 3);
    ++row;
    // Why there is no day's run, where the run would be; empty otherwise.
    m_etmalProblem->setWordWrap(true);
    m_etmalProblem->hide();
    fields->addWidget(m_etmalProblem, row, 1, 1, 3);
    ++row;
    int column = 0;
    for (const ComboField& c : kCombos) {
        auto* combo = new QComboBox(this);
        combo->setEditable(true);
        combo->lineEdit()->setMaxLength(15);
        if (c.level) {
            combo->addItems({QStringLiteral("1/1"), QStringLiteral("3/4"), QStringLiteral("1/2"), QStringLiteral("1/4"),
                             QStringLiteral("0")});
        } else {
            combo->addItems({Tr("LB_CHECK_OK"), Tr("LB_CHECK_NOT_OK"), Tr("LB_CHECK_NOT_DONE")});
        }
        m_combos.insert(c.id, combo);
        add(Msg(c.label), combo, column);
        column = 1 - column;
        if (column == 0) ++row;
    }
    fields->addWidget(new QLabel(Msg(30517), this), row, 0, Qt::AlignTop);
    fields->addWidget(m_remark, row, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_edit, m_delete}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* box = new QVBoxLayout(this);
    box->addWidget(m_grid, 1);
    box->addLayout(fields);
    box->addLayout(buttons);

    connect(m_edit, &QPushButton::clicked, this, &CDlgLbTage::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &CDlgLbTage::OnDelete);
    connect(m_calc, &QPushButton::clicked, this, &CDlgLbTage::OnCalcEtmal);
    connect(m_projectStart, &QCheckBox::clicked, this, &CDlgLbTage::OnCalcEtmal);
    connect(m_projectEnd, &QCheckBox::clicked, this, &CDlgLbTage::OnCalcEtmal);
    connect(m_ok, &QPushButton::clicked, this, &CDlgLbTage::OnOk);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgLbTage::OnCancel);
    connect(m_grid, &uidb::CDataGrid::rowChanged, this, &CDlgLbTage::OnRowChange);

    try {
        m_trip = m_selectedDay > 0 ? m_doc.TripOfDay(m_selectedDay) : 0;
        SetupGrid();
        ShowSelectedRow();
        LoadDay();
    } catch (...) {
        base::Log(Msg(30798, {QStringLiteral("Initialising days data dialog"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
    SetBrowseState();
    if (m_mode == Mode::DayEnd) {
        try {
            auto day = m_doc.ReadDay(m_selectedDay);
            if (day->HasCurrent() && day->GetField(col::Etmal).IsNull()) {
                const outside::CSystemTime end = m_doc.GetDayEndTime(m_selectedDay);
                m_time->SetValue(end);
                CalcEtmalUpTo(end);
            }
        } catch (...) {
            if (platform::Ui* ui = GetUi()) ui->ShowMessage(30785, {CurrentErrorText()});
        }
        OnEdit();
    }
    // Buttons and boxes would take the arrow keys for themselves.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w != m_grid && !m_grid->isAncestorOf(w)) w->installEventFilter(this);
    }
}

CDlgLbTage::~CDlgLbTage() = default;

void CDlgLbTage::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel) && m_editing && m_mode == Mode::Browse) {
        OnCancel();
        return;
    }
    if (ForwardToGrid(event)) return;
    QDialog::keyPressEvent(event);
}

bool CDlgLbTage::ForwardToGrid(QKeyEvent* event) { return uidb::ForwardKeyToGrid(m_grid, event, m_forwarding); }

bool CDlgLbTage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (ForwardToGrid(static_cast<QKeyEvent*>(event))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgLbTage::SetupGrid() {
    uidb::LoadGridLayout(kViewWord, *m_grid);
    // A snapshot of the days of its own: choosing a row moves no cursor of the document.
    m_grid->Bind(TripDays());
    m_grid->setAccessibleName(qtTrId("GRID_DAYS"));
    m_grid->SetColumnVisible(col::ID, false);
    // Each day says its trip by name: two trips may have a day on the same date.
    m_grid->SetCaption(col::Reise, Msg(30044));
    m_grid->SetColumnVisible(col::Reise, true);
    std::map<std::int64_t, QString> tripNames;
    if (auto trips = m_doc.CloneTrips()) {
        for (trips->MoveFirst(); !trips->IsEOF(); trips->MoveNext())
            tripNames[trips->GetField(col::ID).AsInt(0)] = QString::fromStdString(trips->GetField(col::Reise).AsText());
    }
    m_grid->Model()->SetFormatter(m_grid->Column(col::Reise), [tripNames](const db::Value& v) {
        const auto found = v.IsNull() ? tripNames.end() : tripNames.find(v.AsInt(0));
        return found == tripNames.end() ? QString() : found->second;
    });
    for (const Heading& h : kHeadings) m_grid->SetCaption(h.field, Msg(h.text));
    m_grid->SetColumnVisible(col::Printed, false);
    m_grid->SetColumnWrap(col::Datum, true);
    m_grid->SetColumnWrap(col::EndDayPosition, true);
    m_grid->Model()->SetFormatter(m_grid->Column(col::Strecke_bis_Ziel), OneDecimal);
    m_grid->Model()->SetFormatter(m_grid->Column(col::Etmal), OneDecimal);
    m_grid->Model()->SetFormatter(m_grid->Column(col::Datum), [](const db::Value& v) {
        return v.IsNull() ? QString() : ShipDateTimeText(v.AsTime());
    });
    m_grid->HoldFields(true);
}

void CDlgLbTage::ShowSelectedRow() {
    uidb::RecordsetModel* model = m_grid->Model();
    int row = m_selectedDay > 0 ? model->RowOfId(m_selectedDay) : -1;
    if (row < 0 && model->rowCount() > 0) row = 0;
    m_selectedDay = row < 0 ? 0 : static_cast<int>(model->ValueAt(row, col::ID).AsInt(0));
    m_grid->SelectRowQuietly(row);
}

std::shared_ptr<db::Recordset> CDlgLbTage::TripDays() {
    auto days = m_doc.CloneDays();
    // The days of the trip the dialog opened in; a day of no trip shows them all.
    if (days && m_trip > 0) days->SetFilter(db::Filter::eq(col::Reise, m_trip));
    return days;
}

void CDlgLbTage::Reload() {
    m_grid->Bind(TripDays());
    ShowSelectedRow();
}

void CDlgLbTage::LoadDay() {
    auto days = m_doc.ReadDay(m_selectedDay);
    if (!days || !days->HasCurrent()) return;
    const db::Value datum = days->GetField(col::Datum);
    if (datum.IsNull()) {
        m_date->SetEmpty();
        m_time->SetEmpty();
    } else {
        m_date->SetValue(datum.AsTime());
        m_time->SetValue(datum.AsTime());
    }
    LoadNumber(*m_etmal, days->GetField(col::Etmal));
    LoadNumber(*m_toGo, days->GetField(col::Strecke_bis_Ziel));
    LoadText(*m_position, days->GetField(col::EndDayPosition));
    for (const ComboField& c : kCombos) {
        m_combos.value(c.id)->setCurrentText(QString::fromStdString(days->GetField(c.field).AsText()));
    }
    LoadPlain(*m_remark, days->GetField(col::Remark));
}

logbook::DayFields CDlgLbTage::CollectDay() const {
    logbook::DayFields day;
    const auto date = m_date->GetValue();
    const auto time = m_time->GetValue();
    if (date && time) {
        day.datum = outside::CSystemTime(date->GetYear(), date->GetMonth(), date->GetDay(), time->GetHour(),
                                         time->GetMinute(), 0);
    }
    day.runNm = m_etmal->GetValue();
    day.toGoNm = m_toGo->GetValue();
    for (const ComboField& c : kCombos) day.*c.value = m_combos.value(c.id)->currentText().toStdString();
    day.endPosition = TextOf(*m_position);
    day.remark = PlainOf(*m_remark);
    return day;
}

void CDlgLbTage::SetEditControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_date, m_time, m_etmal, m_toGo, m_position, m_calc,
                                                      m_projectStart, m_projectEnd}) {
        w->setEnabled(enabled);
    }
    for (QComboBox* c : std::as_const(m_combos)) c->setEnabled(enabled);
    m_remark->setReadOnly(!enabled);
}

void CDlgLbTage::SetButtonTexts() {
    const bool editingInBrowse = m_editing && m_mode == Mode::Browse;
    m_cancel->setText(Msg(editingInBrowse ? 30875 : 30872));
    m_ok->setText(Msg(editingInBrowse ? 30874 : 30873));
}

void CDlgLbTage::SetBrowseState() {
    m_editing = false;
    m_grid->setEnabled(true);
    SetEditControlsEnabled(false);
    m_edit->setEnabled(m_grid->Model()->rowCount() > 0);
    m_delete->setEnabled(m_grid->Model()->rowCount() > 0);
    m_edit->setDefault(true);
    m_ok->setEnabled(true);
    SetButtonTexts();
}

void CDlgLbTage::OnRowChange(int row) {
    if (m_editing) return;
    const int id = static_cast<int>(m_grid->Model()->ValueAt(row, col::ID).AsInt(0));
    if (id <= 0) return;
    try {
        m_selectedDay = id;
        LoadDay();
    } catch (...) {
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(30785, {CurrentErrorText()});
    }
}

void CDlgLbTage::OnEdit() {
    if (m_selectedDay <= 0) return;
    m_doc.SetLockFlag(true);
    m_editing = true;
    m_grid->setEnabled(false);
    SetEditControlsEnabled(true);
    m_ok->setEnabled(true);
    m_edit->setEnabled(false);
    m_delete->setEnabled(false);
    m_ok->setDefault(true);
    m_position->setFocus();
    SetButtonTexts();
}

bool CDlgLbTage::CalcEtmalUpTo(const outside::CSystemTime& end) {
    outside::CPosition position;  // invalid: the end position is dead-reckoned
    double result = 0.0;
    // The day's own trip: another trip on the same date is not this day's run.
    if (!m_doc.CalcEtmal(end, position, result, m_projectStart->isChecked(), m_projectEnd->isChecked(),
                         m_doc.TripOfDay(m_selectedDay))) {
        ShowEtmalProblem(EtmalProblemText(m_doc));
        return false;
    }
    // Where the figure comes from, so a run from the track is not taken for one by the log.
    using Source = logbook::CLogbookDoc::EtmalSource;
    switch (m_doc.GetEtmalSource()) {
        case Source::Log: ShowEtmalProblem(Tr("ENT_ETMAL_FROM_LOG")); break;
        case Source::Track: ShowEtmalProblem(Tr("ENT_ETMAL_FROM_TRACK")); break;
        case Source::Positions: ShowEtmalProblem(Tr("ENT_ETMAL_FROM_POSITIONS")); break;
    }
    m_etmal->SetValue(result);
    m_position->SetValue(position);
    return true;
}

QString CDlgLbTage::EtmalProblem() const { return m_etmalProblem->text(); }

void CDlgLbTage::ShowEtmalProblem(const QString& problem) {
    m_etmalProblem->setText(problem);
    m_etmalProblem->setVisible(!problem.isEmpty());
}

QString EtmalProblemText(logbook::CLogbookDoc& doc) {
    using Problem = logbook::CLogbookDoc::EtmalProblem;
    switch (doc.GetEtmalProblem()) {
        case Problem::None: return QString();
        case Problem::NoEndPosition: return Tr("ENT_ETMAL_NO_END");
        case Problem::NoStartPosition: return Tr("ENT_ETMAL_NO_START");
        case Problem::Failed: break;
    }
    return qtTrId("ENT_ETMAL_FAILED").arg(QString::fromStdString(doc.GetLastError()));
}

void CDlgLbTage::OnCalcEtmal() {
    const auto time = m_time->GetValue();
    if (!time) {
        ShowEtmalProblem(m_time->ProblemText().isEmpty() ? m_time->AllowedText() : m_time->ProblemText());
        return;
    }
    const auto date = m_date->GetValue();
    outside::CSystemTime end = date ? outside::CSystemTime(date->GetYear(), date->GetMonth(), date->GetDay(),
                                                           time->GetHour(), time->GetMinute(), 0)
                                    : *time;
    if (time->GetHour() == 0) {
        // Just after midnight the day that ends is the one of the row.
        auto days = m_doc.ReadDay(m_selectedDay);
        const db::Value datum = days && days->HasCurrent() ? days->GetField(col::Datum) : db::Value();
        if (!datum.IsNull()) end = datum.AsTime() + 86400.0;
    }
    CalcEtmalUpTo(end);
}

void CDlgLbTage::OnOk() {
    if (!m_editing) {
        // The caller reads the chosen day from SelectedDay().
        Finish(QDialog::Accepted, false);
        return;
    }
    for (uicontrols::CExtEdit* e : std::initializer_list<uicontrols::CExtEdit*>{m_date, m_time, m_toGo, m_etmal}) {
        if (!e->Validate()) return;
    }
    const logbook::OpResult saved = m_doc.SaveDay(m_selectedDay, CollectDay());
    if (!saved) {
        ShowRefusal(saved);
        return;
    }
    if (m_mode == Mode::DayEnd) {
        Finish(QDialog::Accepted, true);
        return;
    }
    SetBrowseState();
    m_cancel->setDefault(true);
    Reload();
    m_grid->setFocus();
}

void CDlgLbTage::OnCancel() {
    if (m_mode == Mode::DayEnd || !m_editing) {
        Finish(QDialog::Rejected, true);
        return;
    }
    LoadDay();
    SetBrowseState();
}

void CDlgLbTage::reject() { Finish(QDialog::Rejected, false); }

void CDlgLbTage::Finish(int result, bool saveLayout) {
    if (saveLayout) uidb::SaveGridLayout(kViewWord, *m_grid);
    m_doc.SetLockFlag(m_lockAtOpen);
    done(result);
}

void CDlgLbTage::OnDelete() {
    platform::Ui* ui = GetUi();
    if (!ui || !ui->AskYesNo(30880)) return;
    const int row = m_grid->Model()->RowOfId(m_selectedDay);
    if (!m_doc.DeleteDay(m_selectedDay)) ui->ShowMessage(30878);
    m_grid->Bind(TripDays());
    // The row that took the deleted one's place, or the last.
    const int rows = m_grid->Model()->rowCount();
    const int next = rows == 0 ? -1 : std::min(std::max(row, 0), rows - 1);
    m_selectedDay = next < 0 ? 0 : static_cast<int>(m_grid->Model()->ValueAt(next, col::ID).AsInt(0));
    ShowSelectedRow();
    LoadDay();
    SetBrowseState();
}

}  // namespace uilogbook
