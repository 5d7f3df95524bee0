// The tree view as its user meets it: keys, lines, scrolling, focus, and
// what a screen reader reads of it.
#include "AccessibleEvents.h"
#include "CliRunner.h"
#include "NamedRows.h"
#include "WindowFixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <unistd.h>

namespace {

// A tree view on a form of its own, filled from (parent, child) pairs.
class TreeFixture : public testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetClientSize(400, 400);
        tree = new TTreeView(form);
        tree->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override { delete form; }

    void Fill(const std::vector<std::pair<std::string, std::string>>& links)
    {
        TTreeNodes* items = tree->Items();
        UpdateScope<TTreeNodes> batch(items);
        items->Clear();
        for (const auto& [parent, child] : links)
            items->AddChild(parent.empty() ? nullptr : Node(parent), child);
    }
    TTreeNode* Node(const std::string& text) const
    {
        for (TTreeNode* node : tree->Items()->PreOrder())
            if (node->Text() == text)
                return node;
        return nullptr;
    }
    QAbstractScrollArea* Area() const { return static_cast<QAbstractScrollArea*>(tree->Widget()); }
    QWidget* Viewport() const { return Area()->viewport(); }
    int RowHeight() const { return QFontMetrics(Viewport()->font()).height() + 2; }
    // Sizes the view so that exactly this many rows show whole.
    void ShowRows(int rows) { tree->SetBounds(0, 0, 300, rows * RowHeight() + 2 * Area()->frameWidth()); }
    void ShowAndFocus()
    {
        form->Widget()->show();
        QApplication::setActiveWindow(form->Widget());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        tree->Widget()->setFocus();
    }
    QAccessibleInterface* Accessible() const { return QAccessible::queryAccessibleInterface(tree->Widget()); }

    TForm* form = nullptr;
    TTreeView* tree = nullptr;
};

std::string Carbon(int number)
{
    std::string name = "C";
    name += std::to_string(number);
    return name;
}

// C1 with C2 (C3, C4) and C5 (C6 to C30): 30 rows when all is open.
std::vector<std::pair<std::string, std::string>> BroomLinks()
{
    std::vector<std::pair<std::string, std::string>> links{{"", "C1"}, {"C1", "C2"}, {"C2", "C3"}, {"C2", "C4"}, {"C1", "C5"}};
    for (int i = 6; i <= 30; ++i)
        links.emplace_back("C5", Carbon(i));
    return links;
}

struct KeyCase {
    const char* name;
    std::vector<std::string> closed;  // closed before the key, all else open
    const char* selected;             // nullptr: no selection
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expectedSelected;
    std::size_t expectedRows;
};

void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }

const KeyCase kKeys[] = {
    {"down-moves-one-row", {}, "C4", Qt::Key_Down, {}, "C5", 30},
    {"down-stops-at-the-last-row", {}, "C30", Qt::Key_Down, {}, "C30", 30},
    {"down-without-selection-takes-the-first-row", {}, nullptr, Qt::Key_Down, {}, "C1", 30},
    {"up-stops-at-the-first-row", {}, "C1", Qt::Key_Up, {}, "C1", 30},
    {"up-skips-a-closed-node's-children", {"C2"}, "C5", Qt::Key_Up, {}, "C2", 28},
    {"home-goes-to-the-first-row", {}, "C20", Qt::Key_Home, {}, "C1", 30},
    {"end-goes-to-the-last-row", {}, "C2", Qt::Key_End, {}, "C30", 30},
    {"end-stops-at-a-closed-node", {"C5"}, "C1", Qt::Key_End, {}, "C5", 5},
    {"page-down-moves-a-page-less-one-row", {}, "C1", Qt::Key_PageDown, {}, "C8", 30},
    {"page-down-stops-at-the-last-row", {}, "C28", Qt::Key_PageDown, {}, "C30", 30},
    {"page-up-moves-a-page-less-one-row", {}, "C10", Qt::Key_PageUp, {}, "C3", 30},
    {"page-up-stops-at-the-first-row", {}, "C4", Qt::Key_PageUp, {}, "C1", 30},
    {"right-opens-a-closed-node", {"C2"}, "C2", Qt::Key_Right, {}, "C2", 30},
    {"right-on-an-open-node-goes-to-its-first-child", {}, "C2", Qt::Key_Right, {}, "C3", 30},
    {"right-on-a-leaf-does-nothing", {}, "C3", Qt::Key_Right, {}, "C3", 30},
    {"left-closes-an-open-node", {}, "C5", Qt::Key_Left, {}, "C5", 5},
    {"left-on-a-leaf-goes-to-its-parent", {}, "C4", Qt::Key_Left, {}, "C2", 30},
    {"left-on-a-closed-node-goes-to-its-parent", {"C2"}, "C2", Qt::Key_Left, {}, "C1", 28},
    {"backspace-goes-to-the-parent-of-an-open-node", {}, "C5", Qt::Key_Backspace, {}, "C1", 30},
    {"plus-opens", {"C2"}, "C2", Qt::Key_Plus, {}, "C2", 30},
    {"plus-on-an-open-node-stays", {}, "C2", Qt::Key_Plus, {}, "C2", 30},
    {"minus-closes", {}, "C2", Qt::Key_Minus, {}, "C2", 28},
    {"minus-on-a-leaf-stays", {}, "C6", Qt::Key_Minus, {}, "C6", 30},
    {"star-opens-all-below", {"C1", "C2", "C5"}, "C1", Qt::Key_Asterisk, {}, "C1", 30},
    {"star-on-the-keypad", {"C1", "C2", "C5"}, "C1", Qt::Key_Asterisk, Qt::KeypadModifier, "C1", 30},
    {"star-opens-only-below-the-selection", {"C2", "C5"}, "C2", Qt::Key_Asterisk, {}, "C2", 5},
};

class TreeKeyTest : public TreeFixture, public testing::WithParamInterface<KeyCase> {};

}  // namespace

TEST_P(TreeKeyTest, KeysMoveOpenAndCloseAsInTheClassLibrary)
{
    const KeyCase& c = GetParam();
    Fill(BroomLinks());
    ShowRows(8);
    form->Widget()->show();
    tree->FullExpand();
    tree->SetSelected(nullptr);
    for (const std::string& name : c.closed)
        Node(name)->Collapse();
    tree->SetSelected(c.selected ? Node(c.selected) : nullptr);
    QTest::keyClick(tree->Widget(), c.key, c.modifiers);
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->Text(), c.expectedSelected);
    EXPECT_EQ(tree->Rows().size(), c.expectedRows);
}

INSTANTIATE_TEST_SUITE_P(TreeView, TreeKeyTest, testing::ValuesIn(kKeys), RowName<KeyCase>);

TEST_F(TreeFixture, ClosingANodeOverTheSelectionSelectsIt)
{
    Fill(BroomLinks());
    tree->FullExpand();
    tree->SetSelected(Node("C4"));
    Node("C1")->Collapse();
    ASSERT_EQ(tree->Rows().size(), 1u);
    EXPECT_EQ(tree->Selected(), Node("C1"));
    // Selecting a hidden node opens the way to it.
    tree->SetSelected(Node("C17"));
    EXPECT_EQ(tree->RowOf(Node("C17")), 16);
    EXPECT_TRUE(Node("C1")->Expanded());
}

namespace {

// A plain model of a tree: each node's parent (-1 at the top level) and its
// children in order, against which the view's store is read.
struct ModelTree {
    std::vector<int> parent;
    std::vector<std::vector<int>> children;
    std::vector<int> top;
    std::vector<bool> open;

