#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// What stands at `file`, looked at without opening it: a FIFO there would block the start.
enum class Entry { Missing, Plain, TooLarge, Other, Unknown };

Entry look(const QString &file, int &error) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0) {
        error = errno;
        // No file, or no folder it could be in: nothing has been stored yet.
        return error == ENOENT || error == ENOTDIR ? Entry::Missing : Entry::Unknown;
    }
    if (!S_ISREG(info.st_mode))
        return Entry::Other;
    return info.st_size > Settings::kMaxFileSize ? Entry::TooLarge : Entry::Plain;
}

} // namespace

Settings::Settings(QString file) : m_file(std::move(file)) {
    m_usable = load();
}

QString Settings::userFile() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG base directories must be absolute: a relative one is ignored, as other programs do.
    if (!config.startsWith(u'/'))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/tingaro9/tingaro9.conf");
}

void Settings::report(const QString &why) const {
    std::fprintf(stderr, "Tingaro9: settings file %s %s; the defaults are in use\n",
                 QFile::encodeName(m_file).constData(), why.toLocal8Bit().constData());
}

bool Settings::load() {
    int error = 0;
    switch (look(m_file, error)) {
    case Entry::Missing:
        return true;
    case Entry::Unknown:
        report(QStringLiteral("cannot be read (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(error))));
        return false;
    case Entry::Other:
        report(QStringLiteral("is not a plain file"));
        return false;
    case Entry::TooLarge:
        report(QStringLiteral("is larger than %1 KiB").arg(kMaxFileSize / 1024));
        return false;
    case Entry::Plain:
        break;
    }
    QFile probe(m_file);
    if (!probe.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot be read (%1)").arg(probe.errorString()));
        return false;
    }
    probe.close();
    QSettings stored(m_file, QSettings::IniFormat);
    if (stored.status() != QSettings::NoError) {
        report(QStringLiteral("is damaged"));
        return false;
    }
    for (const QString &key : stored.allKeys())
        m_values.insert(key, stored.value(key));
    return true;
}

QVariant Settings::value(const QString &key, const QVariant &fallback) const {
    return m_values.value(key, fallback);
}

bool Settings::setValue(const QString &key, const QVariant &value) {
    m_values.insert(key, value);
    if (!m_usable)
        return false;
    // QSettings reads the file again before it writes: it must still be one worth reading.
    int error = 0;
    const Entry entry = look(m_file, error);
    bool stored = false;
    if (entry == Entry::Missing || entry == Entry::Plain) {
        QSettings file(m_file, QSettings::IniFormat);
        file.setValue(key, value);
        file.sync();
        stored = file.status() == QSettings::NoError;
    }
    if (!stored && !m_toldUnwritable) {
        m_toldUnwritable = true;
        std::fprintf(stderr,
                     "Tingaro9: settings file %s cannot be written; changes last until the "
                     "program ends\n",
                     QFile::encodeName(m_file).constData());
    }
    return stored;
}

} // namespace platform
