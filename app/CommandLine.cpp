#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace app {
namespace {

void print(std::FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// A desktop hands a file over by its path; some launchers give a file:// address instead.
QString localPath(const QString &argument) {
    if (argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        if (url.isLocalFile())
            return QFileInfo(url.toLocalFile()).absoluteFilePath();
    }
    return QFileInfo(argument).absoluteFilePath();
}

// The options QApplication takes for itself, with those of its X11 and Wayland platform plug-ins
// (Qt 6), each with one or two dashes.
const QStringList &qtOptionNames() {
    static const QStringList names = {
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),       QStringLiteral("session"),
        QStringLiteral("display"),       QStringLiteral("geometry"),
        QStringLiteral("name"),          QStringLiteral("title"),
        QStringLiteral("visual"),        QStringLiteral("style"),
        QStringLiteral("stylesheet"),    QStringLiteral("widgetcount"),
        QStringLiteral("nograb"),        QStringLiteral("dograb"),
        QStringLiteral("sync"),          QStringLiteral("testability"),
    };
    return names;
}

void printMistake(const QString &mistake) {
    const QString name = QCoreApplication::applicationName();
    print(stderr,
          QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(name, mistake));
}

} // namespace

CommandLine::CommandLine() {
    QCoreApplication::setApplicationName(QStringLiteral("tingaro9"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINGARO9_VERSION));
    m_parser.setApplicationDescription(QStringLiteral(
        "Reads Albanian text aloud, letter by letter. Lexon tekstin shqip me z\u00eb, "
        "shkronj\u00eb pas shkronje."));
    // Qt's own help option would also offer --help-all, whose list of Qt's options needs the
    // application object that cannot be made without a desktop.
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Displays this help and exits.")));
    m_parser.addVersionOption();
    m_parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A text file to open at start, as File > Open (Skedari > Qele) would."),
        QStringLiteral("[file]"));
}

std::optional<int> CommandLine::answerInformationRequest(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's own options look like unknown ones here; the help and the version are answered
    // whatever else the line holds, and the rest waits for the application object.
    m_parser.parse(arguments);
    if (m_parser.isSet(QStringLiteral("version"))) {
        print(stdout, QCoreApplication::applicationName() + u' ' +
                          QCoreApplication::applicationVersion() + u'\n');
        return 0;
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        // The usage line names the program as it was called, which only an application
        // object knows; a core one needs no display.
        QCoreApplication core(argc, argv);
        print(stdout, m_parser.helpText());
        return 0;
    }
    return std::nullopt;
}

std::optional<int> CommandLine::refuseUnknownOption(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's options have one dash and whole words (-platform), which the parser would otherwise
    // take for a row of one-letter options.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.parse(arguments);
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const QString &option : m_parser.unknownOptionNames()) {
        if (!qtOptionNames().contains(option)) {
            // The words QCommandLineParser uses, so that the message reads the same either way.
            printMistake(QStringLiteral("Unknown option '%1'.").arg(option));
            return 1;
        }
    }
    return std::nullopt;
}

std::optional<int> CommandLine::read(const QStringList &arguments) {
    const QString name = QCoreApplication::applicationName();
    if (!m_parser.parse(arguments)) {
        printMistake(m_parser.errorText());
        return 1;
    }
    QStringList files = m_parser.positionalArguments();
    files.removeAll(QString());
    if (files.isEmpty())
        return std::nullopt;
    m_file = localPath(files.takeFirst());
    if (!files.isEmpty())
        print(stderr, QStringLiteral("%1: one text at a time; not opened: %2\n")
                          .arg(name, files.join(QStringLiteral(", "))));
    return std::nullopt;
}

} // namespace app
