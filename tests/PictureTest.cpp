// Pictures of the drawing: SVG read back, PNG at a larger scale, the context
// menu's copy and save, and the command line's picture options.
#include "CliRunner.h"
#include "SvgDrawing.h"
#include "WindowFixture.h"
#include "platform/forms/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

namespace {

// The 11-carbon example as drawn: each bond's line, with its two carbons.
struct DrawnBond {
    int first, second;
    SvgLine line;
};
const DrawnBond kExample11Drawn[] = {
    {1, 2, {40, 40, 70, 40}},     {2, 3, {70, 40, 100, 40}},    {3, 4, {100, 40, 130, 40}},
    {4, 5, {130, 40, 160, 40}},   {4, 8, {130, 40, 130, 10}},   {5, 6, {160, 40, 190, 40}},
    {6, 7, {190, 40, 220, 40}},   {6, 9, {190, 40, 190, 10}},   {8, 10, {130, 10, 160, 10}},
    {10, 11, {160, 10, 190, 10}},
};

// Checks an SVG of the 11-carbon example: the bonds' lines in order, and
// both numbers of each bond as text centred on their points, top on the point.
void ExpectExample11Svg(const QByteArray& svg)
{
    const SvgDrawing drawing = ReadSvg(svg);
    ASSERT_TRUE(drawing.error.isEmpty()) << drawing.error.toStdString();
    EXPECT_TRUE(drawing.untransformed);
    ASSERT_EQ(drawing.lines.size(), std::size(kExample11Drawn));
    ASSERT_EQ(drawing.texts.size(), 2 * std::size(kExample11Drawn));
    TCanvas canvas;
    for (std::size_t i = 0; i < std::size(kExample11Drawn); ++i) {
        const DrawnBond& bond = kExample11Drawn[i];
        const std::string name = std::to_string(bond.first) + "-" + std::to_string(bond.second);
        EXPECT_EQ(drawing.lines[i], bond.line) << name;
        const std::tuple<int, int, int> ends[] = {{bond.first, bond.line.x1, bond.line.y1},
                                                  {bond.second, bond.line.x2, bond.line.y2}};
        for (std::size_t end = 0; end < 2; ++end) {
            const auto [carbon, x, y] = ends[end];
            const SvgText& text = drawing.texts[2 * i + end];
            EXPECT_EQ(text.text, std::to_string(carbon)) << name;
            EXPECT_DOUBLE_EQ(text.x, x - canvas.TextWidth(text.text) / 2) << name << ": " << text.text;
            EXPECT_GT(text.y, y) << name << ": " << text.text;
            EXPECT_LE(text.y, y + 13) << name << ": " << text.text;
        }
    }
}

std::filesystem::path TempFile(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("verzaneur-picture-" + std::to_string(getpid()) + "-" + name);
}

QByteArray ReadBytes(const std::filesystem::path& path)
{
    const std::string text = ReadFileText(path);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

class PictureTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->ButtonLoadData->Click();
        form->CBAfficheDessin->Click();
    }
    // Opens the drawing window's context menu as a right click does.
    QMenu* OpenContextMenu()
    {
        QWidget* window = FormDessin->Widget();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), window->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(window, &event);
        return FormDessin->PopupMenu1->Menu();
    }
    // An item by its caption, without the key shown after it.
    QAction* Action(QMenu* menu, const char* caption)
    {
        for (QAction* action : menu->actions())
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QString::fromUtf8(caption))
                return action;
        ADD_FAILURE() << "no item " << caption;
        return nullptr;
    }
};

}  // namespace

TEST_F(PictureTest, TheSvgHoldsTheBondsAsLinesAndTheNumbersAsTextWhereTheWindowDrawsThem)
{
    const std::filesystem::path file = TempFile("drawing.svg");
    ASSERT_TRUE(FormDessin->SaveClientSvg(file.string()));
    ExpectExample11Svg(ReadBytes(file));
    EXPECT_NE(ReadFileText(file).find(R"(viewBox="0 0 294 209")"), std::string::npos);
    std::filesystem::remove(file);
}

