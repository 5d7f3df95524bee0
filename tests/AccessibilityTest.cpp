// What assistive technology reads from the two windows: roles, names,
// descriptions and the labels of the edits; what the log announces of the
// lines it gains; the drawing window's focus and keys.
#include "AccessibleEvents.h"
#include "WindowFixture.h"
#include "platform/forms/Dialogs.h"
#include "platform/private/MemoAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QWidget>
#include <functional>

namespace {

QAccessibleInterface* AccessibleOf(TControl* control)
{
    return QAccessible::queryAccessibleInterface(control->Widget());
}

std::string TextOf(QAccessibleInterface* accessible, QAccessible::Text text)
{
    return accessible->text(text).toStdString();
}

}  // namespace

TEST_F(WindowTest, EveryControlHasTheRoleNameAndDescriptionAUserHears)
{
    const std::string hint = "Lance le calcul des différentes verzane";
    const struct {
        const char* name;
        TControl* control;
        QAccessible::Role role;
        std::string accessibleName;
        std::string description;
    } rows[] = {
        {"main-window", form, QAccessible::Window, "Verzane de chaîne carbonnée", ""},
        {"drawing-window", FormDessin, QAccessible::Window, "Dessin de la molécule", ""},
        {"EditNc", form->EditNc, QAccessible::EditableText, "Nombre de carbones", ""},
        {"EditNl", form->EditNl, QAccessible::EditableText, "Nombre de liaisons", ""},
        {"EditSNc", form->EditSNc, QAccessible::EditableText, "Nombre de carbones", ""},
        {"EditSNl", form->EditSNl, QAccessible::EditableText, "Nombre de liaisons", ""},
        {"Editrc", form->Editrc, QAccessible::EditableText, "Radical n°", ""},
        {"MemoOut", form->MemoOut, QAccessible::EditableText, "Journal", ""},
        {"MemoDataIn", form->MemoDataIn, QAccessible::EditableText, "Liaisons saisies", ""},
        {"MemoSelectedData", form->MemoSelectedData, QAccessible::EditableText, "Liaisons de l'exemple", ""},
        {"ButtonCalcule", form->ButtonCalcule, QAccessible::Button, "Calcule", hint},
        {"ButtonLoadData", form->ButtonLoadData, QAccessible::Button, "Load Data", ""},
        {"ButtonLoadSelectedData", form->ButtonLoadSelectedData, QAccessible::Button, "Load Data", ""},
        {"RDExemple", form->RDExemple, QAccessible::Grouping, "Exemples", ""},
        {"RD11", form->RD11, QAccessible::RadioButton, "11", "Exemples"},
        {"RD15", form->RD15, QAccessible::RadioButton, "15", "Exemples"},
        {"CBAfficheDessin", form->CBAfficheDessin, QAccessible::CheckBox, "Dessine", ""},
        {"TreeView", form->TreeView, QAccessible::Tree, "Arbre des carbones", ""},
        {"PageControl", form->PageControl, QAccessible::Client, "Pages de saisie", ""},
        {"StatusBar1", form->StatusBar1, QAccessible::StatusBar, "Barre d'état", ""},
        {"Splitter1", form->Splitter1, QAccessible::Splitter, "Séparateur de l'arbre", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QAccessibleInterface* accessible = AccessibleOf(row.control);
        EXPECT_NE(accessible, nullptr);
        if (!accessible)
            continue;
        EXPECT_EQ(accessible->role(), row.role);
        EXPECT_EQ(TextOf(accessible, QAccessible::Name), row.accessibleName);
        EXPECT_EQ(TextOf(accessible, QAccessible::Description), row.description);
    }
}

TEST_F(WindowTest, EachLabelledEditIsLabelledByItsLabel)
{
    for (TLabeledEdit* edit : {form->EditNc, form->EditNl, form->EditSNc, form->EditSNl, form->Editrc}) {
        SCOPED_TRACE(edit->LabelCaption());
        const auto labels = AccessibleOf(edit)->relations(QAccessible::Label);
        EXPECT_EQ(labels.size(), 1);
        if (labels.size() != 1)
            continue;
        EXPECT_EQ(TextOf(labels.front().first, QAccessible::Name), edit->LabelCaption());
        EXPECT_EQ(labels.front().first->role(), QAccessible::StaticText);
    }
}

TEST(ControlDescription, AnOwnDescriptionComesBeforeTheHintAndTheHintComesBack)
{
    TForm window(nullptr);
    auto* button = new TButton(&window);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button->Widget());
    button->SetHint("what it does");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "what it does");
    button->SetAccessibleDescription("its own words");
    button->SetHint("what it does now");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "its own words");
    button->SetAccessibleDescription("");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "what it does now");
}

