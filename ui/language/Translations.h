#pragma once
// The interface language. The program's texts are written in Albanian, as the windows are
// designed; another language is a Qt Linguist translation, tingaro9_<code>.qm, loaded from the
// translations folder. Qt's own dialogs and message boxes are in English unless a qtbase_<code>.qm
// translates them: Qt ships none for Albanian, so the program brings its own qtbase_sq.qm. The
// language also sets the default QLocale: the dates, sizes and file types Qt's dialogs show.

#include <QLocale>
#include <QString>

#include <memory>
#include <set>

class QTranslator;

namespace ui {

// Where the .qm files are: "translations" beside the program (the build tree, a copied folder),
// else share/tingaro9/translations of the installed program.
QString translationsFolder();

// The locale that goes with language `code`: the system's when it is of that language (Kosovo's
// Albanian stays Kosovo's), else the language's main country.
QLocale localeFor(const QString &code);

class Translations {
public:
    explicit Translations(QString folder = translationsFolder());
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The texts as designed: no translation of the program's own, Qt's dialogs in Albanian.
    void useDesign();
    // The texts of language `code` ("sq", "en", or any other with a file): replaces the language
    // used before. A missing file leaves those texts as they are written, and is said on stderr
    // once a file; returns whether the program's own translation was found.
    bool use(const QString &code);

    // The language in use: "sq" as designed.
    QString current() const { return m_current; }

private:
    // Loads `file` from the folder into `slot` and installs it; false when it cannot be read.
    bool install(std::unique_ptr<QTranslator> &slot, const QString &file, bool fromQt);
    void remove(std::unique_ptr<QTranslator> &slot);
    void missing(const QString &file);

    QString m_folder;
    QString m_current = QStringLiteral("sq");
    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_toolkit;
    std::set<QString> m_reported;
};

} // namespace ui
