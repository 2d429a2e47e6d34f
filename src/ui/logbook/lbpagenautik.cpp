#include "lbpagenautik.h"

#include "lbcommon.h"
#include "logbook/courses.h"
#include "logbook/logbookdoc.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "logbook/columns.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

using uicontrols::CExtEdit;
using uicontrols::CNumEdit;
using uicontrols::CPositionEdit;
using uicontrols::CTimeEdit;

namespace {

struct TextField {
    int id;
    const char* field;
    int maxLength;
    int label;
    std::optional<std::string> logbook::EntryFields::*value;
};
// Text controls of the page and their fields.
using logbook::EntryFields;
const TextField kTexts[] = {
    {1019, col::Strom, 30, 30808, &EntryFields::current},    {1025, col::Wind, 30, 30818, &EntryFields::wind},
    {1009, col::Wetter, 255, 30819, &EntryFields::weather},  {1008, col::See, 255, 30829, &EntryFields::sea},
    {1006, col::Bewoelkung, 50, 30817, &EntryFields::clouds}, {1102, col::Segel, 50, 30883, &EntryFields::sails},
};

struct NumberField {
    int id;
    const char* field;
    int decimals;
    std::optional<double> min, max;
    int label;
    std::optional<double> logbook::EntryFields::*value;
};
const NumberField kNumbers[] = {
    {1012, col::Logge, 1, 0.0, 99999.0, 30805, &EntryFields::log},
    {1020, col::KueG, 0, 0.0, 360.0, 30806, &EntryFields::cog},
    {1038, col::FueG, 2, {}, {}, 30816, &EntryFields::sog},
    {1037, col::FdW, 2, {}, {}, 30815, &EntryFields::stw},
    {1017, col::RwK, 0, 0.0, 360.0, 30810, &EntryFields::trueCourse},
    {1014, col::MgK, 0, 0.0, 360.0, 30814, &EntryFields::magneticCourse},
    {1016, col::Mw, 1, -90.0, 90.0, 30811, &EntryFields::variation},
    {1015, col::Dev, 1, -90.0, 90.0, 30813, &EntryFields::deviation},
    {1018, col::Abtrift, 1, -90.0, 90.0, 30809, &EntryFields::leeway},
    {1007, col::Luftdruck, 0, 850.0, 1150.0, 30828, &EntryFields::pressure},
};

constexpr int kValidationOrder[] = {1009, 1025, 1102, 1000, 1019, 1017, 1036, 1035, 1038, 1037, 1034, 1001,
                                    1026, 1020, 1012, 1014, 1016, 1028, 1015, 1018, 1006, 1008, 1007};

}  // namespace

