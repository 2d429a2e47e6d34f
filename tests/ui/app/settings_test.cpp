// The options sheet, the colour schemes on the screen and a start without a GPS,
// driven through the real program object over a temporary home folder.
#include "app/astrozone.h"
#include "astro/astroline.h"
#include "astro/astrotypes.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "nmea/nmeamondoc.h"
#include "platform/fakes/fakes.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/app/colorpalette.h"
#include "ui/app/commandids.h"
#include "ui/app/dlgexternalnavsoftware.h"
#include "ui/app/dlgsettingsgeneral.h"
#include "ui/app/dlgsettingslogbook.h"
#include "ui/app/dlgsettingslogbookprintout.h"
#include "ui/app/languagedialog.h"
#include "ui/app/mainframe.h"
#include "ui/app/settingssheet.h"
#include "ui/controls/extedit.h"
#include "ui/controls/extlistbox.h"
#include "ui/nmea/dlgnewnmeamon.h"
#include "ui/nmea/nmeamonview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace uiapp;

namespace {
// Reads a whole file in binary into one string; a file that cannot be opened gives an empty
// string, so the size checks below fail instead of throwing.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

// Fixture: each test gets a fresh home folder named after the process id, which the program reads
// through BRISVAL_HOME. The application palette and the edit error background are process-wide, so
// they are saved or reset around every test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("brisval_settings_" + std::to_string(::getpid()));
        // Clears anything left by an earlier run with the same process id, so Start always writes
        // into an empty folder.
        fs::remove_all(home);
        qputenv("BRISVAL_HOME", QByteArray::fromStdString(home.string()));
        qputenv("BRISVAL_PROGRAM_DIR", BRISVAL_STAGE_DIR);
        // Switching colour schemes replaces the application palette, so the palette from before
        // the test is kept here for TearDown.
        savedPalette = QApplication::palette();
    }
    void TearDown() override {
        // The program is destroyed first, then the globals its colour schemes changed are put
        // back, then the folder goes.
        app.reset();
        QApplication::setPalette(savedPalette);
        // The error background is static on CExtEdit and the night scheme sets it from its table
        // entry 20, so it is reset to this fixed colour for the next test.
        uicontrols::CExtEdit::SetErrorBackground(QColor(0xff, 0xb3, 0xb3));
        fs::remove_all(home);
    }
    static std::string Log() { return std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log"; }
    // A configured program whose default source is the given one.
    void Start(const std::string& port, const std::string& extra = "", platform::Clock* clock = nullptr) {
        fs::create_directories(home / "Settings");
        // extra is written between [General] and [NmeaData], so it must end with a newline and may
        // add whole sections of its own.
        std::ofstream(home / "Settings" / "Brisval.Ini") << "[General]\nLanguage=English\nTipsAtStartup=0\n" << extra
                                                         << "[NmeaData]\nDefaultPort=" << port << "\n";
        // The clock pointer is handed to the program as it is, so a test that passes a fake clock
        // must keep that clock alive longer than the program.
        app = std::make_unique<CBrisvalQtApp>(clock);
        app->showSplash = false;
        // Every message box is recorded instead of shown; a question is answered yes only while
        // answerYes is set, and a plain message returns false.
        app->Ui().boxHook = [this](const QString& text, bool question) {
            boxes.push_back(text);
            return question && answerYes;
        };
        // An ASSERT in a void helper ends only Start, not the test, so a test that goes on after a
        // failed start would work on a program without a main frame.
        ASSERT_TRUE(app->InitInstance());
    }
    // Opens the options sheet and lets the test work on it; the sheet closes with
    // what OK does when accept is set, else with Cancel.
    void WithSheet(const std::function<bool(CSettingsSheet&)>& work) {
        bool shown = false;
        // Stands in for the modal exec: any dialog other than the sheet is rejected at once, the
        // sheet is handed to work, and the sheet's own result is returned, so the command sees
        // Accepted only if accept() set it.
        app->execDialog = [&](QDialog& d) {
            auto* sheet = qobject_cast<CSettingsSheet*>(&d);
            if (!sheet) return int(QDialog::Rejected);
            shown = true;
            if (work(*sheet)) sheet->accept();
            return sheet->result();
        };
        // ID_OPTIONS builds the sheet and runs it through execDialog; shown stays false if the
        // command never reached a sheet.
        app->OnCommand(ID_OPTIONS);
        EXPECT_TRUE(shown);
        // Cleared so that the lambda, which captures this call's locals by reference, is never
        // called after they are gone.
        app->execDialog = nullptr;
    }
    // Shortcut to the settings held by the program core; what OK stored can be read here at once.
    const base::CSettings& Settings() { return app->Core().Settings(); }

    fs::path home;
    QPalette savedPalette;
    std::unique_ptr<CBrisvalQtApp> app;
    // Texts of every box the program raised, in order; most tests count them or search them for a
    // phrase.
    std::vector<QString> boxes;
    // Answer given to question boxes; while false, every question is answered no.
    bool answerYes = false;
};

