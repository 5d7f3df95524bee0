// Molecules opened in the main window: by Ctrl+O, by a drop, by the bond
// memo's context menu; their skeleton fills the manual page for "Load Data".
#include "WindowFixture.h"
#include "platform/forms/Dialogs.h"
#include "platform/memo/MemoLines.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A V2000 block of the given elements (atoms numbered from 1 in order) and
// single or multiple bonds, written for these tests.
std::string MolBlock(const std::vector<std::string>& elements, const std::vector<std::array<int, 3>>& bonds)
{
    auto field = [](long long value, int width) {
        std::string text = std::to_string(value);
        return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text;
    };
    std::string block = "handmade\n  test\n\n" + field(static_cast<long long>(elements.size()), 3) +
                        field(static_cast<long long>(bonds.size()), 3) + "  0  0  0  0  0  0  0  0999 V2000\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        std::string symbol = elements[i];
        symbol.resize(3, ' ');
        block += "    " + std::to_string(i) + ".0000    0.0000    0.0000 " + symbol +
                 " 0  0  0  0  0  0  0  0  0  0  0  0\n";
    }
    for (const auto& [a, b, order] : bonds)
        block += field(a, 3) + field(b, 3) + field(order, 3) + "  0\n";
    return block + "M  END\n";
}

// Ethanol with its oxygen: two carbons, one bond, one atom left out.
const std::string kEthanol = MolBlock({"C", "C", "O"}, {{{1, 2, 1}}, {{2, 3, 1}}});

}  // namespace

class OpenMoleculeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("verzaneur-open-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        WindowTest::TearDown();
    }

    std::string WriteFile(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // What the manual page holds: carbons, bonds, the bond text.
    std::vector<std::string> ManualPage() const
    {
        return {form->EditNc->Text(), form->EditNl->Text(), form->MemoDataIn->LineStore().Text()};
    }
    std::string Status() const { return form->StatusBar1->Panels(0).Text; }

    // Chooses one of the bond memo's own items, which its context menu ends with.
    void ChooseMemoItem(TMenuItem* item) const
    {
        const std::vector<std::string> captions = form->MemoDataIn->ContextMenuCaptions();
        ASSERT_GE(captions.size(), 3u);
        EXPECT_EQ(captions[captions.size() - 3], "-");
        EXPECT_EQ(captions[captions.size() - 2], form->MemoDataInOpenMolecule->Caption);
        EXPECT_EQ(captions.back(), form->MemoDataInPasteMolecule->Caption);
        item->Click();
    }

private:
    std::filesystem::path dir_;
};

TEST_F(OpenMoleculeTest, CtrlOOpensAFileAndLoadDataLoadsItsSkeleton)
{
    const std::string path = WriteFile("ethanol.mol", kEthanol);
    form->PageControl->SetActivePage(form->TabSheetSelectedinput);
    OpenDialogAnswer answer(path);
    QApplication::setActiveWindow(form->Widget());
    form->Editrc->FocusWidget()->setFocus();
    QTest::keyClick(form->Editrc->FocusWidget(), Qt::Key_O, Qt::ControlModifier);

    ASSERT_EQ(answer.Dialogs().size(), 1u);
    EXPECT_EQ(answer.Dialogs()[0].Title, "Ouvrir une molécule");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(form->PageControl->ActivePage(), form->TabSheetManualinput);
    EXPECT_EQ(ManualPage(), (std::vector<std::string>{"2", "1", "1 2"}));
    EXPECT_EQ(Status(), "ethanol.mol : 1 atome autre que le carbone ignoré");

    form->ButtonLoadData->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(LogAfterGreeting(), (std::vector<std::string>{"", "Affiche liaisons existantes de la molécule", "1-2  "}));
}

TEST_F(OpenMoleculeTest, AFileDroppedOnTheWindowOpens)
{
    const std::string path = WriteFile("ethanol.mol", kEthanol);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QWidget* target = form->MemoOut->Widget();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The drop is answered once the drag has ended, from the event loop.
    QApplication::processEvents();

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ManualPage(), (std::vector<std::string>{"2", "1", "1 2"}));
}

