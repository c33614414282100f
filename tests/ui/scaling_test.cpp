// The windows for a low-vision user: a large desktop font, a magnified screen, a dark palette.
// The magnified cases run as their own test programs' runs (QT_SCALE_FACTOR=2 and 1.5 on a
// 1280 x 800 screen, tests/CMakeLists.txt); in the ordinary run they have nothing to check.
#include "about_windows.h"
#include "support/Contrast.h"
#include "support/RecordingPlayer.h"
#include "support/UserFolders.h"
#include "ui/voices/RecorderWindow.h"

#include "reading/LetterSounds.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

int fontPixels(const QWidget *w) {
    return QFontInfo(w->font()).pixelSize();
}

// Whether a control shows its whole caption: as wide and tall as its own size hint.
bool wholeCaption(const QWidget *w) {
    return w->width() >= w->sizeHint().width() && w->height() >= w->sizeHint().height();
}

// A picture label shows its whole picture: the picture is no larger than the label.
bool wholePicture(const QLabel *label) {
    return label->pixmap().deviceIndependentSize().toSize().boundedTo(label->size()) ==
           label->pixmap().deviceIndependentSize().toSize();
}

using test_support::contrast;

class LowVisionTest : public testing::Test, protected test_support::UserFolders {
protected:
    void TearDown() override {
        QApplication::setFont(original);
        QApplication::setPalette(originalPalette);
    }
    // What a desktop whose font was set to `points` gives the program.
    void desktopFont(double points) {
        QFont font = original;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    std::unique_ptr<ui::RecorderWindow> recorder() {
        return std::make_unique<ui::RecorderWindow>(nullptr, player, nullptr, voices,
                                                    reading::soundFolder(), QString());
    }

    const QFont original = QApplication::font();
    const QPalette originalPalette = QApplication::palette();
    test_support::RecordingPlayer player;
};

TEST_F(LowVisionTest, MainWindowGrowsWithALargeDesktopFontInTheDesignsProportions) {
    about_test::Windows designed;
    desktopFont(16);
    about_test::Windows large;
    ui::TForm1 &a = designed.form1, &b = large.form1;
    a.show();
    b.show();

    // Menus, buttons, the check box and the status bar grow with the desktop's text.
    const std::pair<QWidget *, QWidget *> grown[] = {
        {a.lshojeb, b.lshojeb},     {a.naleb, b.naleb},           {a.CheckBox3, b.CheckBox3},
        {a.menuBar(), b.menuBar()}, {a.StatusBar1, b.StatusBar1}, {a.fjalat, b.fjalat}};
    for (const auto &[before, after] : grown) {
        SCOPED_TRACE(before->metaObject()->className());
        EXPECT_GE(fontPixels(after), fontPixels(before) * 4 / 3);
    }
    EXPECT_GE(b.StatusBar1->height(), b.StatusBar1->fontMetrics().height());
    for (QWidget *control : {static_cast<QWidget *>(b.lshojeb), static_cast<QWidget *>(b.naleb),
                             static_cast<QWidget *>(b.CheckBox3)}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(wholeCaption(control)) << control->width() << "x" << control->height();
    }
    // Every control stands where the design puts it, all grown by one ratio.
    const double ratio = double(b.lshojeb->width()) / a.lshojeb->width();
    EXPECT_GE(ratio, 1.3);
    for (auto [before, after] : {std::pair<QWidget *, QWidget *>{a.shqiponjab, b.shqiponjab},
                                 {a.naleb, b.naleb},
                                 {a.fjalat, b.fjalat},
                                 {a.teksti, b.teksti}}) {
        SCOPED_TRACE(before->objectName().toStdString());
        EXPECT_NEAR(after->x(), before->x() * ratio, 1.0);
        EXPECT_NEAR(after->y(), before->y() * ratio, 1.0);
        // The text box's height follows the window's, menu bar and frame included.
        if (before != a.teksti) {
            EXPECT_NEAR(after->height(), before->height() * ratio, 2.0);
        }
    }
    EXPECT_TRUE(wholePicture(b.shqiponjab));
}

TEST_F(LowVisionTest, AboutWindowGrowsWithALargeDesktopFontAndShowsWholePictures) {
    for (double points : {0.0, 16.0}) {
        SCOPED_TRACE(points);
        if (points > 0)
            desktopFont(points);
        about_test::Windows w;
        w.form1.N1Click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form2));
        ui::TForm2 &about = w.form2;
        for (QLabel *picture : {about.Image1, about.Image2}) {
            SCOPED_TRACE(picture->objectName().toStdString());
            EXPECT_TRUE(wholePicture(picture));
            EXPECT_TRUE(about.rect().contains(picture->geometry()));
        }
        for (QWidget *control :
             {static_cast<QWidget *>(about.Label1), static_cast<QWidget *>(about.Label2),
              static_cast<QWidget *>(about.Label3), static_cast<QWidget *>(about.Label4),
              static_cast<QWidget *>(about.Button1), static_cast<QWidget *>(about.Button3)}) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(wholeCaption(control));
            EXPECT_TRUE(about.rect().contains(control->geometry()));
            if (points > 0) {
                EXPECT_GE(fontPixels(control), 15);
            }
        }
    }
}

