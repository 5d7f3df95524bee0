// What assistive technology reads from the two windows: roles, names,
// descriptions and the labels of the edits; what the log announces of the
// lines it gains; the drawing window's focus and keys.
#include "AccessibleEvents.h"
#include "WindowFixture.h"
#include "platform/forms/Dialogs.h"
#include "platform/private/MemoAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QWidget>
#include <functional>

namespace {

QAccessibleInterface* AccessibleOf(TControl* control)
{
    return QAccessible::queryAccessibleInterface(control->Widget());
}

std::string TextOf(QAccessibleInterface* accessible, QAccessible::Text text)
{
    return accessible->text(text).toStdString();
}

}  // namespace

TEST_F(WindowTest, EveryControlHasTheRoleNameAndDescriptionAUserHears)
{
    const std::string hint = "Lance le calcul des différentes verzane";
    const struct {
        const char* name;
        TControl* control;
        QAccessible::Role role;
        std::string accessibleName;
        std::string description;
    } rows[] = {
        {"main-window", form, QAccessible::Window, "Verzane de chaîne carbonnée", ""},
        {"drawing-window", FormDessin, QAccessible::Window, "Dessin de la molécule", ""},
        {"EditNc", form->EditNc, QAccessible::EditableText, "Nombre de carbones", ""},
        {"EditNl", form->EditNl, QAccessible::EditableText, "Nombre de liaisons", ""},
        {"EditSNc", form->EditSNc, QAccessible::EditableText, "Nombre de carbones", ""},
        {"EditSNl", form->EditSNl, QAccessible::EditableText, "Nombre de liaisons", ""},
        {"Editrc", form->Editrc, QAccessible::EditableText, "Radical n°", ""},
        {"MemoOut", form->MemoOut, QAccessible::EditableText, "Journal", ""},
        {"MemoDataIn", form->MemoDataIn, QAccessible::EditableText, "Liaisons saisies", ""},
        {"MemoSelectedData", form->MemoSelectedData, QAccessible::EditableText, "Liaisons de l'exemple", ""},
        {"ButtonCalcule", form->ButtonCalcule, QAccessible::Button, "Calcule", hint},
        {"ButtonLoadData", form->ButtonLoadData, QAccessible::Button, "Load Data", ""},
        {"ButtonLoadSelectedData", form->ButtonLoadSelectedData, QAccessible::Button, "Load Data", ""},
        {"RDExemple", form->RDExemple, QAccessible::Grouping, "Exemples", ""},
        {"RD11", form->RD11, QAccessible::RadioButton, "11", "Exemples"},
        {"RD15", form->RD15, QAccessible::RadioButton, "15", "Exemples"},
        {"CBAfficheDessin", form->CBAfficheDessin, QAccessible::CheckBox, "Dessine", ""},
        {"TreeView", form->TreeView, QAccessible::Tree, "Arbre des carbones", ""},
        {"PageControl", form->PageControl, QAccessible::Client, "Pages de saisie", ""},
        {"StatusBar1", form->StatusBar1, QAccessible::StatusBar, "Barre d'état", ""},
        {"Splitter1", form->Splitter1, QAccessible::Splitter, "Séparateur de l'arbre", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QAccessibleInterface* accessible = AccessibleOf(row.control);
        EXPECT_NE(accessible, nullptr);
        if (!accessible)
            continue;
        EXPECT_EQ(accessible->role(), row.role);
        EXPECT_EQ(TextOf(accessible, QAccessible::Name), row.accessibleName);
        EXPECT_EQ(TextOf(accessible, QAccessible::Description), row.description);
    }
}

TEST_F(WindowTest, EachLabelledEditIsLabelledByItsLabel)
{
    for (TLabeledEdit* edit : {form->EditNc, form->EditNl, form->EditSNc, form->EditSNl, form->Editrc}) {
        SCOPED_TRACE(edit->LabelCaption());
        const auto labels = AccessibleOf(edit)->relations(QAccessible::Label);
        EXPECT_EQ(labels.size(), 1);
        if (labels.size() != 1)
            continue;
        EXPECT_EQ(TextOf(labels.front().first, QAccessible::Name), edit->LabelCaption());
        EXPECT_EQ(labels.front().first->role(), QAccessible::StaticText);
    }
}

TEST(ControlDescription, AnOwnDescriptionComesBeforeTheHintAndTheHintComesBack)
{
    TForm window(nullptr);
    auto* button = new TButton(&window);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button->Widget());
    button->SetHint("what it does");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "what it does");
    button->SetAccessibleDescription("its own words");
    button->SetHint("what it does now");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "its own words");
    button->SetAccessibleDescription("");
    EXPECT_EQ(TextOf(accessible, QAccessible::Description), "what it does now");
}