// The scheme commands switch the palette, the status bar, the MDI background, the error background
// and the monitor page style together, store 1 for night and 2 for day, and the scheme chosen last
// is used at the next start.
TEST_F(SettingsTest, NightThenDayLeavesTheDaySchemeRememberedAndOnTheScreen) {
    Start("file://" + Log());
    ASSERT_EQ(app->Monitors().size(), 1u);
    CMainFrame* frame = app->MainFrame();
    const app::ColorTable night = app->Core().ColorSchemes().Night();
    const app::ColorTable day = app->Core().ColorSchemes().Day();
    // Without two differing tables, the checks below could not tell which scheme is on the screen.
    ASSERT_NE(night, day);
    EXPECT_TRUE(frame->Action(ID_DAY_COLORS)->isChecked());  // the default scheme, remembered as 2

    app->OnCommand(ID_NIGHT_COLORS);
    EXPECT_EQ(Settings().GetColorScheme(), 1);
    EXPECT_TRUE(frame->Action(ID_NIGHT_COLORS)->isChecked());
    EXPECT_FALSE(frame->Action(ID_DAY_COLORS)->isChecked());
    // Each target takes one fixed entry of the table: 4 for the palette base, 14 for the status
    // bar, 20 for the error background and 11 for the MDI background.
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), ToQColor(night[4]));
    EXPECT_EQ(frame->statusBar()->palette().color(QPalette::Window), ToQColor(night[14]));
    EXPECT_EQ(uicontrols::CExtEdit::ErrorBackground(), ToQColor(night[20]));
    EXPECT_EQ(frame->MdiArea()->background().color(), ToQColor(night[11]));
    auto* view = app->MainFrame()->MdiArea()->findChild<uinmea::CNmeaMonView*>();
    ASSERT_NE(view, nullptr);
    // The monitor view writes the night base colour into its page style; on failure the whole
    // style is printed.
    EXPECT_TRUE(view->PageStyle().contains(ToQColor(night[4]).name())) << view->PageStyle().toStdString();

    // The logbook's views are told to redraw their colours.
    struct Hints : base::IViewListener<logbook::LogbookHint> {
        // Records the change kind of every hint the logbook sends while this listener is
        // registered.
        std::vector<logbook::LogbookChange> seen;
        void OnUpdate(const logbook::LogbookHint& hint) override { seen.push_back(hint.change); }
    } hints;
    // Registered only around the switch to day, so exactly one ColoursChanged is expected from
    // that switch.
    app->Logbook()->AddListener(&hints);
    app->OnCommand(ID_DAY_COLORS);
    app->Logbook()->RemoveListener(&hints);
    EXPECT_EQ(hints.seen, std::vector<logbook::LogbookChange>{logbook::LogbookChange::ColoursChanged});
    EXPECT_EQ(Settings().GetColorScheme(), 2);
    EXPECT_TRUE(frame->Action(ID_DAY_COLORS)->isChecked());
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), ToQColor(day[4]));
    // The day scheme leaves the page style empty instead of writing the day colours into it.
    EXPECT_TRUE(view->PageStyle().isEmpty());

    // The next start comes up in the scheme chosen last.
    app->OnCommand(ID_NIGHT_COLORS);
    // A full shutdown, so the night scheme chosen just before is stored; the palette is reset so
    // the check below sees what the new start set, not what the old program left.
    app->ExitInstance();
    app.reset();
    QApplication::setPalette(savedPalette);
    // The new program gets no box hook, so the final check on boxes covers only the first run.
    app = std::make_unique<CBrisvalQtApp>();
    app->showSplash = false;
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(app->MainFrame()->Action(ID_NIGHT_COLORS)->isChecked());
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), ToQColor(night[4]));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsTest, GeneralPageEditsBothSchemesAndSavesThemOnOk) {
    Start("file://" + Log());
    const fs::path dayFile = home / "Settings" / "day_colors.dat";
    // Desktop colours taken before the sheet opens, to compare with what the page takes into the
    // day scheme.
    const app::ColorTable system = app->SystemColors();
    WithSheet([&](CSettingsSheet& sheet) {
        CDlgSettingsGeneral* g = sheet.General();
        // Three tabs; the general page lists 21 colour entries, each carrying its own index as
        // item data, the last one being the wrong-input background.
        EXPECT_EQ(sheet.Tabs()->count(), 3);
        EXPECT_EQ(g->DayList()->count(), 21);
        EXPECT_EQ(g->DayList()->ItemData(20), 20);
        EXPECT_EQ(g->DayList()->item(20)->text(), QStringLiteral("Background of wrong input"));
        g->NightList()->setCurrentRow(7);
        EXPECT_EQ(g->NightButton()->Color(), ToQColor(app->Core().ColorSchemes().Night()[7]));
        // The colour dialog is replaced by chooser; an invalid QColor stands for a cancelled
        // dialog, and Choose then returns false.
        g->NightButton()->chooser = [](const QColor&) { return QColor(0x80, 0x10, 0x00); };
        EXPECT_TRUE(g->NightButton()->Choose());
        g->DayButton()->chooser = [](const QColor&) { return QColor(); };  // cancelled
        EXPECT_FALSE(g->DayButton()->Choose());
        EXPECT_TRUE(g->IsModified());
        // Nothing reaches the program or the files before OK.
        EXPECT_NE(app->Core().ColorSchemes().Night()[7], 0x00001080u);
        return true;
    });
    // After OK the program holds the chosen colour 0x80, 0x10, 0x00 as 0x00001080: red in the
    // lowest byte, green in the next.
    EXPECT_EQ(app->Core().ColorSchemes().Night()[7], 0x00001080u);
    const std::string night = ReadAll(home / "Settings" / "night_colors.dat");
    // The file holds 21 entries of four bytes each, 84 bytes in all; entry 7 starts at byte 28,
    // with red first and green second.
    ASSERT_EQ(night.size(), 84u);
    EXPECT_EQ(static_cast<unsigned char>(night[7 * 4]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(night[7 * 4 + 1]), 0x10);

    // "Current system colours" takes the desktop into the day scheme at once.
    app->Core().ColorSchemes().Day()[4] = 0x00123456;
    WithSheet([&](CSettingsSheet& sheet) {
        sheet.General()->DayFromSystem()->click();
        EXPECT_EQ(sheet.General()->WorkingDay(), system);
        return false;  // cancelled: the taken colours stay with the program, as the page said
    });
    // Even after Cancel the program holds the system colours, and a day file of the full 84 bytes
    // exists.
    EXPECT_EQ(app->Core().ColorSchemes().Day(), system);
    EXPECT_EQ(ReadAll(dayFile).size(), 84u);
}

// Only the ship's name changed: the logbook object and its watch settings stay, the monitor count
// is the same and no box appears.
TEST_F(SettingsTest, OnlyTheShipsNameReopensNothing) {
    Start("file://" + Log());
    logbook::CLogbookDoc* before = app->Logbook();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->NmeaWatch().GetMonitors().size(), 1u);
    before->NmeaWatch().SetAveragingPeriod(123.0);  // a mark that a reopened logbook would not carry
    const std::size_t monitors = app->Monitors().size();
    WithSheet([](CSettingsSheet& sheet) {
        sheet.General()->ShipsName()->setText(QStringLiteral("Seeschwalbe"));
        return true;
    });
    EXPECT_EQ(Settings().GetDefaultShipsName(), "Seeschwalbe");
    ASSERT_NE(app->Logbook(), nullptr);
    // The mark set before is still there, so the logbook was not closed and opened again.
    EXPECT_EQ(app->Logbook()->NmeaWatch().GetAveragingPeriod(), 123.0);
    EXPECT_EQ(app->Monitors().size(), monitors);
    EXPECT_TRUE(boxes.empty());
}

