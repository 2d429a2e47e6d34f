#include "lbuitestfixture.h"

#include "ui/controls/extedit.h"
#include "ui/db/datagrid.h"
#include "ui/logbook/lbpagebild.h"
#include "ui/logbook/lbpagemaschine.h"
#include "ui/logbook/lbpagenautik.h"
#include "ui/logbook/logbookframe.h"
#include "ui/logbook/logbookinputview.h"
#include "ui/logbook/logbooklistview.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using uilogbook::CLogbookFrame;
using uilogbook::CLogbookInputView;

namespace {

// Trip 1 (active) with day 1 and entries 10 (08:00) and 11 (23:59, a day-end entry written earlier).
const char* kTrip = R"(
INSERT INTO Reisen (ID, Reise, Schiffsname) VALUES (1, 'Ostsee', 'Lotte');
INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit, Maschine, MotorBemerkungen, Bemerkungen)
  VALUES (10, 1, '2024-06-01 08:00:00', 1500, NULL, 'Leinen los'),
         (11, 1, '2024-06-01 23:59:00', NULL, NULL, NULL);
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 10;
)";

}  // namespace

class InputViewTest : public LbUiTest {
protected:
    void Open(const std::string& sql) {
        OpenLogbook(sql);
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 800);
        frame = uilogbook::OpenLogbookWindow(*doc, *area, &sound);
        view = frame->InputView();
    }
    void TearDown() override {
        delete frame.data();
        area.reset();
        LbUiTest::TearDown();
    }
    uicontrols::CExtEdit* Nautik(int id) { return view->Nautik()->Edit(id); }
    db::Value Field(int id, const std::string& field) {
        return Query("SELECT \"" + field + "\" FROM Eintraege WHERE ID = " + std::to_string(id));
    }
    bool Enabled(int button) { return view->Button(button)->isEnabled(); }

    platform::FakeSound sound;
    std::unique_ptr<QMdiArea> area;
    QPointer<CLogbookFrame> frame;
    CLogbookInputView* view = nullptr;
};

TEST_F(InputViewTest, OpensViewingTheCurrentEntry) {
    Open(kTrip);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(view->Tabs()->count(), 4);
    EXPECT_EQ(view->Tabs()->tabText(0), uilogbook::Msg(30513));
    EXPECT_EQ(Nautik(1000)->text(), QStringLiteral("08:00"));
    EXPECT_EQ(Nautik(1001)->text(), QStringLiteral("01.06.2024"));
    EXPECT_EQ(Nautik(1026)->text(), QStringLiteral("Ostsee"));
    EXPECT_EQ(view->Nautik()->Remarks()->toPlainText(), QStringLiteral("Leinen los"));
    EXPECT_EQ(view->Nautik()->ZoneLabel()->text(), QStringLiteral("(UTC+2)"));
    for (int id : {1030, 1033, 1049, 1064, 1090, 1135}) EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {1031, 2, 1136}) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Nautik(1000)->IsLocked());
    EXPECT_FALSE(doc->IsLocked());
}

TEST_F(InputViewTest, NewEntryWithoutTripAndCancelledTripDialogStaysViewing) {
    Open("INSERT INTO Reisen (ID, Reise) VALUES (1, 'alt');");
    EXPECT_FALSE(Enabled(1064));
    EXPECT_FALSE(Enabled(1090));
    view->OnNew();
    EXPECT_EQ(dialogs, std::vector<QString>{QStringLiteral("uilogbook::CDlgNewTrip")});
    EXPECT_FALSE(view->IsEditing());
    EXPECT_FALSE(doc->IsLocked());
    EXPECT_TRUE(Enabled(1135));
    EXPECT_TRUE(Enabled(1030));
    EXPECT_FALSE(Enabled(1031));
    EXPECT_EQ(doc->GetActiveTrip(), 0);
}

TEST_F(InputViewTest, NewEntryAt2359IsRefusedAnEditAt2359Accepted) {
    Open(kTrip);
    view->OnNew();
    ASSERT_TRUE(view->IsEditing());
    EXPECT_TRUE(doc->IsLocked());
    EXPECT_FALSE(Enabled(1135));
    Nautik(1000)->setText(QStringLiteral("23:59"));
    Nautik(1001)->setText(QStringLiteral("02.06.2024"));
    EXPECT_FALSE(view->OnSave());
    EXPECT_TRUE(ui.HasMessage(30867));
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Eintraege").AsInt(), 2);

    Nautik(1000)->setText(QStringLiteral("10:15"));
    ASSERT_TRUE(view->OnSave());
    EXPECT_FALSE(view->IsEditing());
    EXPECT_FALSE(doc->IsLocked());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Eintraege").AsInt(), 3);
    const int id = doc->GetCurrentEntry();
    EXPECT_EQ(Field(id, "Zeit").AsText(), "2024-06-02 10:15:00");
    EXPECT_NE(Field(id, "Tag").AsInt(0), 0);  // the entry belongs to a day
    EXPECT_EQ(view->Button(1031)->isEnabled(), false);

    // The entry at 23:59 is edited and saved: accepted, and its old version goes to the history.
    doc->SelectEntry(11);
    doc->UpdateAllViews(nullptr, 202);
    view->OnEdit();
    ASSERT_TRUE(view->IsEditing());
    EXPECT_FALSE(view->IsNewEntry());
    view->Nautik()->Remarks()->setPlainText(QStringLiteral("Tagesabschluss"));
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Field(11, "Bemerkungen").AsText(), "Tagesabschluss");
    EXPECT_EQ(Field(11, "Bearbeitet").AsInt(), 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM History WHERE Aktuell = 11").AsInt(), 1);
}

