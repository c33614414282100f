#pragma once
// Reads a text file into one buffer of its size, as far as it is asked to at a time, so that a
// large file can be taken apart while the rest of it is still coming in: the pages the buffer
// needs are then faulted in by whoever asks for them, beside other work, rather than all before
// it. A file that grows meanwhile is read to its end all the same.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>
#include <memory>

namespace platform {

class TextFileReader {
public:
    // Opens `path` for reading; on failure returns nothing and sets `error` to the system's reason
    // (SystemReason.h). Only a regular file is a text: a pipe or a device would hold the reader
    // forever (a pipe with no writer blocks a plain open, /dev/zero never ends).
    static std::unique_ptr<TextFileReader> open(const QString &path, QString &error);
    ~TextFileReader();
    TextFileReader(const TextFileReader &) = delete;
    TextFileReader &operator=(const TextFileReader &) = delete;

    // The file's size when it was opened.
    qsizetype openedSize() const { return m_openedSize; }

    // Reads on until at least `end` bytes are in, or the file has ended. On failure returns false
    // and sets `error` to the system's reason.
    bool readTo(qsizetype end, QString &error);
    bool readAll(QString &error) { return readTo(std::numeric_limits<qsizetype>::max(), error); }
    bool ended() const { return m_ended; }

    // What has been read so far. It stays where it is until a later readTo finds the file longer
    // than it was when opened.
    QByteArrayView bytes() const { return QByteArrayView(m_buffer).first(m_filled); }
    // What has been read, the reader left empty.
    QByteArray take();

private:
    TextFileReader(int fd, qsizetype size);

    int m_fd;
    qsizetype m_openedSize;
    QByteArray m_buffer; // one byte more than the file's size, to see its end without growing
    qsizetype m_filled = 0;
    bool m_ended = false;
};

} // namespace platform