    int Add(int under)
    {
        const int node = static_cast<int>(parent.size());
        parent.push_back(under);
        children.emplace_back();
        open.push_back(false);
        (under < 0 ? top : children[static_cast<std::size_t>(under)]).push_back(node);
        return node;
    }
    // The nodes in pre-order; only below open nodes when shown is set.
    std::vector<int> Order(bool shown) const
    {
        std::vector<int> order;
        std::vector<int> pending(top.rbegin(), top.rend());
        while (!pending.empty()) {
            const int node = pending.back();
            pending.pop_back();
            order.push_back(node);
            if (!shown || open[static_cast<std::size_t>(node)])
                pending.insert(pending.end(), children[static_cast<std::size_t>(node)].rbegin(),
                               children[static_cast<std::size_t>(node)].rend());
        }
        return order;
    }
};

// Texts of every length the store meets: none, one character, long, and
// not ASCII.
std::string TextOf(int node)
{
    switch (node % 4) {
    case 0: return "C" + std::to_string(node);
    case 1: return node % 8 == 1 ? std::string() : "é" + std::to_string(node);
    case 2: return std::string(static_cast<std::size_t>(node % 50), 'x') + std::to_string(node);
    default: return std::to_string(node);
    }
}

}  // namespace

// Thousands of nodes, made in no particular order of parents (a chain, a
// broom, a random tree, several at the top level), across many blocks of
// the store: every node tells its text, parent, level, place and children
// as the model does, and the rows follow what is open and closed.
TEST_F(TreeFixture, NodesOfAnyShapeKeepTheirLinksTextsAndRows)
{
    std::mt19937 random(7);
    ModelTree model;
    std::vector<TTreeNode*> nodes;
    {
        TTreeNodes* items = tree->Items();
        UpdateScope<TTreeNodes> batch(items);
        items->Clear();
        for (int i = 0; i < 5000; ++i) {
            int under = -1;
            if (i > 0 && i % 997 != 0) {
                const auto pick = random() % 3;
                under = pick == 0 ? i - 1 : pick == 1 ? static_cast<int>(random() % 5) : static_cast<int>(random() % static_cast<unsigned>(i));
            }
            const int node = model.Add(under);
            nodes.push_back(items->AddChild(under < 0 ? nullptr : nodes[static_cast<std::size_t>(under)], TextOf(node)));
        }
    }
    ASSERT_EQ(tree->Items()->Count(), 5000);
    ASSERT_EQ(tree->Items()->TopLevelCount(), static_cast<int>(model.top.size()));
    for (std::size_t t = 0; t < model.top.size(); ++t)
        EXPECT_EQ(tree->Items()->TopLevel(static_cast<int>(t)), nodes[static_cast<std::size_t>(model.top[t])]);

    int mismatches = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const TTreeNode* node = nodes[n];
        const int up = model.parent[n];
        const auto& siblings = up < 0 ? model.top : model.children[static_cast<std::size_t>(up)];
        const auto place = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), static_cast<int>(n)) - siblings.begin());
        int level = 0;
        for (int a = up; a >= 0; a = model.parent[static_cast<std::size_t>(a)])
            ++level;
        const auto& kids = model.children[n];
        bool same = node->Text() == TextOf(static_cast<int>(n)) &&
                    node->Parent() == (up < 0 ? nullptr : nodes[static_cast<std::size_t>(up)]) && node->Level() == level &&
                    node->Index() == place && node->HasNextSibling() == (place + 1 < siblings.size()) &&
                    node->Count() == static_cast<int>(kids.size());
        for (std::size_t k = 0; same && k < kids.size(); ++k)
            same = node->Item(static_cast<int>(k)) == nodes[static_cast<std::size_t>(kids[k])];
        mismatches += same ? 0 : 1;
        EXPECT_TRUE(same) << "node " << n;
        if (mismatches > 5)
            break;
    }
    EXPECT_THROW(nodes[0]->Item(nodes[0]->Count()), std::out_of_range);
    EXPECT_THROW(nodes[0]->Item(-1), std::out_of_range);

    const auto rowsAre = [&](const std::vector<int>& order) {
        if (tree->Rows().size() != order.size())
            return false;
        for (std::size_t r = 0; r < order.size(); ++r) {
            TTreeNode* node = nodes[static_cast<std::size_t>(order[r])];
            if (tree->Rows()[r] != node || tree->RowOf(node) != static_cast<long long>(r))
                return false;
        }
        return true;
    };
    std::vector<TTreeNode*> preOrder;
    for (int n : model.Order(false))
        preOrder.push_back(nodes[static_cast<std::size_t>(n)]);
    EXPECT_EQ(tree->Items()->PreOrder(), preOrder);
    EXPECT_TRUE(rowsAre(model.Order(true))) << "all closed: the top level alone";

    tree->FullExpand();
    std::fill(model.open.begin(), model.open.end(), true);
    EXPECT_TRUE(rowsAre(model.Order(true))) << "all open";
    for (int n : {0, 1, 2, 3, 4, 1500, 3000})
        if (!model.children[static_cast<std::size_t>(n)].empty()) {
            nodes[static_cast<std::size_t>(n)]->Collapse();
            model.open[static_cast<std::size_t>(n)] = false;
        }
    EXPECT_TRUE(rowsAre(model.Order(true))) << "some closed";

    // Star on a node opens all below it, and only that.
    for (TTreeNode* node : nodes)
        if (node->Expanded())
            node->Collapse();
    std::fill(model.open.begin(), model.open.end(), false);
    nodes[1]->Expand(true);
    std::vector<int> below{1};
    for (std::size_t b = 0; b < below.size(); ++b) {
        model.open[static_cast<std::size_t>(below[b])] = true;
        for (int k : model.children[static_cast<std::size_t>(below[b])])
            below.push_back(k);
    }
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n]->Expanded() != model.open[n]) {
            ADD_FAILURE() << "node " << n << " open: " << nodes[n]->Expanded();
            break;
        }
}

