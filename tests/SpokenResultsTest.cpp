// The results a screen reader speaks wherever the keyboard focus is: each
// a notification shown in the main window's status bar, named by what is
// said.
#include "AccessibleEvents.h"
#include "WindowFixture.h"
#include "layout/FormDessin.h"
#include "platform/private/MemoAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>

namespace {

class SpokenResultsTest : public WindowTest {
protected:
    // What was said since the recorder began, once the naming thread, if
    // any, is done.
    static std::vector<std::string> Spoken()
    {
        std::vector<std::string> said;
        for (const AccessibleEventRecord& event : AccessibleEventRecorder::OfType(QAccessible::ObjectShow)) {
            EXPECT_EQ(event.role, QAccessible::Notification);
            EXPECT_EQ(event.parentRole, QAccessible::StatusBar) << "said as the status bar's news";
            said.push_back(event.name);
        }
        return said;
    }
    static bool ComesToSay(const std::string& text)
    {
        return QTest::qWaitFor([&] {
            const std::vector<std::string> said = Spoken();
            return std::find(said.begin(), said.end(), text) != said.end();
        }, 5000);
    }
};

}  // namespace

TEST_F(SpokenResultsTest, EachResultIsSaidWithItsSummary)
{
    struct Case {
        const char* name;
        std::function<void(TCarboneForm*)> action;
        std::string said;
    };
    const Case cases[] = {
        {"Load Data: the count, then the log's new lines",
         [](TCarboneForm* window) { window->ButtonLoadData->Click(); },
         "10 liaisons chargées. Affiche liaisons existantes de la molécule\n"
         "1-2  2-3  3-4  4-5  4-8  5-6  6-7  6-9  8-10  10-11"},
        {"Calcule: the branches found, then the log's new lines",
         [](TCarboneForm* window) { window->ButtonCalcule->Click(); },
         "3 branches trouvées. Nouvelle recherche à partir de 1, Manuel input\n___Verzane :\n"
         "1-2  2-3  3-4  4-5  5-6  6-7  \n1-2  2-3  3-4  4-5  5-6  6-9  \n1-2  2-3  3-4  4-8  8-10  10-11"},
        {"the page \"Nom\" shown: the name",
         [](TCarboneForm* window) { window->PageControl->SetActivePage(window->TabSheetNom); },
         "Nom : 2-méthyl-4-propylheptane"},
        {"a name typed otherwise: the name and the correction",
         [](TCarboneForm* window) {
             window->EditName->SetText("2-ethylbutane");
             window->ButtonLoadName->Click();
         },
         "Nom : 3-méthylpentane. Nom préféré : 3-méthylpentane (chaîne principale plus longue : 5 carbones)."},
        {"one bond loaded, in the singular",
         [](TCarboneForm* window) {
             window->PageControl->SetActivePage(window->TabSheetManualinput);
             window->MemoDataIn->Lines()->SetText("1 2");
             window->EditNc->SetText("2");
             window->EditNl->SetText("1");
             window->ButtonLoadData->Click();
         },
         "1 liaison chargée. Affiche liaisons existantes de la molécule\n1-2"},
        {"a SMILES pasted: the status bar's summary",
         [](TCarboneForm* window) {
             QApplication::clipboard()->setText("CCCCCC");
             window->MemoDataInPasteMolecule->Click();
         },
         "SMILES collé : 6 carbones, 5 liaisons"},
        {"the drawing copied: the confirmation, in the main window's status bar",
         [](TCarboneForm*) { FormDessin->CopyImageClick(nullptr); }, "Image copiée dans le presse-papiers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessibleEventRecorder events;
        c.action(form);
        EXPECT_TRUE(ComesToSay(c.said)) << (Spoken().empty() ? "nothing said" : "said: " + Spoken().back());
    }
}

TEST_F(SpokenResultsTest, TheLinesSaidAreCutAsTheirEventIs)
{
    // A star: Calcule from its centre writes a line a branch.
    std::string bonds;
    for (int i = 2; i <= 2001; ++i)
        bonds += "1 " + std::to_string(i) + "\n";
    LoadManual(bonds, "2001", "2000");
    AccessibleEventRecorder events;
    form->ButtonCalcule->Click();
    const std::vector<std::string> said = Spoken();
    ASSERT_EQ(said.size(), 1u);
    const std::string start = "2000 branches trouvées. Nouvelle recherche à partir de 1, Manuel input\n___Verzane :\n1-2  \n";
    EXPECT_EQ(said[0].substr(0, start.size()), start);
    const QString text = QString::fromStdString(said[0]);
    EXPECT_LE(text.size(), QString::fromStdString("2000 branches trouvées. ").size() + kAnnouncedTextUnits);
    EXPECT_GT(text.size(), kAnnouncedTextUnits - 20) << "whole lines up to the cap";
    // Cut at a line's end: the last branch said is whole, the one to the
    // carbon after those before it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.back(), QStringLiteral("1-%1").arg(lines.size() - 1));
}