TEST_F(PictureTest, TheContextMenuCopiesThePictureAsPngAndSvg)
{
    QMenu* menu = OpenContextMenu();
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("Copier l'image\tCtrl+C"));
    EXPECT_EQ(menu->actions()[1]->text(), QString::fromUtf8("Enregistrer l'image…\tCtrl+S"));
    EXPECT_EQ(menu->actions()[2]->text(), QString::fromUtf8("Enregistrer la molécule…"));
    EXPECT_EQ(menu->actions()[3]->text(), QString::fromUtf8("Dessin sur grille"));
    EXPECT_EQ(menu->actions()[4]->text(), QString::fromUtf8("Formule topologique"));

    QApplication::clipboard()->clear();
    Action(menu, "Copier l'image")->trigger();
    menu->close();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(294, 209));
    EXPECT_LT(qGray(image.pixel(55, 40)), 128) << "the bond 1-2";
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    ExpectExample11Svg(data->data(QStringLiteral("image/svg+xml")));
}

TEST_F(PictureTest, SaveImageWritesTheFormatOfTheChosenExtension)
{
    struct Case {
        const char* name;
        const char* file;
        const char* starts;  // the file's first bytes
    } cases[] = {
        {"png", "drawing.png", "\x89PNG"},
        {"svg", "drawing.svg", "<?xml"},
        {"svg-in-capitals", "DRAWING.SVG", "<?xml"},
        {"no-extension-is-png", "drawing", "\x89PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = TempFile(c.file);
        SaveDialogAnswer answer(file.string());
        Action(OpenContextMenu(), "Enregistrer l'image…")->trigger();
        EXPECT_EQ(answer.Dialogs().size(), 1u);
        if (!answer.Dialogs().empty()) {
            EXPECT_EQ(answer.Dialogs()[0].Filter, "Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg");
        }
        EXPECT_EQ(ReadFileText(file).rfind(c.starts, 0), 0u);
        std::filesystem::remove(file);
    }
    EXPECT_TRUE(Boxes().empty());

    {
        SaveDialogAnswer cancel("");
        Action(OpenContextMenu(), "Enregistrer l'image…")->trigger();
        EXPECT_EQ(cancel.Dialogs().size(), 1u);
        EXPECT_TRUE(Boxes().empty()) << "a cancelled dialog writes nothing and says nothing";
    }
    SaveDialogAnswer unwritable("/nonexistent/folder/drawing.png");
    Action(OpenContextMenu(), "Enregistrer l'image…")->trigger();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Impossible d'enregistrer l'image dans /nonexistent/folder/drawing.png");
    EXPECT_EQ(Boxes()[0].Flags, MB_ICONERROR);
}

// Said in the main window's status bar (and to a screen reader), so that
// the drawing and its pictures keep every pixel; a save cancelled or
// refused says nothing there.
TEST_F(PictureTest, CopyAndSaveSayInTheStatusBarThatTheyAreDone)
{
    const std::filesystem::path file = TempFile("confirmed.png");
    const std::string saved = "Image enregistrée : " + file.filename().string();
    const auto key = [](Qt::Key k) {
        return [k] {
            QWidget* window = FormDessin->Widget();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, k, Qt::ControlModifier);
        };
    };
    const auto item = [this](const char* caption) { return [this, caption] { Action(OpenContextMenu(), caption)->trigger(); }; };
    const struct {
        const char* name;
        std::string answer;  // what the save dialog answers
        std::function<void()> act;
        std::string status;  // empty: left as it was
        std::size_t boxes;
    } rows[] = {
        {"Copier l'image", "", item("Copier l'image"), "Image copiée dans le presse-papiers", 0},
        {"Ctrl+C", "", key(Qt::Key_C), "Image copiée dans le presse-papiers", 0},
        {"Enregistrer l'image…", file.string(), item("Enregistrer l'image…"), saved, 0},
        {"Ctrl+S", file.string(), key(Qt::Key_S), saved, 0},
        {"a save cancelled", "", item("Enregistrer l'image…"), "", 0},
        {"a save refused", "/nonexistent/folder/drawing.png", key(Qt::Key_S), "", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        form->StatusBar1->SetPanelText(0, "avant");
        std::filesystem::remove(file);
        ClearBoxes();
        {
            SaveDialogAnswer answer(row.answer);
            row.act();
        }
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
        EXPECT_EQ(form->StatusBar1->Panels(0).Text, row.status.empty() ? "avant" : row.status);
        EXPECT_EQ(Boxes().size(), row.boxes);
        EXPECT_EQ(std::filesystem::exists(file), row.status == saved);
    }
    std::filesystem::remove(file);
}

namespace {

// The ink of an image inside a rectangle: dark pixels and their bounds.
struct Ink {
    int count = 0;
    QRect bounds;
};

Ink InkIn(const QImage& image, const QRect& area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++ink.count;
                ink.bounds |= QRect(x, y, 1, 1);
            }
    return ink;
}

std::string SizeText(const QSize& size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

}  // namespace

// Runs at whatever scale the process has; ScreenScale runs it again at other
// scales.
class PictureOnScaledScreen : public PictureTest {};

TEST_F(PictureOnScaledScreen, CopyAndSaveGiveThePngAtTheScreensRatioAndTheSvgUnchanged)
{
    // The scale as the environment sets it, read apart from Qt's ratio; below
    // one the picture keeps the window's own pixels.
    const qreal ratio = std::max(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(), 1.0);
    // 294 by 209, or a pixel more where the scale rounds the window's size.
    const QSize logical(FormDessin->ClientWidth(), FormDessin->ClientHeight());
    const QSize pixels = logical * ratio;
    const auto expectDrawnAtRatio = [&](const QImage& image, const char* what) {
        EXPECT_EQ(SizeText(image.size()), SizeText(pixels)) << what;
        const QRect across12(QPoint(55, 35) * ratio, QPoint(55, 45) * ratio);  // the bond 1-2, at y = 40
        EXPECT_GT(InkIn(image, across12).count, 0) << what << ": the bond 1-2";
        EXPECT_EQ(InkIn(image, QRect(QPoint(230, 60) * ratio, QPoint(290, 200) * ratio)).count, 0) << what << ": no bond";
        if (ratio != 1) {
            // Its resolution gives it the window's size at 96 dots per inch.
            EXPECT_NEAR(image.width() / (image.dotsPerMeterX() * 0.0254) * 96, logical.width(), 0.5) << what;
            EXPECT_NEAR(image.height() / (image.dotsPerMeterY() * 0.0254) * 96, logical.height(), 0.5) << what;
        }
    };

    QApplication::clipboard()->clear();
    QMenu* menu = OpenContextMenu();
    Action(menu, "Copier l'image")->trigger();
    menu->close();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage copied = qvariant_cast<QImage>(data->imageData());
    expectDrawnAtRatio(copied, "copied");
    EXPECT_EQ(copied.devicePixelRatio(), ratio) << "a Qt program pastes it at the window's size";
    EXPECT_EQ(SizeText(copied.deviceIndependentSize().toSize()), SizeText(logical));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    ExpectExample11Svg(svg);
    const std::string viewBox = "viewBox=\"0 0 " + std::to_string(logical.width()) + " " + std::to_string(logical.height());
    EXPECT_NE(svg.indexOf(viewBox.c_str()), -1) << viewBox;

    const std::filesystem::path file = TempFile("scaled.png");
    {
        SaveDialogAnswer answer(file.string());
        Action(OpenContextMenu(), "Enregistrer l'image…")->trigger();
    }
    const QImage saved(QString::fromStdString(file.string()));
    std::filesystem::remove(file);
    expectDrawnAtRatio(saved, "saved");
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), copied.convertToFormat(QImage::Format_RGB32))
        << "the saved picture is the copied one";
    EXPECT_TRUE(Boxes().empty());
}