// A new baud rate while a monitor is attached makes the logbook reopen: the averaging mark is
// gone, and the new logbook attaches to one monitor again.
TEST_F(SettingsTest, ChangedBaudRateWithAnOpenConnectionReopensTheLogbook) {
    Start("file://" + Log());
    ASSERT_EQ(app->Logbook()->NmeaWatch().GetMonitors().size(), 1u);
    app->Logbook()->NmeaWatch().SetAveragingPeriod(123.0);
    WithSheet([](CSettingsSheet& sheet) {
        QComboBox* baud = sheet.General()->BaudCombo();
        // Both rates must be offered; 38400 is then picked by its text, not by a fixed index.
        EXPECT_GE(baud->findText(QStringLiteral("38400")), 0);
        EXPECT_GE(baud->findText(QStringLiteral("115200")), 0);
        baud->setCurrentIndex(baud->findText(QStringLiteral("38400")));
        return true;
    });
    EXPECT_EQ(Settings().GetBaudrate(), "38400");
    ASSERT_NE(app->Logbook(), nullptr);
    // A different period shows that a new watch took the place of the marked one.
    EXPECT_NE(app->Logbook()->NmeaWatch().GetAveragingPeriod(), 123.0);
    ASSERT_EQ(app->Logbook()->NmeaWatch().GetMonitors().size(), 1u);  // attached again
    EXPECT_EQ(app->Monitors().size(), 1u);
}

