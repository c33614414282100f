// Entry point of every test program. Tests run without a display and without a sound card: Qt
// draws offscreen and SDL writes its output stream to nowhere, unless the caller chose otherwise.
// The widget tests (TINGARO_GUI_TESTS) get one QApplication for the whole run, the others a
// QCoreApplication.
#include <QByteArray>
#include <QtGlobal>

#include <utility>

#ifdef TINGARO_GUI_TESTS
#include <QApplication>
#include <QStandardPaths>
#else
#include <QCoreApplication>
#endif

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    for (const auto &[name, value] :
         {std::pair{"QT_QPA_PLATFORM", "offscreen"}, std::pair{"SDL_AUDIODRIVER", "disk"},
          std::pair{"SDL_DISKAUDIOFILE", "/dev/null"}}) {
        if (qEnvironmentVariableIsEmpty(name))
            qputenv(name, QByteArray(value));
    }
#ifdef TINGARO_GUI_TESTS
    // Qt's own settings (the file dialog's history) go to a test area, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
#else
    // As in the program: Qt puts the process in a UTF-8 locale, which libarchive's and the
    // file system's name conversions follow.
    QCoreApplication app(argc, argv);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
