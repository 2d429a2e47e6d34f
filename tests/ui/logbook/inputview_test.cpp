#include "lbuitestfixture.h"

#include "nmea/nmeamondoc.h"
#include "nmea/sentence.h"
#include "platform/fakes/fakes.h"
#include "ui/controls/extedit.h"
#include "ui/db/datagrid.h"
#include "ui/db/recordsetmodel.h"
#include "ui/logbook/dlglbtage.h"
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
#include <QSignalSpy>
#include <QTest>

#include "outside/geomag.h"
#include "logbook/logbooknmeawatch.h"

#include <cmath>

using uilogbook::CLogbookFrame;
using uilogbook::CLogbookInputView;

namespace {

// Trip 1 (active) with day 1 and entries 10 (08:00) and 11 (23:59, a day-end entry written earlier).
const char* kTrip = R"(
INSERT INTO Reisen (ID, Reise, Schiffsname) VALUES (1, 'Ostsee', 'Lotte');
INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit, Maschine, MotorBemerkungen, Bemerkungen, ZeitOffset)
  VALUES (10, 1, '2024-06-01 08:00:00', 1500, NULL, 'Leinen los', 120),
         (11, 1, '2024-06-01 23:59:00', NULL, NULL, NULL, NULL);
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 10;
)";

}  // namespace

class InputViewTest : public LbWindowTest {
protected:
    uicontrols::CExtEdit* Nautik(int id) { return view->Nautik()->Edit(id); }
    db::Value Field(int id, const std::string& field) {
        return Query("SELECT \"" + field + "\" FROM Eintraege WHERE ID = " + std::to_string(id));
    }
    bool Enabled(int button) { return view->Button(button)->isEnabled(); }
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
    view->LoadCurrentEntry();
    view->OnEdit();
    ASSERT_TRUE(view->IsEditing());
    EXPECT_FALSE(view->IsNewEntry());
    view->Nautik()->Remarks()->setPlainText(QStringLiteral("Tagesabschluss"));
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Field(11, "Bemerkungen").AsText(), "Tagesabschluss");
    EXPECT_EQ(Field(11, "Bearbeitet").AsInt(), 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM History WHERE Aktuell = 11").AsInt(), 1);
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

TEST_F(InputViewTest, EngineRemarksAreKeptWhileAnEngineValueIsInvalid) {
    Open(kTrip);
    doc->SelectEntry(10);
    uilogbook::CLBPageMaschine& page = *view->Maschine();
    page.Lock(false);
    page.Engine()->setText(QStringLiteral("20000"));
    page.Remarks()->setPlainText(QStringLiteral("Keilriemen gewechselt"));
    logbook::EntryFields fields;
    page.Collect(fields);
    EXPECT_EQ(fields.engineRemarks, std::optional<std::string>("Keilriemen gewechselt"));
    // The logbook refuses the invalid engine value and keeps the stored one.
    view->Nautik()->Collect(fields);
    EXPECT_EQ(doc->SaveEntry(10, fields).refusal, logbook::Refusal::OutOfRange);
    EXPECT_EQ(Field(10, "Maschine").AsInt(), 1500);
    // The remarks are still on the page and go in with a valid value.
    page.Engine()->setText(QStringLiteral("1600"));
    fields = {};
    for (uilogbook::CLBTabPage* p : std::initializer_list<uilogbook::CLBTabPage*>{view->Nautik(), &page}) p->Collect(fields);
    ASSERT_TRUE(doc->SaveEntry(10, fields).Ok());
    EXPECT_EQ(Field(10, "MotorBemerkungen").AsText(), "Keilriemen gewechselt");
    EXPECT_EQ(Field(10, "Maschine").AsInt(), 1600);
}

TEST_F(InputViewTest, EnterWithoutAnEditDoesNothingEscCancels) {
    Open(kTrip);
    frame->show();
    QSignalSpy saveStarted(view, &uilogbook::CLogbookInputView::rowChangesIgnored);
    QTest::keyClick(Nautik(1012), Qt::Key_Return);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(saveStarted.count(), 0);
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
    doc->UpdateAllViews(nullptr, {logbook::LogbookChange::ConfirmAutoEntry});
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(ui.HasMessage(30864));
    EXPECT_EQ(ui.messages.back().args.at(0), "12:00 (UTC+2)");  // the fake clock's time
    EXPECT_TRUE(view->IsEditing());
    EXPECT_TRUE(view->IsNewEntry());
    EXPECT_EQ(view->Tabs()->currentIndex(), 0);
    EXPECT_TRUE(doc->IsLocked());
    // While an entry is edited, a further proposal is not shown.
    ui.messages.clear();
    doc->UpdateAllViews(nullptr, {logbook::LogbookChange::ConfirmAutoEntry});
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ui.HasMessage(30864));
}

