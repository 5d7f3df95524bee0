// Every text of the main window fits the rectangle of its control at the
// default fonts, and a message box leaves room for its caption.
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QWidget>

namespace {

// The rectangle the style leaves for a button's, check box's or radio
// button's text, in the control's coordinates.
QRect ButtonTextRect(QAbstractButton* button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button);
}


class TextFitTest : public WindowTest {
protected:
    void ExpectTextFits(const std::string& name, const QString& text, const QFont& font, const QRect& room)
    {
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(text);
        EXPECT_LE(width, room.width()) << name << ": \"" << text.toStdString() << "\" is " << width
                                       << " pixels wide in a room of " << room.width();
        EXPECT_LE(metrics.ascent() + metrics.descent(), room.height()) << name << ": too high";
    }
    void ExpectInside(const std::string& name, const QRect& inner, const QRect& outer)
    {
        EXPECT_TRUE(outer.contains(inner)) << name << ": (" << inner.x() << ", " << inner.y() << ", " << inner.width()
                                           << " x " << inner.height() << ") leaves (0, 0, " << outer.width() << " x "
                                           << outer.height() << ")";
    }
};

}  // namespace

TEST_F(TextFitTest, ButtonCheckBoxAndRadioCaptionsFitTheirControls)
{
    struct Case {
        const char* name;
        TButtonControl* control;
        QStyle::SubElement element;
    } cases[] = {
        {"ButtonCalcule", form->ButtonCalcule, QStyle::SE_PushButtonContents},
        {"ButtonLoadData", form->ButtonLoadData, QStyle::SE_PushButtonContents},
        {"ButtonLoadSelectedData", form->ButtonLoadSelectedData, QStyle::SE_PushButtonContents},
        {"CBAfficheDessin", form->CBAfficheDessin, QStyle::SE_CheckBoxContents},
        {"RD11", form->RD11, QStyle::SE_RadioButtonContents},
        {"RD15", form->RD15, QStyle::SE_RadioButtonContents},
    };
    for (const Case& c : cases) {
        auto* button = static_cast<QAbstractButton*>(c.control->Widget());
        ExpectTextFits(c.name, button->text(), button->font(), ButtonTextRect(button, c.element));
        ExpectInside(c.name, button->geometry(), QRect(QPoint(), button->parentWidget()->size()));
    }
}

TEST_F(TextFitTest, EditLabelsStandWholeInsideTheirPageBesideTheirEdit)
{
    struct Case {
        const char* name;
        TLabeledEdit* edit;
        int designWidth;  // the label's width in the window's design
    } cases[] = {
        {"EditNc", form->EditNc, 99}, {"EditNl", form->EditNl, 89},   {"EditSNc", form->EditSNc, 99},
        {"EditSNl", form->EditSNl, 89}, {"Editrc", form->Editrc, 49},
    };
    for (const Case& c : cases) {
        const QRect label(c.edit->LabelLeft(), c.edit->LabelTop(), c.edit->LabelWidth(), c.edit->LabelHeight());
        ExpectTextFits(c.name, QString::fromStdString(c.edit->LabelCaption()), c.edit->Widget()->font(), label);
        EXPECT_LE(label.width(), c.designWidth) << c.name;
        ExpectInside(c.name, label, QRect(QPoint(), c.edit->Widget()->parentWidget()->size()));
        EXPECT_FALSE(label.intersects(c.edit->Widget()->geometry())) << c.name << ": the label covers its edit";
    }
}

TEST_F(TextFitTest, TabsAndTheRadioGroupTitleShowTheirTextsWhole)
{
    auto* tabs = form->PageControl->Widget()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    for (int i = 0; i < tabs->count(); ++i) {
        const std::string name = "tab " + tabs->tabText(i).toStdString();
        ExpectTextFits(name, tabs->tabText(i), tabs->font(), tabs->tabRect(i));
        ExpectInside(name, tabs->tabRect(i).translated(tabs->pos()), QRect(QPoint(), form->PageControl->Widget()->size()));
    }

    auto* group = static_cast<QGroupBox*>(form->RDExemple->Widget());
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    ExpectTextFits("RDExemple", group->title(), group->font(), title);
    ExpectInside("RDExemple", title, group->rect());

    const QFontMetrics status(form->StatusBar1->Widget()->font());
    EXPECT_LE(status.horizontalAdvance(QString::fromStdString(form->StatusBar1->Panels(1).Text)),
              form->StatusBar1->PanelRight(1) - form->StatusBar1->PanelLeft(1));
}

TEST(MessageBoxWindow, IsWideEnoughForItsCaption)
{
    const MessageBoxRecord boxes[] = {
        {"Verifiez vos données", "Data input error", MB_ICONERROR},
        {"Données non chargées ", "Data Error", MB_ICONERROR},
        {"x", "A caption far longer than the text of its box", MB_ICONERROR},
    };
    for (const MessageBoxRecord& record : boxes) {
        std::unique_ptr<QWidget> box(CreateMessageBoxWindow(record));
        box->show();
        QApplication::processEvents();
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(box->width(), metrics.horizontalAdvance(QString::fromStdString(record.Caption)) +
                                    kCaptionFrameReserve * metrics.height())
            << record.Caption;
        box->close();
    }
}
