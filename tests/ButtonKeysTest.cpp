// Keys on the main window's buttons and on message boxes.
#include "WindowFixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

struct ButtonKeyCase {
    const char* name;
    TButton* TCarboneForm::*button;
    TTabSheet* TCarboneForm::*page;  // null: the button is on the window itself
};

const ButtonKeyCase kButtons[] = {
    {"ButtonCalcule", &TCarboneForm::ButtonCalcule, nullptr},
    {"ButtonLoadData", &TCarboneForm::ButtonLoadData, &TCarboneForm::TabSheetManualinput},
    {"ButtonLoadSelectedData", &TCarboneForm::ButtonLoadSelectedData, &TCarboneForm::TabSheetSelectedinput},
};

}  // namespace

TEST_F(WindowTest, EnterPressesTheFocusedButtonAsSpaceDoes)
{
    QApplication::setActiveWindow(form->Widget());
    for (const ButtonKeyCase& c : kButtons) {
        if (c.page)
            form->PageControl->SetActivePage(form->*c.page);
        TButton* button = form->*c.button;
        int clicks = 0;
        button->OnClick = [&clicks](TObject*) { ++clicks; };
        button->Widget()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), button->Widget()) << c.name;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(clicks, 3) << c.name << ": Return, keypad Enter and Space each press it once";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        EXPECT_EQ(clicks, 3) << c.name << ": another key does not";
    }
}

TEST(MessageBoxWindow, EscapeAndEnterCloseIt)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        std::unique_ptr<QWidget> box(CreateMessageBoxWindow({"Verifiez vos données", "Data input error", MB_ICONERROR}));
        box->show();
        QApplication::setActiveWindow(box.get());
        EXPECT_TRUE(QTest::qWaitFor([&box] { return box->isVisible(); })) << QTest::toString(key);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box.get(), key);
        EXPECT_FALSE(box->isVisible()) << QTest::toString(key);
    }
}
