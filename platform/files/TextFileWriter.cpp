#include "platform/files/TextFileWriter.h"

#include "platform/files/FileSizeLimit.h"
#include "platform/files/SystemReason.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

TextFileWriter::TextFileWriter(QString path) : m_path(std::move(path)) {}

TextFileWriter::~TextFileWriter() {
    if (m_file)
        m_file->cancelWriting();
}

bool TextFileWriter::open(QString &error) {
    keepFileSizeLimitFromKilling();
    m_file = std::make_unique<QSaveFile>(m_path);
    // Unbuffered, so that a failing write reports its own reason (a full disk, say) at once.
    if (m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    // As TextFile::save decides: only a file in a folder that takes no temporary file is
    // written in place.
    const QFileInfo target(m_path);
    if (!target.exists() || !target.isFile()) {
        error = systemReason(m_file->errorString());
        m_file.reset();
        return false;
    }
    m_file.reset();
    m_gather = true;
    return true;
}

bool TextFileWriter::write(QByteArrayView bytes, QString &error) {
    if (m_gather) {
        m_gathered.append(bytes);
        return true;
    }
    // A short write is retried: only a write that fails outright tells why.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = m_file->write(bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            error = systemReason(m_file->errorString());
            m_file->cancelWriting();
            m_file.reset();
            return false;
        }
        written += n;
    }
    return true;
}

bool TextFileWriter::restart(QString &error) {
    if (m_gather) {
        m_gathered.clear();
        return true;
    }
    if (!m_file->seek(0) || ::ftruncate(m_file->handle(), 0) != 0) {
        error = systemReason(errno);
        m_file->cancelWriting();
        m_file.reset();
        return false;
    }
    return true;
}

bool TextFileWriter::commit(QString &error, bool *inPlace) {
    if (inPlace)
        *inPlace = false;
    if (m_gather) {
        const QByteArray bytes = std::exchange(m_gathered, {});
        return TextFile::saveBytes(m_path, bytes, error, inPlace);
    }
    // The text must be on the disk before it replaces the old file: a failing stick or network
    // share reports the loss only here. QSaveFile's commit flushes too, but ignores a failure.
    const std::unique_ptr<QSaveFile> file = std::move(m_file);
    if (::fdatasync(file->handle()) != 0) {
        error = systemReason(errno);
        file->cancelWriting();
        return false;
    }
    if (!file->commit()) {
        error = systemReason(file->errorString());
        return false;
    }
    return true;
}

} // namespace platform