namespace {
// Trip 1 (active) whose last entry is 10 at 08:00.
const char* kMorning = R"(
INSERT INTO Reisen (ID, Reise, Schiffsname) VALUES (1, 'Ostsee', 'Lotte');
INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit) VALUES (10, 1, '2024-06-01 08:00:00');
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 10;
)";

std::string Rmc(const outside::CSystemTime& t, double latMin, double sog, double cog) {
    char body[160];
    std::snprintf(body, sizeof body, "GPRMC,%02d%02d%02d,A,54%07.4f,N,01030.0000,E,%.1f,%.1f,%02d%02d%02d,,,A",
                  t.GetHour(), t.GetMinute(), static_cast<int>(t.GetSecond()), latMin, sog, cog, t.GetDay(),
                  t.GetMonth(), t.GetYear() % 100);
    return nmea::MakeSentence(body) + "\r\n";
}
}  // namespace

TEST_F(InputViewTest, ProposalShowsTheDueValuesOnceAndNeverBlocksTheMonitor) {
    Open(kMorning);
    auto owned = std::make_unique<platform::FakeNmeaPort>();
    platform::FakeNmeaPort* port = owned.get();
    nmea::CNmeaMonDoc monitor(std::move(owned));
    monitor.SetPortName("/dev/ttyTEST");
    (void)monitor.OnOpenDocument("test");
    doc->NmeaWatch().ChooseNmeaMonitors({&monitor});
    doc->NmeaWatch().SetAutoEntryInterval(1);
    doc->NmeaWatch().SetAutoEntryPersistent(false);
    const std::string wind = nmea::MakeSentence("WIMWV,45.0,T,12.0,N,A") + "\r\n";
    const outside::CSystemTime due(2024, 6, 1, 10, 15, 0);  // UTC; 12:15 ship's time
    clock.now = due + 7200.0;

    // The fix of the quarter hour makes the entry due; the question comes after the notification.
    port->Feed(wind + Rmc(due, 10.0, 6.5, 95.0));
    EXPECT_FALSE(ui.HasMessage(30864));
    std::string sog, cog, position;
    ASSERT_TRUE(monitor.GetSoG(sog) && monitor.GetTrackDegreesTrue(cog) && monitor.GetOsPosition(position));
    // The boat sails on while the skipper has not answered yet; the monitor keeps taking data.
    port->Feed(Rmc(due + 20.0, 10.1, 3.0, 200.0));
    std::string later;
    ASSERT_TRUE(monitor.GetSoG(later));
    EXPECT_NE(later, sog);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(std::count_if(ui.messages.begin(), ui.messages.end(), [](const auto& m) { return m.id == 30864; }), 1);
    EXPECT_EQ(ui.messages.back().args.at(0), "12:15 (UTC+2)");
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(Nautik(1000)->text(), QStringLiteral("12:15"));
    EXPECT_EQ(Nautik(1001)->text(), QStringLiteral("01.06.2024"));
    EXPECT_EQ(Nautik(1036)->text(), QString::fromStdString(position));
    EXPECT_EQ(Nautik(1038)->text(), QString::fromStdString(sog));
    EXPECT_EQ(Nautik(1020)->text(), QString::fromStdString(cog));
    EXPECT_TRUE(Nautik(1025)->text().endsWith(QStringLiteral("kn")));

    // Cancelled: the rest of the due minute does not ask again, and nothing was stored.
    view->OnCancel();
    port->Feed(Rmc(due + 40.0, 10.2, 3.0, 200.0));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(std::count_if(ui.messages.begin(), ui.messages.end(), [](const auto& m) { return m.id == 30864; }), 1);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Eintraege").AsInt(), 1);

    // The next quarter hour is proposed again. Its day dialog (the date cleared
    // by hand) closed without a day stores no entry without a date.
    port->Feed(Rmc(due + 900.0, 12.0, 5.0, 90.0));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(std::count_if(ui.messages.begin(), ui.messages.end(), [](const auto& m) { return m.id == 30864; }), 2);
    EXPECT_EQ(ui.messages.back().args.at(0), "12:30 (UTC+2)");
    ASSERT_TRUE(view->IsEditing());
    Nautik(1001)->clear();
    dialogs.clear();
    EXPECT_FALSE(view->OnSave());
    EXPECT_EQ(dialogs, std::vector<QString>{QStringLiteral("uilogbook::CDlgLbTage")});
    EXPECT_TRUE(view->IsEditing());
    EXPECT_TRUE(doc->IsLocked());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Eintraege").AsInt(), 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Eintraege WHERE Zeit IS NULL").AsInt(), 0);
    view->OnCancel();
    doc->NmeaWatch().DetachAllMonitors();
    monitor.OnCloseDocument();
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