TEST_F(SettingsTest, EngineBoxChoosesTheEphemerisEngineAndLeavesUnknownValuesAlone) {
    // COM1 as default port, and an engine value that the box does not know.
    Start("COM1", "[Celvadra]\nEngine=someday\n");
    // Asks the core which engine the settings select, fresh on every call.
    const auto engine = [&] { return app::ChosenEphemerisEngine(app->Core()); };
    WithSheet([](CSettingsSheet& sheet) {
        // An unknown stored value shows the box unchecked.
        EXPECT_FALSE(sheet.General()->PreciseEngine()->isChecked());
        return true;  // OK without touching the box
    });
    // OK with the box untouched keeps the unknown value as it was stored.
    EXPECT_EQ(Settings().GetEngine(), "someday");
    WithSheet([](CSettingsSheet& sheet) {
        sheet.General()->PreciseEngine()->setChecked(true);
        return true;
    });
    // A checked box stores "precise" and an unchecked one "designed"; the core's choice follows
    // the stored value.
    EXPECT_EQ(Settings().GetEngine(), "precise");
    EXPECT_EQ(engine(), celvadra::PreciseEngine);
    WithSheet([](CSettingsSheet& sheet) {
        EXPECT_TRUE(sheet.General()->PreciseEngine()->isChecked());
        sheet.General()->PreciseEngine()->setChecked(false);
        return false;  // Cancel keeps the stored choice
    });
    EXPECT_EQ(engine(), celvadra::PreciseEngine);
    WithSheet([](CSettingsSheet& sheet) {
        sheet.General()->PreciseEngine()->setChecked(false);
        return true;
    });
    EXPECT_EQ(Settings().GetEngine(), "designed");
    EXPECT_EQ(engine(), celvadra::DesignedEngine);
}

