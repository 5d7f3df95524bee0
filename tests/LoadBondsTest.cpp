// Loading a bond text: tokens, the number rule, counts, boxes and the echo.
#include "NamedRows.h"
#include "WindowFixture.h"
#include "molecule/BondText.h"

#include <cctype>

namespace {

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct LoadCase {
    const char* name;
    std::string text;
    const char* bondCount;
    Pairs bonds;           // Bonds afterwards
    const char* box;       // caption of the box shown, or nullptr
    const char* echo;      // the pair line echoed, when there is no box
};

void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }

std::string LongText()
{
    std::string text;
    for (int i = 1; i <= 300; ++i)
        text += std::to_string(i) + " " + std::to_string(i + 1) + "\r\n";
    return text;
}

Pairs LongPairs()
{
    Pairs pairs;
    for (int i = 1; i <= 300; ++i)
        pairs.emplace_back(i, i + 1);
    return pairs;
}

const std::vector<LoadCase>& Cases()
{
    static const std::vector<LoadCase> cases = {
        {"default-text", "1 2\n2 3\n3 4\n4 5, 4 8\n5 6\n6 7, 6 9\n8 10\n10 11", "10",
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 8}, {5, 6}, {6, 7}, {6, 9}, {8, 10}, {10, 11}}, nullptr,
         "1-2  2-3  3-4  4-5  4-8  5-6  6-7  6-9  8-10  10-11  "},
        {"empty-text", "", "1", {}, "Data input error", nullptr},
        {"separators-only", " ,\n, \r\n ", "1", {}, "Data input error", nullptr},
        {"single-number", "7", "1", {}, "Data input error", nullptr},
        {"odd-count-nl-1", "1 2 3", "1", {{1, 2}}, "Data Error", nullptr},
        {"odd-count-nl-2", "1 2 3", "2", {{1, 2}}, "Data Error", nullptr},
        {"nl-too-large", "1 2 2 3", "3", {{1, 2}, {2, 3}}, "Data Error", nullptr},
        {"nl-zero", "1 2", "0", {{1, 2}}, "Data Error", nullptr},
        {"extra-separators", ", ,1,, \n\n 2 ,\r\n", "1", {{1, 2}}, nullptr, "1-2  "},
        {"pair-over-line-break", "1\n2", "1", {{1, 2}}, nullptr, "1-2  "},
        {"hyphen-is-not-a-separator", "4-5 6-7", "1", {{4, 6}}, nullptr, "4-6  "},
        {"tab-is-not-a-separator", "1\t2 3", "1", {{1, 3}}, nullptr, "1-3  "},
        {"leading-tab-is-whitespace", "\t8 9", "1", {{8, 9}}, nullptr, "8-9  "},
        {"words-read-as-zero", "a b", "1", {{0, 0}}, nullptr, "0-0  "},
        {"digits-then-letters", "12abc 5", "1", {{12, 5}}, nullptr, "12-5  "},
        {"signs", "-3 +4", "1", {{-3, 4}}, nullptr, "-3-4  "},
        {"lone-sign-and-sign-tab", "- +\t5", "1", {{0, 0}}, nullptr, "0-0  "},
        {"wraps-modulo-2^32", "4294967301 2147483648", "1", {{5, INT32_MIN}}, nullptr, "5--2147483648  "},
        {"minus-wraps-too", "-4294967297 99999999999", "1", {{-1, 1215752191}}, nullptr, "-1-1215752191  "},
        {"zero-self-and-double", "0 0 1 1 1 2 1 2", "4", {{0, 0}, {1, 1}, {1, 2}, {1, 2}}, nullptr,
         "0-0  1-1  1-2  1-2  "},
        {"no-break-space-is-no-separator", "1\xC2\xA0" "2 3", "1", {{1, 3}}, nullptr, "1-3  "},
        {"high-bytes-are-not-whitespace", "\xC3\xA9" "5 6", "1", {{0, 6}}, nullptr, "0-6  "},
        {"far-over-499-characters", LongText(), "300", LongPairs(), nullptr, nullptr},
    };
    return cases;
}

class LoadBondsTest : public WindowTest, public testing::WithParamInterface<LoadCase> {};

}  // namespace

TEST_P(LoadBondsTest, ReadsEachTextAsTheTableSays)
{
    const LoadCase& c = GetParam();
    const int logBefore = form->MemoOut->Lines()->Count();
    LoadManual(c.text, "11", c.bondCount);

    ASSERT_TRUE(form->Bonds);
    Pairs bonds;
    for (int i = 0; i < form->Bonds->Count(); ++i) {
        bonds.emplace_back((*form->Bonds)[i]->first, (*form->Bonds)[i]->second);
        EXPECT_EQ((*form->Bonds)[i]->mark, 0);
    }
    EXPECT_EQ(bonds, c.bonds);
    EXPECT_EQ(form->Nl, StrToInt(c.bondCount));

    if (c.box) {
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].Caption, c.box);
        EXPECT_EQ(Boxes()[0].Text, std::string(c.box) == "Data Error" ? "Nombre de liaisons incorrecte"
                                                                      : "Verifiez vos données");
        EXPECT_EQ(Boxes()[0].Flags, MB_ICONERROR);
        EXPECT_EQ(form->MemoOut->Lines()->Count(), logBefore);
    } else {
        EXPECT_TRUE(Boxes().empty());
        TStrings* log = form->MemoOut->Lines();
        ASSERT_EQ(log->Count(), logBefore + 3);
        EXPECT_EQ(log->Strings(logBefore), "");
        EXPECT_EQ(log->Strings(logBefore + 1), "Affiche liaisons existantes de la molécule");
        if (c.echo) {
            EXPECT_EQ(log->Strings(logBefore + 2), c.echo);
        }
        EXPECT_EQ(form->LineText, log->Strings(logBefore + 2));
    }
}

