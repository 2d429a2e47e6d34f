// Where the writable folders lie: BRISVAL_HOME, a folder of earlier versions,
// and otherwise the XDG places with the documents folder of user-dirs.dirs.
#include "base/paths.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"BRISVAL_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR"}) {
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
            unsetenv(name);
        }
        home = folder.Path().string();
    }
    void TearDown() override {
        for (const char* name : {"BRISVAL_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR"}) unsetenv(name);
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    }
    support::TempFolder folder{"brisval_paths"};
    std::string home;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(UserFoldersTest, EachCaseFindsItsFolders) {
    using F = base::CPaths::Folders;
    const auto expect = [](const F& got, const F& want, const char* what) {
        EXPECT_EQ(got.settings, want.settings) << what;
        EXPECT_EQ(got.logs, want.logs) << what;
        EXPECT_EQ(got.data, want.data) << what;
    };
    // A fresh account: the XDG defaults.
    expect(base::CPaths::UserFolders(home),
           {home + "/.config/brisval/", home + "/.local/state/brisval/", home + "/Documents/Brisval/"}, "defaults");

    // The documents folder the desktop named in user-dirs.dirs, and the XDG variables.
    fs::create_directories(home + "/cfg");
    std::ofstream(home + "/cfg/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                   "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                   "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    setenv("XDG_CONFIG_HOME", (home + "/cfg").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/st").c_str(), 1);
    expect(base::CPaths::UserFolders(home), {home + "/cfg/brisval/", home + "/st/brisval/", home + "/Dokumente/Brisval/"},
           "user-dirs");
    setenv("XDG_DOCUMENTS_DIR", "/srv/boot", 1);
    EXPECT_EQ(base::CPaths::UserFolders(home).data, "/srv/boot/Brisval/");
    // Relative values are not XDG folders; they are ignored.
    setenv("XDG_STATE_HOME", "st", 1);
    EXPECT_EQ(base::CPaths::UserFolders(home).logs, home + "/.local/state/brisval/");

    // The XDG data folder is ~/Documents/Brisval/ too: a second start must find
    // the settings and the logbook of the first, not take it for an earlier version's.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    fs::create_directories(home + "/.config/brisval");
    fs::create_directories(home + "/Documents/Brisval/Backup");
    std::ofstream(home + "/Documents/Brisval/Logbuch.mdb") << "x";
    expect(base::CPaths::UserFolders(home),
           {home + "/.config/brisval/", home + "/.local/state/brisval/", home + "/Documents/Brisval/"},
           "second start");
    fs::remove_all(home + "/.config/brisval");

    // The folder of earlier versions, known by its Settings/, is used where it is.
    fs::create_directories(home + "/Documents/Brisval/Settings");
    expect(base::CPaths::UserFolders(home),
           {home + "/Documents/Brisval/Settings/", home + "/Documents/Brisval/", home + "/Documents/Brisval/Data/"},
           "earlier folder");

    // BRISVAL_HOME still moves everything.
    setenv("BRISVAL_HOME", "/tmp/boat", 1);
    expect(base::CPaths::UserFolders(home), {"/tmp/boat/Settings/", "/tmp/boat/", "/tmp/boat/Data/"}, "BRISVAL_HOME");
}

}  // namespace
