// Save writes the entry the pages show, whatever the skipper opens between
// Edit and Save; deleting or re-dating never moves rows into another trip.
// Every row is checked in the file.
#include "lbuitestfixture.h"

#include "faultyvfs.h"
#include "platform/fakes/fakes.h"
#include "ui/db/datagrid.h"
#include "ui/db/recordsetmodel.h"
#include "ui/logbook/logbooklistview.h"
#include "ui/logbook/dlglbreise.h"
#include "ui/logbook/dlglbtage.h"
#include "ui/logbook/lbpagebild.h"
#include "ui/logbook/lbpagenautik.h"
#include "ui/logbook/logbookframe.h"
#include "ui/logbook/logbookinputview.h"
#include "ui/controls/extedit.h"

#include <QImage>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

// Trip 1 (active): day 1 (01.06) with entry 1 at 08:00, day 2 (02.06) with
// entries 3 at 09:30 and 5 at 16:00; entry 5 is on the screen. Trip 2 is an
// older one with day 7 (01.05) and entry 8.
const char* kLogbook = R"(
INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee'), (2, 'Fruehjahr');
INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00'), (2, 1, '2024-06-02 12:00:00'),
  (7, 2, '2024-05-01 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen) VALUES (1, 1, '2024-06-01 08:00:00', 'eins'),
  (3, 2, '2024-06-02 09:30:00', 'drei'), (5, 2, '2024-06-02 16:00:00', 'fuenf'),
  (8, 7, '2024-05-01 10:00:00', 'acht');
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 5;
)";

struct Row {
    std::string zeit, remark;
    long long day = 0;
    bool operator==(const Row&) const = default;
};

}  // namespace

class SaveTargetTest : public LbWindowTest {
protected:
    void SetUp() override {
        LbWindowTest::SetUp();
        Open(kLogbook);
    }
    Row Entry(int id) {
        const std::string where = " FROM Eintraege WHERE ID = " + std::to_string(id);
        return {Query("SELECT Zeit" + where).AsText(), Query("SELECT Bemerkungen" + where).AsText(),
                Query("SELECT Tag" + where).AsInt(-1)};
    }
    long long Count(const std::string& sql) { return Query(sql).AsInt(-1); }
    QString Remark() { return view->Nautik()->Remarks()->toPlainText(); }
    void Show(int id) {
        doc->SelectEntry(id);
        view->LoadCurrentEntry();
        ASSERT_EQ(Remark().toStdString(), Entry(id).remark);
    }
    void EditRemark(const char* text) {
        view->OnEdit();
        ASSERT_TRUE(view->IsEditing());
        view->Nautik()->Remarks()->setPlainText(QString::fromLatin1(text));
    }
    // The rows no sequence may touch.
    void ExpectUntouched(std::initializer_list<int> ids, const std::map<int, Row>& before) {
        for (int id : ids) {
            EXPECT_EQ(Entry(id), before.at(id)) << "entry " << id;
            EXPECT_EQ(Count("SELECT count(*) FROM History WHERE Aktuell = " + std::to_string(id)), 0) << id;
            EXPECT_EQ(Count("SELECT Bearbeitet FROM Eintraege WHERE ID = " + std::to_string(id)), 0) << id;
        }
    }
    std::map<int, Row> Snapshot() { return {{1, Entry(1)}, {3, Entry(3)}, {5, Entry(5)}, {8, Entry(8)}}; }
};

// Day, then Close, then Edit and Save: the day dialog must not have made the day's first entry the target.
TEST_F(SaveTargetTest, DayDialogClosedThenEditWritesTheShownEntry) {
    const auto before = Snapshot();
    ASSERT_EQ(Remark(), QStringLiteral("fuenf"));
    answerDialog = [](QDialog& d) {
        d.reject();
        return d.result();
    };
    view->OnDay();
    EditRemark("fuenf geaendert");
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Entry(5), (Row{"2024-06-02 16:00:00", "fuenf geaendert", 2}));
    EXPECT_EQ(Count("SELECT count(*) FROM History WHERE Aktuell = 5"), 1);
    ExpectUntouched({1, 3, 8}, before);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege"), 4);
}