namespace {

// Trip 1 ended; trip 2 active with no day yet. Day 1 holds entries 10 and 12.
const char* kTwoTrips = R"(
INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee'), (2, 'Kattegat');
INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen) VALUES (10, 1, '2024-06-01 08:00:00', 'alt'),
  (12, 1, '2024-06-01 15:00:00', 'spaeter');
UPDATE Settings SET CurrentTrip = 2, CurrentEntry = 12;
)";

// Accepts the day dialog with the day it opened on, as OK in the browse state does.
int AcceptDay(QDialog& d) {
    auto* days = qobject_cast<uilogbook::CDlgLbTage*>(&d);
    if (!days) return int(QDialog::Rejected);
    days->OnOk();
    return d.result();
}

}  // namespace

class EntryTrustTest : public InputViewTest {
protected:
    // The days record set writes a pending change when it moves: move it, so the file shows it.
    void FlushDays() {
        doc->GetDays()->MoveFirst();
        doc->GetDays()->MoveLast();
    }
    long long TripOfDay(int day) {
        return Query("SELECT Reise FROM Tage WHERE ID = " + std::to_string(day)).AsInt(-1);
    }
    void NewEntryAt(const char* time, const char* date, const char* remark) {
        view->OnNew();
        ASSERT_TRUE(view->IsEditing());
        Nautik(1000)->setText(QString::fromLatin1(time));
        Nautik(1001)->setText(QString::fromLatin1(date));
        view->Nautik()->Remarks()->setPlainText(QString::fromLatin1(remark));
        ASSERT_TRUE(view->OnSave()) << remark;
    }
    QString ListTime(int id) {
        uidb::RecordsetModel* model = frame->ListView()->EntriesGrid()->Model();
        return model->DisplayText(model->RowOfId(id), model->ColumnOf("Zeit"));
    }
};

TEST_F(EntryTrustTest, EditingNeverMovesADayIntoAnotherTrip) {
    Open(kTwoTrips);
    // The first entry of trip 2 makes its first day; after the save the days cursor
    // stands on the day before, which belongs to trip 1.
    NewEntryAt("09:00", "01.07.2024", "neu");
    const int first = doc->GetCurrentEntry();
    const long long newDay = Field(first, "Tag").AsInt();
    EXPECT_EQ(TripOfDay(static_cast<int>(newDay)), 2);

    for (int round = 0; round < 2; ++round) {  // two edits of the current entry
        view->OnEdit();
        view->Nautik()->Remarks()->setPlainText(QStringLiteral("neu %1").arg(round));
        ASSERT_TRUE(view->OnSave());
    }
    view->OnEdit();  // and an edit that is cancelled
    view->OnCancel();
    FlushDays();
    EXPECT_EQ(TripOfDay(1), 1);
    EXPECT_EQ(TripOfDay(static_cast<int>(newDay)), 2);

    // An entry of the old trip is edited: its day stays in trip 1, trip 2 stays active.
    doc->SelectEntry(10);
    view->LoadCurrentEntry();
    view->OnEdit();
    view->Nautik()->Remarks()->setPlainText(QStringLiteral("korrigiert"));
    ASSERT_TRUE(view->OnSave());
    FlushDays();
    EXPECT_EQ(Field(10, "Bemerkungen").AsText(), "korrigiert");
    EXPECT_EQ(TripOfDay(1), 1);
    EXPECT_EQ(TripOfDay(static_cast<int>(newDay)), 2);
    EXPECT_EQ(doc->GetActiveTrip(), 2);
    EXPECT_EQ(Query("SELECT count(*) FROM Tage WHERE Reise IS NULL OR Reise NOT IN (1, 2)").AsInt(), 0);
}

