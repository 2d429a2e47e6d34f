// The program's boxes: a full disk is a notice in the status bar, never a flood of boxes.
#include "ui/platform/qtui.h"

#include <gtest/gtest.h>

namespace {

TEST(QtUi, AFullDiskIsOneNoticeNotABoxPerFailure) {
    uiplatform::QtUi ui;
    int boxes = 0;
    std::vector<QString> status;
    ui.boxHook = [&](const QString&, bool) {
        ++boxes;
        return false;
    };
    ui.statusHook = [&](const QString& t) { status.push_back(t); };
    // What an automatic entry and the track said after every sample of a live GPS.
    for (int i = 0; i < 110; ++i) {
        ui.ShowText("The entry could not be assigned to its day: database or disk is full");
        ui.ShowText("brisval-expand: the disk is full");
    }
    EXPECT_EQ(boxes, 0);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_FALSE(status[0].isEmpty());
    // Anything else is still shown as before.
    ui.ShowText("The backup of the logbook failed");
    EXPECT_EQ(boxes, 1);
}

}  // namespace
