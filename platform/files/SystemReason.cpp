/*
 * Maps error numbers, std::error_code values and Qt's error texts to one table of translatable
 * sentences. Numbers are looked up directly, while a Qt text is first traced back to its number by
 * comparing it with the wording expected for each table entry. What the table lacks falls back to
 * the system's, the category's or Qt's own words.
 */
#include "platform/files/SystemReason.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The text is the untranslated source string, which is also the key for the translation lookup.
struct Reason {
    int code;
    const char *text;
};

// The reasons a user meets when opening, saving, exporting or recording.
constexpr Reason kReasons[] = {
    {EACCES, QT_TRANSLATE_NOOP("platform::SystemReason", "Leje e mohuar")},
    {EPERM, QT_TRANSLATE_NOOP("platform::SystemReason", "Veprimi nuk lejohet")},
    {ENOENT, QT_TRANSLATE_NOOP("platform::SystemReason", "Nuk ka skedar ose dosje me këtë emër")},
    {ENOTDIR, QT_TRANSLATE_NOOP("platform::SystemReason", "Nuk është dosje")},
    {EISDIR, QT_TRANSLATE_NOOP("platform::SystemReason", "Është dosje")},
    {ENOSPC, QT_TRANSLATE_NOOP("platform::SystemReason", "Nuk ka më vend në disk")},
    {EDQUOT, QT_TRANSLATE_NOOP("platform::SystemReason", "U tejkalua kuota e diskut")},
    {EFBIG, QT_TRANSLATE_NOOP("platform::SystemReason", "Skedari është shumë i madh")},
    {EROFS,
     QT_TRANSLATE_NOOP("platform::SystemReason", "Sistemi i skedarëve është vetëm për lexim")},
    {EEXIST, QT_TRANSLATE_NOOP("platform::SystemReason", "Skedari ekziston")},
    {ENAMETOOLONG,
     QT_TRANSLATE_NOOP("platform::SystemReason", "Emri i skedarit është shumë i gjatë")},
    {ELOOP, QT_TRANSLATE_NOOP("platform::SystemReason", "Shumë nivele lidhjesh simbolike")},
    {EMFILE, QT_TRANSLATE_NOOP("platform::SystemReason", "Shumë skedarë të hapur")},
    {ENFILE, QT_TRANSLATE_NOOP("platform::SystemReason", "Shumë skedarë të hapur në sistem")},
    {ENOMEM, QT_TRANSLATE_NOOP("platform::SystemReason", "Nuk ka kujtesë të mjaftueshme")},
    {EIO, QT_TRANSLATE_NOOP("platform::SystemReason", "Gabim hyrje/dalje")},
    {EBUSY, QT_TRANSLATE_NOOP("platform::SystemReason", "Pajisja ose burimi është i zënë")},
    {EAGAIN,
     QT_TRANSLATE_NOOP("platform::SystemReason", "Burimi është përkohësisht i padisponueshëm")},
};

QString translated(const char *text) {
    // The context must equal the one in the table's QT_TRANSLATE_NOOP marks, or the lookup finds
    // nothing. Translating at each call lets the result follow the translator installed at that
    // time.
    return QCoreApplication::translate("platform::SystemReason", text);
}

QString systemWords(int code) {
    // strerror answers in the locale's language and encoding, hence the local 8-bit decoding.
    return QString::fromLocal8Bit(std::strerror(code)).trimmed();
}

// How Qt words an error number: four in its own English, the rest as the system does.
bool qtWords(int code, const QString &text) {
    switch (code) {
    case EACCES:
        return text == QLatin1String("Permission denied");
    case EMFILE:
        return text == QLatin1String("Too many open files");
    case ENOENT:
        return text == QLatin1String("No such file or directory");
    case ENOSPC:
        return text == QLatin1String("No space left on device");
    default:
        // Compared at run time because the system's wording changes with the locale.
        return text == systemWords(code);
    }
}

} // namespace

QString systemReason(int code) {
    for (const Reason &reason : kReasons)
        if (reason.code == code)
            return translated(reason.text);
    return systemWords(code);
}

QString systemReason(const std::error_code &error) {
    // On Linux both categories carry errno values, so the table applies; the same number in
    // another category would mean something else.
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return systemReason(error.value());
    return QString::fromLocal8Bit(error.message());
}

QString systemReason(const QString &qtReason) {
    // With English system messages, "File too large" matches the entry for EFBIG and returns that
    // entry's translated sentence.
    for (const Reason &reason : kReasons)
        if (qtWords(reason.code, qtReason))
            return translated(reason.text);
    // Text that matches no entry is passed through unchanged.
    return qtReason;
}

QString notARegularFile() {
    // This case has no error number, so it stands outside the table but shares its translation
    // context.
    return QCoreApplication::translate("platform::SystemReason", "Nuk është skedar i zakonshëm");
}

} // namespace platform
