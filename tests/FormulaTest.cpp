// The drawing window's skeletal formula and "Enregistrer la molécule…": the
// radio items, the formula's picture and description as it follows loads,
// the grid drawing left as it was, and the molecule files written.
#include "CliRunner.h"
#include "SvgDrawing.h"
#include "WindowFixture.h"
#include "chem/Molecule.h"
#include "layout/Formula.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Background.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;
const Pairs kExample11Bonds = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 8}, {5, 6}, {6, 7}, {6, 9}, {8, 10}, {10, 11}};

std::filesystem::path TempFile(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("verzaneur-formula-" + std::to_string(getpid()) + "-" + name);
}

struct Vertex {
    double x, y;
};

double Distance(Vertex a, Vertex b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The formula as its SVG shows it: the distinct line ends, and each bond as
// the numbers written nearest its two ends.
struct ReadFormula {
    std::vector<Vertex> vertices;
    std::vector<double> bondLengths;
    Pairs bonds;
    std::vector<std::string> numbers;  // every text, in order
    // Numbers whose ink's box a line crosses, each as "number: line".
    std::vector<std::string> crossed;
    std::string error;
};

class FormulaTest : public WindowTest {
protected:
    // Chooses an item of the drawing window's context menu as the user does.
    static void Choose(int item) { FormDessin->PopupMenu1->Menu()->actions()[item]->trigger(); }
    static constexpr int kSaveMolecule = 2;
    static constexpr int kGridDrawing = 3;
    static constexpr int kFormula = 4;

    static std::string Description()
    {
        return QAccessible::queryAccessibleInterface(FormDessin->Widget())->text(QAccessible::Description).toStdString();
    }
    static QByteArray Svg()
    {
        const std::filesystem::path file = TempFile("window.svg");
        EXPECT_TRUE(FormDessin->SaveClientSvg(file.string()));
        const std::string text = ReadFileText(file);
        std::filesystem::remove(file);
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }
    static QImage Png()
    {
        const std::filesystem::path file = TempFile("window.png");
        EXPECT_TRUE(FormDessin->SaveClientImage(file.string()));
        QImage image(QString::fromStdString(file.string()));
        std::filesystem::remove(file);
        return image;
    }
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const SvgText& text : ReadSvg(Svg()).texts)
            texts.push_back(text.text);
        return texts;
    }
    static std::string Joined(const std::vector<std::string>& words)
    {
        std::string text;
        for (const std::string& word : words)
            text += (text.empty() ? "" : " ") + word;
        return text;
    }

    static ReadFormula Read()
    {
        ReadFormula formula;
        const SvgDrawing drawing = ReadSvg(Svg());
        if (!drawing.error.isEmpty()) {
            formula.error = drawing.error.toStdString();
            return formula;
        }
        auto vertexAt = [&formula](int x, int y) {
            for (std::size_t v = 0; v < formula.vertices.size(); ++v)
                if (formula.vertices[v].x == x && formula.vertices[v].y == y)
                    return v;
            formula.vertices.push_back({double(x), double(y)});
            return formula.vertices.size() - 1;
        };
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        for (const SvgLine& line : drawing.lines) {
            lines.emplace_back(vertexAt(line.x1, line.y1), vertexAt(line.x2, line.y2));
            formula.bondLengths.push_back(std::hypot(line.x2 - line.x1, line.y2 - line.y1));
        }
        // Each number names the vertex nearest the middle of its text.
        TCanvas canvas;
        std::map<std::size_t, std::int64_t> carbonAt;
        for (const SvgText& text : drawing.texts) {
            formula.numbers.push_back(text.text);
            const Vertex middle{text.x + canvas.TextWidth(text.text) / 2.0, text.y - 4};
            std::size_t nearest = 0;
            for (std::size_t v = 1; v < formula.vertices.size(); ++v)
                if (Distance(formula.vertices[v], middle) < Distance(formula.vertices[nearest], middle))
                    nearest = v;
            if (!carbonAt.emplace(nearest, std::stoll(text.text)).second)
                formula.error = "two numbers nearest one vertex";
        }
        for (const auto& [a, b] : lines)
            formula.bonds.emplace_back(carbonAt[a], carbonAt[b]);
        // The digits' ink stands on the baseline and is under 9 pixels high.
        for (const SvgText& text : drawing.texts)
            for (std::size_t i = 0; i < drawing.lines.size(); ++i) {
                const SvgLine& line = drawing.lines[i];
                for (int step = 0; step <= 100; ++step) {
                    const double x = line.x1 + (line.x2 - line.x1) * step / 100.0;
                    const double y = line.y1 + (line.y2 - line.y1) * step / 100.0;
                    if (x > text.x + 1 && x < text.x + canvas.TextWidth(text.text) - 1 && y > text.y - 8 && y < text.y) {
                        formula.crossed.push_back(text.text + ": line " + std::to_string(i));
                        break;
                    }
                }
            }
        return formula;
    }

    // Shows the formula of what is loaded and waits for its layout.
    static void ShowFormula()
    {
        Choose(kFormula);
        WaitForBackgroundWork();
    }
};

}  // namespace

