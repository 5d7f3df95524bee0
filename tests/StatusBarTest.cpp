// The status bar as a screen reader reads it: one text a panel, and the
// hint announced as it comes and goes.
#include "AccessibleEvents.h"
#include "WindowFixture.h"

#include <QTest>

TEST_F(WindowTest, AScreenReaderReadsBothPanelsOfTheStatusBar)
{
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->StatusBar1->Widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    ASSERT_EQ(bar->childCount(), 2);
    const QRect barRect = bar->rect();
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* panel = bar->child(i);
        ASSERT_NE(panel, nullptr) << i;
        EXPECT_EQ(panel->role(), QAccessible::StaticText) << i;
        EXPECT_EQ(panel->parent(), bar) << i;
        EXPECT_EQ(bar->indexOfChild(panel), i) << i;
        EXPECT_EQ(panel->rect().left() - barRect.left(), form->StatusBar1->PanelLeft(i)) << i;
        EXPECT_EQ(bar->childAt(panel->rect().center().x(), panel->rect().center().y()), panel) << i;
    }
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "");
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Maubrecq - 08/2004");
    EXPECT_EQ(bar->child(2), nullptr);
}

TEST_F(WindowTest, TheHintInTheStatusBarIsAnnounced)
{
    AccessibleEventRecorder events;
    QTest::mouseMove(form->ButtonCalcule->Widget(), QPoint(10, 10));
    const std::string hint = "Lance le calcul des différentes verzane";
    EXPECT_TRUE(HintComesToRead(hint));
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(form->StatusBar1->Widget())->child(0);
    EXPECT_EQ(first->text(QAccessible::Name).toStdString(), hint);

    QTest::mouseMove(form->MemoOut->Widget(), QPoint(30, 30));
    EXPECT_TRUE(HintComesToRead(""));
    std::vector<std::string> announced;
    for (const AccessibleEventRecord& event : AccessibleEventRecorder::OfType(QAccessible::NameChanged))
        if (event.role == QAccessible::StaticText)
            announced.push_back(event.name);
    EXPECT_EQ(announced, (std::vector<std::string>{hint, ""}));

    // The same text again is no change, and says nothing.
    AccessibleEventRecorder::Events().clear();
    form->StatusBar1->SetPanelText(0, "");
    EXPECT_TRUE(AccessibleEventRecorder::OfType(QAccessible::NameChanged).empty());
}
