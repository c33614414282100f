#pragma once
// The application object: runs the start-up and the message loop, and turns an exception that
// escapes an event handler into an error box instead of a crash, so the program goes on.

#include <QApplication>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace ui {

class Application : public QApplication {
    Q_OBJECT

public:
    using ExceptionBox = std::function<void(const QString &title, const QString &message)>;

    Application(int &argc, char **argv);

    // Every event passes through here; an exception thrown while it is handled is reported and
    // goes no further, because unwinding through Qt's event loop is undefined.
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs `dispatch`; an exception escaping it is reported and false is returned.
    static bool guarded(const std::function<bool()> &dispatch);

    // Creates the windows with `startUp`, then processes events until the main window closes.
    // An exception escaping start-up is reported and ends the run. Always 0: the exit code.
    static int run(const std::function<void()> &startUp);

    // Reports an exception in an error box titled with title(): a std::exception shows its
    // message, anything else an empty box.
    static void showException(std::exception_ptr error);

    // Where reports go; the default is a critical message box with an OK button. Tests put a
    // recorder here. An empty function restores the default.
    static void setExceptionBox(ExceptionBox box);

    // The executable's file name without its folder, cut at its first full stop, capitalised:
    // the first character in upper case, every other in lower case ("tingaro9" -> "Tingaro9").
    static QString title();
    static QString titleFromExecutable(const QString &executablePath);

    // False when nothing could show a window: no platform plug-in chosen and neither an X11 nor
    // a Wayland display to connect to. Qt would abort in that case.
    static bool displayAvailable();

    // The X display that Qt is going to connect to when that display cannot be reached (a
    // server that is gone, a name that leads nowhere), empty otherwise. Qt would abort then too.
    static QString unreachableX11Display();

    // True when Qt must start on Wayland, with no X11 display to fall back on, and its Wayland
    // platform plug-in (Debian's qt6-wayland) is not installed. Qt would abort in that case.
    static bool waylandPluginMissing();
    // Whether a Wayland platform plug-in lies in one of the plug-in folders given.
    static bool hasWaylandPlugin(const QStringList &pluginFolders);
};

} // namespace ui