TEST(CliPictures, ScaleTwoDrawsTheSameDrawingAtTwiceTheSize)
{
    const std::filesystem::path one = TempFile("scale1.png");
    const std::filesystem::path two = TempFile("scale2.png");
    ASSERT_EQ(RunCli("--example 11 --no-search --draw --png " + one.string()).status, 0);
    ASSERT_EQ(RunCli("--example 11 --no-search --draw --png " + two.string() + " --scale 2").status, 0);
    const QImage small = QImage(QString::fromStdString(one.string())).convertToFormat(QImage::Format_RGB32);
    const QImage large = QImage(QString::fromStdString(two.string())).convertToFormat(QImage::Format_RGB32);
    std::filesystem::remove(one);
    std::filesystem::remove(two);
    ASSERT_EQ(small.size(), QSize(294, 209));
    ASSERT_EQ(large.size(), QSize(588, 418));

    // Lines: twice as long and twice as thick, at twice the coordinates.
    struct Across {
        const char* name;
        QRect small;  // a cut across the line, away from the numbers
    } lines[] = {
        {"1-2", {55, 35, 1, 11}},  // horizontal at y = 40
        {"4-8", {125, 25, 11, 1}},  // vertical at x = 130
        {"8-10", {145, 5, 1, 11}},
    };
    for (const Across& line : lines) {
        const Ink at1 = InkIn(small, line.small);
        const QRect cut(line.small.topLeft() * 2, line.small.size() * 2);
        const Ink at2 = InkIn(large, cut);
        EXPECT_EQ(at1.count, 1) << line.name;
        EXPECT_EQ(at2.count, 2 * 2) << line.name << ": a cut two pixels wide across a line two pixels thick";
        EXPECT_LE(std::abs(at2.bounds.top() - 2 * at1.bounds.top()), 1) << line.name;
        EXPECT_LE(std::abs(at2.bounds.left() - 2 * at1.bounds.left()), 1) << line.name;
    }

    // Numbers: the ink of "1" under its point, twice as wide and as high.
    const Ink number1 = InkIn(small, QRect(30, 42, 20, 12));
    const Ink number2 = InkIn(large, QRect(60, 84, 40, 24));
    ASSERT_GT(number1.count, 0);
    EXPECT_LE(std::abs(number2.bounds.width() - 2 * number1.bounds.width()), 2);
    EXPECT_LE(std::abs(number2.bounds.height() - 2 * number1.bounds.height()), 2);
    EXPECT_LE(std::abs(number2.bounds.center().x() - 2 * number1.bounds.center().x()), 2);
}

