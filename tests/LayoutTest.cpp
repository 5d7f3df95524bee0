// "Dessine": slots, grid points, the carbon tree, the switch and the window.
#include "LiteralLayout.h"
#include "NamedRows.h"
#include "Skeletons.h"
#include "WindowFixture.h"

#include <QWidget>
#include <random>

namespace {

struct Record {
    int x, y, right, left, up, down;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r)
{
    return out << "(" << r.x << "," << r.y << " r" << r.right << " l" << r.left << " u" << r.up << " d" << r.down
               << ")";
}

class LayoutTest : public WindowTest {
protected:
    void Draw(const std::string& text, const std::string& carbons, const std::string& bonds)
    {
        LoadManual(text, carbons, bonds);
        SwitchOn();
    }
    void SwitchOn()
    {
        if (form->CBAfficheDessin->Checked())
            form->CBAfficheDessin->Click();
        form->CBAfficheDessin->Click();
    }
    std::vector<Record> Records() const
    {
        std::vector<Record> records;
        for (int i = 0; i < form->Atoms->Count(); ++i) {
            const Atom& a = *(*form->Atoms)[i];
            records.push_back(Record{a.x, a.y, a.right, a.left, a.up, a.down});
        }
        return records;
    }
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> lines;
        for (const TTreeNode* node : form->TreeView->Items()->PreOrder())
            lines.push_back(std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Text());
        return lines;
    }
};

constexpr int U = kUnplaced;
const char* const kExample11Text = "1 2\n2 3\n3 4\n4 5, 4 8\n5 6\n6 7, 6 9\n8 10\n10 11";

}  // namespace

TEST_F(LayoutTest, TheElevenCarbonExampleGetsItsSlotsPointsAndTree)
{
    Draw(kExample11Text, "11", "10");
    const std::vector<Record> expected = {
        {U, U, 0, 0, 0, 0},  {0, 0, 2, 0, 0, 0},  {1, 0, 3, 1, 0, 0},   {2, 0, 4, 2, 0, 0},
        {3, 0, 5, 3, 8, 0},  {4, 0, 6, 4, 0, 0},  {5, 0, 7, 5, 9, 0},   {6, 0, 0, 6, 0, 0},
        {3, -1, 10, 0, 0, 4}, {5, -1, 0, 0, 0, 6}, {4, -1, 11, 8, 0, 0}, {5, -1, 0, 10, 0, 0},
    };
    EXPECT_EQ(Records(), expected);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"C1", "  C2", "    C3", "      C4", "        C5", "          C6",
                                                "            C7", "            C9", "        C8", "          C10",
                                                "            C11"}));
    EXPECT_TRUE(form->TreeView->Visible());
    EXPECT_TRUE(form->Splitter1->Visible());
    EXPECT_TRUE(form->TreeView->Items()->TopLevel(0)->Item(0)->Expanded());

    // One pass alone leaves 10 and 11 unplaced: they come from the second.
    for (std::size_t i = 0; i < expected.size(); ++i)
        *(*form->Atoms)[static_cast<TListIndex>(i)] = Atom{U, U, expected[i].right, expected[i].left, expected[i].up, expected[i].down, 0, false};
    PlacementMemo memo;
    form->PlaceFromRoot(memo);
    EXPECT_EQ(Records()[8], (Record{3, -1, 10, 0, 0, 4}));
    EXPECT_EQ(Records()[10], (Record{U, U, 11, 8, 0, 0}));
    EXPECT_EQ(Records()[11], (Record{U, U, 0, 10, 0, 0}));
}

