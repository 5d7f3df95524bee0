// Keys on the main window's buttons and on message boxes.
#include "NamedRows.h"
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

void PrintTo(const ButtonKeyCase& row, std::ostream* out) { *out << row.name; }

const ButtonKeyCase kButtons[] = {
    {"ButtonCalcule", &TCarboneForm::ButtonCalcule, nullptr},
    {"ButtonLoadData", &TCarboneForm::ButtonLoadData, &TCarboneForm::TabSheetManualinput},
    {"ButtonLoadSelectedData", &TCarboneForm::ButtonLoadSelectedData, &TCarboneForm::TabSheetSelectedinput},
};

class ButtonKeysTest : public WindowTest, public testing::WithParamInterface<ButtonKeyCase> {};

struct BoxKeyCase {
    const char* name;
    Qt::Key key;
};

void PrintTo(const BoxKeyCase& row, std::ostream* out) { *out << row.name; }

const BoxKeyCase kBoxKeys[] = {{"Escape", Qt::Key_Escape}, {"Return", Qt::Key_Return}};

class MessageBoxKeysTest : public testing::TestWithParam<BoxKeyCase> {};

}  // namespace

TEST_P(ButtonKeysTest, EnterPressesTheFocusedButtonAsSpaceDoes)
{
    const ButtonKeyCase& c = GetParam();
    QApplication::setActiveWindow(form->Widget());
    if (c.page)
        form->PageControl->SetActivePage(form->*c.page);
    TButton* button = form->*c.button;
    int clicks = 0;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    button->Widget()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button->Widget());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(clicks, 3) << "Return, keypad Enter and Space each press it once";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(clicks, 3) << "another key does not";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonKeysTest, testing::ValuesIn(kButtons), RowName<ButtonKeyCase>);

TEST_P(MessageBoxKeysTest, TheKeyClosesIt)
{
    std::unique_ptr<QWidget> box(CreateMessageBoxWindow({"Verifiez vos données", "Data input error", MB_ICONERROR}));
    box->show();
    QApplication::setActiveWindow(box.get());
    ASSERT_TRUE(QTest::qWaitFor([&box] { return box->isVisible(); }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box.get(), GetParam().key);
    EXPECT_FALSE(box->isVisible());
}

INSTANTIATE_TEST_SUITE_P(MessageBoxWindow, MessageBoxKeysTest, testing::ValuesIn(kBoxKeys), RowName<BoxKeyCase>);
