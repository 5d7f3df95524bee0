// The drawing window's painting, read back from an image.
#include "FailingAllocation.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

class DrawingTest : public WindowTest {
protected:
    QImage Paint()
    {
        // Of this process alone: the tests run side by side.
        const std::string file =
            (std::filesystem::temp_directory_path() / ("verzaneur-drawing-test-" + std::to_string(getpid()) + ".png"))
                .string();
        EXPECT_TRUE(FormDessin->SaveClientImage(file));
        QImage image(QString::fromStdString(file));
        std::filesystem::remove(file);
        return image.convertToFormat(QImage::Format_RGB32);
    }
    // What a screen reader reads of the drawing, as it is and after a paint.
    static std::string Description()
    {
        return QAccessible::queryAccessibleInterface(FormDessin->Widget())
            ->text(QAccessible::Description)
            .toStdString();
    }
    static std::string PaintedDescription()
    {
        FormDessin->PaintClientImage();
        return Description();
    }
    static bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
    static bool AllBackground(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(240, 240, 240))
                    return false;
        return true;
    }
};

}  // namespace

TEST_F(DrawingTest, NothingIsDrawnBeforeALayoutExists)
{
    form->ButtonLoadData->Click();
    const QImage image = Paint();
    EXPECT_EQ(image.size(), QSize(294, 209));
    EXPECT_TRUE(AllBackground(image));
}

TEST_F(DrawingTest, BondsAreLinesBetweenPixelPointsWithCentredNumbers)
{
    form->ButtonLoadData->Click();
    form->CBAfficheDessin->Click();
    const QImage image = Paint();
    // Lines: 1-2 along y = 40, 4-8 up from (130, 40) to (130, 10).
    EXPECT_TRUE(Dark(image, 55, 40));
    EXPECT_TRUE(Dark(image, 130, 25));
    EXPECT_FALSE(Dark(image, 55, 60));

    // The number 1 stands centred below its point (40, 40).
    bool inked = false;
    for (int y = 41; y < 52; ++y)
        for (int x = 36; x <= 44; ++x)
            inked = inked || Dark(image, x, y);
    EXPECT_TRUE(inked);

    // 9 and 11 share (190, 10); 11 comes last and covers 9 entirely.
    QImage reference(image.size(), QImage::Format_RGB32);
    reference.fill(qRgb(240, 240, 240));
    {
        QPainter painter(&reference);
        TCanvas canvas;
        canvas.BeginPaint(&painter);
        SetTextAlign(canvas.Handle(), TA_CENTER);
        canvas.TextOut(190, 10, "11");
        canvas.EndPaint();
    }
    const int width = TCanvas().TextWidth("11");
    for (int y = 11; y < 20; ++y)
        for (int x = 190 - width / 2; x < 190 + width / 2; ++x)
            ASSERT_EQ(image.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
}

TEST_F(DrawingTest, BondsWithoutARecordAreSkippedAndThePaintNeverFails)
{
    form->ButtonLoadData->Click();
    form->CBAfficheDessin->Click();
    LoadManual("1 2, -4 1, 2 99, 3 4", "11", "4");
    ClearBoxes();
    const QImage image = Paint();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Dark(image, 55, 40));    // 1-2 between the old points
    EXPECT_TRUE(Dark(image, 115, 40));   // 3-4
    EXPECT_FALSE(Dark(image, 85, 40));   // 2-3 is no longer a bond

    form->Nl = 9;  // more than the list holds
    Paint();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DrawingTest, CarbonsOffTheWindowStillDrawTheirLinesAcrossIt)
{
    form->RD15->Click();
    form->ButtonLoadSelectedData->Click();
    form->CBAfficheDessin->Click();
    const QImage image = Paint();
    // Bond 14-15 runs from (190, -20), above the window, to (30040, 30040).
    bool crossesTop = false;
    bool crossesMiddle = false;
    for (int dx = -1; dx <= 1; ++dx) {
        crossesTop = crossesTop || Dark(image, 210 + dx, 0);
        crossesMiddle = crossesMiddle || Dark(image, 260 + dx, 50);
    }
    EXPECT_TRUE(crossesTop);
    EXPECT_TRUE(crossesMiddle);
    EXPECT_FALSE(Dark(image, 280, 20));
}

