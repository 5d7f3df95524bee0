// What a form takes beyond its controls' own input: files dropped on it,
// its shortcuts, a memo's own context menu items; and the clipboard's text
// and the wait cursor.
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/private/MemoView.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown form holding a memo above an edit, with message boxes recorded.
struct InputForm {
    InputForm() : form(new TForm(Application)), memo(new TMemo(form)), edit(new TEdit(form))
    {
        form->SetClientSize(300, 200);
        memo->SetBounds(0, 0, 300, 100);
        edit->SetBounds(0, 150, 300, 25);
        memo->Lines()->SetText("1 2");
        form->Widget()->show();
    }
    ~InputForm() { delete form; }
    MessageBoxRecorder boxes;
    TForm* form;
    TMemo* memo;
    TEdit* edit;
};

// A drag over a point of the form's window and, when it is taken, its drop,
// sent to the widget under the point as the window system's are: Qt hands
// them to that widget or to its nearest parent that takes drops. Whether the
// drag and the drop were taken (the cursor says yes).
bool DragAndDrop(QWidget* window, QPoint at, QMimeData* data)
{
    const std::unique_ptr<QMimeData> owned(data);
    QWidget* under = window->childAt(at) ? window->childAt(at) : window;
    const QPoint local = under->mapFrom(window, at);
    QDragEnterEvent enter(local, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(local, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &move);
    QDropEvent drop(QPointF(local), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &drop);
    return move.isAccepted() && drop.isAccepted();
}

QMimeData* Urls(const QList<QUrl>& urls)
{
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

QMimeData* Text(const char* text)
{
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(text));
    return data;
}

}  // namespace

TEST(FormInput, LocalFilesDroppedAnywhereOnAFormGoToItsHandlerAndNothingElseIsTaken)
{
    InputForm f;
    std::vector<std::vector<std::string>> dropped;
    TObject* sender = nullptr;
    const QPoint onMemo(20, 20);
    const QPoint onEdit(20, 160);
    const QPoint onForm(20, 125);
    const auto files = [] {
        return Urls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.mol")), QUrl(QStringLiteral("https://example.org/c.sdf")),
                     QUrl::fromLocalFile(QString::fromUtf8("/tmp/éthane.sdf"))});
    };
    // Without a handler a file is refused as before.
    EXPECT_FALSE(DragAndDrop(f.form->Widget(), onForm, files()));

    f.form->OnDropFiles = [&](TObject* s, const std::vector<std::string>& paths) {
        sender = s;
        dropped.push_back(paths);
    };
    struct Case {
        const char* name;
        QPoint at;
        QMimeData* (*data)();
        bool taken;
        bool handled;
    };
    const Case cases[] = {
        {"files-on-the-memo", onMemo, +files, true, true},
        {"files-on-the-edit", onEdit, +files, true, true},
        {"files-on-the-form", onForm, +files, true, true},
        {"text-on-the-memo", onMemo, [] { return Text("3 4"); }, false, false},
        {"text-on-the-form", onForm, [] { return Text("3 4"); }, false, false},
        {"text-on-the-edit-is-the-edit-s", onEdit, [] { return Text("12"); }, true, false},
        {"only-remote-files", onForm, [] { return Urls({QUrl(QStringLiteral("https://example.org/c.sdf"))}); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropped.clear();
        EXPECT_EQ(DragAndDrop(f.form->Widget(), c.at, c.data()), c.taken);
        EXPECT_TRUE(dropped.empty()) << "the handler runs once the drop is over, not inside it";
        Application->ProcessMessages();
        if (c.handled) {
            ASSERT_EQ(dropped.size(), 1u);
            EXPECT_EQ(dropped[0], (std::vector<std::string>{"/tmp/a b.mol", "/tmp/éthane.sdf"}));
            EXPECT_EQ(sender, f.form);
        } else {
            EXPECT_TRUE(dropped.empty());
        }
    }
    EXPECT_EQ(f.memo->Lines()->Text(), "1 2") << "the memo takes no text drop";
    EXPECT_EQ(f.edit->Text(), "12") << "the edit takes a text drop as ever";

    f.form->OnDropFiles = [](TObject*, const std::vector<std::string>&) { throw Exception("Fichier illisible"); };
    EXPECT_TRUE(DragAndDrop(f.form->Widget(), onMemo, files()));
    Application->ProcessMessages();
    ASSERT_EQ(f.boxes.Boxes().size(), 1u);
    EXPECT_EQ(f.boxes.Boxes()[0].Text, "Fichier illisible.");
}

TEST(FormInput, AShortcutRunsFromAnyFocusedControlAndTheMemoKeepsItsOwnKeys)
{
    InputForm f;
    int pressed = 0;
    f.form->AddShortcut("Ctrl+O", [&](TObject* sender) {
        EXPECT_EQ(sender, f.form);
        ++pressed;
        throw Exception("Aucun fichier");
    });
    int selectAll = 0;
    f.form->AddShortcut("Ctrl+A", [&](TObject*) { ++selectAll; });
    // The offscreen platform activates no window of itself, as a window manager would.
    f.form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.form->Widget()));

    for (TControl* control : std::initializer_list<TControl*>{f.memo, f.edit}) {
        control->Widget()->setFocus();
        QTest::keyClick(control->Widget(), Qt::Key_O, Qt::ControlModifier);
    }
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(f.boxes.Boxes().size(), 2u) << "the handler runs through the event dispatch";

    f.memo->Widget()->setFocus();
    QTest::keyClick(f.memo->Widget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAll, 0);
    EXPECT_EQ(f.memo->Lines()->Text(), "1 2");
    QTest::keyClicks(f.memo->Widget(), "x");
    EXPECT_EQ(f.memo->Lines()->Text(), "x") << "Ctrl+A selected the memo's text";

    EXPECT_THROW(f.form->AddShortcut("Ctrl+Nowhere", nullptr), Exception);
}