TEST_F(OpenMoleculeTest, TheMemoMenuPastesASmilesOrAMolBlock)
{
    QApplication::clipboard()->setText(QStringLiteral("CC=CC#C"));
    ChooseMemoItem(form->MemoDataInPasteMolecule);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ManualPage(), (std::vector<std::string>{"5", "4", "1 2\r\n2 3\r\n3 4\r\n4 5"}));
    EXPECT_EQ(Status(), "SMILES collé : 2 liaisons multiples comptées simples");

    QApplication::clipboard()->setText(QString::fromStdString(kEthanol));
    ChooseMemoItem(form->MemoDataInPasteMolecule);
    EXPECT_EQ(ManualPage(), (std::vector<std::string>{"2", "1", "1 2"}));
    EXPECT_EQ(Status(), "Bloc MOL collé : 1 atome autre que le carbone ignoré");

    OpenDialogAnswer answer("");  // cancelled: nothing changes
    ChooseMemoItem(form->MemoDataInOpenMolecule);
    EXPECT_EQ(answer.Dialogs().size(), 1u);
    EXPECT_EQ(ManualPage(), (std::vector<std::string>{"2", "1", "1 2"}));
}

TEST_F(OpenMoleculeTest, AFileOfSeveralMoleculesAsksWhichOne)
{
    const std::string path = WriteFile("three.sdf", MolBlock({"C"}, {}) + "$$$$\n" +
                                                        MolBlock({"C", "C", "C"}, {{{1, 2, 2}}, {{2, 3, 1}}}) +
                                                        "$$$$\n" + MolBlock({"C", "C"}, {{{1, 2, 1}}}) + "$$$$\n");
    {
        NumberQueryAnswer second(std::int64_t{2});
        ASSERT_TRUE(form->OpenMoleculeFile(path));
        ASSERT_EQ(second.Queries().size(), 1u);
        EXPECT_EQ(second.Queries()[0].Minimum, 1);
        EXPECT_EQ(second.Queries()[0].Maximum, 3);
    }
    EXPECT_EQ(ManualPage(), (std::vector<std::string>{"3", "2", "1 2\r\n2 3"}));
    EXPECT_EQ(Status(), "three.sdf, molécule 2 sur 3 : 1 liaison multiple comptée simple");

    NumberQueryAnswer cancelled(std::nullopt);
    EXPECT_FALSE(form->OpenMoleculeFile(path));
    EXPECT_EQ(ManualPage(), (std::vector<std::string>{"3", "2", "1 2\r\n2 3"}));
    EXPECT_FALSE(form->OpenMoleculeFile(path, 4));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "three.sdf contient 3 molécules : il n'y a pas de molécule 4.");
}

// Each refusal says why in a box and leaves the page as it was.
TEST_F(OpenMoleculeTest, WhatCannotBeOpenedChangesNothing)
{
    const std::vector<std::string> before = ManualPage();
    const std::string status = Status();
    struct Case {
        std::string file;
        std::string content;
        std::string startOfBox;
    };
    const std::vector<Case> cases{
        {"notes.txt2", "CC", "Le fichier notes.txt2 n'est pas d'un format connu"},
        {"missing.mol", "", ""},
        {"broken.smi", "C(C", ""},
        {"water.smi", "O", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ClearBoxes();
        const std::string path = c.file == "missing.mol" ? "/nonexistent/missing.mol" : WriteFile(c.file, c.content);
        EXPECT_FALSE(form->OpenMoleculeFile(path));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].Caption, "Ouvrir une molécule");
        EXPECT_EQ(Boxes()[0].Text.rfind(c.startOfBox, 0), 0u) << Boxes()[0].Text;
        EXPECT_FALSE(Boxes()[0].Text.empty());
        EXPECT_EQ(ManualPage(), before);
        EXPECT_EQ(Status(), status);
    }
    ClearBoxes();
    QApplication::clipboard()->setText(QStringLiteral("  \n"));
    ChooseMemoItem(form->MemoDataInPasteMolecule);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Le presse-papiers ne contient ni SMILES ni bloc MOL.");
    EXPECT_EQ(ManualPage(), before);
}
