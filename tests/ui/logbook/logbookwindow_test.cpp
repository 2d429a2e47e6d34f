// The logbook window inside the whole program: first start, its title, the
// refusals while an entry is edited, panes and refresh. Each test starts the
// program on a folder of its own.
#include "db/connection.h"
#include "logbook/logbookdoc.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/app/commandids.h"
#include "ui/app/dlgcompactrepairdb.h"
#include "ui/app/languagedialog.h"
#include "ui/app/mainframe.h"
#include "ui/db/datagrid.h"
#include "ui/logbook/logbookframe.h"
#include "ui/logbook/logbookinputview.h"
#include "ui/logbook/logbooklistview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using uiapp::CBrisvalQtApp;
using uilogbook::CLogbookFrame;

namespace {

// Trips 1 ("Ostsee") and 2 ("Kattegat", under way); entry 11 has a voice note.
const char* kLogbook = R"(
INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee'), (2, 'Kattegat');
INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00'), (2, 2, '2024-07-01 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen, Sound) VALUES
  (10, 1, '2024-06-01 08:00:00', 'Leinen los', NULL),
  (11, 2, '2024-07-01 09:00:00', 'Anker auf', x'52494646');
UPDATE Settings SET CurrentTrip = 2, CurrentEntry = 11;
)";

}  // namespace

class LogbookWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("brisval_lbwin_" + std::to_string(::getpid()));
        fs::remove_all(home);
        qputenv("BRISVAL_HOME", QByteArray::fromStdString(home.string()));
        qputenv("BRISVAL_PROGRAM_DIR", BRISVAL_STAGE_DIR);
        program = std::make_unique<CBrisvalQtApp>();
        program->showSplash = false;
        program->Ui().boxHook = [this](const QString& text, bool question) {
            boxes.push_back(text);
            if (!question || answers.empty()) return false;
            const bool a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        uilogbook::RegisterLogbookWindow(*program);
    }
    void TearDown() override {
        if (program) program->ExitInstance();
        program.reset();
        fs::remove_all(home);
    }
    // A configured program with the logbook above, no NMEA source to wait for.
    void Start() {
        fs::create_directories(home / "Settings");
        std::ofstream(home / "Settings" / "Brisval.Ini")
            << "[General]\nLanguage=English\nTipsAtStartup=0\n[NmeaData]\nDefaultPort=file://" << BRISVAL_TEST_DATA_DIR
            << "/nmea/bundg_zeus_9.log\n";
        fs::create_directories(home / "Data");
        const std::string db = (home / "Data" / "Logbuch.mdb").string();
        fs::copy_file(std::string(BRISVAL_STAGE_DIR) + "/Data/Std/Logbuch.mdb", db);
        {
            db::Connection c;
            c.Open(db);
            c.ExecuteScript(kLogbook);
        }
        ASSERT_TRUE(program->InitInstance());
        ASSERT_NE(Window(), nullptr);
    }
    CLogbookFrame* Window() const {
        for (QMdiSubWindow* w : program->MainFrame()->MdiArea()->subWindowList())
            if (auto* f = qobject_cast<CLogbookFrame*>(w)) return f;
        return nullptr;
    }
    std::string DataDir() const { return (home / "Data").string() + "/"; }
    bool Shown(int messageId) const {
        const QString text = qtTrId(QByteArray::number(messageId).constData());
        return std::find(boxes.begin(), boxes.end(), text) != boxes.end();
    }

    fs::path home;
    std::unique_ptr<CBrisvalQtApp> program;
    std::vector<QString> boxes;
    std::vector<bool> answers;
};

// On a first start the layouts are seeded for the language just chosen, so the
// list opens in the default column order and widths.
TEST_F(LogbookWindowTest, FirstStartGivesTheChosenLanguageItsLayouts) {
    program->execDialog = [](QDialog& d) {
        auto* language = qobject_cast<uiapp::CLanguageDialog*>(&d);
        if (!language) return int(QDialog::Rejected);
        language->Combo()->setCurrentIndex(language->Combo()->findText(QStringLiteral("English")));
        language->accept();
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(program->InitInstance());
    EXPECT_TRUE(fs::is_regular_file(home / "Settings" / "gridlayouts" / "English" / "Grid_Logbook_1032.lyt"));
    EXPECT_FALSE(fs::exists(home / "Settings" / "gridlayouts" / "Grid_Logbook_1032.lyt"));
    ASSERT_NE(Window(), nullptr);
    uidb::CDataGrid& grid = *Window()->ListView()->EntriesGrid();
    QHeaderView* header = grid.horizontalHeader();
    EXPECT_EQ(header->logicalIndex(0), grid.Column("Zeit"));
    EXPECT_EQ(header->logicalIndex(1), grid.Column("Position"));
    EXPECT_EQ(grid.columnWidth(grid.Column("Zeit")), 130);
    EXPECT_EQ(grid.columnWidth(grid.Column("Position")), 150);
}

// The title begins with the language's document name and names the trip under way.
TEST_F(LogbookWindowTest, TitleFollowsTheActiveTrip) {
    Start();
    logbook::CLogbookDoc& doc = *program->Logbook();
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Logbook - " + DataDir() + " - Trip: \"Kattegat\"");
    doc.SetActiveTrip(1);
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Logbook - " + DataDir() + " - Trip: \"Ostsee\"");
    doc.SetActiveTrip(0);
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Logbook - " + DataDir());
}

