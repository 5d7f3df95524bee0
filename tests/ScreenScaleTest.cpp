// Windows on screens scaled by a factor: shown, hidden and shown again, a
// window keeps the size and place it was given.
#include "CliRunner.h"
#include "WindowFixture.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

std::string Show(const TRect& r)
{
    std::ostringstream text;
    text << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
    return text.str();
}

}  // namespace

// These run at whatever scale the process has; the test after them runs
// them again at other scales. The main window is on screen: measuring it
// tells the frame a window will wear before it shows.
class FormOnScaledScreen : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QApplication::processEvents();
        form->BoundsRect();
    }
};

TEST_F(FormOnScaledScreen, KeepsItsSizeAndPlaceAcrossShowAndHide)
{
    struct Case {
        const char* name;
        int left, top, width, height;
    } cases[] = {
        {"odd-size-and-place", 675, 407, 209, 301},
        {"even-size-and-place", 100, 80, 210, 300},
        {"one-pixel", 11, 13, 1, 1},
    };
    for (const Case& c : cases) {
        TForm window(nullptr);
        window.SetClientSize(c.width, c.height);
        window.SetPosition(c.left, c.top);
        const TRect given = window.BoundsRect();
        const int clientWidth = window.ClientWidth();
        const int clientHeight = window.ClientHeight();
        for (int show = 1; show <= 3; ++show) {
            window.ShowNoActivate();
            QApplication::processEvents();
            EXPECT_EQ(Show(window.BoundsRect()), Show(given)) << c.name << ", show " << show;
            EXPECT_EQ(window.ClientWidth(), clientWidth) << c.name << ", show " << show;
            EXPECT_EQ(window.ClientHeight(), clientHeight) << c.name << ", show " << show;
            window.Hide();
            QApplication::processEvents();
        }
        EXPECT_EQ(Show(window.BoundsRect()), Show(given)) << c.name << ", hidden";
    }
}

class DrawingWindowOnScaledScreen : public WindowTest {};

TEST_F(DrawingWindowOnScaledScreen, KeepsItsDesignSizeWhenDessineShowsIt)
{
    const int width = FormDessin->ClientWidth();
    const int height = FormDessin->ClientHeight();
    form->ButtonLoadData->Click();
    for (int show = 1; show <= 2; ++show) {
        form->CBAfficheDessin->Click();
        QApplication::processEvents();
        ASSERT_TRUE(FormDessin->Showing());
        EXPECT_EQ(FormDessin->ClientWidth(), width) << "show " << show;
        EXPECT_EQ(FormDessin->ClientHeight(), height) << "show " << show;
        form->CBAfficheDessin->Click();
        QApplication::processEvents();
        ASSERT_FALSE(FormDessin->Showing());
    }
    EXPECT_EQ(FormDessin->ClientWidth(), width);
    EXPECT_EQ(FormDessin->ClientHeight(), height);
}

TEST(ScreenScale, WindowsKeepTheirSizeAndPlaceAtEveryScale)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    for (const char* scale : {"0.5", "0.75", "1.25", "1.5", "2"}) {
        const std::filesystem::path out =
            std::filesystem::temp_directory_path() / ("verzaneur-scale-" + std::to_string(getpid()) + "-" + scale);
        const std::string command = std::string("QT_SCALE_FACTOR=") + scale + " " + self.string() +
                                    " --gtest_filter='FormOnScaledScreen.*:DrawingWindowOnScaledScreen.*:"
                                    "DrawingWindowOnScreen.*:PictureOnScaledScreen.*' > " +
                                    out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << "scale " << scale << ":\n" << ReadFileText(out);
        EXPECT_NE(ReadFileText(out).find("[  PASSED  ] 6 tests"), std::string::npos) << "scale " << scale;
        std::filesystem::remove(out);
    }
}