TEST_F(FormulaTest, TheGridDrawingIsTheDefaultAndTheTwoViewsExcludeEachOther)
{
    const QList<QAction*> actions = FormDessin->PopupMenu1->Menu()->actions();
    EXPECT_FALSE(FormDessin->ShowsFormula());
    EXPECT_TRUE(actions[kGridDrawing]->isChecked());
    EXPECT_FALSE(actions[kFormula]->isChecked());
    EXPECT_EQ(actions[kGridDrawing]->actionGroup(), actions[kFormula]->actionGroup());
    ShowFormula();
    EXPECT_TRUE(FormDessin->ShowsFormula());
    EXPECT_FALSE(actions[kGridDrawing]->isChecked());
    EXPECT_TRUE(actions[kFormula]->isChecked());
    Choose(kGridDrawing);
    EXPECT_FALSE(FormDessin->ShowsFormula());
    // The command line's call checks the item as the user's choice does.
    FormDessin->ShowFormula(true);
    EXPECT_TRUE(actions[kFormula]->isChecked());
    EXPECT_FALSE(actions[kGridDrawing]->isChecked());
}

// Every carbon once, beside its own vertex, each bond a line between the
// vertices of its carbons, none closer than half a bond, all in the window.
TEST_F(FormulaTest, TheFormulaHasEachBondAsALineAndEachNumberBesideItsCarbonClearOfTheLines)
{
    form->ButtonLoadData->Click();
    form->CBAfficheDessin->Click();
    ShowFormula();
    struct Case {
        const char* name;
        std::string text, carbons, bonds;  // none: the example loaded
        Pairs pairs;
    } cases[] = {
        {"example-11", "", "11", "", kExample11Bonds},
        // A carbon with four bonds has its number between two of them.
        {"quaternary", "1 2, 1 3, 1 4, 1 5\n5 6", "6", "5", {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty()) {
            LoadManual(c.text, c.carbons, c.bonds);
            WaitForBackgroundWork();
        }
        EXPECT_EQ(Description(), "Formule topologique : " + c.carbons + " carbones, " +
                                     std::to_string(c.pairs.size()) + " liaisons.");
        const ReadFormula formula = Read();
        ASSERT_EQ(formula.error, "");
        std::vector<std::string> numbers = formula.numbers, expected;
        std::sort(numbers.begin(), numbers.end(), [](auto& a, auto& b) { return std::stoi(a) < std::stoi(b); });
        for (int carbon = 1; carbon <= std::stoi(c.carbons); ++carbon)
            expected.push_back(std::to_string(carbon));
        EXPECT_EQ(numbers, expected);
        EXPECT_EQ(formula.bonds, c.pairs);
        EXPECT_EQ(formula.crossed, std::vector<std::string>{});
        ASSERT_EQ(formula.vertices.size(), expected.size());
        const double bond = formula.bondLengths[0];
        for (const double length : formula.bondLengths)
            EXPECT_NEAR(length, bond, 2);
        for (std::size_t a = 0; a < formula.vertices.size(); ++a) {
            const Vertex v = formula.vertices[a];
            EXPECT_TRUE(v.x >= 0 && v.x < FormDessin->ClientWidth() && v.y >= 0 && v.y < FormDessin->ClientHeight());
            for (std::size_t b = a + 1; b < formula.vertices.size(); ++b)
                EXPECT_GE(Distance(v, formula.vertices[b]), bond / 2) << a << " and " << b;
        }
    }
}

// A bond between 12 and 40 pixels whatever the window, the formula centred.
TEST_F(FormulaTest, TheFormulaFitsTheWindowWithinTheShortestAndLongestBond)
{
    form->ButtonLoadData->Click();
    ShowFormula();
    struct Case {
        int width, height;
        double shortest, longest;
    } cases[] = {{900, 700, 39, 41}, {130, 100, 14, 30}, {60, 50, 11, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        FormDessin->SetClientSize(c.width, c.height);
        const ReadFormula formula = Read();
        ASSERT_EQ(formula.bondLengths.size(), 10u);
        const double mean = std::accumulate(formula.bondLengths.begin(), formula.bondLengths.end(), 0.0) / 10;
        EXPECT_GE(mean, c.shortest);
        EXPECT_LE(mean, c.longest);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const Vertex& v : formula.vertices) {
            left = std::min(left, v.x), right = std::max(right, v.x);
            top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        }
        EXPECT_NEAR((left + right) / 2, c.width / 2.0, 1);
        EXPECT_NEAR((top + bottom) / 2, c.height / 2.0, 1);
    }
}

TEST_F(FormulaTest, ALoadIsLaidOutAnewWhileALineSaysSoAndAStaleLayoutIsDropped)
{
    form->ButtonLoadData->Click();
    form->CBAfficheDessin->Click();
    ShowFormula();
    LoadManual("1 2\n2 3", "3", "2");
    EXPECT_EQ(Joined(Texts()), "Mise en page de la formule…");
    EXPECT_EQ(Description(), "Formule topologique : mise en page en cours.");
    WaitForBackgroundWork();
    EXPECT_EQ(Description(), "Formule topologique : 3 carbones, 2 liaisons.");
    EXPECT_EQ(Read().bonds, (Pairs{{1, 2}, {2, 3}}));

    // A lone carbon, at the middle of the window, has its number above.
    LoadManual("", "1", "0");
    WaitForBackgroundWork();
    EXPECT_EQ(Description(), "Formule topologique : 1 carbone, 0 liaison.");
    const SvgDrawing lone = ReadSvg(Svg());
    ASSERT_EQ(lone.texts.size(), 1u);
    EXPECT_EQ(lone.texts[0].text, "1");
    EXPECT_NEAR(lone.texts[0].x + TCanvas().TextWidth("1") / 2.0, FormDessin->ClientWidth() / 2.0, 1);
    EXPECT_LT(lone.texts[0].y, FormDessin->ClientHeight() / 2.0);
    EXPECT_GT(lone.texts[0].y, FormDessin->ClientHeight() / 2.0 - 15);

    // The chain's layout is still on its way when a skeleton no hydrocarbon
    // has replaces it: its reason stays.
    LoadManual("1 2\n2 3\n3 4", "4", "3");
    LoadManual("1 1", "1", "1");
    WaitForBackgroundWork();
    const std::string reason = chem::HydrocarbonProblem({1, {{1, 1}}});
    EXPECT_EQ(Description(), "Formule topologique : aucune. " + reason);
    EXPECT_EQ(Joined(Texts()), reason);
}

// Refused at once, before any thread: the engine's reason, painted and told.
TEST_F(FormulaTest, ASkeletonNoHydrocarbonHasOrOneBeyondTheLimitShowsTheEnginesReason)
{
    const std::string beyond = std::to_string(chem::kDepictionLimit + 1);
    struct Case {
        const char* name;
        std::string text, carbons, bonds;
        chem::Skeleton skeleton;
    } cases[] = {
        {"five-bonds", "1 2\n1 3\n1 4\n1 5\n1 6", "6", "5", {6, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}}},
        {"bond-twice", "1 2\n2 1", "2", "2", {2, {{1, 2}, {2, 1}}}},
        {"carbon-zero", "0 1", "1", "1", {1, {{0, 1}}}},
        {"too-many-carbons", "1 2", beyond, "1", {chem::kDepictionLimit + 1, {{1, 2}}}},
        {"named-past-the-count", "1 " + beyond, std::to_string(chem::kDepictionLimit), "1",
         {chem::kDepictionLimit, {{1, chem::kDepictionLimit + 1}}}},
    };
    FormDessin->ShowFormula(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const chem::Depiction engine = chem::DepictSkeleton(c.skeleton);
        ASSERT_FALSE(engine.made);
        LoadManual(c.text, c.carbons, c.bonds);
        EXPECT_EQ(Description(), "Formule topologique : aucune. " + engine.error);
        EXPECT_EQ(Joined(Texts()), engine.error);
    }
}

