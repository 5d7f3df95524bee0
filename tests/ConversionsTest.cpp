// StrToInt, IntToStr, list bounds and the exception display's text.
#include "NamedRows.h"
#include "WindowFixture.h"

#include <climits>

namespace {

struct IntCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

void PrintTo(const IntCase& row, std::ostream* out) { *out << row.name; }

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

struct RefusedCase {
    const char* name;
    const char* text;
};

void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

const RefusedCase kRefused[] = {
    {"empty", ""},
    {"space", " "},
    {"word", "abc"},
    {"trailing-space", "5 "},
    {"fraction", "1.5"},
    {"digits-then-letters", "12abc"},
    {"above-int-max", "2147483648"},
    {"below-int-min", "-2147483649"},
    {"two-minus-signs", "--1"},
    {"sign-alone", "+"},
    {"dollar-alone", "$"},
    {"0x-alone", "0x"},
    {"hex-digit-out-of-range", "$1G"},
    {"hex-above-32-bits", "$100000000"},
    {"leading-tab", "\t5"},
    {"decimal-comma", "1,0"},
    {"plus-before-hex", "+$5"},
    {"minus-before-hex", "-0x5"},
    {"twenty-digits", "99999999999999999999"},
};

class StrToIntAccepts : public testing::TestWithParam<IntCase> {};
class StrToIntRefuses : public testing::TestWithParam<RefusedCase> {};

}  // namespace

TEST_P(StrToIntAccepts, TheDocumentedForm)
{
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(StrToInt, StrToIntAccepts, testing::ValuesIn(kAccepted), RowName<IntCase>);

TEST_P(StrToIntRefuses, EverythingElseWithTheConversionMessage)
{
    const std::string text = GetParam().text;
    EXPECT_TRUE(ThrowsWith<EConvertError>([&] { StrToInt(text); },
                                          "'" + text + "' n'est pas une valeur entière correcte"))
        << "text [" << text << "]";
}

INSTANTIATE_TEST_SUITE_P(StrToInt, StrToIntRefuses, testing::ValuesIn(kRefused), RowName<RefusedCase>);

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

namespace {

struct ShownCase {
    const char* name;
    const char* message;
    const char* shown;
};

void PrintTo(const ShownCase& row, std::ostream* out) { *out << row.name; }

const ShownCase kShown[] = {
    {"conversion-error", "'abc' n'est pas une valeur entière correcte", "'abc' n'est pas une valeur entière correcte."},
    {"list-error", "Indice de liste hors limites (11)", "Indice de liste hors limites (11)"},
    {"digit", "ends in digit 7", "ends in digit 7."},
    {"full-stop", "ends in full stop.", "ends in full stop."},
    {"comma", "ends in comma,", "ends in comma,"},
    {"e-acute", "ends in é", "ends in é."},
    {"empty", "", ""},
};

class ShowException : public testing::TestWithParam<ShownCase> {};

}  // namespace

TEST_P(ShowException, AppendsAFullStopOnlyAfterCharactersSortingAfterIt)
{
    MessageBoxRecorder boxes;
    const Exception e(GetParam().message);
    Application->ShowException(&e);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, GetParam().shown);
    EXPECT_EQ(boxes.Boxes()[0].Caption, "verzaneur");
    EXPECT_EQ(boxes.Boxes()[0].Flags, MB_ICONERROR);
}

INSTANTIATE_TEST_SUITE_P(Messages, ShowException, testing::ValuesIn(kShown), RowName<ShownCase>);

TEST(ApplicationTitle, IsTheExecutableNameUpToItsFirstFullStop)
{
    EXPECT_EQ(TitleFromExecutable("/usr/bin/verzaneur"), "verzaneur");
    EXPECT_EQ(TitleFromExecutable("./verzaneur.bin.old"), "verzaneur");
    EXPECT_EQ(TitleFromExecutable("plain"), "plain");
}