TEST(CourseFillTest, MagneticAndTrueCoursesFromEachOther) {
    struct Case {
        std::optional<double> rwk, mgk, mw, dev;
        std::optional<double> wantMgk, wantRwk;
    };
    const Case cases[] = {
        {10, {}, -5, -8, 23, {}},
        {5, {}, 3, 2, 0, {}},
        {{}, 355, 4, 3, {}, 2},
        {{}, 350, 5, 5, {}, 360},
        {{}, 20, {}, {}, {}, 20},   // empty Mw and Dev count 0
        {355, {}, -10, {}, 5, {}},  // never beyond 360
        {{}, {}, 3, 2, {}, {}},     // nothing to fill from
    };
    for (const Case& c : cases) {
        const uilogbook::CourseFill fill = uilogbook::FillCourses(c.rwk, c.mgk, c.mw, c.dev);
        EXPECT_EQ(fill.mgk, c.wantMgk);
        EXPECT_EQ(fill.rwk, c.wantRwk);
    }
}

TEST_F(InputViewTest, ValidationFillsTheMagneticCourse) {
    Open(kTrip);
    view->OnEdit();
    view->Nautik()->Number(1017)->setText(QStringLiteral("10"));
    view->Nautik()->Number(1016)->setText(QStringLiteral("-5"));
    view->Nautik()->Number(1015)->setText(QStringLiteral("-8"));
    ASSERT_TRUE(view->OnSave());
    EXPECT_DOUBLE_EQ(Field(10, "MgK").AsDouble(), 23.0);
}

TEST_F(InputViewTest, OutOfRangeValuesFailOnTheirPage) {
    Open(kTrip);
    view->OnEdit();
    view->Tabs()->setCurrentIndex(2);
    view->Nautik()->Number(1007)->setText(QStringLiteral("1200"));
    EXPECT_FALSE(view->OnSave());
    EXPECT_EQ(view->Tabs()->currentIndex(), 0);
    view->Nautik()->Number(1007)->setText(QStringLiteral("1013"));
    view->Maschine()->Engine()->setText(QStringLiteral("20000"));
    EXPECT_FALSE(view->OnSave());
    EXPECT_EQ(view->Tabs()->currentIndex(), 1);
    EXPECT_TRUE(view->IsEditing());
}

TEST_F(InputViewTest, EngineRemarksAreStoredWhileAnEngineValueIsInvalid) {
    Open(kTrip);
    auto entries = doc->GetEntries();
    doc->SelectEntry(10);
    uilogbook::CLBPageMaschine& page = *view->Maschine();
    page.Lock(false);
    page.Engine()->setText(QStringLiteral("20000"));
    page.Remarks()->setPlainText(QStringLiteral("Keilriemen gewechselt"));
    ASSERT_TRUE(page.Store(*entries));
    entries->Update();
    EXPECT_EQ(Field(10, "MotorBemerkungen").AsText(), "Keilriemen gewechselt");
    EXPECT_EQ(Field(10, "Maschine").AsInt(), 1500);
}

TEST_F(InputViewTest, EnterWithoutAnEditDoesNothingEscCancels) {
    Open(kTrip);
    frame->show();
    QTest::keyClick(Nautik(1012), Qt::Key_Return);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(recorder.Count(204), 0);
    EXPECT_EQ(Field(10, "Bearbeitet").AsInt(), 0);

    view->OnEdit();
    QTest::keyClicks(Nautik(1012), QStringLiteral("1234.5"));
    QTest::keyClick(Nautik(1012), Qt::Key_Escape);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Nautik(1012)->text(), QString());
    EXPECT_TRUE(Field(10, "Logge").IsNull());

    view->OnEdit();
    QTest::keyClicks(Nautik(1012), QStringLiteral("1234.5"));
    QTest::keyClick(Nautik(1012), Qt::Key_Return);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_DOUBLE_EQ(Field(10, "Logge").AsDouble(), 1234.5);
}

TEST_F(InputViewTest, TabLeavesTheLastControlForTheNextPage) {
    Open(kTrip);
    view->OnEdit();
    view->Tabs()->setCurrentIndex(3);
    QWidget* last = view->Tabs()->currentWidget()->findChildren<QPushButton*>().last();
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(view->Tabs()->currentIndex(), 0);
    QTest::keyClick(Nautik(1000), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view->Tabs()->currentIndex(), 3);
}

