// The keyboard alone: Tab and Shift+Tab through the whole main window, and
// the memos' context menus opened from the keyboard.
#include "NamedRows.h"
#include "WindowFixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace {

class KeyboardTest : public WindowTest {
protected:
    struct Named {
        const char* name;
        TControl* control;
    };

    // Every control that can hold the keyboard focus, by name.
    std::vector<Named> Controls() const
    {
        return {{"TreeView", form->TreeView},
                {"MemoOut", form->MemoOut},
                {"ButtonCalcule", form->ButtonCalcule},
                {"PageControl", form->PageControl},
                {"EditNc", form->EditNc},
                {"EditNl", form->EditNl},
                {"ButtonLoadData", form->ButtonLoadData},
                {"MemoDataIn", form->MemoDataIn},
                {"EditSNc", form->EditSNc},
                {"EditSNl", form->EditSNl},
                {"ButtonLoadSelectedData", form->ButtonLoadSelectedData},
                {"RD11", form->RD11},
                {"RD15", form->RD15},
                {"MemoSelectedData", form->MemoSelectedData},
                {"Editrc", form->Editrc},
                {"CBAfficheDessin", form->CBAfficheDessin}};
    }

    TControl* ByName(const std::string& name) const
    {
        for (const Named& n : Controls())
            if (name == n.name)
                return n.control;
        return nullptr;
    }

    std::string NameOf(const TControl* control) const
    {
        for (const Named& n : Controls())
            if (n.control == control)
                return n.name;
        return control ? "another control" : "no control";
    }

    // Presses the key on the focused widget, as the user does, and names
    // the control that has the focus afterwards.
    std::string Press(Qt::KeyboardModifiers modifiers) const
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return NameOf(TControl::FromWidget(QApplication::focusWidget()));
    }
};

struct ChainCase {
    const char* name;
    std::vector<bool> drawingSwitch;  // the switch set to each in turn: the tree shows after a true
    bool selectedPage;
    std::vector<std::string> chain;  // from the first control Tab visits
};

void PrintTo(const ChainCase& row, std::ostream* out) { *out << row.name; }

const std::vector<std::string> kManualPage = {"EditNc", "EditNl", "ButtonLoadData", "MemoDataIn"};
// Of the two radio buttons only the checked one is a tab stop.
const std::vector<std::string> kSelectedPage = {"EditSNc", "EditSNl", "ButtonLoadSelectedData", "RD11",
                                                "MemoSelectedData"};

std::vector<std::string> Chain(bool treeShown, const std::vector<std::string>& page)
{
    std::vector<std::string> chain;
    if (treeShown)
        chain.push_back("TreeView");
    chain.insert(chain.end(), {"MemoOut", "ButtonCalcule", "PageControl"});
    chain.insert(chain.end(), page.begin(), page.end());
    chain.insert(chain.end(), {"Editrc", "CBAfficheDessin"});
    return chain;
}

// The tree joins the chain and leaves it again as the switch goes.
const ChainCase kChains[] = {
    {"manual-page", {false}, false, Chain(false, kManualPage)},
    {"manual-page-with-tree", {true}, false, Chain(true, kManualPage)},
    {"selected-page-with-the-tree-hidden-again", {true, false}, true, Chain(false, kSelectedPage)},
    {"selected-page-with-the-tree-shown-again", {true, false, true}, true, Chain(true, kSelectedPage)},
};

class TabChainTest : public KeyboardTest, public testing::WithParamInterface<ChainCase> {};

}  // namespace

TEST_P(TabChainTest, ShiftTabWalksTheTabChainExactlyBackwards)
{
    const ChainCase& c = GetParam();
    QApplication::setActiveWindow(form->Widget());
    form->ButtonLoadData->Click();
    for (const bool on : c.drawingSwitch)
        form->CBAfficheDessin->SetChecked(on);
    form->PageControl->SetActivePage(c.selectedPage ? form->TabSheetSelectedinput : form->TabSheetManualinput);
    QApplication::setActiveWindow(form->Widget());
    ByName(c.chain.front())->FocusWidget()->setFocus();

    // Round the window once forwards, back to where it started.
    std::vector<std::string> forwards;
    for (std::size_t i = 1; i <= c.chain.size(); ++i)
        forwards.push_back(Press(Qt::NoModifier));
    std::vector<std::string> expected(c.chain.begin() + 1, c.chain.end());
    expected.push_back(c.chain.front());
    EXPECT_EQ(forwards, expected);

    std::vector<std::string> backwards;
    for (std::size_t i = 1; i <= c.chain.size(); ++i)
        backwards.push_back(Press(Qt::ShiftModifier));
    expected.assign(c.chain.rbegin(), c.chain.rend());
    EXPECT_EQ(backwards, expected);
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Keyboard, TabChainTest, testing::ValuesIn(kChains), RowName<ChainCase>);

