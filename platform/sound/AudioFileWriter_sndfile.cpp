/*
 * Drives libsndfile through an open, write, commit sequence for mono 16-bit sound. The open
 * library handle and the temporary path are the shared state: a set handle means samples can be
 * written, and a non-empty path means there is a file left to remove. Opening sets both, while
 * committing or abandoning clears both, after which the object can be opened again. Failures come
 * back as false with a reason, and the error paths of opening and committing clean up through the
 * same routine as the destructor.
 */
#include "platform/sound/AudioFileWriter.h"

#include "platform/files/SystemReason.h"

#include <sndfile.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

SNDFILE *handle(void *file) {
    return static_cast<SNDFILE *>(file);
}

// libsndfile words a failure of the system's in English ("System error : ..."): it is said as the
// program says the system's reasons, from the error number the failing call left behind.
std::string whyFailed(SNDFILE *file, int code) {
    if (sf_error(file) == SF_ERR_SYSTEM && code != 0)
        return systemReason(code).toStdString();
    return sf_strerror(file);
}

// Wav leaves the switch and shares the final return. The Ogg formats name no sample width because
// Vorbis and Opus are lossy codecs, not stored PCM.
int sndfileFormat(AudioFileWriter::Format format) {
    switch (format) {
    case AudioFileWriter::Format::Flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFileWriter::Format::OggVorbis:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFileWriter::Format::Opus:
        return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case AudioFileWriter::Format::Wav:
        break;
    }
    return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
}

} // namespace

std::optional<AudioFileWriter::Format>
AudioFileWriter::formatFor(const std::filesystem::path &file) {
    // Only the last ending counts: "a.flac.WAV" gives ".wav". A file named just ".wav" has no
    // extension in std::filesystem's terms and gets no format.
    std::string ending = file.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ending == ".wav")
        return Format::Wav;
    if (ending == ".flac")
        return Format::Flac;
    if (ending == ".ogg" || ending == ".oga")
        return Format::OggVorbis;
    if (ending == ".opus")
        return Format::Opus;
    return std::nullopt;
}

AudioFileWriter::~AudioFileWriter() {
    abandon();
}

bool AudioFileWriter::open(const std::filesystem::path &target, int rate, std::string &why) {
    // Opening again before a commit drops the earlier unfinished file.
    abandon();
    const std::optional<Format> format = formatFor(target);
    if (!format) {
        why = "unknown file type";
        return false;
    }
    // Beside the target, so that the rename at the end stays within one file system.
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkostemp replaces the X's inside the string itself, so `pattern` holds the real name
    // afterwards: "a.wav" becomes ".a.wav." and six characters.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        why = systemReason(errno).toStdString();
        return false;
    }
    m_temporary = pattern;
    m_target = target;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = sndfileFormat(*format);
    // Cleared so that an error number left by some earlier call is not taken for this one's.
    errno = 0;
    SNDFILE *file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (!file) {
        why = whyFailed(nullptr, errno);
        ::close(fd);
        abandon();
        return false;
    }
    m_file = file;
    return true;
}

bool AudioFileWriter::write(std::span<const std::int16_t> samples, std::string &why) {
    if (!m_file) {
        why = "no file";
        return false;
    }
    errno = 0;
    const sf_count_t written =
        sf_write_short(handle(m_file), samples.data(), sf_count_t(samples.size()));
    // Saved at once, since later library calls may change errno.
    const int code = errno;
    if (written != sf_count_t(samples.size())) {
        why = whyFailed(handle(m_file), code);
        // A short count for which libsndfile names no error is reported as a full disk.
        if (why.empty() || why == "No Error.")
            why = systemReason(ENOSPC).toStdString();
        return false;
    }
    return true;
}

bool AudioFileWriter::commit(std::string &why) {
    if (!m_file) {
        why = "no file";
        return false;
    }
    sf_write_sync(handle(m_file));
    const int closed = sf_close(handle(m_file));
    // The handle is gone even when closing failed; cleared first, it is not closed a second time
    // by abandon().
    m_file = nullptr;
    if (closed != 0) {
        why = sf_error_number(closed);
        abandon();
        return false;
    }
    // The file is readable by others as any file the user saves, not private as mkstemp made it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(m_temporary.c_str(), 0666 & ~mask);
    std::error_code error;
    std::filesystem::rename(m_temporary, m_target, error);
    if (error) {
        why = systemReason(error).toStdString();
        abandon();
        return false;
    }
    // With no path left, the destructor finds nothing to remove.
    m_temporary.clear();
    return true;
}

// Harmless to repeat. A failed removal is ignored, which keeps the reason already put in `why`.
void AudioFileWriter::abandon() {
    if (m_file)
        sf_close(handle(m_file));
    m_file = nullptr;
    if (!m_temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
        m_temporary.clear();
    }
}

} // namespace platform
