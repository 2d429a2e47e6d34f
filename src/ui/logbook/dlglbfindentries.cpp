#include "dlglbfindentries.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "ui/db/datagrid.h"
#include "logbook/columns.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

namespace {

struct Heading {
    const char* field;
    int text;
};
constexpr Heading kShown[] = {
    {col::Zeit, 30803},  {col::Position, 30804}, {col::Wind, 30818},        {col::Wetter, 30819},
    {col::See, 30829},   {col::Luftdruck, 30828}, {col::Bemerkungen, 30830}, {col::Benutzer, 30870},
};
// Columns later logbooks added: out of the hit list too, and named in the
// program's language should a saved layout show them.
constexpr Heading kLater[] = {
    {col::Segel, 30883},  {col::Maschine, 30884},      {col::Motorstunden, 30892},     {col::Wetterbericht, 30891},
    {col::Diesel, 30890}, {col::Bild, 30889},          {col::MotorBemerkungen, 30893},
};
// Everything else of an entry stays out of the hit list.
constexpr const char* kHidden[] = {col::ID,  col::Tag, col::Logge, col::KueG,       col::Strom,        col::Abtrift,
                                   col::RwK, col::Mw,  col::Dev,   col::MgK,        col::FdW,          col::FueG,
                                   col::Bewoelkung,    col::Eintragszeit, col::Bearbeitet};

// The criteria texts are kept in settings of at most 259 characters; a longer
// search text is still searched in full.
constexpr std::size_t kStoredTextLength = 258;

std::string Stored(const QLineEdit* edit) {
    std::string text = edit->text().toStdString();
    if (text.size() > kStoredTextLength) {
        text.resize(kStoredTextLength);
        // Never cut a character of UTF-8 in half.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80)) text.pop_back();
    }
    return text;
}

}  // namespace

CDlgLbFindEntries::CDlgLbFindEntries(logbook::CLogbookDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_from(new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::Date)),
      m_to(new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::Date)),
      m_remarksBox(new QCheckBox(Tr("PRN_FIND_REMARKS"), this)), m_remarks(new QLineEdit(this)),
      m_seaBox(new QCheckBox(Tr("PRN_FIND_SEA"), this)), m_sea(new QLineEdit(this)),
      m_windBox(new QCheckBox(Tr("PRN_FIND_WIND"), this)), m_wind(new QLineEdit(this)),
      m_search(new QPushButton(Tr("PRN_FIND_SEARCH"), this)), m_help(new QPushButton(Tr("PRN_HELP"), this)),
      m_ok(new QPushButton(Msg(30873), this)), m_cancel(new QPushButton(Tr("PRN_CANCEL"), this)),
      m_caption(new QLabel(this)), m_grid(new uidb::CDataGrid(1155, this)) {
    setObjectName(QStringLiteral("CDlgLbFindEntries"));
    setWindowTitle(Tr("PRN_FIND_TITLE"));
    setSizeGripEnabled(true);
    for (QLineEdit* e : {m_remarks, m_sea, m_wind}) e->setMaxLength(32767);
    m_remarks->setToolTip(Tr("PRN_FIND_PATTERN_HINT"));
    m_sea->setToolTip(Tr("PRN_FIND_PATTERN_HINT"));
    m_wind->setToolTip(Tr("PRN_FIND_PATTERN_HINT"));

    auto* fields = new QGridLayout;
    auto* fromLabel = new QLabel(Tr("PRN_FROM_DATE"), this);
    fromLabel->setBuddy(m_from);
    auto* toLabel = new QLabel(Tr("PRN_TO_DATE"), this);
    toLabel->setBuddy(m_to);
    fields->addWidget(fromLabel, 0, 0);
    fields->addWidget(m_from, 0, 1);
    fields->addWidget(toLabel, 0, 2);
    fields->addWidget(m_to, 0, 3);
    fields->addWidget(m_remarksBox, 1, 0);
    fields->addWidget(m_remarks, 1, 1, 1, 3);
    fields->addWidget(m_seaBox, 2, 0);
    fields->addWidget(m_sea, 2, 1, 1, 3);
    fields->addWidget(m_windBox, 3, 0);
    fields->addWidget(m_wind, 3, 1, 1, 3);
    fields->addWidget(m_search, 3, 4);
    fields->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* box = new QVBoxLayout(this);
    box->addLayout(fields);
    box->addWidget(m_caption);
    box->addWidget(m_grid, 1);
    box->addLayout(buttons);
    resize(760, 520);

    const base::CSettings& settings = app::GetApp().Settings();
    m_remarksBox->setChecked(settings.GetSearchFullText());
    m_seaBox->setChecked(settings.GetSearchSea());
    m_windBox->setChecked(settings.GetSearchWind());
    m_remarks->setText(QString::fromStdString(settings.GetCriteriaFulltext()));
    m_sea->setText(QString::fromStdString(settings.GetCriteriaSea()));
    m_wind->setText(QString::fromStdString(settings.GetCriteriaWind()));
    ShowTextBoxes();

    try {
        m_clone = m_doc.CloneEntries();
        if (m_clone) {
            // The span opens from the oldest entry up to today.
            m_clone->SetSort(col::Zeit);
            m_clone->MoveFirst();
            if (m_clone->HasCurrent()) m_from->SetValue(m_clone->GetField(col::Zeit).AsTime());
        }
    } catch (...) {
        base::Log("Exception while filtering entries\n\tErrordesc.: " + CurrentErrorText() + "\n", 1);
    }
    platform::Clock* clock = app::GetApp().GetClock();
    m_to->SetValue(clock ? clock->Now() : outside::CSystemTime::CurrentLocal());
    SetupGrid();

    for (QCheckBox* b : {m_remarksBox, m_seaBox, m_windBox}) connect(b, &QCheckBox::toggled, this, [this] {
        ShowTextBoxes();
    });
    connect(m_search, &QPushButton::clicked, this, &CDlgLbFindEntries::OnSearch);
    connect(m_ok, &QPushButton::clicked, this, &CDlgLbFindEntries::OnOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &CDlgLbFindEntries::OnHelp);
    connect(m_grid, &uidb::CDataGrid::rowChanged, this, &CDlgLbFindEntries::OnRowChange);
    connect(m_grid, &uidb::CDataGrid::rowDoubleClicked, this, [this](int row) {
        OnRowChange(row);
        OnOk();
    });
    for (QWidget* w : {static_cast<QWidget*>(m_from), static_cast<QWidget*>(m_to), static_cast<QWidget*>(m_remarks),
                       static_cast<QWidget*>(m_sea), static_cast<QWidget*>(m_wind)})
        w->installEventFilter(this);
    m_search->setDefault(true);
}