TEST(CliPictures, SvgWritesTheDrawingAndBadPictureOptionsAreUsageErrors)
{
    const std::filesystem::path svg = TempFile("cli.svg");
    const CliRun run = RunCli("--example 11 --no-search --draw --svg " + svg.string());
    EXPECT_EQ(run.status, 0);
    ExpectExample11Svg(ReadBytes(svg));
    std::filesystem::remove(svg);

    const CliRun unwritable = RunCli("--example 11 --draw --svg /nonexistent/folder/x.svg");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err, "verzaneur-cli: cannot write /nonexistent/folder/x.svg\n");

    struct Case {
        const char* name;
        const char* arguments;
        const char* message;
    } cases[] = {
        {"scale-zero", "--png x.png --scale 0", "--scale takes 1, 2, 3 or 4, not '0'"},
        {"scale-five", "--png x.png --scale 5", "--scale takes 1, 2, 3 or 4, not '5'"},
        {"scale-word", "--png x.png --scale=two", "--scale takes 1, 2, 3 or 4, not 'two'"},
        {"scale-fraction", "--png x.png --scale 1.5", "--scale takes 1, 2, 3 or 4, not '1.5'"},
        {"scale-signed", "--png x.png --scale +2", "--scale takes 1, 2, 3 or 4, not '+2'"},
        {"scale-without-value", "--png x.png --scale", "--scale needs a value: 1 to 4"},
        {"scale-without-png", "--scale 2", "--scale is for --png and --formula-png"},
        {"scale-with-svg-only", "--svg x.svg --scale 2", "--scale is for --png and --formula-png"},
        {"scale-with-formula-svg-only", "--formula-svg x.svg --scale 2", "--scale is for --png and --formula-png"},
        {"svg-without-file", "--svg", "--svg needs a file name"},
    };
    for (const Case& c : cases) {
        const CliRun bad = RunCli(c.arguments);
        EXPECT_EQ(bad.status, 2) << c.name;
        EXPECT_EQ(bad.out, "") << c.name;
        EXPECT_EQ(bad.err, std::string("verzaneur-cli: ") + c.message + " (see --help)\n") << c.name;
    }
}
