// The drawing window as the screen shows it after each change: what the
// window system holds once the window's repaints have run, compared with a
// paint made now. A change that asks for no repaint leaves the old picture.
#include "WindowFixture.h"
#include "chem/Molecule.h"
#include "platform/system/Background.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

namespace {

class RepaintTest : public WindowTest {
protected:
    static QImage OnScreen()
    {
        QWidget* window = FormDessin->Widget();
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QImage PaintedNow() { return FormDessin->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Whether the screen comes to show what a paint makes now, the
    // formula's layout arriving meanwhile.
    static testing::AssertionResult ScreenComesUpToDate()
    {
        if (QTest::qWaitFor([] { return OnScreen() == PaintedNow(); }, 3000))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the window still shows an older picture";
    }

    // Types a name on the page "Nom" and presses Enter, as a user does.
    void EnterName(const char* name)
    {
        form->PageControl->SetActivePage(form->TabSheetNom);
        QWidget* edit = form->EditName->FocusWidget();
        edit->setFocus(Qt::TabFocusReason);
        form->EditName->SetText("");
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void ChooseFormula(bool formula)
    {
        FormDessin->ShowFormula(formula);
        WaitForBackgroundWork();
    }
};

struct Change {
    const char* name;
    bool formula;  // what the window shows before the change
    std::function<void()> make;
    bool changesPicture = true;
};

}  // namespace

// The 11-carbon example loaded and drawn, the window on screen; then one
// change, after which the screen shows the picture of the new state.
TEST_F(RepaintTest, EachLoadRefusalAndSwitchRepaintsTheDrawingWindow)
{
    const std::string beyond = std::to_string(chem::kDepictionLimit + 1);
    const Change changes[] = {
        {"name-entered", false, [this] { EnterName("3-methylheptane"); }},
        {"name-loaded-by-its-button", false,
         [this] {
             form->EditName->SetText("2-methylbutane");
             form->ButtonLoadName->Click();
         }},
        {"manual-page", false, [this] { LoadManual("1 2\n2 3\n3 4", "4", "3"); }},
        {"example-page", false,
         [this] {
             form->RD15->SetChecked(true);
             form->ButtonLoadSelectedData->Click();
         }},
        {"load-refused-by-its-count", false, [this] { LoadManual("1 2\n2 3", "3", "5"); }},
        {"file-opened-then-loaded", false,
         [this] {
             form->OpenMoleculeContent("CCC(C)C", chem::Format::Smiles, std::nullopt, "SMILES collé");
             form->ButtonLoadData->Click();
         }},
        {"name-unread", false,
         [this] {
             form->EditName->SetText("3-méthilhexane");
             form->ButtonLoadName->Click();
         },
         false},
        {"formula-name-entered", true, [this] { EnterName("3-methylheptane"); }},
        {"formula-over-the-limit", true, [this, &beyond] { LoadManual("1 2", beyond, "1"); }},
        {"formula-five-bonds", true,
         [this] { LoadManual("1 2\n1 3\n1 4\n1 5\n1 6", "6", "5"); }},
        {"formula-load-refused-by-its-count", true, [this] { LoadManual("1 2\n2 3", "3", "5"); }},
        {"to-formula", false, [] { ChooseFormula(true); }},
        {"to-grid", true, [] { ChooseFormula(false); }},
        {"laid-out-again", false,
         [this] {
             LoadManual("1 2\n2 3\n3 4", "4", "3");
             form->CBAfficheDessin->Click();
             form->CBAfficheDessin->Click();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TearDown();
        SetUp();
        form->ButtonLoadData->Click();
        form->CBAfficheDessin->Click();
        ChooseFormula(change.formula);
        // The main window has the keyboard, as after a click on "Dessine";
        // the repaint that asks is made now, so that none is left to come.
        QApplication::setActiveWindow(form->Widget());
        QApplication::processEvents();
        ASSERT_TRUE(FormDessin->Showing());
        FormDessin->Widget()->repaint();
        const QImage before = OnScreen();
        ASSERT_EQ(before, PaintedNow());

        change.make();
        WaitForBackgroundWork();
        EXPECT_EQ(PaintedNow() != before, change.changesPicture);
        EXPECT_TRUE(ScreenComesUpToDate());
    }
}
