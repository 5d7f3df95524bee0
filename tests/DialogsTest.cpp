// The file dialogs and the number query: their answering sinks, and the real
// modal dialogs behind them, answered from inside their loops; Qt's own texts
// in them by the system's locale, and the font of Qt's own windows.
#include "CliRunner.h"
#include "platform/controls/Menus.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs act on the modal dialog that call opens, from inside the dialog's
// loop, and closes the dialog should act leave it open, so that no failing
// check leaves the test waiting. Returns what call returned.
template <class Call>
auto WithModalDialog(const std::function<void(QDialog*)>& act, Call&& call)
{
    bool found = false;
    QObject guard;  // no act is left to run once this returns
    QTimer::singleShot(0, &guard, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        found = dialog != nullptr;
        if (!dialog)
            return;
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    auto result = call();
    EXPECT_TRUE(found) << "no modal dialog opened";
    return result;
}

std::filesystem::path TempFile(const std::string& name)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << "x\n";
    return path;
}

}  // namespace

TEST(OpenDialog, AnAnswerIsRecordedAndTakenAndAnEmptyOneCancels)
{
    TOpenDialog dialog(nullptr);
    dialog.Title = "Ouvrir une molécule";
    dialog.Filter = "Molécules (*.mol;*.sdf)|*.mol;*.sdf";
    dialog.FileName = "/tmp/début.mol";
    {
        OpenDialogAnswer outer("/data/choisi.sdf");
        {
            OpenDialogAnswer cancel("");
            EXPECT_FALSE(dialog.Execute());
            EXPECT_EQ(dialog.FileName, "/tmp/début.mol") << "a cancelled dialog leaves the name as it was";
            ASSERT_EQ(cancel.Dialogs().size(), 1u);
            EXPECT_EQ(cancel.Dialogs()[0].Title, "Ouvrir une molécule");
            EXPECT_EQ(cancel.Dialogs()[0].Filter, "Molécules (*.mol;*.sdf)|*.mol;*.sdf");
            EXPECT_EQ(cancel.Dialogs()[0].FileName, "/tmp/début.mol");
        }
        EXPECT_TRUE(dialog.Execute()) << "the answer before comes back";
        EXPECT_EQ(dialog.FileName, "/data/choisi.sdf");
        EXPECT_EQ(outer.Dialogs().size(), 1u);
    }
    // A save dialog's answer is no open dialog's.
    SaveDialogAnswer save("/tmp/x.png");
    OpenDialogAnswer open("/tmp/y.mol");
    TSaveDialog saving(nullptr);
    EXPECT_TRUE(saving.Execute());
    EXPECT_EQ(saving.FileName, "/tmp/x.png");
    EXPECT_EQ(open.Dialogs().size(), 0u);
}

TEST(OpenDialog, TheRealDialogPicksAnExistingFileThroughQtsFilters)
{
    struct Case {
        const char* filter;
        std::string nameFilters;  // as Qt reads them (patterns apart by spaces, in the last parentheses), joined by '|'
    } cases[] = {
        {"Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg", "Image PNG (*.png)|Image SVG (*.svg)"},
        {"Molécules (*.mol;*.sdf)|*.mol;*.sdf|Tous les fichiers|*", "Molécules (*.mol *.sdf)|Tous les fichiers (*)"},
        {"SMILES|*.smi; *.smiles", "SMILES (*.smi *.smiles)"},
        {"Fichiers ChemDraw (CDXML)|*.cdxml", "Fichiers ChemDraw (CDXML) (*.cdxml)"},
    };
    const std::filesystem::path first = TempFile("verzaneur-premier.mol");
    const std::filesystem::path chosen = TempFile("verzaneur-choisi é.mol");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        TOpenDialog dialog(nullptr);
        dialog.Title = "Ouvrir";
        dialog.Filter = c.filter;
        dialog.FileName = first.string();
        const bool executed = WithModalDialog(
            [&](QDialog* shown) {
                auto* files = qobject_cast<QFileDialog*>(shown);
                ASSERT_NE(files, nullptr);
                EXPECT_EQ(files->windowTitle().toStdString(), "Ouvrir");
                EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptOpen);
                EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
                EXPECT_EQ(files->nameFilters().join('|').toStdString(), c.nameFilters);
                EXPECT_EQ(files->selectedFiles().join('|').toStdString(), first.string());
                files->selectFile(QString::fromStdString(chosen.string()));
                shown->accept();  // QFileDialog::accept, as its Open button
            },
            [&] { return dialog.Execute(); });
        EXPECT_TRUE(executed);
        EXPECT_EQ(dialog.FileName, chosen.string());
    }
    // The save dialog reads its filter the same way.
    TSaveDialog saving(nullptr);
    saving.Filter = cases[1].filter;
    const bool saved = WithModalDialog(
        [&](QDialog* shown) {
            auto* files = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(files->nameFilters().join('|').toStdString(), cases[1].nameFilters);
            shown->reject();
        },
        [&] { return saving.Execute(); });
    EXPECT_FALSE(saved);
    std::filesystem::remove(first);
    std::filesystem::remove(chosen);
}