namespace {

// A memo on a window of its own, and what it announced.
class MemoAnnouncementTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm>(nullptr);
        memo = new TMemo(window.get());
        memo->SetBounds(0, 0, 200, 100);
    }

    QAccessibleTextInterface* Text() const
    {
        return QAccessible::queryAccessibleInterface(memo->Widget())->textInterface();
    }
    // The announcements once the turn of the event loop is over.
    static std::vector<AccessibleEventRecord> Announced()
    {
        QCoreApplication::processEvents();
        return AccessibleEventRecorder::OfType(QAccessible::TextInserted);
    }

    std::unique_ptr<TForm> window;
    TMemo* memo = nullptr;
};

std::string Numbered(int i)
{
    return "ligne " + std::to_string(i);
}

}  // namespace

TEST_F(MemoAnnouncementTest, EachTurnOfTheEventLoopIsAnnouncedOnceWithItsTextCapped)
{
    struct Case {
        const char* name;
        std::function<void(TStrings*)> change;
        std::string text;  // the announced text, or its start when it is cut
        bool cut;          // cut at the cap, at a line's end when one fits
    };
    const std::string longLine(3 * kAnnouncedTextUnits, 'x');
    const Case cases[] = {
        {"one line", [](TStrings* lines) { lines->Append("C1-C2"); }, "C1-C2\n", false},
        {"lines appended one by one",
         [](TStrings* lines) {
             for (int i = 0; i < 3; ++i)
                 lines->Append(Numbered(i));
         },
         "ligne 0\nligne 1\nligne 2\n", false},
        {"a hundred thousand lines one by one",
         [](TStrings* lines) {
             for (int i = 0; i < 100000; ++i)
                 lines->Append(Numbered(i));
         },
         "ligne 0\nligne 1\n", true},
        {"a batch",
         [](TStrings* lines) {
             UpdateScope<TStrings> batch(lines);
             for (int i = 0; i < 100000; ++i)
                 lines->Append(Numbered(i));
         },
         "ligne 0\n", true},
        {"a line longer than the cap", [&](TStrings* lines) { lines->Append(longLine); }, "xxxx", true},
        {"cleared and written again",
         [](TStrings* lines) {
             lines->Clear();
             lines->Append("Bienvenue");
         },
         "Bienvenue\n", false},
        {"a new text", [](TStrings* lines) { lines->SetText("1 2\r\n2 3"); }, "1 2\n2 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo->Lines()->Clear();
        memo->Lines()->Append("avant");
        AccessibleEventRecorder events;
        c.change(memo->Lines());
        EXPECT_TRUE(AccessibleEventRecorder::Events().empty()) << "nothing before the turn ends";
        const auto announced = Announced();
        ASSERT_EQ(announced.size(), 1u);
        const AccessibleEventRecord& event = announced[0];
        EXPECT_EQ(event.role, QAccessible::EditableText);
        EXPECT_EQ(event.inserted.left(static_cast<qsizetype>(c.text.size())).toStdString(), c.text);
        // What was announced is what the memo holds there.
        EXPECT_EQ(Text()->text(event.position, event.position + static_cast<int>(event.inserted.size())), event.inserted);
        const int end = event.position + static_cast<int>(event.inserted.size());
        EXPECT_EQ(end < Text()->characterCount(), c.cut);
        EXPECT_LE(event.inserted.size(), kAnnouncedTextUnits);
        if (c.cut && c.text.back() == '\n') {
            EXPECT_GT(event.inserted.size(), kAnnouncedTextUnits - 20) << "whole lines up to the cap";
            EXPECT_EQ(Text()->text(end, end + 1), "\n") << "cut at a line's end";
        }
    }
}

TEST_F(MemoAnnouncementTest, TurnsAreAnnouncedApartAndNothingIsKeptWhileNobodyListens)
{
    {
        AccessibleEventRecorder events;
        memo->Lines()->Append("un");
        ASSERT_EQ(Announced().size(), 1u);
        memo->Lines()->Append("deux");
        const auto announced = Announced();
        ASSERT_EQ(announced.size(), 2u);
        EXPECT_EQ(announced[1].position, 3);
        EXPECT_EQ(announced[1].inserted.toStdString(), "deux\n");
    }
    memo->Lines()->Append("trois");  // nobody listens
    AccessibleEventRecorder events;
    EXPECT_TRUE(Announced().empty());
    memo->Lines()->Append("quatre");
    const auto announced = Announced();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].inserted.toStdString(), "quatre\n");
    // A memo that goes with an announcement waiting takes it along.
    memo->Lines()->Append("cinq");
    delete memo;
    memo = nullptr;
    EXPECT_EQ(Announced().size(), 1u);
}