TEST_F(KeyboardTest, TabFromAnUncheckedRadioButtonGoesOnFromWhereItStands)
{
    form->PageControl->SetActivePage(form->TabSheetSelectedinput);
    QApplication::setActiveWindow(form->Widget());
    // The focus reaches the unchecked button by the mouse, not by Tab.
    form->RD15->FocusWidget()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Press(Qt::NoModifier), "MemoSelectedData");
    EXPECT_EQ(Press(Qt::ShiftModifier), "RD15");
    EXPECT_EQ(Press(Qt::ShiftModifier), "ButtonLoadSelectedData");
    EXPECT_TRUE(form->RD11->Checked());
}

TEST_F(KeyboardTest, ArrowKeysChooseThePageAndTheExample)
{
    QApplication::setActiveWindow(form->Widget());
    form->PageControl->FocusWidget()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(form->PageControl->TabIndex(), 1);

    form->RD11->FocusWidget()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(form->RD15->Checked());
    EXPECT_EQ(form->EditSNc->Text(), "15");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(form->RD11->Checked());
    EXPECT_EQ(form->EditSNc->Text(), "11");
}

namespace {

struct MemoMenuCase {
    const char* name;
    TMemo* TCarboneForm::*memo;
    TTabSheet* TCarboneForm::*page;
    const char* typed;  // typed into the memo first, if anything
    const char* first;  // the item the menu opens on: the first that can be chosen
};

void PrintTo(const MemoMenuCase& row, std::ostream* out) { *out << row.name; }

const MemoMenuCase kMemoMenus[] = {
    {"log", &TCarboneForm::MemoOut, &TCarboneForm::TabSheetManualinput, nullptr, "Co&ller\tCtrl+V"},
    {"bonds_typed", &TCarboneForm::MemoDataIn, &TCarboneForm::TabSheetManualinput, nullptr, "Co&ller\tCtrl+V"},
    {"bonds_after_typing", &TCarboneForm::MemoDataIn, &TCarboneForm::TabSheetManualinput, "1", "&Annuler\tCtrl+Z"},
    {"example_bonds", &TCarboneForm::MemoSelectedData, &TCarboneForm::TabSheetSelectedinput, nullptr,
     "&Tout sélectionner\tCtrl+A"},
    {"name", &TCarboneForm::MemoNom, &TCarboneForm::TabSheetNom, nullptr, "&Tout sélectionner\tCtrl+A"},
    {"bonds_of_the_name", &TCarboneForm::MemoNameData, &TCarboneForm::TabSheetNom, nullptr,
     "&Tout sélectionner\tCtrl+A"},
};

class MemoMenuKeysTest : public KeyboardTest, public testing::WithParamInterface<MemoMenuCase> {};

}  // namespace

// A menu that opens with an item selected is read out at once; one opened
// with none is silent until Down. The mouse opens it with none, as anywhere
// on the desktop.
TEST_P(MemoMenuKeysTest, ShiftF10AndTheMenuKeyOpenItAtTheCaretOnItsFirstItem)
{
    const MemoMenuCase& c = GetParam();
    TMemo* memo = form->*c.memo;
    form->PageControl->SetActivePage(form->*c.page);
    QApplication::setActiveWindow(form->Widget());
    QWidget* view = memo->Widget();
    view->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), view);
    if (c.typed)
        QTest::keyClicks(view, c.typed);
    QWidget* viewport = static_cast<QAbstractScrollArea*>(view)->viewport();
    const QPoint caret = view->mapToGlobal(view->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    const QPoint clicked = viewport->mapToGlobal(QPoint(20, 10));

    const struct {
        const char* name;
        std::function<void()> open;
        bool keyboard;
    } ways[] = {
        {"Shift+F10", [&] { QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier); }, true},
        {"Menu", [&] { QTest::keyClick(view, Qt::Key_Menu); }, true},
        // What X11 sends after the Menu key, at the point Qt chooses.
        {"the window system's keyboard request",
         [&] {
             QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), view->mapToGlobal(QPoint(1, 1)));
             QApplication::sendEvent(view, &request);
         },
         true},
        {"a right click",
         [&] {
             QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 10), clicked);
             QApplication::sendEvent(viewport, &click);
         },
         false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        EXPECT_TRUE(menu->isVisible());
        // Where the menu was asked for is on it: Qt moves a menu that would
        // leave the screen.
        const QRect shown = menu->geometry().adjusted(0, 0, 1, 1);
        if (way.keyboard) {
            ASSERT_NE(menu->activeAction(), nullptr) << "no item selected";
            EXPECT_EQ(menu->activeAction()->text().toStdString(), c.first);
            EXPECT_TRUE(shown.contains(caret)) << "the menu opens at the caret";
        } else {
            EXPECT_EQ(menu->activeAction(), nullptr);
            EXPECT_TRUE(shown.contains(clicked)) << "the menu opens where the mouse is";
        }
        menu->hide();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Keyboard, MemoMenuKeysTest, testing::ValuesIn(kMemoMenus), RowName<MemoMenuCase>);
