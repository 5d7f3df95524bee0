// The platform layer's controls, driven through real widgets.
#include "WindowFixture.h"
#include "platform/controls/Menus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <tuple>
#include <vector>

namespace {

struct PlainForm {
    PlainForm() : form(new TForm(Application)) { form->SetClientSize(400, 300); }
    ~PlainForm() { delete form; }
    TForm* form;
};

}  // namespace

TEST(Memo, TypedAndPastedTextReadsBackExactly)
{
    PlainForm f;
    auto* memo = new TMemo(f.form);
    memo->SetBounds(0, 0, 200, 100);
    f.form->Widget()->show();
    QWidget* edit = memo->Widget();
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromUtf8("1\u00A02 3"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QString::fromUtf8("4\t5"));
    ASSERT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Strings(0), "1\u00A02 3");
    EXPECT_EQ(memo->Lines()->Text(), "1\u00A02 3\r\n4\t5");

    QGuiApplication::clipboard()->setText(QString::fromUtf8("\r\n6\u00A0é"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->Lines()->Text(), "1\u00A02 3\r\n4\t5\r\n6\u00A0é");
}

TEST(Memo, ALineFeedInsideALineStaysInThatLine)
{
    PlainForm f;
    auto* memo = new TMemo(f.form);
    TStrings* lines = memo->Lines();
    EXPECT_EQ(lines->Count(), 0);
    lines->Append("greeting\n");
    EXPECT_EQ(lines->Count(), 1);
    lines->Append("");
    lines->Append("last");
    ASSERT_EQ(lines->Count(), 3);
    EXPECT_EQ(lines->Strings(0), "greeting\n");
    EXPECT_EQ(lines->Strings(1), "");
    EXPECT_EQ(lines->Text(), "greeting\n\r\n\r\nlast");
    EXPECT_TRUE(ThrowsWith<EListError>([&] { lines->Strings(3); }, "Indice de liste hors limites (3)"));

    lines->BeginUpdate();
    for (int i = 0; i < 1000; ++i)
        lines->Append(std::to_string(i));
    lines->EndUpdate();
    EXPECT_EQ(lines->Count(), 1003);
    EXPECT_EQ(lines->Strings(1002), "999");
    lines->Clear();
    EXPECT_EQ(lines->Count(), 0);
}