TEST_F(MemoAnnouncementTest, AClientThatAppliesEveryInsertionAndRemovalHoldsTheText)
{
    struct Step {
        const char* name;
        std::function<void(TStrings*)> change;
        bool whole;  // every text told whole, none past the cap
    };
    const auto longLines = [](TStrings* lines) {
        for (char c = 'a'; c < 'g'; ++c) {
            lines->Append(std::string(1000, c));
            QCoreApplication::processEvents();
        }
    };
    const Step steps[] = {
        {"an append", [](TStrings* lines) { lines->Append("C1-C2"); }, true},
        {"appends in one turn",
         [](TStrings* lines) {
             for (int i = 0; i < 3; ++i)
                 lines->Append(Numbered(i));
         },
         true},
        {"cleared and written again",
         [](TStrings* lines) {
             lines->Clear();
             lines->Append("Bienvenue");
         },
         true},
        {"a new text with no line feed at its end", [](TStrings* lines) { lines->SetText("1 2\r\n2 3"); }, true},
        {"an append after it", [](TStrings* lines) { lines->Append("3 4"); }, true},
        {"appends, then a clear, in one turn",
         [](TStrings* lines) {
             lines->Append("x");
             lines->Append("y");
             lines->Clear();
             lines->Append("z");
         },
         true},
        {"a batch that appends, clears and appends",
         [](TStrings* lines) {
             UpdateScope<TStrings> batch(lines);
             lines->Append("dans le lot");
             lines->Clear();
             lines->Append("1 10001");
             lines->Append("SMILES : CCCC(CCC)CC(C)C");
         },
         true},
        {"a line outside the basic plane", [](TStrings* lines) { lines->Append("C\xF0\x9F\xA7\xAA""C \xC3\xA9"); }, true},
        {"long lines, a turn each", longLines, true},
        {"all of them cleared", [](TStrings* lines) { lines->Clear(); }, true},
        {"long lines again", longLines, true},
        {"replaced by a new text", [](TStrings* lines) { lines->SetText("1 2"); }, true},
        {"a text past the cap",
         [](TStrings* lines) {
             std::string text;
             for (int i = 0; i < 2000; ++i)
                 text += Numbered(i) + "\r\n";
             lines->SetText(text);
         },
         false},
        {"a new text after it", [](TStrings* lines) { lines->SetText("1 2\r\n2 3\r\n"); }, true},
        {"an empty text", [](TStrings* lines) { lines->SetText(""); }, true},
        {"an append to it", [](TStrings* lines) { lines->Append("fin"); }, true},
    };
    memo->Lines()->Clear();
    memo->Lines()->Append("avant");
    AccessibleEventRecorder events;
    QString copy = Text()->text(0, Text()->characterCount());
    bool copyWhole = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        AccessibleEventRecorder::Events().clear();
        step.change(memo->Lines());
        QCoreApplication::processEvents();
        std::string fault;
        copy = AccessibleEventRecorder::CopyAfter(memo->Widget(), copy, &fault);
        const QString text = Text()->text(0, Text()->characterCount());
        if (step.whole) {
            EXPECT_EQ(copy.toStdString(), text.toStdString());
            // A copy cut by an announcement past the cap is shorter than
            // the text: what comes next may reach past its end.
            if (copyWhole) {
                EXPECT_EQ(fault, "");
            }
        } else {
            EXPECT_TRUE(text.startsWith(copy)) << "the copy is the text's start";
            EXPECT_LT(copy.size(), text.size());
        }
        for (const AccessibleEventRecord& event : AccessibleEventRecorder::Events()) {
            EXPECT_LE(event.inserted.size(), kAnnouncedTextUnits);
            EXPECT_LE(event.removed.size(), kAnnouncedTextUnits);
            if (event.type == QAccessible::TextRemoved) {
                EXPECT_GE(event.removedLength, event.removed.size());
            }
        }
        // The removal comes before the insertion.
        const auto& told = AccessibleEventRecorder::Events();
        for (std::size_t i = 1; i < told.size(); ++i)
            EXPECT_FALSE(told[i - 1].type == QAccessible::TextInserted && told[i].type == QAccessible::TextRemoved);
        copyWhole = step.whole;
    }
}