TEST(FormInput, AMemosOwnMenuItemsFollowItsStandardOnesAndRunThroughTheDispatch)
{
    InputForm f;
    const std::vector<std::string> standard = {
        "&Annuler\tCtrl+Z", "&Rétablir\tCtrl+Maj+Z", "-", "Co&uper\tCtrl+X", "&Copier\tCtrl+C",
        "Co&ller\tCtrl+V",  "&Supprimer\tSuppr",     "-", "&Tout sélectionner\tCtrl+A"};
    EXPECT_EQ(f.memo->ContextMenuCaptions(), standard);

    std::vector<std::string> chosen;
    TMenuItem* paste = f.memo->AddContextMenuItem("Coller un SMILES", [&](TObject* sender) {
        chosen.push_back(static_cast<TMenuItem*>(sender)->Caption);
    });
    f.memo->AddContextMenuItem("Ouvrir un fichier…", [&](TObject*) { throw Exception("Fichier illisible"); });
    std::vector<std::string> withOwn = standard;
    withOwn.insert(withOwn.end(), {"-", "Coller un SMILES", "Ouvrir un fichier…"});
    EXPECT_EQ(f.memo->ContextMenuCaptions(), withOwn);

    paste->Click();
    EXPECT_EQ(chosen, std::vector<std::string>{"Coller un SMILES"});

    // Chosen in the menu as the memo opens it.
    QMenu menu;
    static_cast<MemoView*>(f.memo->Widget())->FillContextMenu(menu);
    for (QAction* action : menu.actions())
        if (action->text().startsWith(QStringLiteral("Coller")) || action->text().startsWith(QStringLiteral("Ouvrir")))
            action->trigger();
    EXPECT_EQ(chosen, (std::vector<std::string>{"Coller un SMILES", "Coller un SMILES"}));
    ASSERT_EQ(f.boxes.Boxes().size(), 1u);
    EXPECT_EQ(f.boxes.Boxes()[0].Text, "Fichier illisible.");
}

namespace {

// A memo with a step to undo, one to redo and "2" selected, the clipboard
// holding "presse"; what an item or a key did to it.
struct EditedMemo {
    EditedMemo()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("presse"));
        f.memo->Lines()->SetText("1 2 3");
        QTest::keyClick(View(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(View(), "4");
        QTest::keyClick(View(), Qt::Key_Left);
        QTest::keyClicks(View(), "5");
        QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
        View()->Select({0, 2}, {0, 3});
    }
    MemoView* View() const { return static_cast<MemoView*>(f.memo->Widget()); }
    std::string State() const
    {
        const auto at = [](MemoView::Position p) { return std::to_string(p.line) + ":" + std::to_string(p.byte); };
        return "\"" + f.memo->Lines()->Text() + "\", clipboard \"" + ClipboardText() + "\", selected " +
               at(View()->Anchor()) + "-" + at(View()->Caret());
    }
    InputForm f;
};

}  // namespace

// The standard items are the program's French texts whatever the desktop's
// language, each showing a key the memo takes for it, and each does what
// that key does.
TEST(FormInput, AMemosStandardMenuItemsAreFrenchAndShowTheKeysThatDoTheSame)
{
    const struct {
        const char* caption;
        QKeySequence::StandardKey standard;
        QKeySequence key;  // the key shown after the caption
    } rows[] = {
        {"&Annuler\tCtrl+Z", QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"&Rétablir\tCtrl+Maj+Z", QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"Co&uper\tCtrl+X", QKeySequence::Cut, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"&Copier\tCtrl+C", QKeySequence::Copy, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"Co&ller\tCtrl+V", QKeySequence::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"&Supprimer\tSuppr", QKeySequence::Delete, QKeySequence(Qt::Key_Delete)},
        {"&Tout sélectionner\tCtrl+A", QKeySequence::SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)},
    };
    const std::string before = EditedMemo().State();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_TRUE(QKeySequence::keyBindings(row.standard).contains(row.key)) << "the memo does not take the key shown";

        EditedMemo byKey;
        QTest::keySequence(byKey.View(), row.key);
        EditedMemo byItem;
        QMenu menu;
        byItem.View()->FillContextMenu(menu);
        const QList<QAction*> actions = menu.actions();
        const auto item = std::find_if(actions.begin(), actions.end(),
                                       [&](const QAction* action) { return action->text() == QString::fromUtf8(row.caption); });
        ASSERT_NE(item, actions.end()) << "no such item";
        EXPECT_TRUE((*item)->isEnabled());
        (*item)->trigger();
        EXPECT_NE(byKey.State(), before) << "the key did nothing";
        EXPECT_EQ(byItem.State(), byKey.State());
    }
}

TEST(Clipboard, TheTextReadsBackInUtf8AndNoTextIsEmpty)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8("C1=CC=CC=C1 benzène\n"));
    EXPECT_EQ(ClipboardText(), "C1=CC=CC=C1 benzène\n");
    clipboard->setImage(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_EQ(ClipboardText(), "");
    clipboard->clear();
    EXPECT_EQ(ClipboardText(), "");
}

TEST(WaitCursor, ShowsWhileItLivesAndNestedOnesRestoreOnlyAtTheOutermost)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { WaitCursor inner; }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
