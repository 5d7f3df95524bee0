// Details of the main window a user meets one at a time: a long name read
// back whole, a count of carbons said as a count, a status message that does
// not fit, and the page "Nom" in a larger window.
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

namespace {

class WindowDetailsTest : public WindowTest {
protected:
    // The page's lines once its name has come.
    std::vector<std::string> NamePageOnceNamed()
    {
        form->PageControl->SetActivePage(form->TabSheetNom);
        TStrings* page = form->MemoNom->Lines();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return page->Count() > 0 && page->Strings(0) != "Recherche du nom…"; }, 10000));
        std::vector<std::string> lines;
        for (int i = 0; i < page->Count(); ++i)
            lines.push_back(page->Strings(i));
        return lines;
    }
    static testing::AssertionResult Has(const std::vector<std::string>& lines, const std::string& line)
    {
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            return testing::AssertionSuccess();
        testing::AssertionResult failure = testing::AssertionFailure() << "no line \"" << line << "\" in:";
        for (const std::string& l : lines)
            failure << "\n  " << l.substr(0, 200);
        return failure;
    }
};

// A comb: a backbone of teeth + 2 carbons, two methyls on each inner one.
std::string CombBonds(int teeth, int& carbons)
{
    std::string text;
    const int backbone = teeth + 2;
    for (int i = 1; i < backbone; ++i)
        text += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
    carbons = backbone;
    for (int i = 2; i < backbone; ++i)
        for (int methyl = 0; methyl < 2; ++methyl)
            text += std::to_string(i) + " " + std::to_string(++carbons) + "\n";
    text.pop_back();
    return text;
}

struct Detail {
    const char* name;
    std::function<void()> check;
};

}  // namespace