// After 200 Downs on a long chain the selected node shows, text and box,
// and Home brings the view back to the left edge.
TEST_F(TreeFixture, TheViewFollowsTheSelectionSideways)
{
    std::vector<std::pair<std::string, std::string>> links{{"", "C1"}};
    for (int i = 2; i <= 300; ++i)
        links.emplace_back(Carbon(i - 1), Carbon(i));
    Fill(links);
    tree->FullExpand();
    tree->SetBounds(0, 0, 161, 164);
    form->Widget()->show();
    tree->SetSelected(Node("C1"));
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(tree->Widget(), Qt::Key_Down);
    ASSERT_EQ(tree->Selected(), Node("C201"));
    const QRect shown(Viewport()->mapToGlobal(QPoint(0, 0)), Viewport()->size());
    QAccessibleInterface* item = Accessible()->child(200);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), "C201");
    EXPECT_TRUE(shown.contains(item->rect())) << "item at x " << item->rect().x() << ", view from " << shown.x();
    EXPECT_TRUE(shown.contains(item->rect().translated(-tree->Indent(), 0))) << "the box left of the text";
    EXPECT_FALSE(item->state().offscreen);
    EXPECT_TRUE(Accessible()->child(0)->state().offscreen);

    QTest::keyClick(tree->Widget(), Qt::Key_Home);
    EXPECT_EQ(Area()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Area()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(shown.contains(Accessible()->child(0)->rect()));
}

namespace {

const QRgb kGrey = qRgb(128, 128, 128);

// How many pixels of the line colour one pixel column holds between two rows' heights.
int GreyInColumn(const QImage& image, int x, int top, int bottom)
{
    int grey = 0;
    for (int y = top; y < bottom; ++y)
        grey += image.pixel(x, y) == kGrey;
    return grey;
}

struct LineProbe {
    const char* name;
    int column;  // the column of the level whose lines are probed (root 0)
    int row;
    bool upperHalf;
    bool dotted;
};

}  // namespace