CDlgLbFindEntries::~CDlgLbFindEntries() = default;

void CDlgLbFindEntries::SetupGrid() {
    const int rowHeight = app::GetApp().Options().logbookRowHeight;
    if (rowHeight > 0) m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->Bind(m_clone);
    m_grid->setAccessibleName(qtTrId("GRID_HITS"));
    for (const Heading& h : kShown) m_grid->SetCaption(h.field, Msg(h.text));
    m_grid->SetCaption(col::Bearbeitet, Msg(30029));
    for (const char* field : kHidden) m_grid->SetColumnVisible(field, false);
    for (const Heading& h : kLater) {
        if (m_grid->Column(h.field) < 0) continue;  // an older logbook
        m_grid->SetCaption(h.field, Msg(h.text));
        m_grid->SetColumnVisible(h.field, false);
    }
    // Neither the voice note nor the picture, nor the zone behind the time, is shown as such.
    for (const char* field : {col::Sound, col::ZeitOffset}) m_grid->SetColumnVisible(field, false);
    m_grid->SetColumnWrap(col::Bemerkungen, true);
    uidb::RecordsetModel* model = m_grid->Model();
    const int time = m_grid->Column(col::Zeit);
    if (time >= 0) {
        model->SetRowFormatter(time, [model](int row, const db::Value& v) {
            return v.IsNull() ? QString() : EntryDateTimeText(v.AsTime(), EntryZone(model->ValueAt(row, col::ZeitOffset)));
        });
    }
    m_grid->HoldFields(true);
}

void CDlgLbFindEntries::ShowTextBoxes() {
    m_remarks->setVisible(m_remarksBox->isChecked());
    m_sea->setVisible(m_seaBox->isChecked());
    m_wind->setVisible(m_windBox->isChecked());
}

void CDlgLbFindEntries::StoreOptions() {
    const base::CSettings& settings = app::GetApp().Settings();
    settings.SetSearchFullText(m_remarksBox->isChecked());
    settings.SetSearchSea(m_seaBox->isChecked());
    settings.SetSearchWind(m_windBox->isChecked());
    settings.SetCriteriaFulltext(Stored(m_remarks));
    settings.SetCriteriaSea(Stored(m_sea));
    settings.SetCriteriaWind(Stored(m_wind));
}

void CDlgLbFindEntries::OnSearch() {
    StoreOptions();
    if (!m_clone) return;
    logbook::EntryCriteria criteria;
    // A date that cannot be read bounds nothing on its side.
    if (auto from = m_from->GetValue()) criteria.from = *from;
    if (auto to = m_to->GetValue()) criteria.to = *to;
    criteria.toWholeDay = true;  // the end date is a date: its entries belong to the range
    if (m_remarksBox->isChecked()) criteria.fullText = m_remarks->text().toStdString();
    if (m_seaBox->isChecked()) criteria.sea = m_sea->text().toStdString();
    if (m_windBox->isChecked()) criteria.wind = m_wind->text().toStdString();
    // A failing filter is logged by the document and leaves the list as it was.
    if (!m_doc.ApplyEntryFilter(*m_clone, criteria)) return;
    try {
        m_hits = static_cast<int>(m_clone->RecordCount());
        m_clone->MoveFirst();
    } catch (...) {
        base::Log("Exception while filtering entries\n\tErrordesc.: " + CurrentErrorText() + "\n", 1);
        return;
    }
    if (m_hits == 1) {
        OnOk();
        return;
    }
    m_caption->setText(Msg(30800, {QString::number(m_hits)}));
    m_grid->Rebind();
    if (m_hits > 0) m_grid->SelectRowQuietly(0);
    m_grid->setFocus();
}

void CDlgLbFindEntries::OnRowChange(int row) {
    if (row >= 0) m_grid->Model()->MoveSourceTo(row);
    m_ok->setDefault(true);
}

void CDlgLbFindEntries::OnOk() {
    StoreOptions();
    accept();
}

void CDlgLbFindEntries::OnHelp() {
    const std::string path = app::GetApp().Paths().GetDocDir() + "search_logbook.htm";
    platform::Shell* shell = app::GetApp().GetShell();
    if (!std::filesystem::exists(path) || !shell || !shell->Open(path)) {
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(30027);
    }
}

int CDlgLbFindEntries::SelectedEntryId() const {
    try {
        if (m_clone && m_clone->HasCurrent()) return static_cast<int>(m_clone->GetField(col::ID).AsInt(0));
    } catch (...) {
        // No entry is chosen then; the list stays usable.
        base::Log("Exception while reading the chosen entry\n\tErrordesc.: " + CurrentErrorText() + "\n", 1);
    }
    return 0;
}

bool CDlgLbFindEntries::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress) m_search->setDefault(true);
    return QDialog::eventFilter(watched, event);
}

}  // namespace uilogbook