INSTANTIATE_TEST_SUITE_P(LoadBonds, LoadBondsTest, testing::ValuesIn(Cases()), RowName<LoadCase>);

TEST_F(WindowTest, ACountThatIsNotANumberStopsTheLoadWhereItFails)
{
    LoadManual("1 2", "3", "1");
    ASSERT_EQ(form->Bonds->Count(), 1);
    ClearBoxes();

    LoadManual("5 6 7 8", "9", "deux");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "'deux' n'est pas une valeur entière correcte.");
    EXPECT_EQ(Boxes()[0].Caption, "verzaneur");
    EXPECT_EQ(form->Nc, 9);  // stored before the failing conversion
    EXPECT_EQ(form->Nl, 1);
    EXPECT_EQ(form->Bonds->Count(), 1);
    EXPECT_EQ((*form->Bonds)[0]->first, 1);

    ClearBoxes();
    LoadManual("5 6", "", "1");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "'' n'est pas une valeur entière correcte.");
    EXPECT_EQ(form->Nc, 9);
}

TEST_F(WindowTest, ASecondLoadReplacesTheBondsAndAppendsItsEcho)
{
    LoadManual("1 2", "2", "1");
    LoadManual("3 4 5 6", "6", "2");
    EXPECT_EQ(form->Bonds->Count(), 2);
    EXPECT_EQ(LogAfterGreeting(), (std::vector<std::string>{"", "Affiche liaisons existantes de la molécule",
                                                            "1-2  ", "", "Affiche liaisons existantes de la molécule",
                                                            "3-4  5-6  "}));
}

TEST_F(WindowTest, ABondTextOfAMillionCharactersLoadsWhole)
{
    std::string text;
    int pairs = 0;
    while (text.size() < 1'000'000) {
        text += std::to_string(pairs + 1) + "," + std::to_string(pairs + 2) + " ";
        ++pairs;
    }
    LoadManual(text, "1", std::to_string(pairs));
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(form->Bonds->Count(), pairs);
    EXPECT_EQ((*form->Bonds)[pairs - 1]->second, pairs + 1);
}

TEST(BondText, TheReaderCountsTokensAndCompletePairs)
{
    Pairs pairs;
    const std::size_t tokens =
        ReadBondPairs("1 2, 3", [&pairs](std::int32_t first, std::int32_t second) { pairs.emplace_back(first, second); });
    EXPECT_EQ(tokens, 3u);
    EXPECT_EQ(pairs, (Pairs{{1, 2}}));
    EXPECT_EQ(ReadCarbonNumber("\v\f-7x"), -7);
    EXPECT_EQ(ReadCarbonNumber("-"), 0);
    EXPECT_EQ(ReadCarbonNumber("-2147483648"), INT32_MIN);
}

// A text read in pieces is the pieces joined by separators, read whole: a
// pair may span pieces, with separators or empty pieces between its two
// tokens, and a token never does.
TEST(BondText, PiecesReadAsTheirTextJoinedByLineBreaks)
{
    const std::vector<std::vector<std::string>> rows = {
        {"1 2", "3 4"},
        {"1", "2"},
        {"1 2 3", "4 5"},
        {"7", "", " , ", "8 9"},
        {"12", "34"},
        {"", "5 6", ""},
        {"1 2,", ",3", "4", "5"},
        {"-", "+4x 9 "},
    };
    for (const auto& pieces : rows) {
        std::string joined = pieces.front();
        for (std::size_t i = 1; i < pieces.size(); ++i)
            joined += "\r\n" + pieces[i];
        SCOPED_TRACE(joined);
        Pairs whole;
        const std::size_t wholeTokens =
            ReadBondPairs(joined, [&whole](std::int32_t first, std::int32_t second) { whole.emplace_back(first, second); });
        Pairs read;
        auto add = [&read](std::int32_t first, std::int32_t second) { read.emplace_back(first, second); };
        BondPairReader<decltype(add)> reader(add);
        for (const std::string& piece : pieces)
            reader.Read(piece);
        EXPECT_EQ(reader.Tokens(), wholeTokens);
        EXPECT_EQ(read, whole);
    }
}

// Every byte, as the C library classes it in the "C" locale: the reader
// skips the same whitespace before a number, reads the same digits, and
// splits tokens at exactly the four separators.
TEST(BondText, EveryByteIsReadAsTheCLibraryClassesIt)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        SCOPED_TRACE(byte);
        int number = 0;  // of the byte then "7"
        if (std::isdigit(byte))
            number = (byte - '0') * 10 + 7;
        else if (std::isspace(byte) || c == '+')
            number = 7;
        else if (c == '-')
            number = -7;
        EXPECT_EQ(ReadCarbonNumber(std::string{c} + "7"), number);
        EXPECT_EQ(IsBondSeparator(c), c == ' ' || c == ',' || c == '\n' || c == '\r');
    }
}