// C1 with C2 (C3) and C4: dotted lines join each node to its parent and to
// its next sibling, boxes sit on the lines of nodes with children.
TEST_F(TreeFixture, DottedLinesJoinTheNodes)
{
    const LineProbe probes[] = {
        {"root-has-no-line-above", 0, 0, true, false},
        {"root-without-sibling-has-no-line-below", 0, 0, false, false},
        {"first-child-joins-its-parent", 1, 1, true, true},
        {"a-child-with-a-later-sibling-goes-on-down", 1, 1, false, true},
        {"the-line-to-a-later-sibling-passes-a-grandchild", 1, 2, true, true},
        {"the-grandchild-joins-its-parent", 2, 2, true, true},
        {"an-only-child-goes-no-further", 2, 2, false, false},
        {"the-last-child-ends-at-its-middle", 1, 3, false, false},
        {"the-last-child-joins-from-above", 1, 3, true, true},
    };
    Fill({{"", "C1"}, {"C1", "C2"}, {"C2", "C3"}, {"C1", "C4"}});
    tree->FullExpand();
    form->Widget()->show();
    ASSERT_TRUE(tree->ShowLines() && tree->ShowRoot() && tree->ShowButtons());
    const int rowHeight = RowHeight();
    const int indent = tree->Indent();
    const QImage image = Viewport()->grab().toImage();
    for (const LineProbe& p : probes) {
        const int x = p.column * indent + indent / 2;
        const int middle = p.row * rowHeight + rowHeight / 2;
        // Skip the box and its edge: only the line's own pixels.
        const int top = p.upperHalf ? p.row * rowHeight : middle + 5;
        const int bottom = p.upperHalf ? middle - 5 : (p.row + 1) * rowHeight;
        const int grey = GreyInColumn(image, x, top, bottom);
        if (p.dotted) {
            EXPECT_GE(grey, (bottom - top) / 2 - 1) << p.name;
            EXPECT_LE(grey, (bottom - top + 1) / 2) << p.name << ": dotted, not solid";
        } else {
            EXPECT_EQ(grey, 0) << p.name;
        }
    }
    // The boxes of C1 and C2, the +/- in the text colour.
    EXPECT_EQ(image.pixel(indent / 2 - 4, rowHeight / 2), kGrey) << "box of C1";
    EXPECT_EQ(image.pixel(indent + indent / 2 + 4, rowHeight + rowHeight / 2), kGrey) << "box of C2";
    EXPECT_EQ(image.pixel(indent / 2, rowHeight / 2), QColor(Viewport()->palette().color(QPalette::Text)).rgb());
    EXPECT_NE(image.pixel(indent / 2 - 4, 3 * rowHeight + rowHeight / 2), kGrey) << "no box for the leaf C4";

    tree->SetShowLines(false);
    tree->SetShowButtons(false);
    const QImage bare = Viewport()->grab().toImage();
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(GreyInColumn(bare, column * indent + indent / 2, 0, 4 * rowHeight), 0) << "column " << column;
    EXPECT_NE(bare.pixel(indent / 2 - 4, rowHeight / 2), kGrey) << "no box";
}

// The selection's highlight spans its node's text and two pixels either
// side, in the view's font, also once the font changed. An ASCII text is as
// wide as its characters' advances in whole pixels, any other as the font
// measures it whole.
TEST_F(TreeFixture, TheHighlightSpansTheTextInTheViewsFont)
{
    const std::string texts[] = {"C1", "C12345", "C\u00e9\u00e9"};
    Fill({{"", texts[0]}, {texts[0], texts[1]}, {texts[0], texts[2]}});
    tree->FullExpand();
    form->Widget()->show();
    const auto highlightWidth = [&](const std::string& text) {
        tree->SetSelected(Node(text));
        // Unfocused, the highlight is the palette's mid tone; the top pixel
        // line of the row holds it and no glyph.
        const QImage image = Viewport()->grab().toImage();
        const QRgb mark = Viewport()->palette().color(QPalette::Mid).rgb();
        const int y = static_cast<int>(tree->RowOf(Node(text))) * RowHeight();
        int width = 0;
        for (int x = 0; x < image.width(); ++x)
            width += image.pixel(x, y) == mark;
        return width;
    };
    const auto textWidth = [&](const std::string& text) {
        const QFontMetrics metrics(Viewport()->font());
        const QString shown = QString::fromStdString(text);
        if (shown.size() != static_cast<qsizetype>(text.size()))
            return metrics.horizontalAdvance(shown);
        int width = 0;
        for (const QChar c : shown)
            width += metrics.horizontalAdvance(c);
        return width;
    };
    for (const int pixels : {11, 23}) {
        TFont font = tree->Font();
        font.Height = -pixels;
        tree->SetFont(font);
        for (const std::string& text : texts)
            EXPECT_EQ(highlightWidth(text), textWidth(text) + 4) << text << " at " << pixels << " pixels";
    }
}