// Trips, OK on the same trip, then Edit and Save: the trip's first entry is not the target.
TEST_F(SaveTargetTest, TripsAcceptedThenEditWritesTheShownEntry) {
    const auto before = Snapshot();
    answerDialog = [](QDialog& d) {
        d.accept();
        return d.result();
    };
    ASSERT_TRUE(view->HandleCommand(40007));
    EXPECT_EQ(dialogs.back(), QStringLiteral("uilogbook::CDlgLbReise"));
    // The pages show what will be saved.
    const QString shown = Remark();
    EditRemark("nach Reisen");
    ASSERT_TRUE(view->OnSave());
    const int saved = shown == QStringLiteral("eins") ? 1 : 5;
    EXPECT_EQ(Entry(saved).remark, "nach Reisen");
    for (int id : {1, 3, 5, 8}) {
        if (id != saved) {
            EXPECT_EQ(Entry(id), before.at(id)) << id;
        }
    }
    EXPECT_EQ(Count("SELECT count(*) FROM History"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege"), 4);
}

// Edit entry 1, open the days (F11), pick day 2, OK, Save: entry 1 keeps its day, entry 3 stays as it was.
TEST_F(SaveTargetTest, DaysPickedDuringAnEditDoNotChangeTheTarget) {
    Show(1);
    const auto before = Snapshot();
    EditRemark("eins geaendert");
    answerDialog = [](QDialog& d) {
        auto* days = qobject_cast<uilogbook::CDlgLbTage*>(&d);
        if (!days) return int(QDialog::Rejected);
        days->show();
        QTest::keyClick(days->Grid(), Qt::Key_Down);
        days->OnOk();
        return d.result();
    };
    ASSERT_TRUE(view->HandleCommand(40008));
    EXPECT_EQ(Remark(), QStringLiteral("eins geaendert"));  // the typed text stays
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Entry(1), (Row{"2024-06-01 08:00:00", "eins geaendert", 1}));
    ExpectUntouched({3, 5, 8}, before);
}

// Edit entry 5, then a click into the list (the grid is off, but a row move
// may still reach it), then Save: the list's choice waits, entry 5 is written.
TEST_F(SaveTargetTest, ListClickDuringAnEditDoesNotChangeTheTarget) {
    const auto before = Snapshot();
    EditRemark("fuenf, nach Klick");
    uidb::CDataGrid* grid = frame->ListView()->EntriesGrid();
    EXPECT_FALSE(grid->isEnabled());
    const int rowOfOne = grid->Model()->RowOfId(1);
    ASSERT_GE(rowOfOne, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(rowOfOne, 1)).center());
    grid->selectRow(rowOfOne);
    EXPECT_EQ(Remark(), QStringLiteral("fuenf, nach Klick"));  // the typed text stays
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Entry(5), (Row{"2024-06-02 16:00:00", "fuenf, nach Klick", 2}));
    ExpectUntouched({1, 3, 8}, before);
}

// Edit entry 5, F10, pick the other trip, OK, Save: entry 5 is written and stays in its trip.
TEST_F(SaveTargetTest, TripsPickedDuringAnEditDoNotChangeTheTarget) {
    const auto before = Snapshot();
    EditRemark("fuenf, nach Reisen");
    answerDialog = [](QDialog& d) {
        auto* trips = qobject_cast<uilogbook::CDlgLbReise*>(&d);
        if (!trips) return int(QDialog::Rejected);
        trips->show();
        QTest::keyClick(trips->Grid(), Qt::Key_Down);
        d.accept();
        return d.result();
    };
    ASSERT_TRUE(view->HandleCommand(40007));
    EXPECT_EQ(Remark(), QStringLiteral("fuenf, nach Reisen"));
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Entry(5), (Row{"2024-06-02 16:00:00", "fuenf, nach Reisen", 2}));
    ExpectUntouched({1, 3, 8}, before);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege"), 4);
}