// Restore and compaction replace the logbook file: while an entry is edited
// they are refused with 32798 and the entry stays in hand.
TEST_F(LogbookWindowTest, RestoreAndCompactionWaitForTheEditedEntry) {
    Start();
    uilogbook::CLogbookInputView& input = *Window()->InputView();
    input.OnEdit();
    ASSERT_TRUE(input.IsEditing());
    int dialogs = 0;
    program->execDialog = [&](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    };

    program->OnCommand(uiapp::ID_COMPACT_LOGBOOK);
    EXPECT_TRUE(Shown(32798));
    EXPECT_EQ(dialogs, 0);  // not even asked
    boxes.clear();
    program->MainFrame()->Action(uiapp::ID_RESTORE_LOGBOOK)->trigger();  // a file dialog would block here
    EXPECT_TRUE(Shown(32798));
    EXPECT_TRUE(input.IsEditing());
    EXPECT_EQ(Window(), program->MainFrame()->MdiArea()->activeSubWindow());
    ASSERT_NE(program->Logbook(), nullptr);
    EXPECT_TRUE(program->Logbook()->IsOpen());

    // Once the entry is given up, compaction asks, and with the box ticked says what goes.
    input.OnCancel();
    boxes.clear();
    program->execDialog = [&](QDialog& d) {
        auto* compact = qobject_cast<uiapp::CDlgCompactRepairDb*>(&d);
        if (!compact) return int(QDialog::Rejected);
        compact->ClearSounds()->setChecked(true);
        compact->accept();
        return compact->result();
    };
    answers = {false};
    program->OnCommand(uiapp::ID_COMPACT_LOGBOOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Compacting deletes 1 voice note(s) for good. Go on?"));
    EXPECT_EQ(program->Logbook()->GetConnection()->QueryValue("SELECT COUNT(*) FROM Eintraege WHERE Sound IS NOT NULL").AsInt(),
              1);  // said no: nothing happened

    answers = {true};
    program->OnCommand(uiapp::ID_COMPACT_LOGBOOK);
    ASSERT_NE(program->Logbook(), nullptr);
    EXPECT_EQ(program->Logbook()->GetConnection()->QueryValue("SELECT COUNT(*) FROM Eintraege WHERE Sound IS NOT NULL").AsInt(),
              0);
}

// F6 and Shift+F6 move the focus between the list and the entry pages.
TEST_F(LogbookWindowTest, PaneKeysMoveBetweenListAndPages) {
    Start();
    QApplication::setActiveWindow(program->MainFrame());
    CLogbookFrame& frame = *Window();
    program->MainFrame()->MdiArea()->setActiveSubWindow(&frame);
    frame.ListView()->EntriesGrid()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), frame.ListView()->EntriesGrid());
    program->MainFrame()->Action(uiapp::ID_NEXT_PANE)->trigger();
    EXPECT_TRUE(frame.InputView()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(frame.ActiveView(), frame.InputView());
    program->MainFrame()->Action(uiapp::ID_PREV_PANE)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), frame.ListView()->EntriesGrid());
    EXPECT_EQ(frame.ActiveView(), frame.ListView());
}

// Coming back to the logbook window shows what changed meanwhile.
TEST_F(LogbookWindowTest, ListIsRefreshedWhenItsWindowBecomesActive) {
    Start();
    QMdiArea* mdi = program->MainFrame()->MdiArea();
    CLogbookFrame& frame = *Window();
    uidb::CDataGrid& grid = *frame.ListView()->EntriesGrid();
    ASSERT_EQ(grid.Model()->rowCount(), 2);
    QMdiSubWindow* other = mdi->addSubWindow(new QWidget);
    other->show();
    mdi->setActiveSubWindow(other);

    auto entries = program->Logbook()->GetEntries();
    entries->AddNew();
    entries->SetField("Tag", 2);
    entries->SetField("Zeit", outside::CSystemTime(2024, 7, 1, 10, 0, 0));
    entries->Update();
    EXPECT_EQ(grid.Model()->rowCount(), 2);  // no hint was sent

    mdi->setActiveSubWindow(&frame);
    EXPECT_EQ(grid.Model()->rowCount(), 3);
}
