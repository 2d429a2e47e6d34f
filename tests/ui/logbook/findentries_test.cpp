// The find dialog over a small logbook: the search as the skipper types it,
// texts that look like query syntax, and what OK does to the current entry.
#include "lbuitestfixture.h"

#include "ui/controls/extedit.h"
#include "ui/db/datagrid.h"
#include "ui/logbook/dlglbfindentries.h"
#include "ui/logbook/lbpagenautik.h"
#include "ui/logbook/logbookframe.h"
#include "ui/logbook/logbookinputview.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using uilogbook::CDlgLbFindEntries;

namespace {

// Five entries over three days; remarks that look like pattern and query syntax.
const char* kEntries = R"(
INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee');
INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00'), (2, 1, '2024-06-02 12:00:00'),
  (3, 1, '2024-06-03 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen, See, Wind) VALUES
  (10, 1, '2024-06-01 08:00:00', 'Leinen los in Kiel', 'ruhig', 'W 3'),
  (11, 1, '2024-06-01 14:00:00', 'Skipper''s Wache', 'leicht', 'W 4'),
  (12, 2, '2024-06-02 09:00:00', '100% Segel, Reff_1 gelöst', 'mäßig', 'SW 5'),
  (13, 2, '2024-06-02 18:00:00', 'Anker auf? Nein', 'grob', 'SW 6'),
  (14, 3, '2024-06-03 10:00:00', 'Fest in Sonderborg', 'ruhig', 'NW 2');
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 10;
)";

}  // namespace

class FindEntriesTest : public LbUiTest {
protected:
    void SetUp() override {
        LbUiTest::SetUp();
        clock.now = outside::CSystemTime(2024, 6, 10, 12, 0, 0);
    }
    // Searches with the remarks box set to text (and the other boxes off).
    void Search(CDlgLbFindEntries& d, const QString& remarks) {
        d.RemarksBox()->setChecked(true);
        d.SeaBox()->setChecked(false);
        d.WindBox()->setChecked(false);
        d.RemarksText()->setText(remarks);
        d.OnSearch();
    }
};

TEST_F(FindEntriesTest, OpensOnTheWholeLogbookWithTheStoredOptions) {
    app->Settings().SetSearchFullText(false);
    app->Settings().SetSearchWind(true);
    app->Settings().SetCriteriaWind("SW*");
    OpenLogbook(kEntries);
    CDlgLbFindEntries d(*doc);
    EXPECT_EQ(d.FromEdit()->text(), QStringLiteral("01.06.2024"));
    EXPECT_EQ(d.ToEdit()->text(), QStringLiteral("10.06.2024"));
    EXPECT_FALSE(d.RemarksBox()->isChecked());
    EXPECT_TRUE(d.RemarksText()->isHidden());
    EXPECT_TRUE(d.WindBox()->isChecked());
    EXPECT_FALSE(d.WindText()->isHidden());
    EXPECT_EQ(d.WindText()->text(), QStringLiteral("SW*"));
    EXPECT_EQ(d.Grid()->Model()->rowCount(), 5);
    for (const char* hidden : {"ID", "Tag", "Logge", "KueG", "Eintragszeit", "Bearbeitet"})
        EXPECT_FALSE(d.Grid()->IsColumnVisible(hidden)) << hidden;
    for (const char* shown : {"Zeit", "Position", "Wind", "See", "Bemerkungen", "Benutzer"})
        EXPECT_TRUE(d.Grid()->IsColumnVisible(shown)) << shown;

    d.OnSearch();
    EXPECT_EQ(d.HitCount(), 2);
    EXPECT_EQ(d.Caption()->text(), uilogbook::Msg(30800, {QStringLiteral("2")}));
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Toggling a box shows or hides its text and the search stores all six.
    d.SeaBox()->setChecked(true);
    EXPECT_FALSE(d.SeaText()->isHidden());
    d.SeaText()->setText(QStringLiteral("grob"));
    d.OnSearch();
    EXPECT_TRUE(app->Settings().GetSearchSea());
    EXPECT_EQ(app->Settings().GetCriteriaSea(), "grob");
    EXPECT_EQ(app->Settings().GetCriteriaWind(), "SW*");
    EXPECT_FALSE(app->Settings().GetSearchFullText());
    // One hit closes the dialog.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.SelectedEntryId(), 13);
}

