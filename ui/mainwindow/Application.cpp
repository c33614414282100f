/*
 * Keeps the program running when an event handler throws, and tells from the environment and the
 * plug-in folders whether Qt could start. Qt's event delivery passes through one guard, which
 * catches whatever escapes and hands it to the reporter; the reporter uses one replaceable box for
 * the whole process. The display checks are static, so they can be called before the application
 * object is constructed, which is where Qt would abort.
 */
#include "ui/mainwindow/Application.h"

#include "platform/display/DisplayServer.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>

#include <cstdlib>

namespace ui {
namespace {

// Built on first use, so it is ready however early a report or a replacement comes.
Application::ExceptionBox &exceptionBox() {
    static Application::ExceptionBox box;
    return box;
}

// A null pointer, or a thrown value that is no std::exception, falls through to the empty string.
QString messageOf(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return {};
}

bool envSet(const char *name) {
    const char *value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    // On Wayland the window's app id: docks find the desktop entry, and through it the icon, by it.
    setDesktopFileName(QStringLiteral(TINGARO_APP_ID));
}

bool Application::notify(QObject *receiver, QEvent *event) {
    return guarded([&] { return QApplication::notify(receiver, event); });
}

bool Application::guarded(const std::function<bool()> &dispatch) {
    try {
        return dispatch();
    } catch (...) {
        showException(std::current_exception());
        // The caller cannot tell this from a dispatch that itself returned false.
        return false;
    }
}

int Application::run(const std::function<void()> &startUp) {
    try {
        startUp();
        QApplication::exec();
    } catch (...) {
        showException(std::current_exception());
    }
    return 0;
}

void Application::showException(std::exception_ptr error) {
    const QString message = messageOf(error);
    if (exceptionBox()) {
        exceptionBox()(title(), message);
        return;
    }
    QMessageBox::critical(nullptr, title(), message, QMessageBox::Ok);
}

void Application::setExceptionBox(ExceptionBox box) {
    exceptionBox() = std::move(box);
}

QString Application::title() {
    return titleFromExecutable(QCoreApplication::applicationFilePath());
}

QString Application::titleFromExecutable(const QString &executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    // Without a full stop the whole name stays: "/opt/tingaro9.bin" gives "Tingaro9", while
    // ".tingaro" is cut at 0 and gives an empty title.
    if (dot >= 0)
        name.truncate(dot);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

bool Application::displayAvailable() {
    // Looks only at the variables; whether an X server answers is tested by unreachableX11Display.
    return envSet("QT_QPA_PLATFORM") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
}

QString Application::unreachableX11Display() {
    // Qt goes to X when told to, or when it is told nothing and no Wayland display is there.
    const QString platformName = QString::fromLocal8Bit(std::getenv("QT_QPA_PLATFORM"));
    const bool x11 = platformName.startsWith(QLatin1String("xcb")) ||
                     (platformName.isEmpty() && !envSet("WAYLAND_DISPLAY"));
    if (!x11)
        return {};
    const char *name = std::getenv("DISPLAY");
    // A std::string must not be built from null, so an unset DISPLAY becomes an empty name.
    const std::string display = name ? name : "";
    if (platform::x11DisplayReachable(display))
        return {};
    return display.empty() ? QStringLiteral("(none)") : QString::fromLocal8Bit(display.c_str());
}

bool Application::waylandPluginMissing() {
    const QString platformName = QString::fromLocal8Bit(std::getenv("QT_QPA_PLATFORM"));
    // With no platform chosen, a DISPLAY beside WAYLAND_DISPLAY leaves X11 to fall back on, so the
    // plug-in is then not looked for.
    const bool waylandOnly =
        platformName.startsWith(QLatin1String("wayland")) ||
        (platformName.isEmpty() && envSet("WAYLAND_DISPLAY") && !envSet("DISPLAY"));
    if (!waylandOnly)
        return false;
    // Where Qt looks for plug-ins: the folders of QT_PLUGIN_PATH and its own.
    QStringList folders = QString::fromLocal8Bit(std::getenv("QT_PLUGIN_PATH"))
                              .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    return !hasWaylandPlugin(folders);
}

bool Application::hasWaylandPlugin(const QStringList &pluginFolders) {
    for (const QString &folder : pluginFolders) {
        const QDir platforms(folder + QStringLiteral("/platforms"));
        if (!platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

} // namespace ui