// Every pixel of the picture and every log line as before the formula.
TEST_F(FormulaTest, TheGridDrawingComesBackExactlyAsItWas)
{
    form->ButtonLoadData->Click();
    form->CBAfficheDessin->Click();
    const QImage before = Png();
    const std::string description = Description();
    const std::vector<std::string> log = LogAfterGreeting();
    ShowFormula();
    EXPECT_NE(Png(), before);
    form->ButtonLoadData->Click();
    WaitForBackgroundWork();
    Choose(kGridDrawing);
    EXPECT_EQ(Png(), before);
    EXPECT_EQ(Description(), description);
    std::vector<std::string> twice = log;
    twice.insert(twice.end(), log.begin(), log.end());
    EXPECT_EQ(LogAfterGreeting(), twice);
}

namespace {

// The atom lines of a V2000 MOL block: each atom's x and y.
std::vector<Vertex> MolPoints(const std::string& mol)
{
    std::istringstream lines(mol);
    std::string line;
    for (int i = 0; i < 4 && std::getline(lines, line); ++i) {
    }
    const int atoms = std::stoi(line.substr(0, 3));
    std::vector<Vertex> points;
    for (int i = 0; i < atoms && std::getline(lines, line); ++i)
        points.push_back({std::stod(line.substr(0, 10)), std::stod(line.substr(10, 10))});
    return points;
}

}  // namespace