TEST_F(EntryTrustTest, NoEntryWithoutTimeDateAndDay) {
    Open(kTwoTrips);
    // The shown entry is of trip 1; the new one goes into the active trip 2, and says so.
    EXPECT_EQ(Nautik(1026)->text(), QStringLiteral("Ostsee"));
    view->OnNew();
    EXPECT_EQ(Nautik(1026)->text(), QStringLiteral("Kattegat"));
    view->OnCancel();
    EXPECT_EQ(Nautik(1026)->text(), QStringLiteral("Ostsee"));
    // No GPS fix: the entry starts at the computer's clock.
    view->OnNew();
    EXPECT_EQ(Nautik(1000)->text(), QStringLiteral("12:00"));
    EXPECT_EQ(Nautik(1001)->text(), QStringLiteral("01.06.2026"));

    // Time, date and position cleared, a remark: refused, and the time says why.
    Nautik(1000)->setText(QString());
    Nautik(1001)->setText(QString());
    Nautik(1036)->setText(QString());
    view->Nautik()->Remarks()->setPlainText(QStringLiteral("ohne Zeit"));
    EXPECT_FALSE(view->OnSave());
    EXPECT_TRUE(Nautik(1000)->HasErrorMark());
    EXPECT_EQ(QString::fromStdString(ui.status), Nautik(1000)->ProblemText());
    EXPECT_TRUE(Nautik(1000)->toolTip().contains(Nautik(1000)->AllowedText()));
    EXPECT_NE(Nautik(1000)->toolTip(), Nautik(1000)->AllowedText());  // and that it must be given

    // A time but no date: the day dialog is offered; closed without a day, still refused.
    Nautik(1000)->setText(QStringLiteral("10:30"));
    EXPECT_FALSE(view->OnSave());
    EXPECT_EQ(dialogs.back(), QStringLiteral("uilogbook::CDlgLbTage"));
    EXPECT_TRUE(Nautik(1001)->HasErrorMark());
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege").AsInt(), 2);

    // A day chosen in the dialog gives the date.
    answerDialog = AcceptDay;
    ASSERT_TRUE(view->OnSave());
    const int id = doc->GetCurrentEntry();
    EXPECT_EQ(Field(id, "Zeit").AsText(), "2024-06-01 10:30:00");
    // The date is the chosen day's; the entry is trip 2's, so it gets trip 2's own day of that date.
    const std::string day = std::to_string(Field(id, "Tag").AsInt());
    EXPECT_EQ(Query("SELECT Reise FROM Tage WHERE ID = " + day).AsInt(), 2);
    EXPECT_EQ(Query("SELECT date(Datum) FROM Tage WHERE ID = " + day).AsText(), "2024-06-01");
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Zeit IS NULL OR Tag IS NULL OR Tag = 0").AsInt(), 0);
}

TEST_F(EntryTrustTest, ChoosingADayWhileEditingKeepsTheEditedEntry) {
    Open(kTwoTrips);
    doc->SelectEntry(12);
    view->LoadCurrentEntry();
    view->OnEdit();
    Nautik(1001)->setText(QString());
    view->Nautik()->Remarks()->setPlainText(QStringLiteral("Datum aus dem Tag"));
    answerDialog = AcceptDay;  // the day of entry 12, whose first entry is 10
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Field(12, "Bemerkungen").AsText(), "Datum aus dem Tag");
    EXPECT_EQ(Field(12, "Zeit").AsText(), "2024-06-01 15:00:00");
    EXPECT_EQ(Field(10, "Bemerkungen").AsText(), "alt");
    EXPECT_EQ(Query("SELECT count(*) FROM History WHERE Aktuell = 10").AsInt(), 0);
}

