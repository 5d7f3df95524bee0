// The application icon: compiled in, drawn sharp at each size a desktop asks
// for, and shown by both windows.
#include "WindowFixture.h"
#include "app/BuildInfo.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>

TEST_F(WindowTest, TheIconIsDrawnAtEachSizeADesktopAsksFor)
{
    ASSERT_TRUE(Application->LoadIcon(kIconResource)) << "Qt's SVG plugins missing?";
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(std::to_string(size) + " pixels");
        const QImage image = QApplication::windowIcon().pixmap(QSize(size, size)).toImage();
        // A raster icon would stop at its own size instead of growing.
        EXPECT_EQ(image.size(), QSize(size, size));
        if (image.size() != QSize(size, size))
            continue;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "the tile";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the rounded corner";
    }
}

TEST_F(WindowTest, BothWindowsShowTheIconAndAnUnreadableOneChangesNothing)
{
    ASSERT_TRUE(Application->LoadIcon(kIconResource));
    const qint64 icon = QApplication::windowIcon().cacheKey();
    for (const char* source : {"/nonexistent/icon.svg", ":/icons/none.svg", ""})
        EXPECT_FALSE(Application->LoadIcon(source)) << '"' << source << '"';
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), icon);
    EXPECT_EQ(form->Widget()->windowIcon().cacheKey(), icon);
    EXPECT_EQ(FormDessin->Widget()->windowIcon().cacheKey(), icon);
}
