// The page "Nom": the preferred name of the last skeleton loaded, reached by
// the keyboard, made without holding the window up.
#include "WindowFixture.h"
#include "app/NamePage.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace {

class NamePageTest : public WindowTest {
protected:
    std::vector<std::string> PageLines() const
    {
        std::vector<std::string> lines;
        TStrings* page = form->MemoNom->Lines();
        for (int i = 0; i < page->Count(); ++i)
            lines.push_back(page->Strings(i));
        return lines;
    }
    // Waits for the page's first line to read `first`; true when it does.
    bool PageComesToRead(const std::string& first)
    {
        return QTest::qWaitFor([&] {
            return form->MemoNom->Lines()->Count() > 0 && form->MemoNom->Lines()->Strings(0) == first;
        }, 5000);
    }
    void ShowPage() { form->PageControl->SetActivePage(form->TabSheetNom); }
};

TEST_F(NamePageTest, ShowsTheNameOfTheSkeletonLoadedFromEitherPage)
{
    EXPECT_EQ(PageLines().front(), "Aucun squelette chargé : « Load Data » charge celui d'une page.");
    form->ButtonLoadData->Click();
    ShowPage();
    ASSERT_TRUE(PageComesToRead("Nom : 2-méthyl-4-propylheptane")) << PageLines().front();
    const std::vector<std::string> lines = PageLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Name: 2-methyl-4-propylheptane"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Chaîne la plus longue : 7 carbones."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Longest chain: 7 carbons."), lines.end());
    // Under each language's name, the skeleton's canonical SMILES.
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[1], "SMILES : CCCC(CCC)CC(C)C");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SMILES: CCCC(CCC)CC(C)C"), lines.end());

    form->PageControl->SetActivePage(form->TabSheetSelectedinput);
    form->RD15->SetChecked(true);
    form->ButtonLoadSelectedData->Click();
    ShowPage();
    EXPECT_TRUE(PageComesToRead("Nom : 5,7-diéthyl-3-méthyldécane")) << PageLines().front();
}

TEST_F(NamePageTest, ALoadThatFailsLeavesTheLastGoodSkeletonsName)
{
    LoadManual("1 2\n2 3\n3 4", "4", "3");
    LoadManual("1 2\n2 3", "3", "5");  // "Nombre de liaisons incorrecte"
    ASSERT_EQ(Boxes().size(), 1u);
    ShowPage();
    EXPECT_TRUE(PageComesToRead("Nom : butane")) << PageLines().front();
}

// Past what a canonical order is worked out for, the page says so under the
// name, in both languages; a skeleton no hydrocarbon has, why.
TEST_F(NamePageTest, ASmilesThatCannotBeMadeSaysWhy)
{
    std::string chain;
    const int carbons = 10001;
    for (int i = 1; i < carbons; ++i)
        chain += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
    LoadManual(chain, std::to_string(carbons), std::to_string(carbons - 1));
    ShowPage();
    ASSERT_TRUE(PageComesToRead("Pas de nom.")) << PageLines().front();  // past 9,999 carbons
    std::vector<std::string> lines = PageLines();
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[1].rfind("Pas de SMILES : Le SMILES canonique n'est calculé que jusqu'à", 0), 0u) << lines[1];
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No SMILES: too large for its canonical order to be worked out."),
              lines.end());

    LoadManual("1 2\n1 3\n1 4\n1 5\n1 6", "6", "5");
    ASSERT_TRUE(PageComesToRead("Pas de nom.")) << PageLines().front();
    lines = PageLines();
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[1].rfind("Pas de SMILES : ", 0), 0u) << lines[1];
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No SMILES: no hydrocarbon has this skeleton."), lines.end());
}

TEST_F(NamePageTest, ALoadWhileThePageShowsNamesTheNewSkeleton)
{
    ShowPage();
    LoadManual("1 2\n2 3\n3 4", "4", "3");
    ASSERT_TRUE(PageComesToRead("Nom : butane")) << PageLines().front();
    LoadManual("1 2\n2 3\n3 1\n1 4", "4", "4");
    EXPECT_TRUE(PageComesToRead("Nom : méthylcyclopropane")) << PageLines().front();
}

