// Tingaro9: reads Albanian text aloud, letter by letter.
#include "app/CommandLine.h"
#include "platform/files/FileSizeLimit.h"
#include "platform/memory/LargeBlocks.h"
#include "ui/about/TForm2.h"
#include "ui/files/FileCommands.h"
#include "ui/mainwindow/Application.h"
#include "ui/mainwindow/Faqja0.h"

#include <cstdio>
#include <memory>
#include <optional>

int main(int argc, char *argv[]) {
    // Before any thread starts, so that no write (a text, a voice, a recording) can be ended by
    // the file-size limit's signal: each then fails with an error it reports.
    platform::keepFileSizeLimitFromKilling();
    // Also before any thread: long texts grow their arrays without copying them.
    platform::keepLargeBlocksMapped();
    // --help and --version need no desktop: they are answered before it is looked for.
    app::CommandLine commandLine;
    if (const std::optional<int> exitCode = commandLine.answerInformationRequest(argc, argv))
        return *exitCode;

    // Qt aborts with a message about platform plug-ins when there is no display; say it plainly,
    // after any mistake on the line, which is worth knowing with or without a desktop.
    if (!ui::Application::displayAvailable()) {
        if (const std::optional<int> exitCode = commandLine.refuseUnknownOption(argc, argv))
            return *exitCode;
        std::fputs("Tingaro9 needs a graphical desktop, and none was found (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set).\n",
                   stderr);
        return 1;
    }
    const QString unreachable = ui::Application::unreachableX11Display();
    if (!unreachable.isEmpty()) {
        std::fprintf(stderr,
                     "Tingaro9 needs a graphical desktop, and the one named by DISPLAY (%s) "
                     "cannot be reached.\n",
                     unreachable.toLocal8Bit().constData());
        return 1;
    }

    if (ui::Application::waylandPluginMissing()) {
        std::fputs("Tingaro9 needs Qt's Wayland plug-in on a desktop without X11; install the "
                   "package qt6-wayland.\n",
                   stderr);
        return 1;
    }

    ui::Application app(argc, argv);
    if (const std::optional<int> exitCode = commandLine.read(QCoreApplication::arguments()))
        return *exitCode;
    // The design's names for the two windows. The About window comes first, hidden: the main
    // window shows it and translates its captions.
    std::unique_ptr<ui::TForm2> Form2;
    std::unique_ptr<ui::TForm1> Form1;
    ui::Application::run([&] {
        Form2 = std::make_unique<ui::TForm2>();
        Form1 = std::make_unique<ui::TForm1>(nullptr, Form2.get());
        Form1->show();
        if (!commandLine.file().isEmpty())
            Form1->files().openFile(commandLine.file());
    });

    // The main window goes first: its key-echo worker ends before anything else is torn down.
    Form1.reset();
    Form2.reset();
    return 0;
}