TEST(NumberQuery, AnAnswerIsRecordedAndReturnedAsItIs)
{
    std::optional<std::int64_t> got;
    {
        NumberQueryAnswer outer(std::int64_t{7});
        {
            NumberQueryAnswer cancel(std::nullopt);
            EXPECT_EQ(InputNumber("Fichier SD", "Molécule (1 à 3)", 1, 1, 3), std::nullopt);
            ASSERT_EQ(cancel.Queries().size(), 1u);
            const NumberQuery& asked = cancel.Queries()[0];
            EXPECT_EQ(asked.Caption, "Fichier SD");
            EXPECT_EQ(asked.Prompt, "Molécule (1 à 3)");
            EXPECT_EQ(asked.Value, 1);
            EXPECT_EQ(asked.Minimum, 1);
            EXPECT_EQ(asked.Maximum, 3);
        }
        got = InputNumber("c", "p", 0, -5'000'000'000, 5'000'000'000);
        ASSERT_EQ(outer.Queries().size(), 1u);
        EXPECT_EQ(outer.Queries()[0].Minimum, -5'000'000'000);
    }
    EXPECT_EQ(got, 7) << "the answer before comes back once the inner one ends";
}

TEST(NumberQuery, TheRealDialogTakesAnyNumberOfItsRangeBeyondInt)
{
    const auto parts = [](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        EXPECT_NE(edit, nullptr);
        EXPECT_NE(buttons, nullptr);
        return std::pair{edit, buttons};
    };
    const std::int64_t answer = 9'000'000'000;
    const std::optional<std::int64_t> chosen = WithModalDialog(
        [&](QDialog* dialog) {
            const auto [edit, buttons] = parts(dialog);
            if (!edit || !buttons)
                return;
            EXPECT_EQ(dialog->windowTitle().toStdString(), "Fichier SD");
            auto* prompt = dialog->findChild<QLabel*>();
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->text().toStdString(), "Molécule à prendre");
            EXPECT_EQ(prompt->buddy(), edit);
            EXPECT_EQ(edit->text().toStdString(), "3000000000");
            QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
            struct Typed {
                const char* keys;
                const char* text;  // the edit's afterwards
                bool okEnabled;
            } typed[] = {
                {"12x", "12", false},            // letters are refused; 12 is below the least
                {"99999999999", "99999999999", false},  // above the most
                {"-", "-", false},
                {"9000000000", "9000000000", true},
            };
            for (const Typed& t : typed) {
                SCOPED_TRACE(t.keys);
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(t.keys));
                EXPECT_EQ(edit->text().toStdString(), t.text);
                EXPECT_EQ(ok->isEnabled(), t.okEnabled);
            }
            ok->click();
        },
        [] { return InputNumber("Fichier SD", "Molécule à prendre", 3'000'000'000, 1000, 10'000'000'000); });
    EXPECT_EQ(chosen, answer);

    // A value out of the range is shown clamped; Cancel answers nothing.
    const std::optional<std::int64_t> cancelled = WithModalDialog(
        [&](QDialog* dialog) {
            const auto [edit, buttons] = parts(dialog);
            if (!edit || !buttons)
                return;
            EXPECT_EQ(edit->text().toStdString(), "-9223372036854775807");
            EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isEnabled());
            buttons->button(QDialogButtonBox::Cancel)->click();
        },
        [] { return InputNumber("c", "p", 0, INT64_MIN, INT64_MIN + 1); });
    EXPECT_EQ(cancelled, std::nullopt);
}