TEST_F(DrawingTest, TheDescriptionTellsTheBondsDrawnWithTheirGridPoints)
{
    std::string chain;
    for (int carbon = 1; carbon <= 30; ++carbon)
        chain += std::to_string(carbon) + " " + std::to_string(carbon + 1) + "\n";
    const struct {
        const char* name;
        std::string text, carbons, bonds;
        std::string expected;
    } rows[] = {
        {"eleven-carbon-example", "1 2\n2 3\n3 4\n4 5, 4 8\n5 6\n6 7, 6 9\n8 10\n10 11", "11", "10",
         "11 carbones, 10 liaisons: 1 (0, 0) – 2 (1, 0), 2 (1, 0) – 3 (2, 0), 3 (2, 0) – 4 (3, 0), "
         "4 (3, 0) – 5 (4, 0), 4 (3, 0) – 8 (3, -1), 5 (4, 0) – 6 (5, 0), 6 (5, 0) – 7 (6, 0), "
         "6 (5, 0) – 9 (5, -1), 8 (3, -1) – 10 (4, -1), 10 (4, -1) – 11 (5, -1)"},
        {"unplaced-carbon", "1 2, 2 3, 5 4", "5", "3",
         "5 carbones, 3 liaisons: 1 (0, 0) – 2 (1, 0), 2 (1, 0) – 3 (2, 0), 5 (non placé) – 4 (non placé)"},
        {"long-chain-listed-in-part", chain, "31", "30",
         "31 carbones, 30 liaisons: 1 (0, 0) – 2 (1, 0), 2 (1, 0) – 3 (2, 0), 3 (2, 0) – 4 (3, 0), "
         "4 (3, 0) – 5 (4, 0), 5 (4, 0) – 6 (5, 0), 6 (5, 0) – 7 (6, 0), 7 (6, 0) – 8 (7, 0), "
         "8 (7, 0) – 9 (8, 0), 9 (8, 0) – 10 (9, 0), 10 (9, 0) – 11 (10, 0), 11 (10, 0) – 12 (11, 0), "
         "12 (11, 0) – 13 (12, 0), 13 (12, 0) – 14 (13, 0), 14 (13, 0) – 15 (14, 0), 15 (14, 0) – 16 (15, 0), "
         "16 (15, 0) – 17 (16, 0), 17 (16, 0) – 18 (17, 0), 18 (17, 0) – 19 (18, 0), 19 (18, 0) – 20 (19, 0), "
         "20 (19, 0) – 21 (20, 0), …"},
    };
    for (const auto& row : rows) {
        LoadManual(row.text, row.carbons, row.bonds);
        form->CBAfficheDessin->SetChecked(true);
        EXPECT_EQ(PaintedDescription(), row.expected) << row.name;
        form->CBAfficheDessin->SetChecked(false);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DrawingTest, TheDescriptionFollowsEachPaint)
{
    EXPECT_EQ(PaintedDescription(), "");
    form->ButtonLoadData->Click();
    form->CBAfficheDessin->Click();
    EXPECT_EQ(PaintedDescription().substr(0, 25), "11 carbones, 10 liaisons:");

    // New bonds without a new layout: the paint draws them between the old
    // points and skips the one whose carbon has no record.
    LoadManual("1 2, 2 30", "30", "2");
    EXPECT_EQ(PaintedDescription(), "2 carbones, 1 liaison: 1 (0, 0) – 2 (1, 0)");
    // As many bonds again, and most likely the same place for the list.
    LoadManual("1 2, 2 3", "30", "2");
    EXPECT_EQ(PaintedDescription(), "3 carbones, 2 liaisons: 1 (0, 0) – 2 (1, 0), 2 (1, 0) – 3 (2, 0)");
}

// The description is made with the layout and with each load under it, so
// a screen reader hears it before the window is first painted; a paint only
// reads what was made.
TEST_F(DrawingTest, TheDescriptionIsMadeWithTheLayoutAndTheLoadsNotByAPaint)
{
    form->ButtonLoadData->Click();
    form->CBAfficheDessin->Click();
    EXPECT_EQ(Description().substr(0, 25), "11 carbones, 10 liaisons:");
    LoadManual("1 2, 2 3", "30", "2");
    EXPECT_EQ(Description(), "3 carbones, 2 liaisons: 1 (0, 0) – 2 (1, 0), 2 (1, 0) – 3 (2, 0)");

    FormDessin->SetAccessibleDescription("left by hand");
    const QImage image = Paint();
    EXPECT_EQ(Description(), "left by hand");
    EXPECT_TRUE(Dark(image, 85, 40));  // 2-3, drawn from the index the load made
}

// A build that fails part way leaves records behind: the drawing is of
// them, as far as the build went (here: no carbon placed yet).
TEST_F(DrawingTest, ABuildThatFailsIsDrawnAsFarAsItWent)
{
    LoadManual("1 2 2 3", "3", "5");  // refused, the two bonds kept, Nl above them
    ClearBoxes();
    form->CBAfficheDessin->Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Indice de liste hors limites (2)");
    EXPECT_EQ(PaintedDescription(), "3 carbones, 2 liaisons: 1 (non placé) – 2 (non placé), 2 (non placé) – 3 (non placé)");
}

// A load that runs out of memory keeps the bonds it read: under a ticked
// "Dessine" the drawing is of them. Twenty bonds take a second block of the
// list after the sixteenth; that block is refused.
TEST_F(DrawingTest, ALoadThatRunsOutOfMemoryIsDrawnAsFarAsItRead)
{
    form->ButtonLoadData->Click();
    form->CBAfficheDessin->Click();
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "1 2\n";
    form->MemoDataIn->Lines()->SetText(text);
    form->EditNl->SetText("20");
    FailNextAllocationOfAtLeast(32 * sizeof(Bond));
    form->ButtonLoadData->Click();
    ASSERT_TRUE(AllocationFailed());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "Mémoire insuffisante.");
    ASSERT_EQ(form->Bonds->Count(), 16);
    EXPECT_EQ(PaintedDescription().substr(0, 34), "2 carbones, 16 liaisons: 1 (0, 0) ");
}