TEST_F(EntryTrustTest, TimesKeepTheZoneTheyWereWrittenIn) {
    // An old logbook: no zone column yet, one entry.
    MakeLogbookFromTemplate("ALTER TABLE Eintraege DROP COLUMN ZeitOffset; ALTER TABLE History DROP COLUMN ZeitOffset;");
    Open(kTwoTrips);
    EXPECT_EQ(Query("SELECT count(*) FROM pragma_table_info('Eintraege') WHERE name = 'ZeitOffset'").AsInt(), 1);
    EXPECT_EQ(view->Nautik()->ZoneLabel()->text(), QString());  // entry 12 was written before zones were kept
    EXPECT_EQ(ListTime(12), QStringLiteral("01.06.2024 15:00"));

    clock.utcOffsetMinutes = 120;
    view->OnNew();
    EXPECT_EQ(view->Nautik()->ZoneLabel()->text(), QStringLiteral("(UTC+2)"));
    view->OnCancel();
    NewEntryAt("09:00", "01.07.2024", "bei +2");
    const int summer = doc->GetCurrentEntry();
    EXPECT_EQ(Field(summer, "ZeitOffset").AsInt(), 120);

    // The zone changes (a zone crossed, summer time over) and the program starts again.
    clock.utcOffsetMinutes = 60;
    delete frame.data();
    frame = uilogbook::OpenLogbookWindow(*doc, *area, &sound);
    view = frame->InputView();
    doc->SelectEntry(summer);
    view->LoadCurrentEntry();
    EXPECT_EQ(view->Nautik()->ZoneLabel()->text(), QStringLiteral("(UTC+2)"));
    EXPECT_EQ(ListTime(summer), QStringLiteral("01.07.2024 09:00 (UTC+2)"));
    EXPECT_EQ(ListTime(12), QStringLiteral("01.06.2024 15:00"));

    // Edited after the change, it keeps its zone; a new entry takes the new one.
    view->OnEdit();
    EXPECT_EQ(view->Nautik()->ZoneLabel()->text(), QStringLiteral("(UTC+2)"));
    view->Nautik()->Remarks()->setPlainText(QStringLiteral("bei +1 korrigiert"));
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Field(summer, "ZeitOffset").AsInt(), 120);
    EXPECT_EQ(Query("SELECT ZeitOffset FROM History WHERE Aktuell = " + std::to_string(summer)).AsInt(), 120);
    NewEntryAt("10:00", "02.07.2024", "bei +1");
    EXPECT_EQ(view->Nautik()->ZoneLabel()->text(), QStringLiteral("(UTC+1)"));
    EXPECT_EQ(ListTime(doc->GetCurrentEntry()), QStringLiteral("02.07.2024 10:00 (UTC+1)"));
    EXPECT_EQ(ListTime(summer), QStringLiteral("01.07.2024 09:00 (UTC+2)"));
}

TEST_F(EntryTrustTest, DaysRunSaysWhyItIsMissingAndTheAverageCountsRunsOnly) {
    Open(std::string(kTwoTrips) +
         "UPDATE Eintraege SET Position = '54 00.0 N 010 00.0 E', KueG = 0, FueG = 5;"
         "UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 10;");
    // The first day of a trip: nothing logged 24 hours before its end, so the run counts
    // from its first reading, and the dialog says where the figure comes from.
    uilogbook::CDlgLbTage first(*doc, uilogbook::CDlgLbTage::Mode::DayEnd, 1);
    EXPECT_EQ(first.EtmalProblem(), uilogbook::Tr("ENT_ETMAL_FROM_POSITIONS"));
    EXPECT_FALSE(first.Etmal()->IsEmpty());
    first.OnCancel();

    RunSql("INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES (5, 1, '2024-06-02 12:00:00', 40),"
           " (6, 1, '2024-06-03 12:00:00', 60);", false);
    doc->GetDays()->Requery();
    ASSERT_TRUE(doc->RecalcActiveTripTotals());
    EXPECT_DOUBLE_EQ(Query("SELECT \"Durchschnitts Etmal\" FROM Reisen WHERE ID = 1").AsDouble(), 50.0);
    doc->SelectTrip(1);
    view->Nautik()->ShowTripAndDay();
    EXPECT_EQ(Nautik(1028)->text(), QStringLiteral("50.00"));
}