namespace {

// The widgets of a window, itself included, whose font is not the given one,
// each named by its class and its font.
std::vector<std::string> WidgetsInAnotherFont(QWidget* window, const QString& font)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    std::vector<std::string> other;
    for (const QWidget* widget : widgets)
        if (widget->font().toString() != font)
            other.push_back(std::string(widget->metaObject()->className()) + ": " + widget->font().toString().toStdString());
    return other;
}

}  // namespace

TEST(QtWindows, MenusBoxesAndDialogsTakeTheFontOfTheProgramsWindows)
{
    TForm form(nullptr);
    const QString font = form.Widget()->font().toString();
    TPopupMenu menu(nullptr);
    menu.Add("Copier l'image", nullptr);
    EXPECT_EQ(WidgetsInAnotherFont(menu.Menu(), font), std::vector<std::string>()) << "the context menu";

    const std::unique_ptr<QWidget> box = CreateMessageBoxWindow({"Impossible d'enregistrer l'image", "verzaneur", MB_ICONERROR});
    EXPECT_EQ(WidgetsInAnotherFont(box.get(), font), std::vector<std::string>()) << "the message box";

    std::vector<std::string> inFileDialog;
    TSaveDialog save(nullptr);
    WithModalDialog([&](QDialog* shown) { inFileDialog = WidgetsInAnotherFont(shown, font); }, [&] { return save.Execute(); });
    EXPECT_EQ(inFileDialog, std::vector<std::string>()) << "the file dialog";

    std::vector<std::string> inNumberQuery;
    WithModalDialog([&](QDialog* shown) { inNumberQuery = WidgetsInAnotherFont(shown, font); },
                    [] { return InputNumber("Fichier SD", "Molécule à prendre", 1, 1, 3); });
    EXPECT_EQ(inNumberQuery, std::vector<std::string>()) << "the number query";
}