// What a paint reads of the index must hold every bond that can show: the
// bonds found and kept are those a look at every bond keeps, in bond order,
// for points near and far, unplaced carbons, bonds without a record and
// areas of every size.
TEST(DrawingIndexTest, FindsEveryBondThatMeetsTheAreaInBondOrder)
{
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        TList<Atom> atoms;
        const int carbons = 1 + static_cast<int>(random() % 300);
        const int spread = round % 4 == 0 ? 1000000 : 40;  // grid points apart, or close
        for (int c = 0; c < carbons; ++c) {
            Atom* atom = atoms.AddNew();
            if (random() % 5 != 0) {
                atom->x = static_cast<std::int32_t>(random() % static_cast<unsigned>(2 * spread)) - spread;
                atom->y = static_cast<std::int32_t>(random() % static_cast<unsigned>(2 * spread)) - spread;
                atom->placed = true;
            }
        }
        TList<Bond> bonds;
        const int count = static_cast<int>(random() % 500);
        for (int i = 0; i < count; ++i)
            bonds.AddNew(Bond{static_cast<std::int32_t>(random() % static_cast<unsigned>(carbons + 4)) - 2,
                              static_cast<std::int32_t>(random() % static_cast<unsigned>(carbons + 4)) - 2, 0});
        const long long drawable = static_cast<long long>(random() % static_cast<unsigned>(count + 2)) - 1;
        const DrawingIndex index(bonds, atoms, drawable);
        for (int a = 0; a < 30; ++a) {
            const long long size = a % 3 == 0 ? 100000000 : a % 3 == 1 ? 2000 : 40;
            const long long left = static_cast<long long>(random() % 4000) - 2000;
            const long long top = static_cast<long long>(random() % 4000) - 2000;
            const TReachArea area{left, top, left + static_cast<long long>(random() % static_cast<unsigned long long>(size)), top + static_cast<long long>(random() % static_cast<unsigned long long>(size))};
            auto meets = [&](long long i) {
                const Bond& bond = *bonds[i];
                const Atom& p = *atoms[bond.first];
                const Atom& q = *atoms[bond.second];
                return area.Meets(PixelOf(p.x), PixelOf(p.y), PixelOf(q.x), PixelOf(q.y));
            };
            std::vector<std::uint32_t> expected;
            for (long long i = 0; i < std::min<long long>(drawable, count); ++i) {
                const Bond& bond = *bonds[i];
                if (bond.first >= 0 && bond.first < carbons && bond.second >= 0 && bond.second < carbons && meets(i))
                    expected.push_back(static_cast<std::uint32_t>(i));
            }
            const std::vector<std::uint32_t> found = index.BondsMeeting(area);
            ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
            ASSERT_TRUE(std::adjacent_find(found.begin(), found.end()) == found.end());
            std::vector<std::uint32_t> kept;
            std::copy_if(found.begin(), found.end(), std::back_inserter(kept), meets);
            ASSERT_EQ(kept, expected) << "round " << round << " area " << a;
        }
    }
}