TEST_F(TreeFixture, ClearInsideABatchLeavesNoRowOnAFreedNode)
{
    Fill(BroomLinks());
    tree->FullExpand();
    ShowAndFocus();
    tree->SetSelected(Node("C3"));
    ASSERT_GT(Accessible()->childCount(), 0);
    QAccessibleInterface* before = Accessible()->child(2);
    ASSERT_NE(before, nullptr);
    const QAccessible::Id beforeId = QAccessible::uniqueId(before);
    {
        UpdateScope<TTreeNodes> batch(tree->Items());
        tree->Items()->Clear();
        EXPECT_TRUE(tree->Rows().empty());
        EXPECT_EQ(tree->Selected(), nullptr);
        EXPECT_EQ(Accessible()->childCount(), 0);
        EXPECT_EQ(QAccessible::accessibleInterface(beforeId), nullptr) << "the item went with its node";
        // What the user may do while the batch runs touches no freed node.
        tree->Widget()->repaint();
        QTest::keyClick(tree->Widget(), Qt::Key_Down);
        QTest::keyClick(tree->Widget(), Qt::Key_End);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(30, RowHeight() / 2));
        TTreeNode* root = tree->Items()->Add(nullptr, "C1");
        tree->Items()->AddChild(root, "C2");
        tree->Widget()->repaint();
    }
    tree->FullExpand();
    ASSERT_EQ(tree->Rows().size(), 2u);
    EXPECT_EQ(tree->Rows()[1]->Text(), "C2");
}

TEST_F(TreeFixture, TakingFocusSelectsTheFirstNodeAndShowsAFocusMark)
{
    AccessibleEventRecorder events;
    Fill(BroomLinks());
    tree->FullExpand();
    ASSERT_EQ(tree->Selected(), nullptr);
    ShowAndFocus();
    ASSERT_TRUE(tree->Widget()->hasFocus());
    ASSERT_EQ(tree->Selected(), Node("C1"));
    const auto focus = AccessibleEventRecorder::OfType(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().role, QAccessible::TreeItem);
    EXPECT_EQ(focus.back().name, "C1");

    // The dotted frame lies on the edge of the highlight, in its inverse.
    const QRect global = Accessible()->child(0)->rect();
    const QRect mark(Viewport()->mapFromGlobal(global.topLeft()), global.size());
    const QColor highlight = Viewport()->palette().color(QPalette::Highlight);
    const QRgb inverse = qRgb(255 - highlight.red(), 255 - highlight.green(), 255 - highlight.blue());
    const auto marked = [&](const QImage& image) {
        int count = 0;
        for (int x = mark.left(); x <= mark.right(); ++x)
            count += (image.pixel(x, mark.top()) == inverse) + (image.pixel(x, mark.bottom()) == inverse);
        return count;
    };
    EXPECT_GE(marked(Viewport()->grab().toImage()), mark.width() - 2) << "focused";
    tree->Widget()->clearFocus();
    EXPECT_EQ(marked(Viewport()->grab().toImage()), 0) << "without focus";
}

namespace {

struct ItemCase {
    const char* name;
    const char* level;
    bool expandable, expanded, collapsed, selected;
};

}  // namespace