// A picture chosen for the shown entry after Day moved the days: saved into that entry.
TEST_F(SaveTargetTest, PictureIsStoredWithTheShownEntry) {
    const auto before = Snapshot();
    answerDialog = [](QDialog& d) {
        d.reject();
        return d.result();
    };
    view->OnDay();
    const std::string picture = docRoot + "bild.png";
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(picture));
    ui.fileAnswers.push_back(picture);
    view->Bild()->ChoosePicture();
    EXPECT_EQ(Query("SELECT Bild FROM Eintraege WHERE ID = 5").AsText(), picture);
    ExpectUntouched({1, 3, 8}, before);
}

// Deleting the trip under way ends it: Day and End trip go off, and nothing is written into it afterwards.
TEST_F(SaveTargetTest, DeletingTheActiveTripEndsIt) {
    answerDialog = [](QDialog& d) {
        auto* trips = qobject_cast<uilogbook::CDlgLbReise*>(&d);
        if (!trips) return int(QDialog::Rejected);
        EXPECT_EQ(trips->SelectedTrip(), 1);
        trips->OnDeleteTrip();
        d.reject();
        return d.result();
    };
    ui.answers.push_back(true);
    ASSERT_TRUE(view->HandleCommand(40007));
    EXPECT_EQ(Count("SELECT count(*) FROM Reisen WHERE ID = 1"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM Tage WHERE Reise = 1 OR ID IN (1, 2)"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege WHERE ID IN (1, 3, 5)"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM History WHERE Aktuell IN (1, 3, 5)"), 3);
    EXPECT_TRUE(Query("SELECT CurrentTrip FROM Settings").IsNull());
    EXPECT_EQ(doc->GetActiveTrip(), 0);
    EXPECT_FALSE(view->Button(1090)->isEnabled());
    EXPECT_FALSE(view->Button(1064)->isEnabled());
    EXPECT_EQ(Entry(8).remark, "acht");  // the other trip stays
}

// An old trip's entry re-dated to a date without a day: the new day belongs to the old trip.
TEST_F(SaveTargetTest, ReDatedEntryStaysInItsTrip) {
    Show(8);
    EditRemark("verlegt");
    view->Nautik()->DateEdit()->setText(QStringLiteral("02.05.2024"));
    ASSERT_TRUE(view->OnSave());
    const Row moved = Entry(8);
    EXPECT_EQ(moved.zeit, "2024-05-02 10:00:00");
    EXPECT_NE(moved.day, 7);
    EXPECT_EQ(Count("SELECT Reise FROM Tage WHERE ID = " + std::to_string(moved.day)), 2);
    EXPECT_EQ(doc->GetActiveTrip(), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM Tage WHERE Reise = 1"), 2);
}

// A save that the disk refuses at any point: the skipper is told once, the
// entry stays in hand, and nothing of it is stored.
class SaveFailureTest : public SaveTargetTest {
protected:
    support::FaultyVfs vfs;  // before the logbook opens: its connection writes through it
};

TEST_F(SaveFailureTest, AFailedSaveShowsOneMessageAndStoresNothing) {
    const auto before = Snapshot();
    bool through = false;
    for (int allowed = 0; allowed < 40 && !through; ++allowed) {
        if (!view->IsEditing()) EditRemark("fuenf, auf voller Platte");
        ui.messages.clear();
        ui.shownTexts.clear();
        vfs.FailAfter(allowed);
        through = view->OnSave();
        const int failures = vfs.Failures();
        vfs.Heal();
        if (through) break;
        EXPECT_GT(failures, 0) << allowed;
        EXPECT_EQ(ui.messages.size() + ui.shownTexts.size(), 1u) << "writes allowed: " << allowed;
        EXPECT_TRUE(view->IsEditing()) << allowed;
        EXPECT_EQ(Entry(5), before.at(5)) << allowed;
        EXPECT_EQ(Count("SELECT count(*) FROM History"), 0) << allowed;
    }
    ASSERT_TRUE(through);
    EXPECT_EQ(Entry(5).remark, "fuenf, auf voller Platte");
    EXPECT_EQ(Count("SELECT count(*) FROM History WHERE Aktuell = 5"), 1);
    ExpectUntouched({1, 3, 8}, before);
}