CLBPageNautik::CLBPageNautik(logbook::CLogbookDoc& doc, QWidget* parent) : CLBTabPage(doc, parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    int row = 0, col = 0;
    auto place = [&](QWidget* label, QWidget* w) {
        grid->addWidget(label, row, col);
        grid->addWidget(w, row, col + 1);
        if (++row == 7) {
            row = 0;
            col += 2;
        }
    };

    m_time = new CTimeEdit(this, CTimeEdit::Kind::Time);
    m_date = new CTimeEdit(this, CTimeEdit::Kind::Date);
    m_position = new CPositionEdit(this);
    m_zone = new QLabel(this);
    m_edits.insert(1000, m_time);
    m_edits.insert(1001, m_date);
    m_edits.insert(1036, m_position);
    {
        auto* timeBox = new QWidget(this);
        auto* h = new QHBoxLayout(timeBox);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(m_time);
        h->addWidget(m_zone);
        place(new QLabel(Msg(30803), this), timeBox);
    }
    place(new QLabel(Tr("LB_DATE"), this), m_date);
    place(new QLabel(Msg(30804), this), m_position);
    for (const NumberField& f : kNumbers) {
        auto* e = new CNumEdit(this, f.decimals, f.min, f.max);
        e->setObjectName(QString::fromLatin1(f.field));
        // Courses are read and spoken with three digits.
        if (f.id == 1020 || f.id == 1017 || f.id == 1014) e->SetMinimumDigits(3);
        m_edits.insert(f.id, e);
        place(new QLabel(Msg(f.label), this), e);
    }
    for (const TextField& f : kTexts) {
        auto* e = new CExtEdit(this, f.maxLength);
        e->setObjectName(QString::fromLatin1(f.field));
        m_edits.insert(f.id, e);
        place(new QLabel(Msg(f.label), this), e);
    }
    // Trip and day values, never edited here.
    auto* trip = new CExtEdit(this, 255);
    m_edits.insert(1026, trip);
    place(new QLabel(Msg(30824), this), trip);
    for (const auto& [id, label] : {std::pair{1028, 30823}, std::pair{1035, 30820}, std::pair{1034, 30822}}) {
        auto* e = new CNumEdit(this, 2);
        m_edits.insert(id, e);
        place(new QLabel(Msg(label), this), e);
    }
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setToolTip(Tr("ENT_REMARKS_KEYS"));
    grid->addWidget(new QLabel(Msg(30830), this), 7, 0);
    grid->addWidget(m_remarks, 7, 1, 1, col + 1);
    grid->setRowStretch(7, 1);

    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const bool readOnly = it.key() == 1026 || it.key() == 1028 || it.key() == 1034 || it.key() == 1035;
        AddEdit(it.value(), readOnly);
    }
    AddText(m_remarks);
    SetFirstLast(m_time, m_remarks);
    // No entry without its time and date.
    m_time->SetRequired(true);
    m_date->SetRequired(true);
    // Tab order: time first, remarks last, the rest in the order of the page.
    setTabOrder(m_time, m_date);
    setTabOrder(m_date, m_position);
    m_date->installEventFilter(this);
    m_position->installEventFilter(this);
}

CNumEdit* CLBPageNautik::Number(int id) const { return qobject_cast<CNumEdit*>(m_edits.value(id)); }

void CLBPageNautik::Lock(bool locked) { CLBTabPage::Lock(locked); }

void CLBPageNautik::Clear() {
    CLBTabPage::Clear();
    ShowZone(std::nullopt);
    SetVariationProblem(QString());
}

void CLBPageNautik::ShowZone(std::optional<int> minutes) {
    m_zone->setText(minutes ? QStringLiteral("(%1)").arg(ZoneText(minutes)) : QString());
}

void CLBPageNautik::DoLoad(db::Recordset& entries) {
    if (!entries.HasCurrent()) return;
    const db::Value zeit = entries.GetField(col::Zeit);
    if (zeit.IsNull()) {
        m_time->SetEmpty();
        m_date->SetEmpty();
    } else {
        m_time->SetValue(zeit.AsTime());
        m_date->SetValue(zeit.AsTime());
    }
    ShowZone(entries.HasColumn(col::ZeitOffset) ? EntryZone(entries.GetField(col::ZeitOffset)) : std::nullopt);
    SetVariationProblem(QString());
    for (const TextField& f : kTexts) LoadText(*m_edits.value(f.id), entries.GetField(f.field));
    LoadText(*m_position, entries.GetField(col::Position));
    for (const NumberField& f : kNumbers) LoadNumber(*Number(f.id), entries.GetField(f.field));
    LoadPlain(*m_remarks, entries.GetField(col::Bemerkungen));
    m_shownDay = static_cast<int>(entries.GetField(col::Tag).AsInt(0));
    m_shownTrip = m_doc.TripOfDay(m_shownDay);
    ShowTripAndDay();
}

void CLBPageNautik::ShowTripAndDay() {
    try {
        auto trips = m_doc.ReadTrip(m_shownTrip);
        const bool trip = trips && trips->HasCurrent();
        LoadText(*m_edits.value(1026), trip ? trips->GetField(col::Reise) : db::Value());
        LoadNumber(*Number(1028), trip ? trips->GetField(col::Durchschnitts_Etmal) : db::Value());
        auto days = m_doc.ReadDay(m_shownDay);
        const bool day = days && days->HasCurrent();
        LoadNumber(*Number(1035), day ? days->GetField(col::Strecke_bis_Ziel) : db::Value());
        LoadNumber(*Number(1034), day ? days->GetField(col::Etmal) : db::Value());
    } catch (...) {
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(30786, {CurrentErrorText()});
    }
}