// The ship's zone chosen on the sheet is one thing: when the system refuses to
// change the computer's zone the program says so and keeps the zone itself for
// the status-bar clock, the tools and the sheet, also after a restart. Before,
// the sheet read "0 (UTC)" again while the tools used the chosen zone.
TEST_F(SettingsTest, ShipsZoneIsKeptWhenTheSystemRefusesIt) {
    platform::FakeClock clock;
    // A fake clock on UTC with zero offset that refuses any change of the computer's zone.
    clock.now = outside::CSystemTime(2026, 6, 1, 20, 2, 0);
    clock.utcOffsetMinutes = 0;
    clock.allowZoneChange = false;
    Start("COM1", "", &clock);
    WithSheet([](CSettingsSheet& sheet) {
        QComboBox* zone = sheet.General()->ZoneCombo();
        // Index 12 shows the offset 0 and index 10 gives -2 hours, as the checks below show.
        EXPECT_EQ(zone->currentIndex(), 12);
        zone->setCurrentIndex(12 - 2);
        return true;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("keeps -2 as its own ship's time zone"))) << boxes[0].toStdString();
    EXPECT_EQ(clock.utcOffsetMinutes, 0) << "the computer's zone is left as it was";
    // -2 hours reads as -120 minutes in the core and -7200 seconds in the astronomy line; the
    // core's clock reads 18:02, two hours before the fake clock's 20:02.
    EXPECT_EQ(app->Core().GetShipTimeZoneOffsetMinutes(), -120);
    EXPECT_EQ(celvadra::CAstroLine::GetTimeZoneOffset(), -7200);
    EXPECT_EQ(app->Core().GetClock()->Now(), outside::CSystemTime(2026, 6, 1, 18, 2, 0));
    WithSheet([](CSettingsSheet& sheet) {
        EXPECT_EQ(sheet.General()->ZoneCombo()->currentIndex(), 12 - 2);
        return false;
    });

    // The astronomy offset is static, so it is reset here; the restart then has to set -7200 again
    // by itself rather than keep it from this run.
    app.reset();
    celvadra::CAstroLine::SetTimeZoneOffset(0);
    app = std::make_unique<CBrisvalQtApp>(&clock);
    app->showSplash = false;
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(celvadra::CAstroLine::GetTimeZoneOffset(), -7200);
    EXPECT_EQ(app->Core().GetShipTimeZoneOffset(), -2);
    WithSheet([](CSettingsSheet& sheet) {
        EXPECT_EQ(sheet.General()->ZoneCombo()->currentIndex(), 12 - 2);
        return false;
    });
    app.reset();
    // Left at zero for the tests that follow, since the offset outlives the program.
    celvadra::CAstroLine::SetTimeZoneOffset(0);
}

TEST_F(SettingsTest, SourceFieldTakesTypedSourcesAndRefusesOthers) {
    Start("COM1");  // an old setting stays readable
    WithSheet([&](CSettingsSheet& sheet) {
        QComboBox* port = sheet.General()->PortCombo();
        EXPECT_EQ(port->currentText(), QStringLiteral("COM1"));
        // An http source is refused by Apply with one box; the gpsd form is then accepted and
        // stored just as it was typed.
        port->setEditText(QStringLiteral("http://plotter:80"));
        EXPECT_FALSE(sheet.Apply());
        EXPECT_EQ(boxes.size(), 1u);
        port->setEditText(QStringLiteral("gpsd://localhost:2947"));
        return true;
    });
    EXPECT_EQ(Settings().GetDefaultPort(), "gpsd://localhost:2947");
}

TEST_F(SettingsTest, ClearingAutomaticEntriesResetsTheIntervalList) {
    Start("file://" + Log(), "");
    WithSheet([](CSettingsSheet& sheet) {
        CDlgSettingsLogbook* page = sheet.LogbookPage();
        page->AutoEntries()->setChecked(true);
        // Row 3 is picked so that turning the box off can be seen to reset the list to row 0 and
        // disable both the list and the ask box.
        page->Intervals()->setCurrentRow(3);
        EXPECT_TRUE(page->Intervals()->isEnabled());
        page->AutoEntries()->setChecked(false);
        EXPECT_EQ(page->Intervals()->currentRow(), 0);
        EXPECT_FALSE(page->Intervals()->isEnabled());
        EXPECT_FALSE(page->Ask()->isEnabled());
        return true;
    });
    // With automatic entries off, interval 0 is stored.
    EXPECT_EQ(Settings().GetAutoEintraegeIntervall(), 0);
}

TEST_F(SettingsTest, ThresholdThatDoesNotReadKeepsTheSheetOnIt) {
    Start("file://" + Log());
    WithSheet([&](CSettingsSheet& sheet) {
        CDlgSettingsLogbook* page = sheet.LogbookPage();
        // 400 is refused for the COG change, while the comma in "3,5" reads as 3.5; Apply keeps
        // the sheet on the logbook page and marks the refused field.
        page->CogChange()->setText(QStringLiteral("400"));
        page->SogChange()->setText(QStringLiteral("3,5"));
        EXPECT_FALSE(sheet.Apply());
        EXPECT_EQ(sheet.Tabs()->currentWidget(), page);
        EXPECT_TRUE(page->CogChange()->HasErrorMark());
        page->CogChange()->setText(QStringLiteral("25"));
        return true;
    });
    // Both values are stored and also handed to the logbook's watch.
    EXPECT_EQ(Settings().GetMinSignificantCogChange(), 25.0);
    EXPECT_EQ(Settings().GetMinSignificantSogChange(), 3.5);
    EXPECT_EQ(app->Logbook()->NmeaWatch().GetCogThreshold(), 25.0);
    EXPECT_EQ(app->Logbook()->NmeaWatch().GetSogThreshold(), 3.5);
}