namespace {

// A memo on a window of its own, and what it announced.
class MemoAnnouncementTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm>(nullptr);
        memo = new TMemo(window.get());
        memo->SetBounds(0, 0, 200, 100);
    }

    QAccessibleTextInterface* Text() const
    {
        return QAccessible::queryAccessibleInterface(memo->Widget())->textInterface();
    }
    // The announcements once the turn of the event loop is over.
    static std::vector<AccessibleEventRecord> Announced()
    {
        QCoreApplication::processEvents();
        return AccessibleEventRecorder::OfType(QAccessible::TextInserted);
    }

    std::unique_ptr<TForm> window;
    TMemo* memo = nullptr;
};

std::string Numbered(int i)
{
    return "ligne " + std::to_string(i);
}

}  // namespace

TEST_F(MemoAnnouncementTest, EachTurnOfTheEventLoopIsAnnouncedOnceWithItsTextCapped)
{
    struct Case {
        const char* name;
        std::function<void(TStrings*)> change;
        std::string text;  // the announced text, or its start when it is cut
        bool cut;          // cut at the cap, at a line's end when one fits
    };
    const std::string longLine(3 * kAnnouncedTextUnits, 'x');
    const Case cases[] = {
        {"one line", [](TStrings* lines) { lines->Append("C1-C2"); }, "C1-C2\n", false},
        {"lines appended one by one",
         [](TStrings* lines) {
             for (int i = 0; i < 3; ++i)
                 lines->Append(Numbered(i));
         },
         "ligne 0\nligne 1\nligne 2\n", false},
        {"a hundred thousand lines one by one",
         [](TStrings* lines) {
             for (int i = 0; i < 100000; ++i)
                 lines->Append(Numbered(i));
         },
         "ligne 0\nligne 1\n", true},
        {"a batch",
         [](TStrings* lines) {
             UpdateScope<TStrings> batch(lines);
             for (int i = 0; i < 100000; ++i)
                 lines->Append(Numbered(i));
         },
         "ligne 0\n", true},
        {"a line longer than the cap", [&](TStrings* lines) { lines->Append(longLine); }, "xxxx", true},
        {"cleared and written again",
         [](TStrings* lines) {
             lines->Clear();
             lines->Append("Bienvenue");
         },
         "Bienvenue\n", false},
        {"a new text", [](TStrings* lines) { lines->SetText("1 2\r\n2 3"); }, "1 2\n2 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo->Lines()->Clear();
        memo->Lines()->Append("avant");
        AccessibleEventRecorder events;
        c.change(memo->Lines());
        EXPECT_TRUE(AccessibleEventRecorder::Events().empty()) << "nothing before the turn ends";
        const auto announced = Announced();
        ASSERT_EQ(announced.size(), 1u);
        const AccessibleEventRecord& event = announced[0];
        EXPECT_EQ(event.role, QAccessible::EditableText);
        EXPECT_EQ(event.inserted.left(static_cast<qsizetype>(c.text.size())).toStdString(), c.text);
        // What was announced is what the memo holds there.
        EXPECT_EQ(Text()->text(event.position, event.position + static_cast<int>(event.inserted.size())), event.inserted);
        const int end = event.position + static_cast<int>(event.inserted.size());
        EXPECT_EQ(end < Text()->characterCount(), c.cut);
        EXPECT_LE(event.inserted.size(), kAnnouncedTextUnits);
        if (c.cut && c.text.back() == '\n') {
            EXPECT_GT(event.inserted.size(), kAnnouncedTextUnits - 20) << "whole lines up to the cap";
            EXPECT_EQ(Text()->text(end, end + 1), "\n") << "cut at a line's end";
        }
    }
}

TEST_F(MemoAnnouncementTest, TurnsAreAnnouncedApartAndNothingIsKeptWhileNobodyListens)
{
    {
        AccessibleEventRecorder events;
        memo->Lines()->Append("un");
        ASSERT_EQ(Announced().size(), 1u);
        memo->Lines()->Append("deux");
        const auto announced = Announced();
        ASSERT_EQ(announced.size(), 2u);
        EXPECT_EQ(announced[1].position, 3);
        EXPECT_EQ(announced[1].inserted.toStdString(), "deux\n");
    }
    memo->Lines()->Append("trois");  // nobody listens
    AccessibleEventRecorder events;
    EXPECT_TRUE(Announced().empty());
    memo->Lines()->Append("quatre");
    const auto announced = Announced();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].inserted.toStdString(), "quatre\n");
    // A memo that goes with an announcement waiting takes it along.
    memo->Lines()->Append("cinq");
    delete memo;
    memo = nullptr;
    EXPECT_EQ(Announced().size(), 1u);
}