TEST_F(InputViewTest, ClosingWithAnUnsavedChangeAsks) {
    Open(kTrip);
    frame->show();
    view->OnEdit();
    QTest::keyClicks(Nautik(1019), QStringLiteral("2 kn"));
    ASSERT_TRUE(view->HasUnsavedChanges());

    ui.answers.push_back(true);  // Yes: the view saves nothing, so the window stays
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(ui.questions.size() == 1 && ui.questions[0].id == 30885);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(view->IsEditing());

    ui.answers.push_back(false);  // No: closes without saving
    EXPECT_TRUE(frame->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frame);
    EXPECT_TRUE(Field(10, "Strom").IsNull());
    EXPECT_EQ(doc->ListenerCount(), 1u);  // only the recorder is left
}

TEST_F(InputViewTest, VoiceNoteRecordedIntoTheEntry) {
    Open(kTrip);
    view->OnRecord();
    EXPECT_TRUE(view->IsRecording());
    EXPECT_TRUE(doc->IsLocked());
    EXPECT_FALSE(Enabled(1030));
    EXPECT_FALSE(frame->ListView()->EntriesGrid()->isEnabled());
    view->OnRecord();  // stop: the fake reports the end at once
    EXPECT_FALSE(view->IsRecording());
    EXPECT_FALSE(doc->IsLocked());
    EXPECT_EQ(Field(10, "Sound").BlobSize(), 4);
    EXPECT_TRUE(Enabled(1136));
    EXPECT_TRUE(Enabled(1030));
    EXPECT_EQ(view->Button(1135)->text(), uilogbook::Msg(30512));

    view->OnPlay();
    EXPECT_TRUE(view->IsPlaying());
    EXPECT_FALSE(Enabled(1135));
    view->OnPlay();
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_TRUE(Enabled(1135));
}

TEST_F(InputViewTest, WithoutAudioVoiceNotesAreOff) {
    sound.available = false;
    Open(kTrip);
    EXPECT_FALSE(Enabled(1135));
    EXPECT_FALSE(Enabled(1136));
    EXPECT_FALSE(view->IsCommandEnabled(32824));
    EXPECT_FALSE(view->HandleCommand(32824));
}

TEST_F(InputViewTest, EndTripLeavesNoActiveTrip) {
    Open(kTrip);
    answerDialog = [](QDialog& d) {
        d.accept();
        return d.result();
    };
    view->OnEndTrip();
    EXPECT_EQ(doc->GetActiveTrip(), 0);
    EXPECT_FALSE(Enabled(1064));
    EXPECT_FALSE(Enabled(1090));
}

TEST_F(InputViewTest, DeleteAsksAndRepositions) {
    Open(kTrip);
    ui.answers.push_back(false);
    view->OnDelete();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Eintraege").AsInt(), 2);
    ui.answers.push_back(true);
    view->OnDelete();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Eintraege").AsInt(), 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM History WHERE Aktuell = 10").AsInt(), 1);
    EXPECT_EQ(doc->GetCurrentEntry(), 11);
    EXPECT_EQ(Nautik(1000)->text(), QStringLiteral("23:59"));
}
TEST_F(InputViewTest, DueIntervalEntryIsProposed) {
    Open(kTrip);
    view->Tabs()->setCurrentIndex(2);
    doc->UpdateAllViews(nullptr, 101);
    ASSERT_TRUE(ui.HasMessage(30864));
    EXPECT_EQ(ui.messages.back().args.at(0), "12:00 (UTC+2)");  // the fake clock's time
    EXPECT_TRUE(view->IsEditing());
    EXPECT_TRUE(view->IsNewEntry());
    EXPECT_EQ(view->Tabs()->currentIndex(), 0);
    EXPECT_TRUE(doc->IsLocked());
    // While an entry is edited, a further proposal is not shown.
    ui.messages.clear();
    doc->UpdateAllViews(nullptr, 101);
    EXPECT_FALSE(ui.HasMessage(30864));
}

TEST_F(InputViewTest, ChosenPictureIsSavedAtOnce) {
    Open(kTrip);
    const std::string picture = docRoot + "bild.png";
    QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(picture));
    ui.fileAnswers.push_back(picture);
    view->Bild()->ChoosePicture();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Field(10, "Bild").AsText(), picture);
    EXPECT_EQ(Field(10, "Bearbeitet").AsInt(), 1);
    view->Bild()->RemovePicture();
    EXPECT_EQ(Field(10, "Bild").AsText(), "");
    // Drawn at the top left, keeping its shape, never larger than the area or itself.
    EXPECT_EQ(uilogbook::PictureRect(QSize(40, 20), QRect(5, 5, 100, 100)), QRect(5, 5, 40, 20));
    EXPECT_EQ(uilogbook::PictureRect(QSize(400, 200), QRect(0, 0, 100, 100)), QRect(0, 0, 100, 50));
    EXPECT_EQ(uilogbook::PictureRect(QSize(400, 200), QRect(0, 0, 100, 20)), QRect(0, 0, 40, 20));
    EXPECT_EQ(uilogbook::PictureRect(QSize(100, 400), QRect(0, 0, 200, 200)), QRect(0, 0, 50, 200));
}
