// Where the drawing window opens and comes back, on screens of several sizes.
#include "CliRunner.h"
#include "WindowFixture.h"
#include "layout/WindowPlacement.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Show(const TRect& r)
{
    std::ostringstream text;
    text << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
    return text.str();
}

testing::AssertionResult Inside(const TRect& inner, const TRect& outer)
{
    if (inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right && inner.Bottom <= outer.Bottom)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Show(inner) << " is not inside " << Show(outer);
}

}  // namespace

TEST(WindowPlacement, BesideTheAnchorWhereThereIsRoomElseTheNearestWholePlace)
{
    const TRect screen{0, 0, 1600, 1000};
    const TRect second{1600, 0, 2400, 600};  // a second screen to the right of the first
    struct Case {
        const char* name;
        TRect anchor;
        TRect area;
        TPoint expected;
    } cases[] = {
        {"room-at-the-right", {308, 120, 933, 544}, screen, {933, 120}},
        {"touching-the-right-edge", {100, 100, 1298, 500}, screen, {1298, 100}},
        {"no-room-right-so-left", {700, 120, 1325, 544}, screen, {398, 120}},
        {"maximised-anchor", {0, 0, 1600, 1000}, screen, {1298, 0}},
        {"anchor-low-moves-up", {100, 900, 725, 1324}, screen, {725, 764}},
        {"anchor-above-the-area", {100, -50, 725, 374}, screen, {725, 0}},
        {"anchor-off-to-the-left", {-700, 100, -75, 524}, screen, {0, 100}},
        {"second-screen-left-side", {1950, 100, 2300, 524}, second, {1648, 100}},
        {"second-screen-no-side", {1700, 100, 2100, 524}, second, {2098, 100}},
        {"area-smaller-than-the-window", {0, 0, 100, 100}, {0, 0, 200, 150}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBeside(c.anchor, 302, 236, c.area), c.expected) << c.name;
}

TEST(WindowPlacement, KeepInsideMovesAWindowOnlyAsFarAsItMust)
{
    const TRect area{0, 20, 800, 600};
    struct Case {
        const char* name;
        TPoint wanted;
        TPoint expected;
    } cases[] = {
        {"already-inside", {100, 100}, {100, 100}},       {"past-the-right", {700, 100}, {498, 100}},
        {"past-the-bottom-right", {790, 590}, {498, 364}}, {"above-and-left", {-40, 0}, {0, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepInside(c.wanted, 302, 236, area), c.expected) << c.name;
}

namespace {

// These run on whatever screen the offscreen platform has; the test after
// them runs them again on screens of other sizes.
class DrawingWindowOnScreen : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->ButtonLoadData->Click();
    }
    void Tick() { form->CBAfficheDessin->Click(); }
    TRect Area() const { return WorkAreaAt(form->BoundsRect()); }
    TRect Drawing() const { return FormDessin->BoundsRect(); }
    // Dessine off and on again.
    TRect Reshown()
    {
        Tick();
        EXPECT_FALSE(FormDessin->Showing());
        Tick();
        EXPECT_TRUE(FormDessin->Showing());
        return Drawing();
    }
};

}  // namespace

TEST_F(DrawingWindowOnScreen, OpensBesideTheMainWindowOrWholeNearIt)
{
    Tick();
    ASSERT_TRUE(FormDessin->Showing());
    const TRect main = form->BoundsRect();
    const TRect drawing = Drawing();
    EXPECT_TRUE(Inside(drawing, Area()));
    EXPECT_EQ(drawing.Width(), FormDessin->ClientWidth() + (main.Width() - form->ClientWidth()));
    if (const char* expected = std::getenv("VERZANEUR_EXPECTED_DRAWING_PLACE")) {
        std::ostringstream at;
        at << drawing.Left << "," << drawing.Top;
        EXPECT_EQ(at.str(), expected);
    } else if (main.Right + drawing.Width() <= Area().Right) {
        EXPECT_EQ(drawing.TopLeft(), (TPoint{main.Right, main.Top}));
    }

    // Wherever the main window stands, even mostly off the screen, the
    // drawing shows whole on the main window's screen.
    const TRect area = Area();
    const TPoint corners[] = {{area.Right - 100, area.Bottom - 50}, {area.Left - 500, area.Top - 300}, area.TopLeft()};
    for (const TPoint& corner : corners) {
        Tick();
        form->SetPosition(corner.X, corner.Y);
        Tick();
        EXPECT_TRUE(Inside(Drawing(), Area())) << "main window at " << corner.X << ", " << corner.Y;
    }
}

TEST_F(DrawingWindowOnScreen, ComesBackWhereItWasWithoutAJump)
{
    Tick();
    const TRect first = Drawing();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Show(Reshown()), Show(first)) << "show " << i + 2;

    // Not moved by the user, it follows the main window.
    const TRect area = Area();
    Tick();
    form->SetPosition(area.Left + 10, area.Top + 10);
    Tick();
    const TRect main = form->BoundsRect();
    EXPECT_TRUE(Inside(Drawing(), area));
    if (main.Right + first.Width() <= area.Right) {
        EXPECT_EQ(Drawing().TopLeft(), (TPoint{main.Right, main.Top}));
    }
}

