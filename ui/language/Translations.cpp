/*
 * Finds the translation files and swaps the application's translators when the language changes.
 * Both ways of choosing a language first empty the two slots, then set the default locale, then
 * load and install what the language needs. A slot owns its translator, which stays installed
 * until the slot is emptied.
 */
#include "ui/language/Translations.h"

#include "platform/files/ExecutablePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace ui {

QString translationsFolder() {
    const QDir program(QFile::decodeName(platform::executablePath().parent_path().c_str()));
    const QString beside = program.filePath(QStringLiteral("translations"));
    if (QDir(beside).exists())
        return beside;
    // filePath keeps an absolute path as it is and takes a relative one from the program's folder;
    // cleanPath then folds any "..".
    return QDir::cleanPath(program.filePath(QStringLiteral(TINGARO_INSTALLED_TRANSLATIONS)));
}

QLocale localeFor(const QString &code) {
    const QLocale wanted(code);
    // Only the language is compared, not the country: for "sq", a system set to sq_XK keeps its
    // own locale, while a German one gets sq_AL.
    if (QLocale::system().language() == wanted.language())
        return QLocale::system();
    return wanted; // "sq" is Albania's, "en" the United States'
}

Translations::Translations(QString folder) : m_folder(std::move(folder)) {}

Translations::~Translations() {
    remove(m_program);
    remove(m_toolkit);
}

void Translations::useDesign() {
    remove(m_program);
    remove(m_toolkit);
    m_current = QStringLiteral("sq");
    QLocale::setDefault(localeFor(m_current));
    install(m_toolkit, QStringLiteral("qtbase_sq.qm"), false);
}

bool Translations::use(const QString &code) {
    remove(m_program);
    remove(m_toolkit);
    m_current = code;
    QLocale::setDefault(localeFor(code));
    const bool found = install(m_program, QStringLiteral("tingaro9_%1.qm").arg(code), false);
    // Qt's own texts are English as written.
    if (code != QLatin1String("en"))
        install(m_toolkit, QStringLiteral("qtbase_%1.qm").arg(code), true);
    return found;
}

bool Translations::install(std::unique_ptr<QTranslator> &slot, const QString &file, bool fromQt) {
    auto translator = std::make_unique<QTranslator>();
    bool loaded = translator->load(file, m_folder);
    // A language Qt translates itself needs no file of ours for its dialogs.
    if (!loaded && fromQt)
        loaded = translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded) {
        missing(file);
        return false;
    }
    // Qt keeps only the pointer and does not own the translator, so it must stay alive while
    // installed; moving the unique_ptr leaves the object's address unchanged.
    QCoreApplication::installTranslator(translator.get());
    slot = std::move(translator);
    return true;
}

void Translations::remove(std::unique_ptr<QTranslator> &slot) {
    if (!slot)
        return;
    QCoreApplication::removeTranslator(slot.get());
    slot.reset();
}

void Translations::missing(const QString &file) {
    // insert gives false for a name already in the set, so switching languages back and forth
    // reports a file only once.
    if (!m_reported.insert(file).second)
        return;
    std::fprintf(stderr, "tingaro9: %s not found in %s; those texts stay as written.\n",
                 qUtf8Printable(file), qUtf8Printable(QDir::toNativeSeparators(m_folder)));
}

} // namespace ui