void CLBPageNautik::DoCollect(logbook::EntryFields& fields) const {
    const auto time = m_time->GetValue();
    const auto date = m_date->GetValue();
    if (time && date) {
        fields.time = outside::CSystemTime(date->GetYear(), date->GetMonth(), date->GetDay(), time->GetHour(),
                                           time->GetMinute(), time->GetSecond());
    }
    fields.position = TextOf(*m_position);
    for (const TextField& f : kTexts) fields.*f.value = TextOf(*m_edits.value(f.id));
    for (const NumberField& f : kNumbers) fields.*f.value = Number(f.id)->GetValue();
    fields.remarks = PlainOf(*m_remarks);
}

bool CLBPageNautik::Validate() {
    for (int id : kValidationOrder) {
        CExtEdit* e = m_edits.value(id);
        if (id == 1001 && m_date->IsEmpty() && chooseDay) {
            // The date comes from the day the skipper picks.
            if (const auto day = chooseDay()) m_date->SetValue(*day);
        }
        if (!e->Validate()) return false;
        if (id == 1000 && isNewEntry && isNewEntry()) {
            // 23:59 belongs to the automatic end-of-day entry.
            const auto t = m_time->GetValue();
            if (t && t->GetHour() == 23 && t->GetMinute() == 59) {
                if (platform::Ui* ui = GetUi()) ui->ShowMessage(30867);
                m_time->setFocus();
                return false;
            }
        }
        if (id == 1026 && e->IsEmpty()) {
            if (platform::Ui* ui = GetUi()) ui->ShowMessage(30795);
            return false;
        }
    }
    if (Number(1016)->IsEmpty() && m_position->GetValue()) ComputeVariation();
    const logbook::CourseFill fill = logbook::FillCourses(Number(1017)->GetValue(), Number(1014)->GetValue(), Number(1016)->GetValue(),
                                        Number(1015)->GetValue());
    if (fill.mgk) Number(1014)->SetValue(*fill.mgk);
    if (fill.rwk) Number(1017)->SetValue(*fill.rwk);
    return true;
}

void CLBPageNautik::ComputeVariation() {
    const auto position = m_position->GetValue();
    if (!position) return;
    const auto date = m_date->GetValue();
    const outside::CSystemTime when = date ? *date : m_doc.GetCreationTime();
    double variation = 0.0;
    const int result = m_doc.GetMagneticVariation(*position, when, variation);
    platform::Ui* ui = GetUi();
    if (result == 0) {
        Number(1016)->SetValue(variation);
        SetVariationProblem(QString());
    } else if (result == 1) {
        if (ui) ui->ShowMessage(30854);
        Number(1016)->SetValue(variation);
        SetVariationProblem(QString());
    } else if (result == logbook::CLogbookDoc::kGeoMagFailed) {
        if (ui && !m_modelFailureShown) ui->ShowMessage(30855);
        m_modelFailureShown = true;
        SetVariationProblem(Tr("ENT_VARIATION_NO_MODEL"));
    }
}

void CLBPageNautik::SetVariationProblem(const QString& problem) {
    Number(1016)->setToolTip(problem);
    ShowProblem(problem);
}

void CLBPageNautik::PrepareNewEntry() {
    m_modelFailureShown = false;
    // A new entry's time is written in the zone the computer has now.
    ShowZone(ShipZoneOffset());
    // The new entry goes into the trip under way; its day follows from its time.
    m_shownTrip = m_doc.GetActiveTrip();
    m_shownDay = 0;
    Number(1034)->SetEmpty();
    ShowTripAndDay();
    m_position->setFocus();
}

void CLBPageNautik::PrepareEdit() {
    m_modelFailureShown = false;
    Number(1034)->SetEmpty();
    ShowTripAndDay();
    m_time->setFocus();
}

bool CLBPageNautik::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !m_locked) {
        CNumEdit* mw = Number(1016);
        if (watched == m_date && mw->IsEmpty() && m_date->GetValue() && m_position->GetValue()) {
            ComputeVariation();
        } else if (watched == m_position && !mw->IsModified() && m_position->GetValue()) {
            ComputeVariation();
        }
    }
    return CLBTabPage::eventFilter(watched, event);
}

}  // namespace uilogbook
