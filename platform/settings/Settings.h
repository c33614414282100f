#pragma once
// The program's settings: one INI file, $XDG_CONFIG_HOME/tingaro9/tingaro9.conf
// (~/.config/tingaro9/tingaro9.conf when that variable is unset), read once when the program
// starts. A file that cannot be used (larger than any the program writes, not a plain file,
// unreadable, malformed) is left as it is: every setting keeps its default, and stderr gets one
// line on why. A value that cannot be stored still holds until the program ends.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {

class Settings {
public:
    // What each setting is stored under.
    static constexpr const char *kVoice = "voice"; // the voice in use; empty: the program's
    static constexpr const char *kFileFolder = "fileFolder"; // where the file dialogs open
    static constexpr const char *kPace = "pace";             // normal, slow or slower
    static constexpr const char *kSayWord = "sayWord";       // the word said after its letters
    static constexpr const char *kTextSize = "textSize";     // steps above the window's own sizes

    // The program writes a few hundred bytes; a larger file is someone else's or damaged, and
    // reading it whole would hold up the start.
    static constexpr qint64 kMaxFileSize = 64 * 1024;

    // The settings kept in `file`; by default the user's own.
    explicit Settings(QString file = userFile());

    static QString userFile();

    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    // Sets `key` for the rest of this run, and stores it in the file. False when the file could
    // not take it, so that the caller can tell the user.
    bool setValue(const QString &key, const QVariant &value);

    QString file() const { return m_file; }

private:
    bool load();
    void report(const QString &why) const;

    QString m_file;
    QVariantMap m_values;
    bool m_usable = true; // false: the file is left untouched for the rest of the run
    bool m_toldUnwritable = false;
};

} // namespace platform