TEST_F(DrawingWindowOnScreen, ComesBackWhereTheUserLeftIt)
{
    const TRect area = Area();
    Tick();
    const TPoint left{area.Left + 50, area.Top + 60};
    FormDessin->SetPosition(left.X, left.Y);  // as the user's drag ends
    QApplication::processEvents();
    EXPECT_EQ(Reshown().TopLeft(), left);

    form->SetPosition(area.Left + 200, area.Top + 100);
    EXPECT_EQ(Reshown().TopLeft(), left) << "the main window moved";

    // Closed by its frame's button, it comes back there too.
    FormDessin->Widget()->close();
    EXPECT_FALSE(form->CBAfficheDessin->Checked());
    Tick();
    EXPECT_EQ(Drawing().TopLeft(), left);

    // Left partly off the screen, it comes back whole at the nearest place.
    FormDessin->SetPosition(area.Left - 100, area.Bottom - 50);
    const TRect drawing = Reshown();
    EXPECT_TRUE(Inside(drawing, area));
    EXPECT_EQ(drawing.TopLeft(), (TPoint{area.Left, area.Bottom - drawing.Height()}));
}

TEST(DrawingWindowPlacement, HoldsOnSmallAndLargeScreens)
{
    // The main window's frame stands at (308, 120) and is 621 pixels wide
    // with the offscreen platform's 2-pixel frame; the drawing's is 298.
    struct Screen {
        const char* name;
        const char* screens;  // the offscreen platform's screens, as JSON
        const char* expected;  // where the drawing opens
    } screens[] = {
        {"large", R"([{"name": "large", "x": 0, "y": 0, "width": 1600, "height": 1000}])", "929,120"},
        {"small", R"([{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600}])", "10,120"},
        {"low", R"([{"name": "low", "x": 0, "y": 0, "width": 560, "height": 300}])", "10,87"},
        {"two-screens", R"([{"name": "left", "x": 0, "y": 0, "width": 800, "height": 600},
                            {"name": "right", "x": 800, "y": 0, "width": 1280, "height": 800}])", "10,120"},
    };
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    for (const Screen& s : screens) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("verzaneur-screen-" + std::to_string(getpid()) + "-" + s.name);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "screens.json") << R"({"windowFrameMargins": true, "screens": )" << s.screens << "}";
        const std::string command = "QT_QPA_PLATFORM='offscreen:configfile=" + (dir / "screens.json").string() +
                                    "' VERZANEUR_EXPECTED_DRAWING_PLACE=" + s.expected + " " + self.string() +
                                    " --gtest_filter='DrawingWindowOnScreen.*' > " + (dir / "out").string() + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << s.name << ":\n" << ReadFileText(dir / "out");
        EXPECT_NE(ReadFileText(dir / "out").find("[  PASSED  ] 3 tests"), std::string::npos) << s.name;
        std::filesystem::remove_all(dir);
    }
}