// The canvas skips texts that lie outside the surface without measuring
// them; what crosses the edge is still painted, and the pen still ends past
// every text.
TEST(Canvas, TextsAcrossTheEdgeArePaintedAndThePenEndsPastEveryText)
{
    struct Case {
        const char* name;
        unsigned align;
        int x;
        int y;
        const char* text;
        bool inked;  // whether any pixel of the 60 x 40 surface is inked
    } cases[] = {
        {"centred-point-left-of-surface", TA_CENTER, -10, 10, "1234567890", true},
        {"centred-point-right-of-surface", TA_CENTER, 70, 10, "1234567890", true},
        {"left-aligned-start-left-of-surface", TA_LEFT, -20, 10, "1234567890", true},
        {"far-left", TA_CENTER, -5000, 10, "1234567890", false},
        {"far-right", TA_LEFT, 61, 10, "1", false},
        {"above", TA_LEFT, 10, -100, "12", false},
        {"below", TA_LEFT, 10, 40, "12", false},
    };
    for (const Case& c : cases) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(qRgb(255, 255, 255));
        {
            QPainter painter(&image);
            TCanvas canvas;
            canvas.BrushColor = clWhite;
            canvas.BeginPaint(&painter);
            SetTextAlign(canvas.Handle(), c.align);
            canvas.TextOut(c.x, c.y, c.text);
            canvas.EndPaint();
        }
        bool inked = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked = inked || image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(inked, c.inked) << c.name;
    }

    // A text above the surface, then a line from where the pen ended: the
    // line starts past the text's width.
    const int width = TCanvas().TextWidth("12345");
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    {
        QPainter painter(&image);
        TCanvas canvas;
        canvas.BeginPaint(&painter);
        canvas.TextOut(10, -100, "12345");
        canvas.LineTo(190, -100 + 120);  // reaches y = 20 at x = 190
        canvas.EndPaint();
    }
    // The line from (10 + width, -100) to (190, 20) crosses y = 0 at
    // x = 10 + width + (190 - 10 - width) * 100 / 120.
    const int crossing = 10 + width + (180 - width) * 100 / 120;
    bool nearCrossing = false;
    for (int dx = -2; dx <= 2; ++dx)
        nearCrossing = nearCrossing || qGray(image.pixel(crossing + dx, 0)) < 128;
    EXPECT_TRUE(nearCrossing) << "width " << width;
}