// The user's edits are told as they are made, an undo and a redo as well.
TEST_F(MemoAnnouncementTest, AClientsCopyFollowsTheUsersEditsAndTheirUndo)
{
    memo->Lines()->SetText("1 2\r\n2 3");
    QWidget* widget = memo->Widget();
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    AccessibleEventRecorder events;
    const QString start = Text()->text(0, Text()->characterCount());
    QTest::keyClick(widget, Qt::Key_Return);
    QTest::keyClicks(widget, "3 4");
    QTest::keyClick(widget, Qt::Key_Backspace);
    QTest::keyClick(widget, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QCoreApplication::processEvents();
    std::string fault;
    EXPECT_EQ(AccessibleEventRecorder::CopyAfter(widget, start, &fault).toStdString(),
              Text()->text(0, Text()->characterCount()).toStdString());
    EXPECT_EQ(fault, "");
    EXPECT_NE(memo->Lines()->Text(), "1 2\r\n2 3") << "the keys edited the memo";
}

// A reader that speaks a line asks for the attribute runs from its start
// to its end and reads each run's text within the line, as Orca does.
TEST_F(MemoAnnouncementTest, ALineIsOneRunOfAttributesAndIsReadWholeAtEachOfItsOffsets)
{
    const std::vector<std::string> lines = {"1 10001", "1 2", "SMILES : CCCC(CCC)CC(C)C", "", "C\xF0\x9F\xA7\xAA" "C",
                                            "\xF0\x9D\x84\x9E", "é è"};
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    memo->Lines()->SetText(text);
    memo->Lines()->Append("dernière");
    QAccessibleTextInterface* accessible = Text();
    int start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const QString line = QString::fromStdString(lines[i]);
        const int end = start + static_cast<int>(line.size());
        EXPECT_EQ(accessible->text(start, end).toStdString(), lines[i]) << "offsets count UTF-16 units";
        int runs = 0;
        QString heard;
        for (int offset = start; offset < end; ++runs) {
            int runStart = -1;
            int runEnd = -1;
            EXPECT_EQ(accessible->attributes(offset, &runStart, &runEnd).toStdString(), "");
            EXPECT_LE(runStart, offset);
            heard += accessible->text(std::max(runStart, offset), std::min(runEnd, end));
            offset = std::max(runEnd, offset + 1);
        }
        EXPECT_EQ(heard.toStdString(), lines[i]);
        EXPECT_LE(runs, 1);
        for (int offset = start; offset <= end; ++offset) {
            int lineStart = -1;
            int lineEnd = -1;
            EXPECT_EQ(accessible->textAtOffset(offset, QAccessible::LineBoundary, &lineStart, &lineEnd).toStdString(),
                      lines[i] + "\n");
            EXPECT_EQ(lineStart, start);
            EXPECT_EQ(lineEnd, end + 1);
        }
        start = end + 1;
    }
    // The end of the text is in the run too.
    int runStart = -1;
    int runEnd = -1;
    const int count = accessible->characterCount();
    accessible->attributes(count, &runStart, &runEnd);
    EXPECT_EQ(runStart, 0);
    EXPECT_EQ(runEnd, count);
}

