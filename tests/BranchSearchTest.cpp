// "Calcule": the lines of the branch search, its state and its failures.
#include "FailingAllocation.h"
#include "LiteralSearch.h"
#include "NamedRows.h"
#include "Skeletons.h"
#include "WindowFixture.h"

#include <random>

namespace {

using Lines = std::vector<std::string>;

class SearchTest : public WindowTest {
protected:
    // Loads the text on the manual page and presses "Calcule" with the radical.
    Lines Search(const std::string& text, const std::string& bonds, const std::string& radical)
    {
        LoadManual(text, "20", bonds);
        return Calcule(radical);
    }
    // The lines "Calcule" adds to the log.
    Lines Calcule(const std::string& radical)
    {
        const int before = form->MemoOut->Lines()->Count();
        form->Editrc->SetText(radical);
        form->ButtonCalcule->Click();
        Lines added;
        for (int i = before; i < form->MemoOut->Lines()->Count(); ++i)
            added.push_back(form->MemoOut->Lines()->Strings(i));
        return added;
    }
    static Lines Report(const std::string& radical, Lines branches)
    {
        Lines lines{"", "Nouvelle recherche à partir de " + radical + ", Manuel input", "___Verzane :"};
        lines.insert(lines.end(), branches.begin(), branches.end());
        return lines;
    }
};

const char* const kExample11Text = "1 2\n2 3\n3 4\n4 5, 4 8\n5 6\n6 7, 6 9\n8 10\n10 11";
// The branches of the eleven-carbon example from carbon 5.
const Lines kExample11FromFive = {"5-4  4-3  3-2  2-1  ", "5-4  4-8  8-10  10-11  ", "5-6  6-7  ", "5-6  6-9  "};

struct SearchCase {
    const char* name;
    const char* text;
    const char* bonds;
    const char* radical;
    Lines branches;
};

void PrintTo(const SearchCase& row, std::ostream* out) { *out << row.name; }

const SearchCase kCases[] = {
    {"example-radical-1", kExample11Text, "10", "1",
     {"1-2  2-3  3-4  4-5  5-6  6-7  ", "1-2  2-3  3-4  4-5  5-6  6-9  ", "1-2  2-3  3-4  4-8  8-10  10-11  "}},
    {"example-radical-5", kExample11Text, "10", "5", kExample11FromFive},
    {"middle-of-a-chain", "1 2, 2 3", "2", "2", {"2-1  ", "2-3  "}},
    {"ring", "1 2, 2 3, 3 1", "3", "1", {"1-2  2-3  3-1  "}},
    {"ring-with-side-chain", "1 2, 2 3, 3 1, 3 4", "4", "1", {"1-2  2-3  3-1  ", "1-2  2-3  3-4  "}},
    {"ring-with-side-chain-on-radical", "1 2, 2 3, 3 1, 1 4", "4", "1", {"1-2  2-3  3-1  1-4  "}},
    {"doubled-bond", "1 2, 1 2", "2", "1", {"1-2  2-1  "}},
    {"self-bond", "1 1", "1", "1", {"1-1  "}},
    {"radical-named-by-no-bond", "1 2", "1", "7", {}},
    {"leading-zero-radical", kExample11Text, "10", "05", kExample11FromFive},
    {"zeros-and-negatives", "0 -1, -1 0, 0 0", "3", "-1", {"-1-0  0--1  ", "-1-0  0-0  "}},
};

class SearchCaseTest : public SearchTest, public testing::WithParamInterface<SearchCase> {};

}  // namespace

TEST_P(SearchCaseTest, WritesItsBranchLines)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(Search(c.text, c.bonds, c.radical), Report(c.radical, c.branches));
    ASSERT_TRUE(form->Branches);
    EXPECT_EQ(form->Branches->Count(), static_cast<int>(c.branches.size()));
    EXPECT_EQ(form->Depth, -1);
    EXPECT_EQ(form->Path->Count(), 0);
    EXPECT_EQ(form->Extended, 0);
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Search, SearchCaseTest, testing::ValuesIn(kCases), RowName<SearchCase>);

