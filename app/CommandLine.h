#pragma once
// The command line: --help, --version and the text file to open at start.
//
// It is read twice. First straight from argv, before the application object exists, because
// --help and --version must work where no desktop is there to connect to. Then from what Qt
// leaves once it has taken its own options (-platform, -style, ...), which only the application
// object knows; that reading finds the file and any mistake.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace app {

class CommandLine {
public:
    // Also gives the application the name and version that --version prints.
    CommandLine();

    // --help or --version anywhere on the line: prints the help or the version to standard
    // output and gives 0, the exit code. Nothing otherwise: the program goes on.
    std::optional<int> answerInformationRequest(int argc, char **argv);

    // Where no application object can be made (no desktop), the line is read as it is; an option
    // that is neither the program's nor one of Qt's own is a mistake there too, explained as
    // read() explains it and given 1, the exit code. Nothing when the line has no such option.
    std::optional<int> refuseUnknownOption(int argc, char **argv);

    // Reads the arguments the application object left. A mistake (an unknown option) is
    // explained on standard error and gives 1, the exit code; nothing when the program can start.
    std::optional<int> read(const QStringList &arguments);

    // The text file to open at start, as an absolute path; empty when none was named. The
    // program shows one text at a time: of several, the first is opened and the rest named on
    // standard error.
    QString file() const { return m_file; }

private:
    QCommandLineParser m_parser;
    QString m_file;
};

} // namespace app