TEST_F(NamePageTest, ASkeletonWithoutANameSaysWhyAndACountThatDiffers)
{
    LoadManual("1 2\n3 4", "5", "2");
    ShowPage();
    ASSERT_TRUE(PageComesToRead("Pas de nom.")) << PageLines().front();
    const std::vector<std::string> lines = PageLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No name."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Remarque : Nc vaut 5 mais les liaisons nomment 4 carbones."),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Note: Nc is 5 but the bonds name 4 carbons."), lines.end());
    // A skeleton without a name has a SMILES still: carbon 5 is a methane of its own.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SMILES : C.CC.CC"), lines.end());
}

TEST_F(NamePageTest, CalculeOnThePageWritesNoSearchLine)
{
    form->ButtonLoadData->Click();
    ShowPage();
    const std::size_t before = LogAfterGreeting().size();
    form->ButtonCalcule->Click();
    const std::vector<std::string> log = LogAfterGreeting();
    ASSERT_GT(log.size(), before + 1);
    EXPECT_EQ(log[before], "");
    EXPECT_EQ(log[before + 1], "___Verzane :");
}

TEST_F(NamePageTest, CtrlTabReachesThePageAndTabItsText)
{
    form->ButtonLoadData->Click();
    QApplication::setActiveWindow(form->Widget());
    form->PageControl->FocusWidget()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->PageControl->ActivePage(), form->TabSheetNom);
    ASSERT_TRUE(PageComesToRead("Nom : 2-méthyl-4-propylheptane")) << PageLines().front();
    form->PageControl->FocusWidget()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(TControl::FromWidget(QApplication::focusWidget()), form->EditName);
    EXPECT_TRUE(form->MemoNom->ReadOnly());
    EXPECT_TRUE(form->MemoNameData->ReadOnly());
}

TEST_F(NamePageTest, ANameTypedAndEnteredIsLoadedAsThePagesLoadTheirs)
{
    ShowPage();
    QApplication::setActiveWindow(form->Widget());
    form->EditName->FocusWidget()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->EditName->FocusWidget(), "2-ethylbutane");
    QTest::keyClick(form->EditName->FocusWidget(), Qt::Key_Return);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(form->EditNNc->Text(), "6");
    EXPECT_EQ(form->EditNNl->Text(), "5");
    EXPECT_EQ(form->MemoNameData->Lines()->Text(), "1 2\r\n2 3\r\n3 4\r\n2 5\r\n5 6");
    EXPECT_EQ(LogAfterGreeting(),
              (std::vector<std::string>{"", "Affiche liaisons existantes de la molécule", "1-2  2-3  3-4  2-5  5-6  "}));
    ASSERT_TRUE(PageComesToRead("Nom : 3-méthylpentane")) << PageLines().front();
    const std::vector<std::string> lines = PageLines();
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[1].rfind("Nom préféré : 3-méthylpentane (", 0), 0u) << lines[1];

    // "Calcule" and "Dessine" work on it at once.
    form->Editrc->SetText("1");
    form->ButtonCalcule->Click();
    EXPECT_EQ(LogAfterGreeting().back(), "1-2  2-5  5-6  ");
    form->CBAfficheDessin->Click();
    EXPECT_EQ(form->Atoms->Count(), 7);
}

TEST_F(NamePageTest, ANameThatCannotBeReadSaysWhyAndLoadsNothing)
{
    form->ButtonLoadData->Click();
    ShowPage();
    form->EditName->SetText("3-méthilhexane");
    form->ButtonLoadName->Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Caption, "Name Error");
    EXPECT_NE(Boxes()[0].Text.find("« méthil »"), std::string::npos) << Boxes()[0].Text;
    EXPECT_EQ(form->Bonds->Count(), 10);
    EXPECT_TRUE(PageComesToRead("Nom : 2-méthyl-4-propylheptane")) << PageLines().front();
}

TEST(NameReport, SaysTheNameOrThatThereIsNoneThenWhy)
{
    const NameText named{.name = "butane", .reasons = {"Chaîne la plus longue : 4 carbones."}, .remarks = {"r"}};
    EXPECT_EQ(NameReportLines(named, NameLanguage::French),
              (std::vector<std::string>{"Nom : butane", "Chaîne la plus longue : 4 carbones.", "Remarque : r"}));
    const NameText none{.name = "", .reasons = {"The skeleton is empty."}, .remarks = {}};
    EXPECT_EQ(NameReportLines(none, NameLanguage::English),
              (std::vector<std::string>{"No name.", "The skeleton is empty."}));
}

}  // namespace
