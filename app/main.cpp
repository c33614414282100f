// Tingaro9: reads Albanian text aloud, letter by letter.
#include "platform/HeapTuning.h"
#include "ui/Application.h"
#include "ui/Faqja0.h"
#include "ui/TForm2.h"

#include <cstdio>
#include <memory>

int main(int argc, char *argv[]) {
    // The launcher's allocator settings are this process's only, not those of the programs it
    // starts.
    platform::forgetTunedHeap();

    // Qt aborts with a message about platform plug-ins when there is no display; say it plainly.
    if (!ui::Application::displayAvailable()) {
        std::fputs("Tingaro9 needs a graphical desktop, and none was found (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set).\n",
                   stderr);
        return 1;
    }

    ui::Application app(argc, argv);
    std::unique_ptr<TForm1> mainWindow;
    std::unique_ptr<TForm2> aboutWindow;
    ui::Application::run([&] {
        mainWindow = std::make_unique<TForm1>();
        Form1 = mainWindow.get();
        aboutWindow = std::make_unique<TForm2>();
        Form2 = aboutWindow.get();
        // Only the main window's closing ends the program: closing the About window while the
        // main window is hidden in the notification area must not.
        Form2->setAttribute(Qt::WA_QuitOnClose, false);
        Form1->show();
    });

    // The main window goes first: its key-echo worker ends before anything else is torn down.
    mainWindow.reset();
    Form1 = nullptr;
    aboutWindow.reset();
    Form2 = nullptr;
    return 0;
}
