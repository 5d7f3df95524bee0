// StrToInt, IntToStr, list bounds and the exception display's text.
#include "WindowFixture.h"

#include <climits>

namespace {

struct IntCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

const IntCase kAccepted[] = {
    {"plain", "42", 42},
    {"leading-zero", "05", 5},
    {"leading-spaces", "   7", 7},
    {"plus-sign", "+9", 9},
    {"minus-sign", "-12", -12},
    {"minus-zero", "-0", 0},
    {"int-max", "2147483647", INT32_MAX},
    {"int-min", "-2147483648", INT32_MIN},
    {"hex-dollar", "$1F", 31},
    {"hex-0x", "0x10", 16},
    {"hex-lowercase", "$ff", 255},
    {"hex-all-ones-wraps", "$FFFFFFFF", -1},
    {"hex-spaces", "  $A", 10},
};

const char* const kRefused[] = {
    "", " ", "abc", "5 ", "1.5", "12abc", "2147483648", "-2147483649", "--1", "+", "$",
    "0x", "$1G", "$100000000", "\t5", "1,0", "+$5", "-0x5", "99999999999999999999",
};

}  // namespace

TEST(StrToInt, AcceptsTheDocumentedForms)
{
    for (const IntCase& c : kAccepted)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.name;
}

TEST(StrToInt, RefusesEverythingElseWithTheConversionMessage)
{
    for (const std::string text : kRefused) {
        EXPECT_TRUE(ThrowsWith<EConvertError>([&] { StrToInt(text); },
                                              "'" + text + "' n'est pas une valeur entière correcte"))
            << "text [" << text << "]";
    }
}

TEST(IntToStr, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-3), "-3");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(1000), "1000");
}

TEST(TListTest, IndexOutsideTheListRaisesTheListError)
{
    TList<int> list;
    list.AddNew(5);
    EXPECT_EQ(*list[0], 5);
    EXPECT_TRUE(ThrowsWith<EListError>([&] { list[1]; }, "Indice de liste hors limites (1)"));
    EXPECT_TRUE(ThrowsWith<EListError>([&] { list[-1]; }, "Indice de liste hors limites (-1)"));
    list.DeleteLast();
    EXPECT_TRUE(ThrowsWith<EListError>([&] { list.DeleteLast(); }, "Indice de liste hors limites (-1)"));
}

TEST(ShowException, AppendsAFullStopOnlyAfterCharactersSortingAfterIt)
{
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'abc' n'est pas une valeur entière correcte", "'abc' n'est pas une valeur entière correcte."},
        {"Indice de liste hors limites (11)", "Indice de liste hors limites (11)"},
        {"ends in digit 7", "ends in digit 7."},
        {"ends in full stop.", "ends in full stop."},
        {"ends in comma,", "ends in comma,"},
        {"ends in é", "ends in é."},
        {"", ""},
    };
    MessageBoxRecorder boxes;
    for (const Case& c : cases) {
        const Exception e(c.message);
        Application->ShowException(&e);
    }
    ASSERT_EQ(boxes.Boxes().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(boxes.Boxes()[i].Text, cases[i].shown) << cases[i].message;
        EXPECT_EQ(boxes.Boxes()[i].Caption, "verzaneur");
        EXPECT_EQ(boxes.Boxes()[i].Flags, MB_ICONERROR);
    }
}

TEST(ApplicationTitle, IsTheExecutableNameUpToItsFirstFullStop)
{
    EXPECT_EQ(TitleFromExecutable("/usr/bin/verzaneur"), "verzaneur");
    EXPECT_EQ(TitleFromExecutable("./verzaneur.bin.old"), "verzaneur");
    EXPECT_EQ(TitleFromExecutable("plain"), "plain");
}
