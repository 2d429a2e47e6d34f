#include "ui/controls/extedit.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace uicontrols;

TEST(EditControls, NumbersValidateTheirRange) {
    CNumEdit pressure(nullptr, 0, 850, 1150);
    const struct { const char* text; bool ok; } rows[] = {
        {"", true}, {"1013", true}, {"850", true}, {"1150", true}, {"849", false}, {"1151", false},
        {"abc", false}, {"10 13", false}, {"1013,5", true}, {"-", false},
    };
    for (const auto& r : rows) {
        pressure.SetTextValue(QString::fromLatin1(r.text));
        EXPECT_EQ(pressure.Validate(), r.ok) << r.text;
        EXPECT_EQ(pressure.HasErrorMark(), !r.ok) << r.text;
    }
    CNumEdit speed(nullptr, 2);
    speed.SetValue(6.456);
    EXPECT_EQ(speed.text(), QStringLiteral("6.46"));
    speed.SetValue(std::nullopt);
    EXPECT_TRUE(speed.IsEmpty());
    EXPECT_FALSE(speed.GetValue());
}

TEST(EditControls, ModifiedOnlyByTheUser) {
    CExtEdit edit(nullptr, 30);
    edit.SetTextValue(QStringLiteral("NW 4"));
    EXPECT_FALSE(edit.IsModified());
    QTest::keyClicks(&edit, QStringLiteral("-5"));
    EXPECT_TRUE(edit.IsModified());
    EXPECT_EQ(edit.text(), QStringLiteral("NW 4-5"));
    edit.SetLocked(true);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("NW 4-5"));
    CExtEdit shortEdit(nullptr, 5);
    shortEdit.SetTextValue(QStringLiteral("1234567"));
    EXPECT_EQ(shortEdit.text(), QStringLiteral("12345"));
}

TEST(EditControls, TimesDatesAndAngles) {
    CTimeEdit time(nullptr, CTimeEdit::Kind::Time);
    time.SetValue(outside::CSystemTime(2026, 5, 1, 23, 59, 30));
    EXPECT_EQ(time.text(), QStringLiteral("23:59"));
    for (const char* bad : {"24:00", "12:60", "1230", "ab:cd"}) {
        time.SetTextValue(QString::fromLatin1(bad));
        EXPECT_FALSE(time.Validate()) << bad;
    }
    CTimeEdit date(nullptr, CTimeEdit::Kind::Date);
    date.SetTextValue(QStringLiteral("29.02.2024"));
    ASSERT_TRUE(date.GetValue());
    EXPECT_EQ(date.GetValue()->GetMonth(), 2);
    date.SetTextValue(QStringLiteral("29.02.2025"));
    EXPECT_FALSE(date.Validate());
    date.SetTextValue(QStringLiteral("01.07.26"));
    EXPECT_EQ(date.GetValue()->GetYear(), 2026);

    CAngleEdit course(nullptr, 0, 0, 360);
    course.SetValueRadians(std::numbers::pi);
    EXPECT_EQ(course.text(), QStringLiteral("180"));
    EXPECT_NEAR(*course.GetValueRadians(), std::numbers::pi, 1e-12);
    course.SetTextValue(QStringLiteral("361"));
    EXPECT_FALSE(course.Validate());
}

TEST(EditControls, PositionsAsTyped) {
    CPositionEdit pos;
    pos.SetTextValue(QStringLiteral("54 12.3 N 10 45.6 E"));
    ASSERT_TRUE(pos.Validate());
    EXPECT_NEAR(pos.GetValue()->GetLatitudeDeg(), 54.205, 1e-9);
    pos.SetValue(pos.GetValue());
    EXPECT_EQ(pos.text(), QString::fromUtf8("54°12.300'N 010°45.600'E"));
    pos.SetTextValue(QStringLiteral("54 12.3 N"));
    EXPECT_FALSE(pos.Validate());
}