TEST_F(EntryTrustTest, EntryPagesShowWhatIsStoredAndSayWhatIsAllowed) {
    Open(std::string(kTwoTrips) + "UPDATE Eintraege SET KueG = 45, RwK = 5, MgK = 350 WHERE ID = 12;");
    frame->show();
    EXPECT_EQ(Nautik(1020)->text(), QStringLiteral("045"));
    EXPECT_EQ(Nautik(1017)->text(), QStringLiteral("005"));
    EXPECT_EQ(Nautik(1014)->text(), QStringLiteral("350"));
    // No position stored: the field is empty and shows no sample that reads like one.
    EXPECT_EQ(Nautik(1036)->text(), QString());
    EXPECT_EQ(Nautik(1036)->placeholderText(), QString());

    // Cancel shows the stored entry again.
    view->OnEdit();
    Nautik(1012)->setText(QStringLiteral("99"));
    view->Nautik()->Remarks()->setPlainText(QStringLiteral("verworfen"));
    view->OnCancel();
    EXPECT_EQ(Nautik(1012)->text(), QString());
    EXPECT_EQ(view->Nautik()->Remarks()->toPlainText(), QStringLiteral("spaeter"));

    // An invalid course says what is allowed, beside turning red.
    view->OnEdit();
    Nautik(1020)->setText(QStringLiteral("400"));
    EXPECT_FALSE(view->OnSave());
    EXPECT_TRUE(Nautik(1020)->HasErrorMark());
    EXPECT_EQ(Nautik(1020)->toolTip(), qtTrId("ENT_ALLOWED_WHOLE").arg(QStringLiteral("0"), QStringLiteral("360")));
    EXPECT_EQ(QString::fromStdString(ui.status), Nautik(1020)->toolTip());
    Nautik(1020)->setText(QStringLiteral("45"));

    // Enter in the remarks adds a line; Ctrl+Enter saves.
    QPlainTextEdit* remarks = view->Nautik()->Remarks();
    remarks->setFocus();
    remarks->moveCursor(QTextCursor::End);
    QTest::keyClick(remarks, Qt::Key_Return);
    QTest::keyClicks(remarks, QStringLiteral("zweite Zeile"));
    EXPECT_TRUE(view->IsEditing());
    QTest::keyClick(remarks, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(ui.status, "");  // the problem went with the edit
    EXPECT_EQ(Field(12, "Bemerkungen").AsText(), "spaeter\nzweite Zeile");
    EXPECT_DOUBLE_EQ(Field(12, "KueG").AsDouble(), 45.0);

    // The first entry of an empty logbook, cancelled: nothing typed stays on the page.
    doc->GetConnection()->Execute("DELETE FROM Eintraege");
    doc->GetEntries()->Requery();
    view->OnNew();
    view->Nautik()->Remarks()->setPlainText(QStringLiteral("nie gespeichert"));
    Nautik(1012)->setText(QStringLiteral("12"));
    view->OnCancel();
    EXPECT_EQ(view->Nautik()->Remarks()->toPlainText(), QString());
    EXPECT_EQ(Nautik(1012)->text(), QString());
    EXPECT_EQ(Nautik(1000)->text(), QString());
}

TEST_F(EntryTrustTest, VariationFromTheModelOrWhyItIsEmpty) {
    Open(kTwoTrips);
    // Without the model file: 30855 once, and the empty field says why.
    const std::string modelPath = app->Paths().GetGeoMagModelPath();
    const std::string kept = docRoot + "wmm.kept";
    std::filesystem::rename(modelPath, kept);
    frame->show();
    view->OnEdit();
    view->Nautik()->PositionEdit()->SetValue(outside::CPosition::FromDegrees(54.5, 10.5));
    view->Nautik()->PositionEdit()->setFocus();
    QTest::keyClick(view->Nautik()->PositionEdit(), Qt::Key_Tab);  // leaving the position asks the model too
    ASSERT_TRUE(view->Nautik()->Validate());
    EXPECT_EQ(view->Nautik()->Number(1016)->toolTip(), uilogbook::Tr("ENT_VARIATION_NO_MODEL"));
    EXPECT_EQ(ui.status, uilogbook::Tr("ENT_VARIATION_NO_MODEL").toStdString());
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(std::count_if(ui.messages.begin(), ui.messages.end(), [](const auto& m) { return m.id == 30855; }), 1);
    EXPECT_TRUE(Field(12, "Mw").IsNull());

    // Near the magnetic pole the model's declination is shown, after the warning.
    std::filesystem::rename(kept, modelPath);
    outside::CGeoMag model(modelPath);
    ASSERT_TRUE(model.IsLoaded());
    double lonWild = 1000;
    for (double lon = -180; lon < 180 && lonWild > 360; lon += 5) {
        model.ComputeField(2024.0, 88.0, lon, 0.0);
        if (std::fabs(model.GetDeclination()) > 110) lonWild = lon;
    }
    ASSERT_LT(lonWild, 360);
    view->OnEdit();
    view->Nautik()->PositionEdit()->SetValue(outside::CPosition::FromDegrees(88.0, lonWild));
    ASSERT_TRUE(view->OnSave());
    EXPECT_TRUE(ui.HasMessage(30854));
    model.ComputeField(2024.0, 88.0, lonWild, 0.0);
    EXPECT_NEAR(Field(12, "Mw").AsDouble(0.0), model.GetDeclination(), 0.05);
    EXPECT_TRUE(view->Nautik()->Number(1016)->toolTip().isEmpty());
}