TEST_F(LowVisionTest, RecorderTilesStayARegularGridWithWholeCaptions) {
    for (double points : {0.0, 16.0}) {
        SCOPED_TRACE(points);
        if (points > 0)
            desktopFont(points);
        auto window = recorder();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QSize cell = window->tiles[0]->size();
        for (QToolButton *tile : window->tiles) {
            SCOPED_TRACE(tile->text().toStdString());
            EXPECT_EQ(tile->size(), cell);
            const QFontMetrics metrics = tile->fontMetrics();
            const QStringList lines = tile->text().split('\n');
            for (const QString &line : lines)
                EXPECT_LT(metrics.horizontalAdvance(line), tile->width() - 8);
            EXPECT_LE(metrics.lineSpacing() * lines.size(), tile->height() - 4);
        }
        // Columns in step: the tiles of one column share their left edge.
        for (std::size_t i = 8; i < window->tiles.size(); ++i)
            EXPECT_EQ(window->tiles[i]->x(), window->tiles[i % 8]->x());
    }
}

TEST_F(LowVisionTest, TrayIconIsDrawnAtEverySizeTheTrayAsksFor) {
    about_test::Windows w;
    const QIcon icon = w.form1.TrayIcon1->icon();
    // How blurred a picture is: the share of its pixels only partly covered.
    const auto blur = [](const QPixmap &pixmap) {
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int covered = 0, partly = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                covered += alpha > 0;
                partly += alpha > 0 && alpha < 255;
            }
        return covered ? double(partly) / covered : 1.0;
    };
    const QPixmap smallest = icon.pixmap(QSize(16, 16), 1.0);
    for (int size : {16, 22, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        for (qreal ratio : {1.0, 2.0}) {
            const QPixmap drawn = icon.pixmap(QSize(size, size), ratio);
            ASSERT_EQ(drawn.size(), QSize(size, size) * ratio);
            // Drawn at that size, not the smallest picture enlarged, whose edges blur.
            if (drawn.width() >= 32) {
                const QPixmap enlarged =
                    smallest.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                EXPECT_LT(blur(drawn), blur(enlarged) * 0.7);
            }
        }
    }
}

TEST_F(LowVisionTest, ChosenTileStandsOutInADarkPalette) {
    QPalette dark = originalPalette;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x5d, 0x8f));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    for (const QPalette &palette : {originalPalette, dark}) {
        SCOPED_TRACE(palette.color(QPalette::Window).name().toStdString());
        QApplication::setPalette(palette);
        auto window = recorder();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->selectLetter(10);
        // Away from the focus ring, which the chosen tile may or may not have.
        window->closeButton->setFocus();
        const QImage shot = window->grab().toImage();
        // The colour a tile is filled with, beside its caption.
        const auto face = [&shot](const QToolButton *tile) {
            return shot.pixelColor(tile->geometry().topLeft() + QPoint(6, tile->height() / 2));
        };
        const QColor chosen = face(window->tiles[9]);
        for (std::size_t other : {0, 8, 10, 31}) {
            SCOPED_TRACE(other);
            EXPECT_GE(contrast(chosen, face(window->tiles[other])), 3.0)
                << chosen.name().toStdString() << " beside "
                << face(window->tiles[other]).name().toStdString();
        }
    }
}

// Under a magnified screen (run with QT_SCALE_FACTOR set): each window fits the screen, frame
// and all, and the pictures are drawn for the screen's pixels.
class MagnifiedScreenTest : public LowVisionTest {
protected:
    void SetUp() override {
        if (QGuiApplication::primaryScreen()->devicePixelRatio() <= 1.0)
            GTEST_SKIP() << "needs a magnified screen";
    }
    static void fitsTheScreen(const QWidget &window) {
        const QRect screen = window.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(window.frameGeometry()))
            << window.objectName().toStdString() << ": " << window.frameGeometry().width() << "x"
            << window.frameGeometry().height() << " on " << screen.width() << "x"
            << screen.height();
    }
    static void sharp(const QLabel &picture) {
        SCOPED_TRACE(picture.objectName().toStdString());
        const qreal ratio = picture.devicePixelRatioF();
        EXPECT_EQ(picture.pixmap().devicePixelRatio(), ratio);
        EXPECT_TRUE(wholePicture(&picture));
    }
};

TEST_F(MagnifiedScreenTest, EveryWindowFitsAndItsPicturesAreSharp) {
    about_test::Windows w;
    w.form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form1));
    fitsTheScreen(w.form1);
    sharp(*w.form1.shqiponjab);

    w.form1.N1Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form2));
    fitsTheScreen(w.form2);
    sharp(*w.form2.Image1);
    sharp(*w.form2.Image2);

    auto window = recorder();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    fitsTheScreen(*window);
}

} // namespace