TEST_F(TreeFixture, AScreenReaderReadsEachRowAsAnItem)
{
    const ItemCase items[] = {
        {"C1", "niveau 1", true, true, false, false},
        {"C2", "niveau 2", true, false, true, true},
        {"C4", "niveau 2", false, false, false, false},
    };
    Fill({{"", "C1"}, {"C1", "C2"}, {"C2", "C3"}, {"C1", "C4"}});
    Node("C1")->Expand(false);
    tree->SetSelected(Node("C2"));
    ShowAndFocus();
    QAccessibleInterface* view = Accessible();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Tree);
    EXPECT_TRUE(view->state().focused);
    ASSERT_EQ(view->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const ItemCase& c = items[i];
        QAccessibleInterface* item = view->child(i);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->role(), QAccessible::TreeItem) << c.name;
        EXPECT_EQ(item->text(QAccessible::Name), c.name);
        EXPECT_EQ(item->text(QAccessible::Description), c.level) << c.name;
        EXPECT_EQ(item->parent(), view) << c.name;
        EXPECT_EQ(view->indexOfChild(item), i) << c.name;
        EXPECT_EQ(view->childAt(item->rect().center().x(), item->rect().center().y()), item) << c.name;
        const QAccessible::State state = item->state();
        EXPECT_EQ(bool(state.expandable), c.expandable) << c.name;
        EXPECT_EQ(bool(state.expanded), c.expanded) << c.name;
        EXPECT_EQ(bool(state.collapsed), c.collapsed) << c.name;
        EXPECT_EQ(bool(state.selected), c.selected) << c.name;
        EXPECT_EQ(bool(state.focused), c.selected) << c.name;
        EXPECT_TRUE(state.selectable && state.focusable) << c.name;
    }
    EXPECT_EQ(view->focusChild(), view->child(1));

    // Opening C2 puts C3 in the rows, and the items follow their nodes.
    QAccessibleInterface* c4 = view->child(2);
    QTest::keyClick(tree->Widget(), Qt::Key_Right);
    ASSERT_EQ(view->childCount(), 4);
    EXPECT_EQ(view->child(2)->text(QAccessible::Name), "C3");
    EXPECT_EQ(view->child(3), c4);
    EXPECT_EQ(view->indexOfChild(c4), 3);
}

TEST_F(TreeFixture, MovingTheSelectionTellsTheScreenReader)
{
    Fill(BroomLinks());
    tree->FullExpand();
    tree->SetSelected(Node("C1"));
    ShowRows(8);
    ShowAndFocus();
    AccessibleEventRecorder events;
    const struct {
        Qt::Key key;
        const char* reached;
    } moves[] = {{Qt::Key_Down, "C2"}, {Qt::Key_End, "C30"}, {Qt::Key_PageUp, "C23"}, {Qt::Key_Backspace, "C5"}};
    for (const auto& move : moves) {
        AccessibleEventRecorder::Events().clear();
        QTest::keyClick(tree->Widget(), move.key);
        const auto selection = AccessibleEventRecorder::OfType(QAccessible::Selection);
        const auto focus = AccessibleEventRecorder::OfType(QAccessible::Focus);
        ASSERT_EQ(selection.size(), 1u) << move.reached;
        ASSERT_EQ(focus.size(), 1u) << move.reached;
        EXPECT_EQ(selection[0].name, move.reached);
        EXPECT_EQ(focus[0].name, move.reached);
        EXPECT_EQ(focus[0].role, QAccessible::TreeItem);
    }
    // A key that does not move the selection says nothing.
    AccessibleEventRecorder::Events().clear();
    QTest::keyClick(tree->Widget(), Qt::Key_Plus);
    EXPECT_TRUE(AccessibleEventRecorder::OfType(QAccessible::Selection).empty());
}

