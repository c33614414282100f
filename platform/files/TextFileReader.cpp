#include "platform/files/TextFileReader.h"

#include "platform/files/SystemReason.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform {

namespace {
// Lets the kernel back a large buffer with huge pages: faulting in tens of megabytes a page at a
// time costs several times as long as reading the file into them. Only a hint.
void offerHugePages(QByteArray &buffer) {
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(buffer.data()) + page - 1) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(buffer.data() + buffer.size()) & ~(page - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}
} // namespace

std::unique_ptr<TextFileReader> TextFileReader::open(const QString &path, QString &error) {
    // The file is opened first, without waiting for a writer, and what was opened is checked; a
    // check by name before the open would let a pipe put in the file's place meanwhile block the
    // open after all.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = systemReason(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int reason = errno;
        ::close(fd);
        if (S_ISDIR(info.st_mode))
            error = systemReason(EISDIR);
        else if (!S_ISREG(info.st_mode) && info.st_mode != 0)
            error = notARegularFile();
        else
            error = systemReason(reason);
        return nullptr;
    }
    return std::unique_ptr<TextFileReader>(new TextFileReader(fd, qsizetype(info.st_size)));
}

TextFileReader::TextFileReader(int fd, qsizetype size)
    : m_fd(fd), m_openedSize(size), m_buffer(size + 1, Qt::Uninitialized) {
    offerHugePages(m_buffer);
}

TextFileReader::~TextFileReader() {
    ::close(m_fd);
}

bool TextFileReader::readTo(qsizetype end, QString &error) {
    while (!m_ended && m_filled < end) {
        if (m_filled == m_buffer.size())
            m_buffer.resize(m_buffer.size() * 2);
        const qsizetype want = std::min(m_buffer.size(), end) - m_filled;
        const ssize_t n = ::read(m_fd, m_buffer.data() + m_filled, std::size_t(want));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = systemReason(errno);
            return false;
        }
        if (n == 0)
            m_ended = true;
        m_filled += n;
    }
    return true;
}

QByteArray TextFileReader::take() {
    m_buffer.truncate(m_filled);
    m_filled = 0;
    return std::exchange(m_buffer, QByteArray());
}

} // namespace platform