namespace {

class DrawingKeysTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        form->ButtonLoadData->Click();
    }
    QWidget* Drawing() const { return FormDessin->Widget(); }
    void BringDrawingForward()
    {
        Drawing()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Drawing()));
    }
};

}  // namespace

// Qt tells of the focus as it moves, about the widget that takes it: here
// the window, whose description is the drawing's.
TEST_F(DrawingKeysTest, TheWindowTakesTheKeyboardWhenTheUserBringsItForwardAndSaysWhatItDraws)
{
    form->CBAfficheDessin->Click();
    ASSERT_TRUE(FormDessin->Showing());
    EXPECT_EQ(QApplication::activeWindow(), form->Widget()) << "Dessine leaves the keyboard to the main window";
    EXPECT_FALSE(Drawing()->hasFocus());

    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown == 0 ? "brought forward" : "brought forward again");
        BringDrawingForward();
        ASSERT_EQ(QApplication::focusWidget(), Drawing());
        QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        EXPECT_EQ(focus->role(), QAccessible::Window);
        EXPECT_EQ(TextOf(focus, QAccessible::Name), "Dessin de la molécule");
        EXPECT_EQ(TextOf(focus, QAccessible::Description).rfind("11 carbones, 10 liaisons: 1 (0, 0) – 2 (1, 0)", 0), 0u)
            << TextOf(focus, QAccessible::Description);
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        EXPECT_FALSE(Drawing()->hasFocus());
    }
}

TEST_F(DrawingKeysTest, ItsKeysOpenTheMenuCopyAndSaveThereOnly)
{
    form->CBAfficheDessin->Click();
    QMenu* menu = FormDessin->PopupMenu1->Menu();
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } menuKeys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}, {"Menu", Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& k : menuKeys) {
        SCOPED_TRACE(k.name);
        BringDrawingForward();
        QTest::keyClick(Drawing(), k.key, k.modifiers);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(Drawing()->frameGeometry().contains(menu->pos())) << "the menu opens on the window";
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0)) << "a screen reader hears the first item at once";
        menu->hide();
    }
    {
        SCOPED_TRACE("the window system's request, which X11 sends for the Menu key before the key");
        BringDrawingForward();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), Drawing()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(Drawing(), &request);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(Drawing()->frameGeometry().contains(menu->pos()));
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0));
        QTest::keyClick(menu, Qt::Key_Menu);
        EXPECT_TRUE(menu->isVisible()) << "the key that follows leaves the menu open";
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0));
        menu->hide();
    }

    QClipboard* clipboard = QApplication::clipboard();
    for (QWidget* window : {form->Widget(), Drawing()}) {
        const bool drawing = window == Drawing();
        SCOPED_TRACE(drawing ? "in the drawing window" : "in the main window");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        clipboard->clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = clipboard->mimeData();
        EXPECT_EQ(copied && copied->hasImage(), drawing);
        SaveDialogAnswer answer("");
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(answer.Dialogs().size(), drawing ? 1u : 0u);
        if (drawing) {
            EXPECT_EQ(answer.Dialogs()[0].Title, "Enregistrer l'image");
        }
        EXPECT_FALSE(menu->isVisible());
    }
    EXPECT_TRUE(Boxes().empty());
}