TEST_F(LayoutTest, TheFifteenCarbonExampleLeavesCarbonFifteenUnplaced)
{
    form->RD15->Click();
    form->ButtonLoadSelectedData->Click();
    SwitchOn();
    const std::vector<Record> records = Records();
    EXPECT_EQ(records[14], (Record{5, -2, 15, 0, 0, 12}));
    EXPECT_EQ(records[15], (Record{U, U, 0, 14, 0, 0}));
    EXPECT_EQ(records[10].x, 4);
    EXPECT_EQ(records[11].x, 4);
    EXPECT_EQ(records[10].y, -1);
    EXPECT_EQ(records[11].y, -1);
    const std::vector<std::string> tree = Tree();
    EXPECT_EQ(tree.size(), 15u);
    EXPECT_EQ(tree[7], "          C11");
}

namespace {

struct SlotCase {
    const char* name;
    const char* text;
    const char* carbons;
    const char* bonds;
    std::vector<Record> records;
    std::vector<std::string> tree;
};

void PrintTo(const SlotCase& row, std::ostream* out) { *out << row.name; }

const SlotCase kSlotCases[] = {
    {"bond-both-ways", "1 2, 2 1", "2", "2", {{U, U, 0, 0, 0, 0}, {0, 0, 2, 2, 0, 0}, {1, 0, 1, 1, 0, 0}},
     {"C1", "  C2"}},
    {"bond-listed-twice", "1 2, 1 2", "2", "2", {{U, U, 0, 0, 0, 0}, {0, 0, 2, 2, 0, 0}, {1, 0, 1, 1, 0, 0}},
     {"C1", "  C2"}},
    {"five-bonds-from-carbon-1", "1 2, 1 3, 1 4, 1 5, 1 6", "6", "5",
     {{U, U, 0, 0, 0, 0}, {0, 0, 2, 3, 4, 5}, {1, 0, 0, 1, 0, 0}, {-1, 0, 1, 0, 0, 0},
      {0, -1, 0, 0, 0, 1}, {0, 1, 0, 0, 1, 0}, {U, U, 0, 0, 0, 0}},
     {"C1", "  C2", "  C3", "  C4", "  C5"}},
    {"partner-0", "1 0, 1 2, 1 0", "2", "3", {{U, U, 1, 0, 0, 0}, {0, 0, 2, 0, 0, 0}, {1, 0, 0, 1, 0, 0}},
     {"C1", "  C2", "    C0"}},
    {"c0-under-c2", "1 2, 2 0", "2", "2", {{U, U, 0, 2, 0, 0}, {0, 0, 2, 0, 0, 0}, {1, 0, 0, 1, 0, 0}},
     {"C1", "  C2", "    C0"}},
    {"nl-0", "1 2", "3", "0", {{U, U, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {U, U, 0, 0, 0, 0}, {U, U, 0, 0, 0, 0}},
     {"C1"}},
    {"carbon-1-in-no-bond", "2 3", "3", "1",
     {{U, U, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {U, U, 3, 0, 0, 0}, {U, U, 0, 2, 0, 0}}, {"C1"}},
    {"ring", "1 2, 2 3, 3 1", "3", "3", {{U, U, 0, 0, 0, 0}, {0, 0, 2, 3, 0, 0}, {1, 0, 3, 1, 0, 0}, {2, 0, 1, 2, 0, 0}},
     {"C1", "  C2", "    C3"}},
    {"first-carbon-above-nc-ignored", "1 2, 5 1", "2", "2", {{U, U, 0, 0, 0, 0}, {0, 0, 2, 0, 0, 0}, {1, 0, 0, 1, 0, 0}},
     {"C1", "  C2"}},
};

class SkeletonTest : public LayoutTest, public testing::WithParamInterface<SlotCase> {};

}  // namespace

TEST_P(SkeletonTest, GetsTheSlotsPointsAndTreeOfTheRules)
{
    Draw(GetParam().text, GetParam().carbons, GetParam().bonds);
    EXPECT_EQ(Records(), GetParam().records);
    EXPECT_EQ(Tree(), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Layout, SkeletonTest, testing::ValuesIn(kSlotCases), RowName<SlotCase>);

TEST_F(LayoutTest, CarbonZeroHangsUnderTheFirstCarbonThatTriesItsEmptySlot)
{
    Draw(std::string(kExample11Text) + ", 3 0", "11", "11");
    const std::vector<std::string> tree = Tree();
    EXPECT_EQ(tree[7], "              C0");
    EXPECT_EQ(tree[6], "            C7");
}

TEST_F(LayoutTest, SwitchingOnWithoutDataShowsTheBoxAndUnchecks)
{
    form->CBAfficheDessin->Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Données non chargées ");
    EXPECT_EQ(Boxes()[0].Caption, "Data Error");
    EXPECT_EQ(Boxes()[0].Flags, MB_ICONERROR);
    EXPECT_FALSE(form->CBAfficheDessin->Checked());
    EXPECT_FALSE(form->TreeView->Visible());
    EXPECT_FALSE(form->Atoms);
    EXPECT_FALSE(FormDessin->Showing());
}

TEST_F(LayoutTest, BuildFailuresLeaveWhatTheyReached)
{
    Draw("1 2", "2", "1");
    ASSERT_EQ(Tree(), (std::vector<std::string>{"C1", "  C2"}));

    // A partner above Nc: its slot is filled, then the back-link fails.
    Draw("1 2, 1 7", "3", "2");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Indice de liste hors limites (7)");
    EXPECT_TRUE(form->TreeView->Visible());
    EXPECT_TRUE(form->Splitter1->Visible());
    EXPECT_EQ(Records(), (std::vector<Record>{{U, U, 0, 0, 0, 0}, {U, U, 2, 7, 0, 0}, {U, U, 0, 1, 0, 0}, {U, U, 0, 0, 0, 0}}));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"C1", "  C2"}));  // the previous build's items

