#pragma once
// Writes a text file's bytes as they come, for a text saved in parts (TextEncoder), with the
// guarantees of TextFile::save: the bytes go to a temporary file beside the target that replaces
// it only once all of them are on the disk, so a failure or a cancelled save leaves the old file
// as it was. A file whose folder takes no temporary file is saved in place at commit, from the
// bytes gathered meanwhile (TextFile::saveBytes): that path holds them all in memory.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QSaveFile;

namespace platform {

class TextFileWriter {
public:
    explicit TextFileWriter(QString path);
    // Drops an unfinished save: the old file stays.
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter &) = delete;
    TextFileWriter &operator=(const TextFileWriter &) = delete;

    // Each returns false and sets `error` to the system's reason on failure; after a failure the
    // save is over and the old file untouched.
    bool open(QString &error);
    bool write(QByteArrayView bytes, QString &error);
    // Forgets the bytes written so far, to write the text again from its start.
    bool restart(QString &error);
    // Puts the new file in the old one's place; `inPlace` is set when it was written over.
    bool commit(QString &error, bool *inPlace = nullptr);

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    bool m_gather = false; // saved in place at commit
    QByteArray m_gathered;
};

} // namespace platform