TEST_F(SearchTest, MarksRecordEachBondsDirectionUntilTheNextSearch)
{
    Search(kExample11Text, "10", "5");
    std::vector<int> marks;
    for (int i = 0; i < form->Bonds->Count(); ++i)
        marks.push_back((*form->Bonds)[i]->mark);
    EXPECT_EQ(marks, (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(form->Branches->Count(), 4);
    const TBranch& first = *(*form->Branches)[0];
    ASSERT_EQ(first.Count(), 4);
    EXPECT_EQ(first[0]->from, 5);
    EXPECT_EQ(first[0]->to, 4);
    EXPECT_EQ(form->Radical, 5);

    // Each click after it writes the search again, whole.
    const Lines fromFive = Report("5", kExample11FromFive);
    EXPECT_EQ(Calcule("5"), fromFive);
    EXPECT_EQ(Calcule("5"), fromFive);
}

TEST_F(SearchTest, OnlyTheFirstNlBondsTakePart)
{
    LoadManual(kExample11Text, "11", "5");  // refused: Bonds keeps all ten
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Calcule("1"), Report("1", {"1-2  2-3  3-4  4-5  ", "1-2  2-3  3-4  4-8  "}));
    EXPECT_EQ((*form->Bonds)[5]->mark, 0);
}

TEST_F(SearchTest, NoBondsGiveTheHeadingAlone)
{
    EXPECT_EQ(Calcule("1"), Report("1", {}));  // nothing loaded yet
    LoadManual("1 2", "2", "0");                // Nl 0
    EXPECT_EQ(Calcule("1"), Report("1", {}));
    LoadManual("1 2", "2", "-4");
    EXPECT_EQ(Calcule("1"), Report("1", {}));
}

TEST_F(SearchTest, AnNlAboveTheListResetsTheMarksThenRaisesTheListError)
{
    Search("1 2, 2 3", "2", "1");
    ASSERT_EQ((*form->Bonds)[0]->mark, 1);
    LoadManual("1 2 2 3 3", "20", "5");  // odd: refused, two bonds kept, Nl 5
    (*form->Bonds)[0]->mark = 1;
    form->Depth = 7;  // must stay as it is
    ClearBoxes();
    EXPECT_EQ(Calcule("1"), Report("1", {}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Indice de liste hors limites (2)");
    EXPECT_EQ((*form->Bonds)[0]->mark, 0);
    EXPECT_EQ(form->Branches->Count(), 0);
    EXPECT_EQ(form->Depth, 7);
}

TEST_F(SearchTest, ARadicalThatIsNotANumberStopsAfterTheEmptyLine)
{
    Search("1 2", "1", "1");
    ClearBoxes();
    EXPECT_EQ(Calcule("un"), Lines{""});
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "'un' n'est pas une valeur entière correcte.");
    EXPECT_EQ(form->Radical, 1);
    EXPECT_EQ(form->Branches->Count(), 1);
}

TEST_F(SearchTest, TheSearchLineFollowsTheSelectedTab)
{
    form->ButtonLoadSelectedData->Click();
    form->PageControl->SetActivePage(form->TabSheetSelectedinput);
    Lines lines = Calcule("1");
    EXPECT_EQ(lines[1], "Nouvelle recherche à partir de 1, Selected input");
    form->PageControl->SetActivePage(form->TabSheetManualinput);
    lines = Calcule(" 1");
    EXPECT_EQ(lines[1], "Nouvelle recherche à partir de  1, Manuel input");
    EXPECT_EQ(lines.size(), 6u);
}

TEST_F(SearchTest, AMillionBondChainSearchesWithoutOverflowingTheStack)
{
    // Loaded straight into the state: pasting a million lines into the memo
    // is not what this test is about.
    const int n = 1'000'000;
    PutBonds(*form, ChainBonds(n), n + 1);
    form->Editrc->SetText("1");
    form->ButtonCalcule->Click();
    ASSERT_EQ(form->Branches->Count(), 1);
    EXPECT_EQ((*form->Branches)[0]->Count(), n);
    EXPECT_EQ(form->Depth, -1);
}

// Every branch repeats the path to it: a long handle with many bristles at
// its end asks for more than memory allows here, and the search stops with
// the out-of-memory box instead of taking the machine down.
TEST_F(SearchTest, ASearchThatWouldExhaustMemoryStopsWithABox)
{
    const int handle = 3000;
    const int bristles = 3000;
    std::vector<Bond> broom = ChainBonds(handle);
    for (int k = 1; k <= bristles; ++k)
        broom.push_back(Bond{handle + 1, handle + 1 + k, 0});
    PutBonds(*form, broom, handle + bristles + 1);
    SetMemoryLimit(std::size_t{64} << 20);
    form->Editrc->SetText("1");
    form->ButtonCalcule->Click();
    SetMemoryLimit(0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Mémoire insuffisante.");
    EXPECT_EQ(form->Path->Count(), 0);
    EXPECT_EQ(form->Depth, -1);
    EXPECT_GT(form->Branches->Count(), 100);
    EXPECT_LT(form->Branches->Count(), bristles);
}

// The walk against the plain recursive scan on many small random lists:
// trees, rings, doubled bonds, self-bonds, zeros and negatives.
TEST_F(SearchTest, TheWalkWritesExactlyTheLinesOfTheLiteralScan)
{
    std::mt19937 random(20041508);
    for (int round = 0; round < 3000; ++round) {
        const int carbons = 1 + static_cast<int>(random() % 9);
        const int count = static_cast<int>(random() % 12);
        std::uniform_int_distribution<int> carbon(-1, carbons);
        std::vector<Bond> bonds;
        std::string text;
        for (int i = 0; i < count; ++i) {
            Bond b{carbon(random), carbon(random), 0};
            if (random() % 3 == 0 && i > 0)  // a tree-like step from an earlier carbon
                b = Bond{bonds[random() % bonds.size()].second, i + 2, 0};
            bonds.push_back(b);
            text += std::to_string(b.first) + " " + std::to_string(b.second) + ", ";
        }
        const int radical = carbon(random);
        SCOPED_TRACE("bonds " + text + "radical " + std::to_string(radical));

        if (count == 0)
            continue;
        form->MemoOut->Lines()->Clear();
        LoadManual(text, "9", std::to_string(count));
        ASSERT_TRUE(Boxes().empty());
        const Lines lines = Calcule(std::to_string(radical));
        const LiteralSearch literal = LiteralSearch::Run(bonds, radical);

        ASSERT_EQ(Lines(lines.begin() + 3, lines.end()), literal.lines);
        // The pair line left behind is the last one written.
        if (!literal.lines.empty()) {
            ASSERT_EQ(form->LineText, literal.lines.back());
        }
        for (int i = 0; i < count; ++i)
            ASSERT_EQ((*form->Bonds)[i]->mark, literal.bonds[static_cast<std::size_t>(i)].mark) << "bond " << i;
    }
}

// Memory that runs out in the middle of the walk (here the path's block of
// its 1009th to 2032nd steps, a thousand carbons down a chain; of the bond
// index's blocks only its entries, let through, are as large) is the
// out-of-memory box, and the state is that of a search that has ended.
TEST_F(SearchTest, AnAllocationFailingInTheWalkLeavesAnEndedSearch)
{
    PutBonds(*form, ChainBonds(2000), 2001);
    form->Editrc->SetText("1");
    FailNextAllocationOfAtLeast(1024 * sizeof(PathStep), 1);
    form->ButtonCalcule->Click();
    ASSERT_TRUE(AllocationFailed());
    // The bonds walked before it keep their marks; the others have none.
    EXPECT_EQ((*form->Bonds)[0]->mark, 1);
    EXPECT_EQ((*form->Bonds)[1999]->mark, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Mémoire insuffisante.");
    EXPECT_EQ(form->Path->Count(), 0);
    EXPECT_EQ(form->Depth, -1);
    EXPECT_EQ(form->Extended, 0);
    EXPECT_EQ(form->Branches->Count(), 0);

    // The next search runs whole.
    ClearBoxes();
    form->ButtonCalcule->Click();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(form->Branches->Count(), 1);
    EXPECT_EQ((*form->Branches)[0]->Count(), 2000);
}
