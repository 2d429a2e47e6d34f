#include "lbuitestfixture.h"

#include "ui/controls/extedit.h"
#include "ui/db/datagrid.h"
#include "ui/logbook/dlglbreise.h"
#include "ui/logbook/dlglbtage.h"
#include "ui/logbook/dlgnewtrip.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <array>

using uilogbook::CDlgLbReise;
using uilogbook::CDlgLbTage;
using uilogbook::CDlgNewTrip;

namespace {

// Day 1 of trip 1: positions on a meridian one nautical mile apart, from the start of its 24 hours
// (the day before at 12:00) to 10:00, where the boat lies still; day 2 has its day's run already.
const char* kDays = R"(
INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee');
INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES (1, 1, '2024-06-01 12:00:00', NULL),
  (2, 1, '2024-06-02 12:00:00', 42.5), (3, 1, '2024-05-31 12:00:00', NULL);
INSERT INTO Eintraege (ID, Tag, Zeit, Position, KueG, FueG) VALUES
  (9, 3, '2024-05-31 12:00:00', '53°59.000''N 010°00.000''E', NULL, NULL),
  (10, 1, '2024-06-01 08:00:00', '54°00.000''N 010°00.000''E', NULL, NULL),
  (11, 1, '2024-06-01 09:00:00', '54°01.000''N 010°00.000''E', NULL, NULL),
  (12, 1, '2024-06-01 10:00:00', '54°02.000''N 010°00.000''E', 0, 0.05),
  (13, 2, '2024-06-02 09:00:00', NULL, NULL, NULL);
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 12;
)";

}  // namespace

class DialogsTest : public LbUiTest {};

TEST_F(DialogsTest, DayEndModeComputesTheMissingDaysRun) {
    OpenLogbook(kDays);
    CDlgLbTage dialog(*doc, CDlgLbTage::Mode::DayEnd, 1);
    EXPECT_TRUE(dialog.IsEditing());
    EXPECT_TRUE(doc->IsLocked());
    EXPECT_EQ(dialog.TimeEdit()->text(), QStringLiteral("12:00"));
    ASSERT_TRUE(dialog.Etmal()->GetValue());
    EXPECT_NEAR(*dialog.Etmal()->GetValue(), 3.0, 0.02);
    EXPECT_FALSE(dialog.EndPosition()->text().isEmpty());
    EXPECT_EQ(dialog.CancelButton()->text(), uilogbook::Msg(30872));
    EXPECT_FALSE(dialog.Grid()->isEnabled());

    dialog.ToGo()->setText(QStringLiteral("120"));
    dialog.Combo(1129)->setCurrentText(QStringLiteral("trocken"));
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(doc->IsLocked());
    EXPECT_NEAR(Query("SELECT Etmal FROM Tage WHERE ID = 1").AsDouble(), 3.0, 0.02);
    EXPECT_DOUBLE_EQ(Query("SELECT \"Strecke bis Ziel\" FROM Tage WHERE ID = 1").AsDouble(), 120.0);
    EXPECT_EQ(Query("SELECT BilgeCheck FROM Tage WHERE ID = 1").AsText(), "trocken");
    // Day-end mode saves the grid's layout.
    EXPECT_TRUE(std::filesystem::exists(LayoutPath("Grid_LbTage_1032")));
}

TEST_F(DialogsTest, DayEndModeKeepsAnExistingDaysRunAndCancelReleasesTheLock) {
    OpenLogbook(kDays);
    CDlgLbTage dialog(*doc, CDlgLbTage::Mode::DayEnd, 2);
    ASSERT_TRUE(dialog.Etmal()->GetValue());
    EXPECT_DOUBLE_EQ(*dialog.Etmal()->GetValue(), 42.5);
    EXPECT_TRUE(doc->IsLocked());
    dialog.OnCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(doc->IsLocked());
    EXPECT_DOUBLE_EQ(Query("SELECT Etmal FROM Tage WHERE ID = 2").AsDouble(), 42.5);
}

