#pragma once
// Sound written to an audio file, in the format the file's name asks for: .wav, .flac, .ogg
// (Vorbis) or .opus. The samples go to a temporary file beside the target, which takes the
// target's name only when everything is written: a failed or abandoned file leaves nothing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

class AudioFileWriter {
public:
    enum class Format { Wav, Flac, OggVorbis, Opus };
    // The format a file name's ending asks for, in any case; none for any other.
    static std::optional<Format> formatFor(const std::filesystem::path &file);

    AudioFileWriter() = default;
    ~AudioFileWriter(); // an uncommitted file is removed
    AudioFileWriter(const AudioFileWriter &) = delete;
    AudioFileWriter &operator=(const AudioFileWriter &) = delete;

    // Starts a mono 16-bit file of `rate` frames a second for `target`. False, with `why`, when
    // the name has no known ending or the folder takes no new file.
    bool open(const std::filesystem::path &target, int rate, std::string &why);
    bool write(std::span<const std::int16_t> samples, std::string &why);
    // Finishes the file and gives it the target's name, replacing a file of that name.
    bool commit(std::string &why);
    // Drops what was written.
    void abandon();

private:
    void *m_file = nullptr; // SNDFILE
    std::filesystem::path m_temporary;
    std::filesystem::path m_target;
};

} // namespace platform