TEST(Align, BottomAndRightControlsShareTheSpaceInOrderAndFollowResizes)
{
    PlainForm f;
    auto* right = new TMemo(f.form);
    right->SetVisible(false);
    right->SetBounds(300, 0, 100, 100);
    right->SetAlign(TAlign::alRight);
    auto* bar = new TMemo(f.form);
    bar->SetBounds(0, 280, 400, 20);
    bar->SetAlign(TAlign::alBottom);
    auto* bottom = new TMemo(f.form);
    bottom->SetBounds(0, 180, 400, 100);
    bottom->SetAlign(TAlign::alBottom);
    auto* splitter = new TSplitter(f.form);
    splitter->SetVisible(false);
    splitter->SetBounds(296, 0, 4, 100);
    splitter->SetAlign(TAlign::alRight);
    f.form->Widget()->show();

    EXPECT_EQ(bar->Top(), 280);
    EXPECT_EQ(bottom->Top(), 180);

    right->Show();
    splitter->Show();
    EXPECT_EQ(right->Left(), 300);
    EXPECT_EQ(right->Height(), 180);
    EXPECT_EQ(splitter->Left(), 296);

    f.form->SetClientSize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(bar->Top(), 380);
    EXPECT_EQ(bar->Width(), 600);
    EXPECT_EQ(bottom->Top(), 280);
    EXPECT_EQ(right->Left(), 500);
    EXPECT_EQ(right->Height(), 280);
    EXPECT_EQ(splitter->Left(), 496);

    // Dragging the bar 50 pixels to the left widens the control on its right.
    QTest::mousePress(splitter->Widget(), Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseMove(splitter->Widget(), QPoint(-48, 10));
    QTest::mouseRelease(splitter->Widget(), Qt::LeftButton, {}, QPoint(-48, 10));
    EXPECT_EQ(right->Width(), 150);
    EXPECT_EQ(right->Left(), 450);
    EXPECT_EQ(splitter->Left(), 446);
    EXPECT_EQ(splitter->Widget()->cursor().shape(), Qt::SplitHCursor);
}

TEST(Align, MarginsKeepTheirRoomAndAnchorsFollowTheParentsEdges)
{
    PlainForm f;
    auto* column = new TMemo(f.form);
    column->SetBounds(0, 0, 60, 10);
    column->SetAlignMargins({.Left = 100, .Top = 5, .Right = 3, .Bottom = 7});
    column->SetAlign(TAlign::alLeft);
    auto* rest = new TMemo(f.form);
    rest->SetAlign(TAlign::alClient);
    auto* stretched = new TButton(f.form);
    stretched->SetBounds(10, 20, 50, 30);
    stretched->SetAnchors(akLeft | akTop | akRight | akBottom);
    auto* corner = new TButton(f.form);
    corner->SetBounds(350, 260, 40, 30);
    corner->SetAnchors(akRight | akBottom);
    auto* still = new TButton(f.form);
    still->SetBounds(10, 60, 50, 30);
    f.form->Widget()->show();
    const auto bounds = [](const TControl* c) { return std::make_tuple(c->Left(), c->Top(), c->Width(), c->Height()); };
    EXPECT_EQ(bounds(column), std::make_tuple(100, 5, 60, 288));
    EXPECT_EQ(bounds(rest), std::make_tuple(163, 0, 237, 300));

    f.form->SetClientSize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(bounds(column), std::make_tuple(100, 5, 60, 388));
    EXPECT_EQ(bounds(rest), std::make_tuple(163, 0, 437, 400));
    EXPECT_EQ(bounds(stretched), std::make_tuple(10, 20, 250, 130));
    EXPECT_EQ(bounds(corner), std::make_tuple(550, 360, 40, 30));
    EXPECT_EQ(bounds(still), std::make_tuple(10, 60, 50, 30));

    // Set anew, the bounds are what the anchors keep from then on.
    corner->SetBounds(500, 300, 40, 30);
    f.form->SetClientSize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(bounds(corner), std::make_tuple(300, 200, 40, 30));
    EXPECT_EQ(bounds(stretched), std::make_tuple(10, 20, 50, 30));
}

TEST(Buttons, RadioButtonsOfOneParentExcludeEachOtherAndClickOnlyWhenChecked)
{
    PlainForm f;
    auto* a = new TRadioButton(f.form);
    auto* b = new TRadioButton(f.form);
    a->SetBounds(0, 0, 60, 20);
    a->SetCaption("a");
    b->SetBounds(0, 30, 60, 20);
    b->SetCaption("b");
    a->SetChecked(true);
    f.form->Widget()->show();
    int aClicks = 0;
    int bClicks = 0;
    a->OnClick = [&](TObject*) { ++aClicks; };
    b->OnClick = [&](TObject*) { ++bClicks; };

    QTest::mouseClick(b->Widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    QTest::mouseClick(b->Widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(bClicks, 1);
    a->SetChecked(true);
    EXPECT_EQ(aClicks, 1);
    EXPECT_FALSE(b->Checked());
}

TEST(Buttons, ACheckBoxClickRunsOnEveryChangeAndMayReenter)
{
    PlainForm f;
    auto* box = new TCheckBox(f.form);
    std::vector<bool> seen;
    box->OnClick = [&](TObject*) {
        seen.push_back(box->Checked());
        if (box->Checked())
            box->SetChecked(false);
    };
    box->Click();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(box->Checked());
}

TEST(Menus, RadioItemsOfOneGroupExcludeEachOtherAsTheUserAndTheProgramChooseThem)
{
    PlainForm f;
    auto* menu = new TPopupMenu(f.form);
    std::vector<std::string> clicked;
    auto record = [&clicked](const char* name) { return [&clicked, name](TObject*) { clicked.push_back(name); }; };
    TMenuItem* plain = menu->Add("plain", record("plain"));
    TMenuItem* a = menu->Add("a", record("a"));
    TMenuItem* b = menu->Add("b", record("b"));
    TMenuItem* other = menu->Add("other", record("other"));
    for (TMenuItem* item : {a, b, other})
        item->SetRadioItem(true);
    other->SetGroupIndex(1);
    a->SetChecked(true);
    other->SetChecked(true);
    const QList<QAction*> actions = menu->Menu()->actions();
    ASSERT_EQ(actions.size(), 4);
    // What the menu shows, item by item: checkable, checked, in an exclusive group.
    auto shown = [&actions](int i) {
        const QAction* action = actions[i];
        const bool exclusive = action->actionGroup() &&
                               action->actionGroup()->exclusionPolicy() == QActionGroup::ExclusionPolicy::Exclusive;
        return std::tuple(action->isCheckable(), action->isChecked(), exclusive);
    };
    auto checked = [&] { return std::vector<bool>{plain->Checked(), a->Checked(), b->Checked(), other->Checked()}; };
    EXPECT_EQ(shown(0), std::tuple(false, false, false));
    EXPECT_EQ(shown(1), std::tuple(true, true, true));
    EXPECT_EQ(actions[1]->actionGroup(), actions[2]->actionGroup());
    EXPECT_NE(actions[1]->actionGroup(), actions[3]->actionGroup());

    actions[2]->trigger();  // the user chooses b
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(shown(1), std::tuple(true, false, true));
    EXPECT_EQ(shown(2), std::tuple(true, true, true));
    actions[2]->trigger();  // chosen again, it stays checked
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true, true}));
    a->SetChecked(true);  // the program chooses a
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(shown(2), std::tuple(true, false, true));
    // A plain item keeps the mark the program gave it, whatever the user does.
    plain->SetChecked(true);
    actions[0]->trigger();
    EXPECT_EQ(checked(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(shown(0), std::tuple(true, true, false));
    EXPECT_EQ(clicked, (std::vector<std::string>{"b", "b", "plain"}));
}

TEST(Events, AnExceptionFromAHandlerIsShownAndEarlierChangesStay)
{
    MessageBoxRecorder boxes;
    PlainForm f;
    auto* button = new TButton(f.form);
    auto* edit = new TEdit(f.form);
    button->OnClick = [&](TObject*) {
        edit->SetText("changed");
        StrToInt("abc");
        edit->SetText("not reached");
    };
    f.form->Widget()->show();
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, "'abc' n'est pas une valeur entière correcte.");
    EXPECT_EQ(boxes.Boxes()[0].Caption, Application->Title);
    EXPECT_EQ(edit->Text(), "changed");

    button->OnClick = [](TObject*) { TList<int>().Items(11); };
    button->Click();
    button->OnClick = [](TObject*) { throw 42; };
    button->Click();
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[1].Text, "Indice de liste hors limites (11)");
    EXPECT_EQ(boxes.Boxes()[2].Text, "");
}