TEST_F(FormulaTest, SaveMoleculeWritesTheSkeletonWithItsNumbersInEachFormat)
{
    form->ButtonLoadData->Click();
    struct Case {
        const char* file;
        std::optional<chem::Format> readAs;
        const char* contains;
        bool bondOrderKept;  // SMILES has the bonds in the order it writes them
    } cases[] = {
        {"saved.mol", chem::Format::MolBlock, "M  END", true},
        {"saved.sdf", chem::Format::Sdf, "$$$$", true},
        {"saved.smi", chem::Format::Smiles, ":11]", false},
        {"saved.cml", std::nullopt, "<molecule", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = TempFile(c.file);
        SaveDialogAnswer answer(file.string());
        Choose(kSaveMolecule);
        ASSERT_EQ(answer.Dialogs().size(), 1u);
        EXPECT_EQ(answer.Dialogs()[0].Title, "Enregistrer la molécule");
        EXPECT_EQ(answer.Dialogs()[0].Filter,
                  "Fichier MOL (*.mol)|*.mol|Fichier SDF (*.sdf)|*.sdf|SMILES (*.smi)|*.smi|CML (*.cml)|*.cml");
        EXPECT_EQ(answer.Dialogs()[0].FileName, "molecule.mol");
        const std::string text = ReadFileText(file);
        std::filesystem::remove(file);
        EXPECT_NE(text.find(c.contains), std::string::npos) << text;
        if (c.readAs) {
            const chem::ReadResult read = chem::ReadMolecule(text, *c.readAs);
            ASSERT_TRUE(read.read) << read.error;
            EXPECT_TRUE(read.report.numberedByMaps);
            EXPECT_EQ(read.skeleton.carbons, 11);
            Pairs bonds = read.skeleton.bonds;
            if (!c.bondOrderKept) {
                for (auto& [first, second] : bonds)
                    std::tie(first, second) = std::minmax(first, second);
                std::sort(bonds.begin(), bonds.end());
            }
            EXPECT_EQ(bonds, kExample11Bonds);
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

// The grid's points once a layout of this skeleton is built (9 and 11 on one
// point, as the grid draws them); before, the engine's, none on another.
TEST_F(FormulaTest, SavedPointsAreTheGridLayoutsOnceOneIsBuiltForTheSkeleton)
{
    const std::filesystem::path file = TempFile("points.mol");
    auto savedPoints = [&] {
        EXPECT_EQ(form->SaveMolecule(file.string()), "");
        const std::vector<Vertex> points = MolPoints(ReadFileText(file));
        std::filesystem::remove(file);
        return points;
    };
    auto shareAPoint = [](const std::vector<Vertex>& points) {
        for (std::size_t a = 0; a < points.size(); ++a)
            for (std::size_t b = a + 1; b < points.size(); ++b)
                if (Distance(points[a], points[b]) < 0.01)
                    return true;
        return false;
    };
    form->ButtonLoadData->Click();
    EXPECT_FALSE(shareAPoint(savedPoints()));

    form->CBAfficheDessin->Click();
    const std::vector<Vertex> grid = savedPoints();
    ASSERT_EQ(grid.size(), 11u);
    for (std::int32_t carbon = 1; carbon <= 11; ++carbon) {
        const Atom& atom = *(*form->Atoms)[carbon];
        EXPECT_DOUBLE_EQ(grid[static_cast<std::size_t>(carbon - 1)].x, 1.5 * atom.x) << carbon;
        EXPECT_DOUBLE_EQ(grid[static_cast<std::size_t>(carbon - 1)].y, -1.5 * atom.y) << carbon;
    }
    EXPECT_DOUBLE_EQ(Distance(grid[8], grid[10]), 0);

    // A load on the same layout is not laid out by it.
    form->ButtonLoadData->Click();
    EXPECT_FALSE(shareAPoint(savedPoints()));
}

TEST_F(FormulaTest, EachRefusalToSaveShowsItsBoxAndWritesNothing)
{
    const std::filesystem::path mol = TempFile("refused.mol");
    struct Case {
        const char* name;
        std::string text, carbons, bonds;  // none: nothing loaded
        std::string file;
        std::string box;     // the engine's reason when empty
        bool asked;          // whether a file is asked for
        std::string carbon;  // what the engine's reason names
    } cases[] = {
        {"nothing-loaded", "", "", "", mol.string(), "Aucun squelette chargé : « Load Data » charge celui d'une page.",
         false, ""},
        {"self-bond", "1 2\n2 2", "2", "2", mol.string(), "", true, "2"},
        {"five-bonds", "1 2\n1 3\n1 4\n1 5\n1 6", "6", "5", mol.string(), "", true, "1"},
        {"unknown-extension", "1 2", "2", "1", TempFile("refused.xyz").string(),
         "Extension inconnue : " + TempFile("refused.xyz").string() +
             "\nLes extensions connues sont .mol, .sdf, .sd, .smi, .smiles et .cml.",
         true, ""},
        {"unwritable", "1 2", "2", "1", "/nonexistent/folder/x.mol",
         "Impossible d'enregistrer la molécule dans /nonexistent/folder/x.mol", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty())
            LoadManual(c.text, c.carbons, c.bonds);
        std::string box = c.box;
        if (c.box.empty()) {
            box = chem::HydrocarbonProblem(ChemSkeleton(form->LoadedBonds(), form->Nc));
            EXPECT_NE(box.find(c.carbon), std::string::npos) << box;
        }
        ClearBoxes();
        SaveDialogAnswer answer(c.file);
        Choose(kSaveMolecule);
        EXPECT_EQ(answer.Dialogs().size(), c.asked ? 1u : 0u);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].Text, box);
        EXPECT_EQ(Boxes()[0].Caption, "Enregistrer la molécule");
        EXPECT_EQ(Boxes()[0].Flags, MB_ICONERROR);
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}