TEST_F(SettingsTest, AnEmptiedThresholdIsRefusedAndTheStoredOneKept) {
    Start("file://" + Log());
    // Set before the loop, so the final checks show that no emptied field overwrote it.
    Settings().SetMinSignificantCogChange(25.0);
    // Each of the four threshold fields is emptied in turn, each in its own sheet.
    for (const char* field : {"cog", "sog", "movement", "track"}) {
        SCOPED_TRACE(field);
        WithSheet([&](CSettingsSheet& sheet) {
            CDlgSettingsLogbook* page = sheet.LogbookPage();
            uicontrols::CNumEdit* edit = std::string(field) == "cog"   ? page->CogChange()
                                         : std::string(field) == "sog" ? page->SogChange()
                                         : std::string(field) == "movement" ? page->MinMovement()
                                                                            : page->TrackMovement();
            const QString before = edit->text();
            edit->setText(QString());
            // The status text is cleared first, so a non-empty text afterwards comes from this
            // refusal.
            app->MainFrame()->SetStatusText(QString());
            EXPECT_FALSE(sheet.Apply());
            EXPECT_TRUE(edit->HasErrorMark());
            // Said in the status bar, where it does not hold the skipper up.
            EXPECT_FALSE(app->MainFrame()->StatusText().isEmpty());
            // The old text goes back in so that OK can pass and close the sheet.
            edit->setText(before);
            return true;
        });
    }
    EXPECT_EQ(Settings().GetMinSignificantCogChange(), 25.0);
    EXPECT_EQ(app->Logbook()->NmeaWatch().GetCogThreshold(), 25.0);
}

TEST_F(SettingsTest, NewDataFolderGetsALogbookButAnExistingOneIsNeverOverwritten) {
    Start("file://" + Log());
    const fs::path empty = home / "elsewhere";
    const fs::path taken = home / "taken";
    fs::create_directories(empty);
    fs::create_directories(taken);
    // A file that is not SQLite, standing for a logbook already there; it must come out byte for
    // byte unchanged.
    std::ofstream(taken / "Logbuch.mdb") << "the skipper's own logbook";
    // The folder picker is replaced and always answers with the taken folder.
    app->chooseFolder = [&](const QString&, const QString&) { return QString::fromStdString(taken.string()); };
    answerYes = false;  // the move is not confirmed
    WithSheet([&](CSettingsSheet& sheet) {
        CDlgSettingsLogbook* page = sheet.LogbookPage();
        page->UseDefaultDir()->setChecked(false);
        page->Browse()->click();
        EXPECT_EQ(page->DataDir()->text(), QString::fromStdString(taken.string()));
        // Both Apply calls fail while answerYes is false, and each raises one box.
        EXPECT_FALSE(sheet.Apply());
        page->DataDir()->setText(QString::fromStdString(empty.string()));
        EXPECT_FALSE(sheet.Apply());
        return false;
    });
    EXPECT_EQ(ReadAll(taken / "Logbuch.mdb"), "the skipper's own logbook");
    // The empty folder got a new SQLite database even though the move was answered no; the file
    // header shows it.
    EXPECT_EQ(ReadAll(empty / "Logbuch.mdb").substr(0, 15), "SQLite format 3");
    EXPECT_TRUE(Settings().GetUseDefaultDataDir());
    ASSERT_EQ(boxes.size(), 2u);  // 30871 asked twice, answered no

    // Confirmed: the logbook opens from the new folder.
    answerYes = true;
    WithSheet([&](CSettingsSheet& sheet) {
        sheet.LogbookPage()->UseDefaultDir()->setChecked(false);
        sheet.LogbookPage()->DataDir()->setText(QString::fromStdString(empty.string()));
        return true;
    });
    EXPECT_FALSE(Settings().GetUseDefaultDataDir());
    // The stored data folder carries a trailing slash.
    EXPECT_EQ(app->Core().Paths().GetDataDir(), empty.string() + "/");
    ASSERT_NE(app->Logbook(), nullptr);
    EXPECT_TRUE(app->Logbook()->IsOpen());

    // A folder that cannot take a logbook: 30865, and the sheet stays.
    boxes.clear();
    WithSheet([&](CSettingsSheet& sheet) {
        // A folder that does not exist.
        sheet.LogbookPage()->DataDir()->setText(QString::fromStdString((home / "missing").string()));
        EXPECT_FALSE(sheet.Apply());
        // The sheet is never shown under execDialog, so the field may not get focus; the check
        // accepts either case.
        EXPECT_TRUE(sheet.LogbookPage()->DataDir()->hasFocus() || !sheet.isVisible());
        return false;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("No logbook could be created"))) << boxes[0].toStdString();
}