TEST_F(DialogsTest, BrowseModeEditsOneDayAndGoesBack) {
    OpenLogbook(kDays);
    CDlgLbTage dialog(*doc, CDlgLbTage::Mode::Browse, 2);
    EXPECT_FALSE(dialog.IsEditing());
    EXPECT_TRUE(dialog.Grid()->isEnabled());
    EXPECT_FALSE(dialog.Etmal()->isEnabled());
    EXPECT_EQ(dialog.Grid()->CurrentRow(), 2);
    dialog.OnEdit();
    EXPECT_EQ(dialog.OkButton()->text(), uilogbook::Msg(30874));
    EXPECT_EQ(dialog.CancelButton()->text(), uilogbook::Msg(30875));
    dialog.Etmal()->setText(QStringLiteral("abc"));
    dialog.OnOk();
    EXPECT_TRUE(dialog.IsEditing());  // invalid: stays
    dialog.Etmal()->setText(QStringLiteral("50"));
    dialog.OnOk();
    EXPECT_FALSE(dialog.IsEditing());
    EXPECT_EQ(dialog.OkButton()->text(), uilogbook::Msg(30873));
    EXPECT_DOUBLE_EQ(Query("SELECT Etmal FROM Tage WHERE ID = 2").AsDouble(), 50.0);
    EXPECT_EQ(dialog.Grid()->Model()->DisplayText(2, dialog.Grid()->Column("Etmal")), QStringLiteral("50.0"));
    EXPECT_EQ(dialog.Grid()->Model()->DisplayText(2, dialog.Grid()->Column("Datum")),
              QStringLiteral("02.06.2024 12:00 (UTC+2)"));
}