TEST(TreeView, NodesBuiltInABatchAppearOpenInOrder)
{
    PlainForm f;
    auto* tree = new TTreeView(f.form);
    TTreeNodes* items = tree->Items();
    {
        UpdateScope<TTreeNodes> batch(items);
        items->Clear();
        TTreeNode* root = items->Add(nullptr, "C1");
        root->Expand(true);
        TTreeNode* c2 = items->AddChild(root, "C2");
        items->AddChild(c2, "C3");
        items->AddChild(root, "C4");
    }
    tree->FullExpand();
    ASSERT_EQ(items->TopLevelCount(), 1);
    TTreeNode* root = items->TopLevel(0);
    EXPECT_EQ(root->Text(), "C1");
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->Item(0)->Text(), "C2");
    EXPECT_EQ(root->Item(0)->Item(0)->Text(), "C3");
    EXPECT_EQ(root->Item(1)->Text(), "C4");
    EXPECT_TRUE(root->Expanded());
    EXPECT_TRUE(root->Item(0)->Expanded());
    items->Clear();
    EXPECT_EQ(items->Count(), 0);
}

TEST(TreeView, TheUserOpensClosesAndWalksTheNodes)
{
    PlainForm f;
    auto* tree = new TTreeView(f.form);
    tree->SetBounds(0, 0, 200, 200);
    TTreeNodes* items = tree->Items();
    TTreeNode* root = items->Add(nullptr, "C1");
    TTreeNode* child = items->AddChild(root, "C2");
    items->AddChild(child, "C3");
    tree->FullExpand();
    f.form->Widget()->show();
    ASSERT_EQ(tree->Rows().size(), 3u);

    // A click on the box left of "C1" closes it; the arrows move and open.
    QWidget* viewport = tree->Widget()->findChildren<QWidget*>().first();
    const int rowHeight = QFontMetrics(viewport->font()).height() + 2;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(8, rowHeight / 2));
    EXPECT_FALSE(root->Expanded());
    EXPECT_EQ(tree->Rows().size(), 1u);
    EXPECT_EQ(tree->Selected(), root);
    QTest::keyClick(tree->Widget(), Qt::Key_Right);
    EXPECT_TRUE(root->Expanded());
    QTest::keyClick(tree->Widget(), Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), child);
    QTest::keyClick(tree->Widget(), Qt::Key_Left);
    EXPECT_FALSE(child->Expanded());
    QTest::keyClick(tree->Widget(), Qt::Key_Left);
    EXPECT_EQ(tree->Selected(), root);
    EXPECT_EQ(tree->Rows().size(), 2u);
}

TEST(TreeView, AChainAMillionDeepNeedsNoDeepStack)
{
    PlainForm f;
    auto* tree = new TTreeView(f.form);
    TTreeNodes* items = tree->Items();
    {
        UpdateScope<TTreeNodes> batch(items);
        TTreeNode* node = items->Add(nullptr, "C1");
        for (int i = 2; i <= 1'000'000; ++i)
            node = items->AddChild(node, "C" + std::to_string(i));
    }
    tree->FullExpand();
    f.form->Widget()->show();
    tree->Widget()->repaint();
    EXPECT_EQ(tree->Rows().size(), 1'000'000u);
    EXPECT_EQ(items->PreOrder().back()->Level(), 999'999);
}

// A control's widget goes when the control goes, and a widget that Qt
// destroyed first, with the widget it lived in, is not destroyed again.
TEST(Ownership, AWidgetGoesOnceWhicheverGoesFirst)
{
    PlainForm f;
    auto* button = new TButton(f.form);
    const QPointer<QWidget> buttonWidget = button->Widget();
    delete button;
    EXPECT_TRUE(buttonWidget.isNull()) << "the widget went with its control";

    auto* pages = new TPageControl(f.form);
    auto* sheet = new TTabSheet(pages);
    auto* inner = new TButton(sheet);
    auto* tree = new TTreeView(sheet);
    tree->Items()->AddChild(tree->Items()->Add(nullptr, "C1"), "C2");
    delete pages->Widget();
    EXPECT_EQ(sheet->Widget(), nullptr);
    EXPECT_EQ(inner->Widget(), nullptr);
    EXPECT_EQ(tree->Widget(), nullptr);
    delete pages;  // its page, the button and the tree view with it
    EXPECT_EQ(f.form->ControlCount(), 0);
}