    // An Nl above the list: carbon 1's bonds are taken, then the list error.
    ClearBoxes();
    LoadManual("1 2, 1 3 4", "3", "2");  // refused, two bonds kept
    ClearBoxes();
    form->Nl = 5;
    SwitchOn();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Indice de liste hors limites (2)");
    EXPECT_EQ(Records()[1], (Record{U, U, 2, 3, 0, 0}));

    // A negative Nc: "C1" alone, then the list error at carbon 1.
    ClearBoxes();
    Draw("1 2", "-3", "1");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Indice de liste hors limites (1)");
    EXPECT_EQ(form->Atoms->Count(), 0);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"C1"}));
}

TEST_F(LayoutTest, TheSwitchHidesTheViewsAndRebuildsFromANewLoad)
{
    Draw("1 2", "2", "1");
    EXPECT_TRUE(FormDessin->Showing());
    EXPECT_FALSE(FormDessin->Widget()->isActiveWindow());
    form->CBAfficheDessin->Click();
    EXPECT_FALSE(form->TreeView->Visible());
    EXPECT_FALSE(form->Splitter1->Visible());
    EXPECT_FALSE(FormDessin->Showing());
    EXPECT_EQ(form->Atoms->Count(), 3);  // kept while off

    LoadManual("1 3, 3 2", "3", "2");
    form->CBAfficheDessin->Click();
    EXPECT_EQ(Tree(), (std::vector<std::string>{"C1", "  C3", "    C2"}));
    EXPECT_EQ(Records()[2], (Record{2, 0, 0, 3, 0, 0}));
    EXPECT_TRUE(FormDessin->Showing());

    // Closing the drawing window turns the switch off with it.
    FormDessin->Widget()->close();
    EXPECT_FALSE(form->CBAfficheDessin->Checked());
    EXPECT_FALSE(form->TreeView->Visible());
}

TEST_F(LayoutTest, ACarbonWhosePointReachesTheUnplacedValueIsStillPlaced)
{
    const int n = 1500;
    PutBonds(*form, ChainBonds(n), n + 1);
    SwitchOn();
    const std::vector<Record> records = Records();
    EXPECT_EQ(records[1001].x, 1000);
    EXPECT_EQ(records[1002].x, 1001);
    EXPECT_EQ(records[n + 1].x, n);
}

