// Resetting the column layouts in the running program: the open logbook and
// equipment windows show the defaults at once, keep them when they close and
// still keep a column the skipper changes afterwards; every grid that keeps a
// layout file has a default to reset to.
#include "app/brisvalapp.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/app/commandids.h"
#include "ui/app/mainframe.h"
#include "ui/db/datagrid.h"
#include "ui/db/gridlayout.h"
#include "ui/equipment/equipmentframe.h"
#include "ui/equipment/equipmentview.h"
#include "ui/logbook/lbcommon.h"
#include "ui/logbook/logbookframe.h"
#include "ui/logbook/logbooklistview.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace uiapp;
using uiequipment::CEquipmentView;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Width(const uidb::CDataGrid& grid, const char* field) {
    return grid.horizontalHeader()->sectionSize(grid.Column(field));
}

class LayoutResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("brisval_layoutreset_" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "Settings");
        qputenv("BRISVAL_HOME", QByteArray::fromStdString(home.string()));
        qputenv("BRISVAL_PROGRAM_DIR", BRISVAL_STAGE_DIR);
        std::ofstream(home / "Settings" / "Brisval.Ini") << "[General]\nLanguage=English\nTipsAtStartup=0\n";
        app = std::make_unique<CBrisvalQtApp>();
        app->showSplash = false;
        app->Ui().boxHook = [this](const QString& text, bool) {
            boxes.push_back(text);
            return false;
        };
        app->execDialog = [](QDialog&) { return int(QDialog::Rejected); };
        uilogbook::RegisterLogbookWindow(*app);
        uiequipment::RegisterEquipmentWindow(*app);
        ASSERT_TRUE(app->InitInstance());
    }
    void TearDown() override {
        if (app) app->ExitInstance();
        app.reset();
        fs::remove_all(home);
    }
    QMdiArea* Area() { return app->MainFrame()->MdiArea(); }
    uilogbook::CLogbookFrame* LogbookWindow() {
        for (QMdiSubWindow* w : Area()->subWindowList()) {
            if (auto* f = qobject_cast<uilogbook::CLogbookFrame*>(w)) return f;
        }
        return nullptr;
    }
    static fs::path Default(const std::string& name) { return fs::path(BRISVAL_STAGE_DIR) / "std" / name; }
    fs::path Stored(const std::string& name) { return fs::path(app->Core().Paths().GetGridLayoutDir()) / name; }

    fs::path home;
    std::unique_ptr<CBrisvalQtApp> app;
    std::vector<QString> boxes;
};

TEST_F(LayoutResetTest, OpenWindowsShowTheDefaultsAtOnceAndKeepThemWhenTheyClose) {
    uilogbook::CLogbookFrame* logbook = LogbookWindow();
    ASSERT_NE(logbook, nullptr);
    auto* list = logbook->findChild<uilogbook::CLogbookListView*>();
    ASSERT_NE(list, nullptr);
    // The list is the window's active view, the one that stores its layouts at close.
    Area()->setActiveSubWindow(logbook);
    list->EntriesGrid()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(logbook->ActiveView(), list);
    uiequipment::CEquipmentFrame* equipment = uiequipment::OpenEquipmentWindow(*Area());
    ASSERT_NE(equipment, nullptr);
    CEquipmentView* register_ = equipment->View();

    // The skipper's own widths, then the reset with both windows open.
    uidb::CDataGrid& entries = *list->EntriesGrid();
    uidb::CDataGrid& items = *register_->Grid(CEquipmentView::kEquipment);
    uidb::CDataGrid& crew = *register_->Grid(CEquipmentView::kCrew);
    entries.horizontalHeader()->resizeSection(entries.Column("Position"), 333);
    items.horizontalHeader()->resizeSection(items.Column("Name"), 333);
    app->OnCommand(ID_RESET_LAYOUTS);
    ASSERT_EQ(boxes.size(), 1u);  // the notice that the layouts were reset
    boxes.clear();
    EXPECT_EQ(Width(entries, "Position"), 150);
    EXPECT_EQ(Width(items, "Name"), 200);
    // A column changed after the reset is the skipper's again and is kept.
    crew.horizontalHeader()->resizeSection(crew.Column("LastName"), 277);

    logbook->close();
    equipment->close();
    QApplication::processEvents();
    ASSERT_EQ(LogbookWindow(), nullptr);
    for (const char* name : {"Grid_Logbook_1032.lyt", "Grid_Logbook_1039.lyt", "Grid_Equipment_1155.lyt",
                             "Grid_Equipment_1156.lyt"}) {
        EXPECT_EQ(ReadFile(Stored(name)), ReadFile(Default(name))) << name;
    }
    const uidb::GridLayout kept = uidb::ReadGridLayoutFile(QString::fromStdString(Stored("Grid_Equipment_1157.lyt").string()),
                                                           QStringLiteral("Grid_Equipment_1157"));
    ASSERT_TRUE(kept.HasField("LastName"));
    for (const auto& c : kept.columns) {
        if (c.field == "LastName") {
            EXPECT_EQ(c.width, 277);
        }
    }

    // Reopened, both windows show the defaults without a word.
    uiequipment::CEquipmentFrame* again = uiequipment::OpenEquipmentWindow(*Area());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Width(*again->View()->Grid(CEquipmentView::kEquipment), "Name"), 200);
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
}

TEST_F(LayoutResetTest, EveryGridWithALayoutFileHasADefault) {
    for (const std::string& word : ::app::CBrisvalApp::LayoutViewWords()) {
        const std::vector<std::string> names = ::app::CBrisvalApp::DefaultLayoutNames(word);
        EXPECT_FALSE(names.empty()) << word;
        for (const std::string& file : names) {
            const QString name = QString::fromStdString(file.substr(0, file.size() - 4));
            EXPECT_NO_THROW(uidb::ReadGridLayoutFile(QString::fromStdString(Default(file).string()), name)) << file;
            // Seeded at the start, so a first reset finds the same files.
            EXPECT_EQ(ReadFile(Stored(file)), ReadFile(Default(file))) << file;
        }
    }
    // The grids of the register, the check plan and the days dialog are among them.
    for (const char* word : {"Logbook", "LbTage", "Equipment", "CheckCat"}) {
        const auto& words = ::app::CBrisvalApp::LayoutViewWords();
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    }
}

}  // namespace