// Where Qt 6.4's own answer never comes: it steps before the start or past
// the end of the text and on for ever.
TEST_F(MemoAnnouncementTest, AWordOrASentenceAtEitherEndOfTheTextIsAnswered)
{
    const struct {
        const char* text;
        QAccessible::TextBoundaryType type;
        int offset;
        const char* answer;
        int start;
        int end;
    } rows[] = {
        {" 1 2", QAccessible::WordBoundary, 0, " ", 0, 1},
        {"(CC)C", QAccessible::WordBoundary, 0, "(", 0, 1},
        {"\r\nmot", QAccessible::WordBoundary, 0, "\n", 0, 1},
        {"1 10001", QAccessible::WordBoundary, 7, "", 7, 7},
        {"1 10001", QAccessible::WordBoundary, -1, "", 7, 7},
        {"Une phrase.", QAccessible::SentenceBoundary, 11, "", 11, 11},
        {"Une phrase. Deux", QAccessible::SentenceBoundary, -1, "", 16, 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " at " + std::to_string(row.offset));
        memo->Lines()->SetText(row.text);
        int start = -2;
        int end = -2;
        EXPECT_EQ(Text()->textAtOffset(row.offset, row.type, &start, &end).toStdString(), row.answer);
        EXPECT_EQ(start, row.start);
        EXPECT_EQ(end, row.end);
    }
}

// Qt's own answers, about the whole text, are the ones to give: the memo
// gives them from the lines around the offset.
TEST_F(MemoAnnouncementTest, EachBoundaryIsAnsweredAsQtAnswersAboutTheWholeText)
{
    const char* texts[] = {
        "",
        "un",
        "Nom préféré : 3-méthylpentane. Il a 6 carbones !\r\nLiaisons : 1 2, 2 3.\r\n\r\n\r\n  fin  ",
        "\r\n\r\nmot\r\n\r\n\r\n\r\n",
        "C\xF0\x9F\xA7\xAA" "C \xF0\x9D\x84\x9E.\r\n, ; .\r\n1 10001\r\nDeux phrases. Ici ? Oui.",
    };
    const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                                   QAccessible::LineBoundary, QAccessible::NoBoundary};
    using Ask = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const Ask asks[] = {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
                        &QAccessibleTextInterface::textAfterOffset};
    for (const char* text : texts) {
        for (const bool appended : {false, true}) {
            SCOPED_TRACE(std::string(text) + (appended ? " (and appends)" : ""));
            memo->Lines()->SetText(text);
            // Lines of the memo may hold line feeds, as the log's greeting.
            if (appended) {
                memo->Lines()->Append("Bienvenue dans le Verzaneur :-)\n");
                memo->Lines()->Append("\n\nun mot\n");
            }
            QAccessibleTextInterface* accessible = Text();
            const int count = accessible->characterCount();
            const StringTextInterface whole(accessible->text(0, count));
            for (const QAccessible::TextBoundaryType type : types) {
                for (int offset = -2; offset <= count + 1; ++offset) {
                    SCOPED_TRACE("boundary " + std::to_string(type) + " at " + std::to_string(offset));
                    for (const Ask ask : asks) {
                        int start[2];
                        int end[2];
                        EXPECT_EQ((accessible->*ask)(offset, type, &start[0], &end[0]).toStdString(),
                                  (whole.*ask)(offset, type, &start[1], &end[1]).toStdString());
                        EXPECT_EQ(start[0], start[1]);
                        EXPECT_EQ(end[0], end[1]);
                    }
                }
            }
        }
    }
}

// The program's own replacements in every memo of the window, the page
// "Nom" and a molecule opened included: a client's copy of each stays its
// text.
TEST_F(WindowTest, AClientsCopyOfEachMemoFollowsTheProgramsReplacements)
{
    TMemo* const memos[] = {form->MemoOut, form->MemoDataIn, form->MemoSelectedData, form->MemoNom, form->MemoNameData};
    const auto textOf = [](TMemo* memo) {
        QAccessibleTextInterface* text = AccessibleOf(memo)->textInterface();
        return text->text(0, text->characterCount());
    };
    std::vector<QString> copies;
    for (TMemo* memo : memos)
        copies.push_back(textOf(memo));
    AccessibleEventRecorder events;
    const auto nameReads = [&](const std::string& name) {
        return QTest::qWaitFor([&] {
            TStrings* page = form->MemoNom->Lines();
            return page->Count() > 0 && page->Strings(0) == "Nom : " + name;
        }, 5000);
    };
    form->ButtonLoadData->Click();
    form->PageControl->SetActivePage(form->TabSheetNom);
    EXPECT_TRUE(nameReads("2-méthyl-4-propylheptane"));
    form->ButtonCalcule->Click();
    form->EditName->SetText("3-methylheptane");
    form->ButtonLoadName->Click();
    EXPECT_TRUE(nameReads("3-méthylheptane"));
    form->Editrc->SetText("1");
    form->ButtonCalcule->Click();
    EXPECT_TRUE(form->OpenMoleculeContent("CCC(C)CC", chem::Format::Smiles, std::nullopt, "essai"));
    form->PageControl->SetActivePage(form->TabSheetSelectedinput);
    form->RD15->SetChecked(true);
    form->ButtonLoadSelectedData->Click();
    form->PageControl->SetActivePage(form->TabSheetNom);
    EXPECT_TRUE(nameReads("5,7-diéthyl-3-méthyldécane"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Boxes().empty());
    for (std::size_t i = 0; i < std::size(memos); ++i) {
        SCOPED_TRACE(TextOf(AccessibleOf(memos[i]), QAccessible::Name));
        std::string fault;
        EXPECT_EQ(AccessibleEventRecorder::CopyAfter(memos[i]->Widget(), copies[i], &fault).toStdString(),
                  textOf(memos[i]).toStdString());
        EXPECT_EQ(fault, "");
    }
    EXPECT_FALSE(AccessibleEventRecorder::OfType(QAccessible::TextRemoved).empty());
}

namespace {

class DrawingKeysTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        form->ButtonLoadData->Click();
    }
    QWidget* Drawing() const { return FormDessin->Widget(); }
    void BringDrawingForward()
    {
        Drawing()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Drawing()));
    }
};

}  // namespace

