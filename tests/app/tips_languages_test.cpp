// The tips file and the installed languages.
#include "apptestfixture.h"

#include "app/languages.h"
#include "app/messagecatalogue.h"
#include "app/tips.h"

TEST_F(AppTest, TipsWrapAndAdvanceAsDesigned) {
    const std::string doc = docRoot + "doc/";
    WriteFile(doc + "tips_tricks.txt", "first\r\nsecond\r\nthird\r\n");
    WriteFile(doc + "rtf_hdr.dat", "{\\rtf1 ");
    WriteFile(doc + "rtf_foot.dat", "}");
    struct Row { int start; std::string shown; int afterOk; };
    const Row rows[] = {{5, "first", 2}, {3, "third", 1}, {1, "first", 2}, {0, "first", 2}};
    for (const Row& r : rows) {
        app::CTipsFile tips(doc, r.start);
        ASSERT_TRUE(tips.HasTip());
        EXPECT_EQ(tips.GetTipLine(), r.shown) << r.start;
        EXPECT_EQ(tips.GetRichText(), "{\\rtf1  " + r.shown + " }");
        tips.Next();  // OK and Cancel both advance once
        EXPECT_EQ(tips.GetIndex(), r.afterOk) << r.start;
    }
    app::CTipsFile none(docRoot + "missing/", 2);
    EXPECT_FALSE(none.HasTip());
    none.Next();
    EXPECT_FALSE(none.HasTip());
}

TEST_F(AppTest, LanguagesAreTheInstalledTranslations) {
    const auto list = app::ListLanguages(programDir);
    ASSERT_EQ(list.size(), 2u);
    for (const auto& l : list) {
        EXPECT_TRUE(l.name == "English" || l.name == "German") << l.name;
        EXPECT_FALSE(l.flagPath.empty());
    }
    EXPECT_EQ(list[static_cast<std::size_t>(app::InitialLanguageIndex(list, "German"))].name, "German");
    EXPECT_EQ(app::InitialLanguageIndex(list, "Klingon"), 0);
    EXPECT_EQ(app::InitialLanguageIndex(list, "german"), 0);  // byte-wise comparison
    EXPECT_EQ(app::InitialLanguageIndex({}, "German"), -1);
}

// The command-line programs' texts: arguments in order, or by number where a
// language words the sentence the other way round.
TEST(MessageCatalogue, PlaceholdersTakeTheirArguments) {
    struct Row {
        const char* text;
        std::vector<std::string> args;
        const char* filled;
    };
    const Row rows[] = {
        {"%s holds %s bytes", {"a", "7"}, "a holds 7 bytes"},
        {"in %2$s there is no \"%1$s\"", {"Log", "file.xml"}, "in file.xml there is no \"Log\""},
        {"%s: %s; %1$s unchanged", {"t", "full"}, "t: full; t unchanged"},
        {"%5.1f nm, %d h", {"3.0", "40"}, "3.0 nm, 40 h"},
        {"%s and %s", {"one"}, "one and %s"},
        {"%3$s", {"a", "b"}, "%3$s"},
    };
    for (const Row& r : rows) EXPECT_EQ(app::FillPlaceholders(r.text, r.args), r.filled) << r.text;
}