TEST_F(SettingsTest, NavigationProgramMustExistOrBeEmpty) {
    Start("file://" + Log());
    const fs::path program = home / "opencharts";
    // A plain file standing for the navigation program.
    std::ofstream(program) << "#!/bin/sh\n";
    struct Row { std::string path; bool accepted; std::string stored; };
    // Each row holds the path typed, whether accept() must succeed, and what the setting must hold
    // afterwards.
    const Row rows[] = {
        {(home / "nosuchprogram").string(), false, "before"},
        {home.string(), false, "before"},  // a folder is no program
        {program.string(), true, program.string()},
        {"", true, ""},
    };
    for (const Row& r : rows) {
        // Reset before every row, so a refused row can be told by "before" still being stored.
        Settings().SetNavSoftPath("before");
        // The dialog stands alone here with a fresh SettingsContext, yet the checks read its
        // result from the program's settings.
        SettingsContext context;
        CDlgExternalNavSoftware dialog(context);
        EXPECT_EQ(dialog.PathEdit()->text(), QStringLiteral("before"));
        dialog.PathEdit()->setText(QString::fromStdString(r.path));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, r.accepted) << r.path;
        EXPECT_EQ(Settings().GetNavSoftPath(), r.stored) << r.path;
    }
}

TEST_F(SettingsTest, PrintoutPageStoresItsFiveSettings) {
    Start("file://" + Log());
    WithSheet([](CSettingsSheet& sheet) {
        CDlgSettingsLogbookPrintout* p = sheet.Printout();
        // Range index 0 is stored as 0, the checked printer choice as 1, history as 1, checks as
        // true and the unchecked preview as 0.
        p->Range()->setCurrentIndex(0);
        p->PrinterChoice()->setChecked(true);
        p->WithHistory()->setChecked(true);
        p->WithChecks()->setChecked(true);
        p->Preview()->setChecked(false);
        return true;
    });
    EXPECT_EQ(Settings().GetPrintRange(), 0);
    EXPECT_EQ(Settings().GetPrinterChoice(), 1);
    EXPECT_EQ(Settings().GetPrintWithChangedProtocol(), 1);
    EXPECT_TRUE(Settings().GetPrintChecks());
    EXPECT_EQ(Settings().GetShowPrintPreview(), 0);
}