// Qt tells of the focus as it moves, about the widget that takes it: here
// the window, whose description is the drawing's.
TEST_F(DrawingKeysTest, TheWindowTakesTheKeyboardWhenTheUserBringsItForwardAndSaysWhatItDraws)
{
    form->CBAfficheDessin->Click();
    ASSERT_TRUE(FormDessin->Showing());
    EXPECT_EQ(QApplication::activeWindow(), form->Widget()) << "Dessine leaves the keyboard to the main window";
    EXPECT_FALSE(Drawing()->hasFocus());

    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown == 0 ? "brought forward" : "brought forward again");
        BringDrawingForward();
        ASSERT_EQ(QApplication::focusWidget(), Drawing());
        QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        EXPECT_EQ(focus->role(), QAccessible::Window);
        EXPECT_EQ(TextOf(focus, QAccessible::Name), "Dessin de la molécule");
        EXPECT_EQ(TextOf(focus, QAccessible::Description).rfind("11 carbones, 10 liaisons: 1 (0, 0) – 2 (1, 0)", 0), 0u)
            << TextOf(focus, QAccessible::Description);
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        EXPECT_FALSE(Drawing()->hasFocus());
    }
}

TEST_F(DrawingKeysTest, ItsKeysOpenTheMenuCopyAndSaveThereOnly)
{
    form->CBAfficheDessin->Click();
    QMenu* menu = FormDessin->PopupMenu1->Menu();
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } menuKeys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}, {"Menu", Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& k : menuKeys) {
        SCOPED_TRACE(k.name);
        BringDrawingForward();
        QTest::keyClick(Drawing(), k.key, k.modifiers);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(Drawing()->frameGeometry().contains(menu->pos())) << "the menu opens on the window";
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0)) << "a screen reader hears the first item at once";
        menu->hide();
    }
    {
        SCOPED_TRACE("the window system's request, which X11 sends for the Menu key before the key");
        BringDrawingForward();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), Drawing()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(Drawing(), &request);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(Drawing()->frameGeometry().contains(menu->pos()));
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0));
        QTest::keyClick(menu, Qt::Key_Menu);
        EXPECT_TRUE(menu->isVisible()) << "the key that follows leaves the menu open";
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0));
        menu->hide();
    }

    QClipboard* clipboard = QApplication::clipboard();
    for (QWidget* window : {form->Widget(), Drawing()}) {
        const bool drawing = window == Drawing();
        SCOPED_TRACE(drawing ? "in the drawing window" : "in the main window");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        clipboard->clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = clipboard->mimeData();
        EXPECT_EQ(copied && copied->hasImage(), drawing);
        SaveDialogAnswer answer("");
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(answer.Dialogs().size(), drawing ? 1u : 0u);
        if (drawing) {
            EXPECT_EQ(answer.Dialogs()[0].Title, "Enregistrer l'image");
        }
        EXPECT_FALSE(menu->isVisible());
    }
    EXPECT_TRUE(Boxes().empty());
}
