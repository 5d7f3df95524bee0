// The main window as it stands after start-up, and the built-in examples.
#include "WindowFixture.h"
#include "app/Examples.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

namespace {

std::vector<std::string> LinesOf(TMemo* memo)
{
    std::vector<std::string> lines;
    for (int i = 0; i < memo->Lines()->Count(); ++i)
        lines.push_back(memo->Lines()->Strings(i));
    return lines;
}

std::vector<std::string> ExampleLines(const ExampleMolecule& example)
{
    return {example.lines.begin(), example.lines.end()};
}

std::vector<std::string>* g_qtMessages = nullptr;

void CollectQtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_qtMessages->push_back(message.toStdString());
}

}  // namespace

TEST(Startup, BuildingAndShowingBothWindowsPrintsNoQtMessage)
{
    std::vector<std::string> messages;
    g_qtMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(CollectQtMessage);
    {
        MessageBoxRecorder recorder;
        Application->MainForm = nullptr;
        Application->CreateForm(CarboneForm);
        Application->CreateForm(FormDessin);
        Application->ShowMainForm();
        Application->ProcessMessages();
        delete FormDessin;
        delete CarboneForm;
        FormDessin = nullptr;
        CarboneForm = nullptr;
    }
    qInstallMessageHandler(previous);
    g_qtMessages = nullptr;
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(WindowTest, StartUpShowsTheGreetingAndTheElevenCarbonExample)
{
    ASSERT_EQ(form->MemoOut->Lines()->Count(), 1);
    EXPECT_EQ(form->MemoOut->Lines()->Strings(0), "Bienvenue dans le Verzaneur :-)\n");

    EXPECT_EQ(form->PageControl->TabIndex(), 0);
    EXPECT_EQ(form->EditNc->Text(), "11");
    EXPECT_EQ(form->EditNl->Text(), "10");
    EXPECT_EQ(LinesOf(form->MemoDataIn), ExampleLines(kExample11));
    EXPECT_EQ(LinesOf(form->MemoSelectedData), ExampleLines(kExample11));
    EXPECT_EQ(form->EditSNc->Text(), "11");
    EXPECT_EQ(form->EditSNl->Text(), "10");
    EXPECT_EQ(form->Editrc->Text(), "1");
    EXPECT_TRUE(form->RD11->Checked());
    EXPECT_FALSE(form->RD15->Checked());
    EXPECT_FALSE(form->CBAfficheDessin->Checked());
    EXPECT_FALSE(form->TreeView->Visible());
    EXPECT_FALSE(form->Splitter1->Visible());
    EXPECT_FALSE(FormDessin->Showing());

    EXPECT_FALSE(form->Bonds);
    EXPECT_FALSE(form->Path);
    EXPECT_FALSE(form->Branches);
    EXPECT_FALSE(form->Atoms);
    EXPECT_EQ(form->Nc, 0);
    EXPECT_EQ(form->Nl, 0);
    EXPECT_EQ(form->Depth, 0);
    EXPECT_EQ(form->Radical, 0);
    EXPECT_TRUE(form->LineText.empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowTest, TheWindowHasItsDesignGeometryAndTexts)
{
    EXPECT_EQ(form->Caption(), "Verzane de chaîne carbonnée");
    EXPECT_EQ(form->ClientWidth(), 617);
    EXPECT_EQ(form->ClientHeight(), 397);
    EXPECT_EQ(FormDessin->Caption(), "Dessin de la molécule");
    EXPECT_EQ(FormDessin->ClientWidth(), 294);
    EXPECT_EQ(FormDessin->ClientHeight(), 209);

    struct Bounds {
        const char* name;
        TControl* control;
        int left, top, width, height;
    } bounds[] = {
        {"StatusBar1", form->StatusBar1, 0, 375, 617, 22}, {"MemoOut", form->MemoOut, 0, 164, 617, 211},
        {"ButtonCalcule", form->ButtonCalcule, 8, 64, 73, 33}, {"PageControl", form->PageControl, 88, 0, 361, 161},
        {"Editrc", form->Editrc, 8, 32, 41, 21}, {"CBAfficheDessin", form->CBAfficheDessin, 8, 112, 73, 17},
        {"EditNc", form->EditNc, 104, 0, 41, 21}, {"RD15", form->RD15, 160, 40, 65, 17},
    };
    for (const Bounds& b : bounds) {
        EXPECT_EQ(b.control->Left(), b.left) << b.name;
        EXPECT_EQ(b.control->Top(), b.top) << b.name;
        EXPECT_EQ(b.control->Width(), b.width) << b.name;
        EXPECT_EQ(b.control->Height(), b.height) << b.name;
    }
    // The memo aligned right fills the right side of its page.
    EXPECT_EQ(form->MemoDataIn->Left() + form->MemoDataIn->Width(), form->TabSheetManualinput->ClientWidth());
    EXPECT_EQ(form->MemoDataIn->Top(), 0);

    EXPECT_EQ(form->ButtonCalcule->Caption(), "Calcule");
    EXPECT_EQ(form->ButtonCalcule->Font().Charset, ARABIC_CHARSET);
    EXPECT_EQ(form->TabSheetManualinput->Caption(), "Manual input");
    EXPECT_EQ(form->TabSheetSelectedinput->Caption(), "Selected Input");
    EXPECT_EQ(form->RDExemple->Caption(), "Exemples");
    EXPECT_EQ(form->CBAfficheDessin->Caption(), "Dessine");
    EXPECT_EQ(form->EditNc->LabelCaption(), "Nombre de carbones");
    EXPECT_EQ(form->EditNc->LabelLeft() + form->EditNc->LabelWidth() + 3, form->EditNc->Left());
    EXPECT_EQ(form->Editrc->LabelCaption(), "Radical n°");
    EXPECT_EQ(form->Editrc->LabelTop() + form->Editrc->LabelHeight() + 3, form->Editrc->Top());
    EXPECT_EQ(form->Editrc->LabelLeft(), form->Editrc->Left());
    EXPECT_TRUE(form->EditSNc->ReadOnly());
    EXPECT_TRUE(form->MemoSelectedData->ReadOnly());
    EXPECT_FALSE(form->MemoOut->ReadOnly());
    EXPECT_EQ(form->TreeView->Indent(), 19);

    EXPECT_EQ(form->StatusBar1->PanelCount(), 2);
    EXPECT_EQ(form->StatusBar1->Panels(1).Text, "Maubrecq - 08/2004");
    EXPECT_EQ(form->StatusBar1->PanelLeft(1), 380);
    EXPECT_EQ(form->StatusBar1->PanelRight(1), 617);
}

TEST_F(WindowTest, TabMovesThroughTheWindowInTabOrder)
{
    QWidget* window = form->Widget();
    QApplication::setActiveWindow(window);
    form->MemoOut->Widget()->setFocus();
    auto next = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(TControl::FromWidget(next()), form->ButtonCalcule);
    EXPECT_EQ(TControl::FromWidget(next()), form->PageControl);
    EXPECT_EQ(TControl::FromWidget(next()), form->EditNc);
    EXPECT_EQ(TControl::FromWidget(next()), form->EditNl);
    EXPECT_EQ(TControl::FromWidget(next()), form->ButtonLoadData);
    EXPECT_EQ(TControl::FromWidget(next()), form->MemoDataIn);
    EXPECT_EQ(TControl::FromWidget(next()), form->Editrc);
    EXPECT_EQ(TControl::FromWidget(next()), form->CBAfficheDessin);
    EXPECT_EQ(form->StatusBar1->Widget()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form->Splitter1->Widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, TheCalculeHintShowsInTheStatusBarAndNoToolTip)
{
    QWidget* button = form->ButtonCalcule->Widget();
    QTest::mouseMove(button, QPoint(10, 10));
    EXPECT_TRUE(HintComesToRead("Lance le calcul des différentes verzane"));
    EXPECT_TRUE(button->toolTip().isEmpty());

    QTest::mouseMove(form->MemoOut->Widget(), QPoint(30, 30));
    EXPECT_TRUE(HintComesToRead(""));
    EXPECT_EQ(form->StatusBar1->Panels(1).Text, "Maubrecq - 08/2004");
}

TEST_F(WindowTest, ChoosingAnExampleFillsTheSelectedPage)
{
    form->Editrc->SetText("7");
    QTest::mouseClick(form->RD15->Widget(), Qt::LeftButton);
    EXPECT_TRUE(form->RD15->Checked());
    EXPECT_FALSE(form->RD11->Checked());
    EXPECT_EQ(LinesOf(form->MemoSelectedData), ExampleLines(kExample15));
    EXPECT_EQ(form->EditSNc->Text(), "15");
    EXPECT_EQ(form->EditSNl->Text(), "14");
    EXPECT_EQ(form->Editrc->Text(), "11");

    // The example already chosen changes nothing, not even a typed radical.
    form->Editrc->SetText("3");
    QTest::mouseClick(form->RD15->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->Editrc->Text(), "3");

    form->RD11->Click();
    EXPECT_EQ(LinesOf(form->MemoSelectedData), ExampleLines(kExample11));
    EXPECT_EQ(form->Editrc->Text(), "1");
    EXPECT_EQ(form->MemoOut->Lines()->Count(), 1);
    EXPECT_FALSE(form->Bonds);
    EXPECT_EQ(form->PageControl->TabIndex(), 0);
}

TEST_F(WindowTest, BothExamplesLoadFromTheSelectedPage)
{
    form->ButtonLoadSelectedData->Click();
    const std::vector<std::string> loaded = LogAfterGreeting();
    form->ButtonLoadData->Click();
    const std::vector<std::string> both = LogAfterGreeting();
    ASSERT_EQ(both.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(both.begin() + 3, both.end()), loaded);
    EXPECT_EQ(form->Nc, 11);
    EXPECT_EQ(form->Nl, 10);

    form->RD15->Click();
    form->ButtonLoadSelectedData->Click();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(form->Nc, 15);
    EXPECT_EQ(form->Nl, 14);
    EXPECT_EQ(form->MemoOut->Lines()->Strings(form->MemoOut->Lines()->Count() - 1),
              "1-2  2-3  3-4  3-8  4-5  5-6  5-11  6-7  8-9  9-10  11-12  12-13  12-14  14-15  ");
}