TEST_F(WindowDetailsTest, EachDetailAsTheUserMeetsIt)
{
    const Detail details[] = {
        // The name the program writes for a comb of 11,096 carbons, some
        // 35,000 characters, pasted into "Nom à lire" and entered, loads
        // that comb again.
        {"a-long-name-read-back",
         [this] {
             int carbons = 0;
             const std::string bonds = CombBonds(3698, carbons);
             ASSERT_EQ(carbons, 11096);
             LoadManual(bonds, "11096", "11095");
             const std::vector<std::string> lines = NamePageOnceNamed();
             ASSERT_FALSE(lines.empty());
             ASSERT_EQ(lines[0].rfind("Nom : ", 0), 0u) << lines[0].substr(0, 200);
             const std::string name = lines[0].substr(6);
             ASSERT_GT(QString::fromStdString(name).size(), 32767);
             QApplication::setActiveWindow(form->Widget());
             QWidget* edit = form->EditName->FocusWidget();
             edit->setFocus(Qt::TabFocusReason);
             QGuiApplication::clipboard()->setText(QString::fromStdString(name));
             QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
             EXPECT_EQ(form->EditName->Text().size(), name.size());
             QTest::keyClick(edit, Qt::Key_Return);
             EXPECT_TRUE(Boxes().empty()) << Boxes().front().Text.substr(0, 300);
             EXPECT_EQ(form->EditNNc->Text(), "11096");
             EXPECT_EQ(form->EditNNl->Text(), "11095");
         }},
        // 1,011 carbons with five bonds each: ten listed, the rest counted.
        {"unlisted-carbons-counted",
         [this] {
             std::string bonds;
             int carbon = 1011;
             for (int crowded = 1; crowded <= 1011; ++crowded)
                 for (int leaf = 0; leaf < 5; ++leaf)
                     bonds += std::to_string(crowded) + " " + std::to_string(++carbon) + "\n";
             LoadManual(bonds, std::to_string(carbon), std::to_string(1011 * 5));
             const std::vector<std::string> lines = NamePageOnceNamed();
             EXPECT_TRUE(Has(lines, "Les carbones 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 et 1 001 autres ont plus de quatre "
                                    "liaisons."));
             EXPECT_TRUE(Has(lines, "Carbons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 1,001 others have more than four "
                                    "bonds."));
         }},
        // Cut with "…" where the panel ends; whole in the tooltip and the
        // bar's description, the bar keeping its name.
        {"a-status-message-too-long",
         [this] {
             TStatusBar* bar = form->StatusBar1;
             QWidget* widget = bar->Widget();
             const std::string text = "molécules.sdf, molécule 12 sur 340 : 4 atomes autres que le carbone ignorés, "
                                      "6 liaisons multiples comptées simples";
             bar->SetPanelText(0, text);
             const QFontMetrics metrics(widget->font());
             const QRect room(bar->PanelLeft(0) + 3, 3, bar->PanelRight(0) - bar->PanelLeft(0) - 7,
                              widget->height() - 3);
             ASSERT_GT(metrics.horizontalAdvance(QString::fromStdString(text)), room.width());
             const QString shown = metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, room.width());
             ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
             // Painted as that text, its ellipsis included, and nothing past it.
             const QImage painted = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
             QImage expected = painted.copy();
             {
                 QPainter painter(&expected);
                 painter.fillRect(room, widget->palette().color(QPalette::Window));
                 painter.setFont(widget->font());
                 painter.setPen(widget->palette().color(QPalette::WindowText));
                 painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, shown);
             }
             EXPECT_EQ(painted.copy(room), expected.copy(room));
             QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
             EXPECT_EQ(widget->toolTip().toStdString(), text);
             EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), text);
             EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Barre d'état");
             EXPECT_EQ(accessible->child(0)->text(QAccessible::Name).toStdString(), text);

             bar->SetPanelText(0, "molécule.mol : 5 carbones, 4 liaisons");
             EXPECT_EQ(widget->toolTip().toStdString(), "");
             EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), "");
         }},
        // The window enlarged: the page "Nom" takes the room, its memo all
        // of the page's; back at its size, every control where it was.
        {"the-page-nom-grows-with-the-window",
         [this] {
             form->PageControl->SetActivePage(form->TabSheetNom);
             QApplication::processEvents();
             const auto boundsOf = [](const TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
             const auto everyBounds = [&] {
                 std::vector<QRect> bounds;
                 for (const TControl* c :
                      std::initializer_list<const TControl*>{form->PageControl, form->MemoOut, form->StatusBar1,
                                                             form->ButtonCalcule, form->Editrc, form->CBAfficheDessin,
                                                             form->MemoNom, form->MemoNameData, form->EditName,
                                                             form->EditNNc, form->EditNNl, form->ButtonLoadName})
                     bounds.push_back(boundsOf(c));
                 return bounds;
             };
             const std::vector<QRect> design = everyBounds();
             EXPECT_EQ(boundsOf(form->PageControl), QRect(88, 0, 361, 161));
             const QRect memo = boundsOf(form->MemoNom);
             const QRect data = boundsOf(form->MemoNameData);
             EXPECT_EQ(memo.right() + 1, form->TabSheetNom->ClientWidth());
             EXPECT_EQ(memo.height(), form->TabSheetNom->ClientHeight());

             form->SetClientSize(form->ClientWidth() + 200, form->ClientHeight() + 150);
             QApplication::processEvents();
             EXPECT_EQ(boundsOf(form->PageControl), QRect(88, 0, 561, 311));
             EXPECT_EQ(boundsOf(form->MemoNom), memo.adjusted(0, 0, 200, 150));
             EXPECT_EQ(boundsOf(form->MemoNameData), data.adjusted(0, 0, 0, 150));
             EXPECT_EQ(boundsOf(form->MemoOut), QRect(0, 314, 817, 211));
             EXPECT_EQ(boundsOf(form->EditName), QRect(8, 16, 89, 21));

             form->SetClientSize(form->ClientWidth() - 200, form->ClientHeight() - 150);
             QApplication::processEvents();
             EXPECT_EQ(everyBounds(), design);
         }},
    };
    for (const Detail& detail : details) {
        SCOPED_TRACE(detail.name);
        TearDown();
        SetUp();
        detail.check();
    }
}