TEST_F(TreeFixture, OpeningOrClosingABranchTellsTheScreenReader)
{
    Fill({{"", "C1"}, {"C1", "C2"}, {"C2", "C3"}, {"C1", "C4"}});
    Node("C1")->Expand(false);
    tree->SetSelected(Node("C2"));
    ShowAndFocus();
    AccessibleEventRecorder events;
    const int middle = RowHeight() / 2;
    const int indent = tree->Indent();
    const struct {
        const char* name;
        std::function<void()> act;
        const char* node;  // the one told of, nullptr for none
        bool expanded;
    } steps[] = {
        {"Right opens C2", [&] { QTest::keyClick(tree->Widget(), Qt::Key_Right); }, "C2", true},
        {"+ on an open branch", [&] { QTest::keyClick(tree->Widget(), Qt::Key_Plus); }, nullptr, false},
        {"- closes C2", [&] { QTest::keyClick(tree->Widget(), Qt::Key_Minus); }, "C2", false},
        {"+ opens C2", [&] { QTest::keyClick(tree->Widget(), Qt::Key_Plus); }, "C2", true},
        {"Left closes C2", [&] { QTest::keyClick(tree->Widget(), Qt::Key_Left); }, "C2", false},
        {"a click on C2's box opens it",
         [&] { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(indent + indent / 2, RowHeight() + middle)); }, "C2",
         true},
        {"a double click on C1's text closes it",
         [&] { QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, QPoint(indent + 8, middle)); }, "C1", false},
        {"the program closing a closed branch", [&] { Node("C1")->Collapse(); }, nullptr, false},
        {"the program opening C1 and all below", [&] { Node("C1")->Expand(true); }, "C1", true},
        {"the program opening a leaf", [&] { Node("C4")->Expand(false); }, nullptr, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        AccessibleEventRecorder::Events().clear();
        step.act();
        const auto told = AccessibleEventRecorder::OfType(QAccessible::StateChanged);
        if (!step.node) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].role, QAccessible::TreeItem);
        EXPECT_EQ(told[0].name, step.node);
        EXPECT_TRUE(told[0].changed.expanded && told[0].changed.collapsed);
        EXPECT_EQ(told[0].expanded, step.expanded);
        EXPECT_EQ(Node(step.node)->Expanded(), step.expanded);
    }
}

TEST_F(TreeFixture, EachItemGivesItsLevelAndPlaceAmongItsSiblingsAsAttributes)
{
    Fill({{"", "C1"}, {"C1", "C2"}, {"C2", "C3"}, {"C1", "C4"}, {"C1", "C5"}, {"", "C6"}});
    tree->FullExpand();
    const struct {
        const char* name;
        const char* attributes;
    } items[] = {
        {"C1", "level:1;posinset:1;setsize:2;"}, {"C2", "level:2;posinset:1;setsize:3;"},
        {"C3", "level:3;posinset:1;setsize:1;"}, {"C4", "level:2;posinset:2;setsize:3;"},
        {"C5", "level:2;posinset:3;setsize:3;"}, {"C6", "level:1;posinset:2;setsize:2;"},
    };
    ASSERT_EQ(Accessible()->childCount(), static_cast<int>(std::size(items)));
    for (int i = 0; i < Accessible()->childCount(); ++i) {
        SCOPED_TRACE(items[i].name);
        QAccessibleTextInterface* text = Accessible()->child(i)->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), items[i].name);
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->attributes(1, &start, &end).toStdString(), items[i].attributes);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 2);
    }
}

// At whatever scale the process runs; the test after it runs it again at
// twice the scale. Each logical pixel of a dotted line is a square of
// device pixels of one colour: the line and its dots grow with the screen.
TEST_F(TreeFixture, DottedLinesScaleWithTheScreen)
{
    Fill({{"", "C1"}, {"C1", "C2"}, {"C1", "C3"}});
    tree->FullExpand();
    const QImage image = Viewport()->grab().toImage();
    const int scale = qRound(image.devicePixelRatio());
    // C2's column: the line down from its row's top to its middle.
    const int x = tree->Indent() + tree->Indent() / 2;
    int grey = 0;
    for (int y = RowHeight(); y < RowHeight() + RowHeight() / 2; ++y) {
        const QRgb block = image.pixel(x * scale, y * scale);
        grey += qGray(block) < 200;
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                EXPECT_EQ(image.pixel(x * scale + dx, y * scale + dy), block) << "at (" << x << ", " << y << ")";
    }
    EXPECT_GT(grey, 0) << "a line";
    EXPECT_LT(grey, RowHeight() / 2) << "dotted";
}

TEST(TreeViewScale, DottedLinesScaleAtTwiceTheScale)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("verzaneur-tree-scale-" + std::to_string(getpid()));
    const std::string command = "QT_SCALE_FACTOR=2 " + self.string() +
                                " --gtest_filter='TreeFixture.DottedLinesScaleWithTheScreen' > " + out.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFileText(out);
    EXPECT_NE(ReadFileText(out).find("[  PASSED  ] 1 test"), std::string::npos) << ReadFileText(out);
    std::filesystem::remove(out);
}