TEST_F(FindEntriesTest, TextsAreSearchedAsPatternsAndNeverAsQuerySyntax) {
    OpenLogbook(kEntries);
    struct Row {
        QString remarks;
        int hits;  // -1: exactly one, which is entry `only`
        int only;
    };
    const Row rows[] = {
        {QStringLiteral("*Skipper's*"), -1, 11},           // a quote stands for itself
        {QStringLiteral("*'*"), -1, 11},
        {QStringLiteral("100%*"), -1, 12},                 // % is the any-text wildcard, as *
        {QStringLiteral("*Reff_1*"), -1, 12},              // _ one character
        {QStringLiteral("*auf? Nein"), -1, 13},            // ? one character
        {QStringLiteral("*Kiel|*Sonderborg"), 2, 0},       // alternatives
        {QStringLiteral("' OR 1=1 --"), 0, 0},
        {QStringLiteral("*\") OR (\"1\"=\"1*"), 0, 0},
        {QString(5000, QLatin1Char('x')), 0, 0},           // long text: searched, nothing found
        {QString(5000, QLatin1Char('*')), 5, 0},           // long run of wildcards matches all, quickly
        {QStringLiteral(""), 5, 0},                        // a set box with no text does not restrict
        {QStringLiteral("gelöst"), 0, 0},                  // no wildcard: the whole remark must match
    };
    for (const Row& r : rows) {
        CDlgLbFindEntries d(*doc);
        Search(d, r.remarks);
        const QString shown = r.remarks.left(40);
        if (r.hits < 0) {
            EXPECT_EQ(d.result(), QDialog::Accepted) << shown.toStdString();
            EXPECT_EQ(d.SelectedEntryId(), r.only) << shown.toStdString();
        } else {
            EXPECT_EQ(d.HitCount(), r.hits) << shown.toStdString();
            EXPECT_NE(d.result(), QDialog::Accepted) << shown.toStdString();
            EXPECT_EQ(d.Caption()->text(), uilogbook::Msg(30800, {QString::number(r.hits)})) << shown.toStdString();
            EXPECT_EQ(d.Grid()->Model()->rowCount(), r.hits) << shown.toStdString();
        }
    }
    // The document's own entries did not move or narrow.
    EXPECT_EQ(doc->GetEntries()->RecordCount(), 5);
    EXPECT_EQ(doc->GetCurrentEntry(), 10);
}

TEST_F(FindEntriesTest, TheEndDateIncludesItsWholeDay) {
    OpenLogbook(kEntries);
    CDlgLbFindEntries d(*doc);
    d.RemarksBox()->setChecked(false);
    // From 01.06 to 02.06: the second day's entries, at 09:00 and 18:00, are in the span.
    d.ToEdit()->setText(QStringLiteral("02.06.2024"));
    d.OnSearch();
    EXPECT_EQ(d.HitCount(), 4);
    // Today to today, as the dialog may open: today's entries are found.
    d.FromEdit()->setText(QStringLiteral("03.06.2024"));
    d.ToEdit()->setText(QStringLiteral("03.06.2024"));
    d.OnSearch();
    EXPECT_EQ(d.HitCount(), 1);
    d.FromEdit()->setText(QStringLiteral("03.06.2024"));
    d.ToEdit()->setText(QStringLiteral("01.06.2024"));
    d.OnSearch();
    EXPECT_EQ(d.HitCount(), 0);
    EXPECT_EQ(d.Caption()->text(), uilogbook::Msg(30800, {QStringLiteral("0")}));
}

TEST_F(FindEntriesTest, OneHitFromTheLogbookWindowBecomesTheCurrentEntry) {
    OpenLogbook(kEntries);
    QMdiArea area;
    area.resize(1000, 800);
    QPointer<uilogbook::CLogbookFrame> frame = uilogbook::OpenLogbookWindow(*doc, area, nullptr);
    uilogbook::CLogbookInputView* view = frame->InputView();
    ASSERT_TRUE(view->IsCommandEnabled(32823));
    answerDialog = [this](QDialog& dialog) {
        auto* d = qobject_cast<CDlgLbFindEntries*>(&dialog);
        if (!d) return int(QDialog::Rejected);
        Search(*d, QStringLiteral("*Sonderborg*"));
        return d->result();
    };
    EXPECT_TRUE(view->HandleCommand(32823));
    EXPECT_EQ(dialogs.back(), QStringLiteral("uilogbook::CDlgLbFindEntries"));
    EXPECT_EQ(doc->GetCurrentEntry(), 14);
    EXPECT_EQ(doc->GetEntries()->GetField("ID").AsInt(), 14);
    EXPECT_EQ(view->Nautik()->Remarks()->toPlainText(), QStringLiteral("Fest in Sonderborg"));

    // Cancel leaves the current entry where it is.
    answerDialog = [this](QDialog& dialog) {
        if (auto* d = qobject_cast<CDlgLbFindEntries*>(&dialog)) Search(*d, QStringLiteral("*Kiel*"));
        return int(QDialog::Rejected);
    };
    view->HandleCommand(32823);
    EXPECT_EQ(doc->GetCurrentEntry(), 14);

    // Several hits: the row the skipper picks is the one OK makes current.
    answerDialog = [this](QDialog& dialog) {
        auto* d = qobject_cast<CDlgLbFindEntries*>(&dialog);
        Search(*d, QStringLiteral("*Kiel|*Wache"));
        d->Grid()->selectRow(1);
        EXPECT_TRUE(d->OkButton()->isDefault());
        d->OnOk();
        return d->result();
    };
    view->HandleCommand(32823);
    EXPECT_EQ(doc->GetCurrentEntry(), 11);
    delete frame.data();
}