// Two trips on one date: the days dialog lists the days of the trip it opens in, each
// named by its trip, and the day's run is that trip's alone, said to come from the log.
TEST_F(DialogsTest, TheDaysOfOneTripWithTheirTripsName) {
    OpenLogbook(std::string(kDays) + R"(
INSERT INTO Reisen (ID, Reise) VALUES (2, 'Nachmittag');
INSERT INTO Tage (ID, Reise, Datum) VALUES (4, 2, '2024-06-01 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit, Position, Logge) VALUES
  (20, 4, '2024-06-01 10:30:00', '54°10.000''N 010°00.000''E', 300.0),
  (21, 4, '2024-06-01 11:30:00', '54°15.000''N 010°00.000''E', 305.5);
)");
    CDlgLbTage dialog(*doc, CDlgLbTage::Mode::Browse, 4);
    ASSERT_EQ(dialog.Grid()->Model()->rowCount(), 1);
    EXPECT_TRUE(dialog.Grid()->IsColumnVisible("Reise"));
    EXPECT_EQ(dialog.Grid()->Model()->DisplayText(0, dialog.Grid()->Column("Reise")), QStringLiteral("Nachmittag"));
    dialog.OnEdit();
    dialog.OnCalcEtmal();
    ASSERT_TRUE(dialog.Etmal()->GetValue());
    EXPECT_NEAR(*dialog.Etmal()->GetValue(), 5.5, 0.01);
    EXPECT_EQ(dialog.EtmalProblem(), uilogbook::Tr("ENT_ETMAL_FROM_LOG"));
    dialog.OnCancel();

    CDlgLbTage first(*doc, CDlgLbTage::Mode::Browse, 1);
    EXPECT_EQ(first.Grid()->Model()->rowCount(), 3);
    EXPECT_EQ(first.Grid()->Model()->DisplayText(0, first.Grid()->Column("Reise")), QStringLiteral("Ostsee"));
}

// Esc while a day is edited from the list gives up the edit and stays in the
// dialog; Esc while browsing closes it. The grid keys reach the grid from the buttons.
TEST_F(DialogsTest, EscapeLeavesTheDayEditAndGridKeysReachTheGrid) {
    OpenLogbook(kDays);
    CDlgLbTage dialog(*doc, CDlgLbTage::Mode::Browse, 2);
    dialog.show();
    ASSERT_EQ(dialog.Grid()->CurrentRow(), 2);
    const std::array<std::pair<Qt::Key, int>, 4> moves = {
        {{Qt::Key_Up, 1}, {Qt::Key_Up, 0}, {Qt::Key_Down, 1}, {Qt::Key_PageDown, 2}}};
    for (const auto& [key, row] : moves) {
        QTest::keyClick(dialog.EditButton(), key);
        EXPECT_EQ(dialog.Grid()->CurrentRow(), row) << key;
    }
    EXPECT_FALSE(dialog.Etmal()->isEnabled());
    EXPECT_DOUBLE_EQ(*dialog.Etmal()->GetValue(), 42.5);  // the day of the row is shown

    dialog.OnEdit();
    dialog.Etmal()->setText(QStringLiteral("77"));
    QTest::keyClick(dialog.Etmal(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.IsEditing());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Grid()->isEnabled());
    EXPECT_DOUBLE_EQ(*dialog.Etmal()->GetValue(), 42.5);
    EXPECT_DOUBLE_EQ(Query("SELECT Etmal FROM Tage WHERE ID = 2").AsDouble(), 42.5);
    EXPECT_TRUE(doc->IsLocked());  // still in the dialog: automatic entries wait

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(doc->IsLocked());
}

TEST_F(DialogsTest, FirstTripNamesTheShipLaterTripsDoNot) {
    OpenLogbook("");
    ASSERT_EQ(app->Settings().GetDefaultShipsName(), "");
    {
        CDlgNewTrip dialog(*doc, CDlgNewTrip::Mode::Start);
        EXPECT_EQ(dialog.ShipsName()->text(), QString());
        dialog.TripName()->setText(QStringLiteral("Ostsee 2024"));
        dialog.ShipsName()->setText(QStringLiteral("Lotte"));
        dialog.Total()->setText(QStringLiteral("x"));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);  // invalid total
        dialog.Total()->setText(QString());
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(app->Settings().GetDefaultShipsName(), "Lotte");
    const int first = doc->GetActiveTrip();
    EXPECT_EQ(Query("SELECT Reise FROM Reisen WHERE ID = " + std::to_string(first)).AsText(), "Ostsee 2024");
    EXPECT_TRUE(Query("SELECT GesamtStrecke FROM Reisen").IsNull());
    {
        CDlgNewTrip dialog(*doc, CDlgNewTrip::Mode::Start);
        EXPECT_EQ(dialog.ShipsName()->text(), QStringLiteral("Lotte"));
        dialog.TripName()->setText(QStringLiteral("Kattegat"));
        dialog.ShipsName()->setText(QStringLiteral("Berta"));
        dialog.accept();
    }
    EXPECT_EQ(app->Settings().GetDefaultShipsName(), "Lotte");
    EXPECT_NE(doc->GetActiveTrip(), first);
    {
        CDlgNewTrip dialog(*doc, CDlgNewTrip::Mode::Edit);
        EXPECT_EQ(dialog.windowTitle(), uilogbook::Msg(30876));
        EXPECT_EQ(dialog.TripName()->text(), QStringLiteral("Kattegat"));
    }
}

TEST_F(DialogsTest, EmptyTripListLeavesOnlyNew) {
    OpenLogbook("");
    CDlgLbReise dialog(*doc, false);
    EXPECT_EQ(dialog.Grid()->Model()->rowCount(), 0);
    EXPECT_FALSE(dialog.EditButton()->isEnabled());
    answerDialog = [](QDialog& d) {
        auto& trip = static_cast<CDlgNewTrip&>(d);
        trip.TripName()->setText(QStringLiteral("Neu"));
        trip.accept();
        return trip.result();
    };
    dialog.OnNewTrip();
    EXPECT_EQ(dialog.Grid()->Model()->rowCount(), 1);
    EXPECT_TRUE(dialog.EditButton()->isEnabled());
    EXPECT_EQ(dialog.SelectedTrip(), doc->GetActiveTrip());
}

TEST_F(DialogsTest, TrackExportWritesTheSelectedTripAndKeepsTracking) {
    OpenLogbook(std::string(kDays) + R"(
        INSERT INTO Track (Zeit, Reise, Latitude, Longitude) VALUES ('2024-06-01 08:00:00', 1, 0.9425, 0.1745);)");
    CDlgLbReise dialog(*doc, false);
    const std::string target = docRoot + "track.dat";
    ui.fileAnswers.push_back(target);
    dialog.OnExportTrack();
    EXPECT_NE(ReadFile(target).find("N"), std::string::npos);
    EXPECT_EQ(doc->GetTrackingFlag(), app->Settings().GetTracking());
}