TEST_F(LayoutTest, ADoubledChainAndABigTreeLayOutInFull)
{
    std::vector<Bond> doubled;
    for (int i = 1; i <= 1000; ++i) {
        doubled.push_back(Bond{i, i + 1, 0});
        doubled.push_back(Bond{i, i + 1, 0});
    }
    PutBonds(*form, doubled, 1001);
    SwitchOn();
    // Odd carbons take their doubled bond to the right and left, even ones
    // up and down, so the chain climbs a staircase.
    EXPECT_EQ(Records()[501], (Record{250, 250, 502, 502, 500, 500}));
    EXPECT_EQ(Records()[1001].x, 500);

    PutBonds(*form, RandomSlotTreeBonds(100000, 3), 100000);
    SwitchOn();
    EXPECT_EQ(form->Atoms->Count(), 100001);
    EXPECT_EQ(form->TreeView->Items()->Count(), 100000);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LayoutTest, AShortDoubledChainMatchesTheLiteralRecursion)
{
    std::string text;
    for (int i = 1; i <= 14; ++i)
        text += std::to_string(i) + " " + std::to_string(i + 1) + ", " + std::to_string(i) + " " + std::to_string(i + 1) + ", ";
    Draw(text, "15", "28");
    LiteralLayout literal;
    for (int i = 0; i < form->Atoms->Count(); ++i) {
        Atom a = *(*form->Atoms)[i];
        a.x = a.y = kUnplaced;
        literal.atoms.push_back(a);
    }
    literal.callLimit = 1 << 26;
    ASSERT_TRUE(literal.PlaceFromRoot() && literal.PlaceFromRoot());
    for (int i = 0; i < form->Atoms->Count(); ++i) {
        EXPECT_EQ((*form->Atoms)[i]->x, literal.atoms[static_cast<std::size_t>(i)].x) << i;
        EXPECT_EQ((*form->Atoms)[i]->y, literal.atoms[static_cast<std::size_t>(i)].y) << i;
    }
}

// The program's tree step and placement against the plain recursion on many
// small random skeletons, wherever the recursion ends.
TEST_F(LayoutTest, TreeAndPointsMatchTheLiteralRecursionWhereverItEnds)
{
    std::mt19937 random(2004);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const int carbons = 1 + static_cast<int>(random() % 8);
        const int count = 1 + static_cast<int>(random() % 10);
        std::string text;
        for (int i = 0; i < count; ++i) {
            int first = static_cast<int>(random() % static_cast<unsigned>(carbons + 1));
            int second = static_cast<int>(random() % static_cast<unsigned>(carbons + 1));
            if (random() % 2)  // mostly trees: a new carbon under an earlier one
                second = std::min(carbons, i + 2), first = 1 + static_cast<int>(random() % static_cast<unsigned>(second));
            text += std::to_string(first) + " " + std::to_string(second) + " ";
        }
        SCOPED_TRACE(text + "Nc " + std::to_string(carbons));
        ClearBoxes();
        Draw(text, std::to_string(carbons), std::to_string(count));
        ASSERT_TRUE(Boxes().empty());

        LiteralLayout literal;
        for (int i = 0; i < form->Atoms->Count(); ++i) {
            Atom a = *(*form->Atoms)[i];
            a.x = a.y = kUnplaced;
            a.visited = 0;
            literal.atoms.push_back(a);
        }
        literal.BuildTree();
        ASSERT_EQ(Tree(), literal.tree);
        if (!literal.PlaceFromRoot() || !literal.PlaceFromRoot())
            continue;  // the recursion would not end: a ring
        ++compared;
        for (int i = 0; i < form->Atoms->Count(); ++i) {
            ASSERT_EQ((*form->Atoms)[i]->x, literal.atoms[static_cast<std::size_t>(i)].x) << "carbon " << i;
            ASSERT_EQ((*form->Atoms)[i]->y, literal.atoms[static_cast<std::size_t>(i)].y) << "carbon " << i;
        }
    }
    EXPECT_GT(compared, 1000);
}