// Run in a process of its own by the test after it, under each locale: Qt's
// texts in the save dialog once the translations of the locale are loaded,
// and every column of its list of files wide enough for its heading and for
// what it shows of a file of 1023.99 KiB.
TEST(QtTextsOfTheLocale, ReadInTheSaveDialog)
{
    const char* expected = std::getenv("VERZANEUR_EXPECTED_QT_TEXTS");
    if (!expected)
        GTEST_SKIP() << "run by QtTexts.FollowTheSystemLocale, in a process of its own under each locale";
    LoadQtTranslations();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("verzaneur-save-dialog-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "fichier.png", std::ios::binary) << std::string(1023 * 1024 + 1013, 'x');
    {
        // Changed at an hour of two figures, which a 12-hour clock writes
        // wider than one of one figure.
        QFile file(QString::fromStdString((folder / "fichier.png").string()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2025, 12, 17), QTime(22, 6, 14)), QFileDevice::FileModificationTime));
    }
    std::filesystem::create_directories(folder / "dossier");
    TSaveDialog dialog(nullptr);
    dialog.Title = "Enregistrer l'image";
    dialog.Filter = "Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg";
    dialog.FileName = (folder / "dessin.png").string();
    WithModalDialog(
        [&](QDialog* shown) {
            EXPECT_EQ(shown->windowTitle().toStdString(), "Enregistrer l'image") << "the program's own title";
            auto* buttons = shown->findChild<QDialogButtonBox*>();
            auto* view = shown->findChild<QTreeView*>();
            ASSERT_NE(buttons, nullptr);
            ASSERT_NE(view, nullptr);
            QStringList texts;
            for (const auto button : {QDialogButtonBox::Save, QDialogButtonBox::Cancel})
                texts << (buttons->button(button) ? buttons->button(button)->text() : QStringLiteral("(none)"));
            const QHeaderView* header = view->header();
            for (int column = 0; column < header->count(); ++column)
                texts << header->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_LE(shown->width(), shown->screen()->availableGeometry().width()) << "wider than the screen";

            // The folder is read in the background. A folder's type is Qt's
            // text too.
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
            const auto row = [&](const char* name) {
                for (int r = 0; r < 2; ++r)
                    if (view->model()->index(r, 0, view->rootIndex()).data().toString() == QLatin1String(name))
                        return r;
                return -1;
            };
            ASSERT_GE(row("dossier"), 0);
            ASSERT_GE(row("fichier.png"), 0);
            texts << view->model()->index(row("dossier"), 2, view->rootIndex()).data().toString();
            EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(), expected);
            // Qt's own measure of a column, heading and cells, is the width
            // it gives the column fitted to its contents.
            for (int column = 0; column < header->count(); ++column) {
                const std::string heading =
                    header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
                const QModelIndex cell = view->model()->index(row("fichier.png"), column, view->rootIndex());
                const int given = header->sectionSize(column);
                view->resizeColumnToContents(column);
                EXPECT_GE(given, header->sectionSize(column))
                    << heading << " or " << cell.data().toString().toStdString() << " is cut";
            }
        },
        [&] { return dialog.Execute(); });
    std::filesystem::remove_all(folder);
}

TEST(QtTexts, FollowTheSystemLocale)
{
    const char* const french = "&Enregistrer|Annuler|Nom|Taille|Type|Dernière modification|Dossier";
    const char* const english = "&Save|Cancel|Name|Size|Type|Date Modified|Folder";
    struct Case {
        const char* name;
        const char* environment;
        const char* texts;
        int screenWidth = 0;  // else the offscreen platform's own screen
    } cases[] = {
        {"french", "LANG=fr_FR.UTF-8", french},
        {"french-on-a-narrow-screen", "LANG=fr_FR.UTF-8", french, 630},
        {"french-of-canada", "LANG=fr_CA.UTF-8", french},
        {"french-messages-on-english", "LANG=en_US.UTF-8 LC_MESSAGES=fr_FR.UTF-8", french},
        {"english", "LANG=en_US.UTF-8", english},
        {"c", "LANG=C", english},
        {"c-over-french", "LANG=fr_FR.UTF-8 LC_ALL=C", english},
        {"english-first-in-the-languages", "LANG=fr_FR.UTF-8 LANGUAGE=en", english},
    };
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    for (const Case& c : cases) {
        // A configuration of its own: the file dialog keeps its columns' widths
        // there, and one the user widened would hide a cut heading.
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("verzaneur-locale-" + std::to_string(getpid()) + "-" + c.name);
        std::filesystem::create_directories(dir);
        const std::filesystem::path out = dir / "out";
        std::string screen;
        if (c.screenWidth > 0) {
            std::ofstream(dir / "screens.json") << R"({"screens": [{"name": "narrow", "x": 0, "y": 0, "width": )"
                                                << c.screenWidth << R"(, "height": 600}]})";
            screen = " QT_QPA_PLATFORM='offscreen:configfile=" + (dir / "screens.json").string() + "'";
        }
        const std::string command = std::string("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE ") + c.environment + screen +
                                    " XDG_CONFIG_HOME=" + dir.string() + " VERZANEUR_EXPECTED_QT_TEXTS='" + c.texts +
                                    "' " + self.string() + " --gtest_filter='QtTextsOfTheLocale.*' > " + out.string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << c.name << ":\n" << ReadFileText(out);
        EXPECT_NE(ReadFileText(out).find("[  PASSED  ] 1 test."), std::string::npos) << c.name << ":\n" << ReadFileText(out);
        std::filesystem::remove_all(dir);
    }
}