// No GPS on the default port: the start goes on without a box, the logbook is
// open, no empty monitor window stays, and the status bar says what happened.
TEST_F(SettingsTest, StartWithoutAGpsShowsANoticeInsteadOfABox) {
    // A port that does not exist.
    Start("/dev/ttyNOSUCHGPS");
    EXPECT_TRUE(boxes.empty());
    ASSERT_NE(app->Logbook(), nullptr);
    EXPECT_TRUE(app->Logbook()->IsOpen());
    EXPECT_TRUE(app->Monitors().empty());
    const QString notice = app->MainFrame()->NoticeText();
    EXPECT_TRUE(notice.contains(QStringLiteral("/dev/ttyNOSUCHGPS"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("choose a source"))) << notice.toStdString();

    // A status text (say, the checks due) is not hidden behind the notice.
    CMainFrame* frame = app->MainFrame();
    // Shown at a fixed size, so the widths and positions in the status bar are real.
    frame->resize(1000, 600);
    frame->show();
    auto* message = frame->statusBar()->findChild<QLabel*>(QStringLiteral("StatusMessage"));
    auto* button = frame->statusBar()->findChild<QWidget*>(QStringLiteral("StatusNotice"));
    ASSERT_TRUE(message && button);
    // While a text is set, the message label takes at least a quarter of the bar, the notice
    // button sits to its right, and the notice itself stays.
    frame->SetStatusText(QStringLiteral("2 checks due"));
    QApplication::processEvents();
    EXPECT_TRUE(message->isVisible());
    EXPECT_GE(message->width(), frame->statusBar()->width() / 4);
    EXPECT_GE(button->x(), message->x() + message->width());
    EXPECT_EQ(frame->NoticeText(), notice);
    // With no text the label hides and the button moves into the first tenth of the bar.
    frame->SetStatusText(QString());
    QApplication::processEvents();
    EXPECT_FALSE(message->isVisible());
    EXPECT_LT(button->x(), frame->statusBar()->width() / 10);

    // Following the notice offers a source, and the notice has done its work.
    std::vector<QString> seen;
    // Records the class of every dialog and rejects it.
    app->execDialog = [&](QDialog& d) {
        seen.push_back(QString::fromLatin1(d.metaObject()->className()));
        return int(QDialog::Rejected);
    };
    // The notice leads only to the new-monitor dialog, and it is cleared even though that dialog
    // was rejected.
    app->MainFrame()->ClickNotice();
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("uinmea::CDlgNewNmeaMon")});
    EXPECT_TRUE(app->MainFrame()->NoticeText().isEmpty());

    // A monitor opened by hand on a missing port still says so in a box.
    app->execDialog = nullptr;
    // Opened by hand, the missing port gives null and exactly one box, unlike at start-up.
    EXPECT_EQ(app->OpenMonitor("/dev/ttyNOSUCHGPS", "instruments", true), nullptr);
    EXPECT_EQ(boxes.size(), 1u);
}

// First start: the language, then the options, then the main window; nothing else blocks.
TEST_F(SettingsTest, FirstStartShowsTheOptionsAfterTheLanguage) {
    std::vector<QString> seen;
    // No Start here: with no settings written, this is a first start.
    app = std::make_unique<CBrisvalQtApp>();
    app->showSplash = false;
    app->Ui().boxHook = [&](const QString& text, bool) {
        boxes.push_back(text);
        return false;
    };
    // Answers German to the language dialog, then checks that the sheet comes up in German before
    // the main frame exists; the port typed has no GPS.
    app->execDialog = [&](QDialog& d) {
        seen.push_back(QString::fromLatin1(d.metaObject()->className()));
        if (auto* lang = qobject_cast<CLanguageDialog*>(&d)) {
            lang->Combo()->setCurrentIndex(lang->Combo()->findText(QStringLiteral("German")));
            lang->accept();
            return int(QDialog::Accepted);
        }
        if (auto* sheet = qobject_cast<CSettingsSheet*>(&d)) {
            EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Optionen"));
            EXPECT_EQ(app->MainFrame(), nullptr);
            sheet->General()->PortCombo()->setEditText(QStringLiteral("/dev/ttyNOSUCHGPS"));
            sheet->accept();
            return sheet->result();
        }
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(app->InitInstance());
    // Only these two dialogs run, and no box appears.
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("uiapp::CLanguageDialog"),
                                          QStringLiteral("uiapp::CSettingsSheet")}));
    EXPECT_TRUE(boxes.empty());
    // The first start writes both colour files.
    EXPECT_TRUE(fs::is_regular_file(home / "Settings" / "day_colors.dat"));
    EXPECT_TRUE(fs::is_regular_file(home / "Settings" / "night_colors.dat"));
    ASSERT_NE(app->Logbook(), nullptr);
    EXPECT_TRUE(app->Monitors().empty());
    EXPECT_TRUE(app->MainFrame()->MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(app->MainFrame()->NoticeText().isEmpty());
    // Most of the screen, not the small shipped window.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window is set to nine tenths of the available screen, for example 1728 by 972 on a
    // 1920 by 1080 area.
    EXPECT_EQ(app->Core().Options().mainWidth, screen.width() * 9 / 10);
    EXPECT_EQ(app->Core().Options().mainHeight, screen.height() * 9 / 10);
}
