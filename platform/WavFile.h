#pragma once
// The waveform-audio files the program plays: RIFF WAVE with 8- or 16-bit PCM, mono or stereo.
// Every size in the header is checked against the bytes really there before anything is taken
// from it, so a crafted header can neither make us read past the file nor reserve memory the
// file does not hold.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class WavFile {
public:
    enum class Status { Loaded, Missing, Invalid };

    // Sample rates outside this range are taken for a broken header: converting them to the
    // output rate would cost far more memory than the file's size suggests.
    static constexpr int kMinSampleRate = 4000;
    static constexpr int kMaxSampleRate = 192000;

    // The file's sound, or nothing when the bytes are no playable WAV.
    static std::optional<WavFile> parse(std::span<const std::uint8_t> bytes);

    // Missing when the file cannot be opened as a regular file, Invalid when it is no playable
    // WAV; on Loaded the sound is in `into`.
    static Status load(const std::filesystem::path &file, WavFile &into);

    int channels() const { return m_channels; }
    int bitsPerSample() const { return m_bitsPerSample; }
    int sampleRate() const { return m_sampleRate; }
    int bytesPerFrame() const { return m_channels * m_bitsPerSample / 8; }
    std::size_t frameCount() const { return m_samples.size() / bytesPerFrame(); }
    double seconds() const { return double(frameCount()) / m_sampleRate; }

    // The data chunk as stored (little-endian; 8-bit samples unsigned), whole frames only.
    const std::vector<std::uint8_t> &samples() const { return m_samples; }

private:
    int m_channels = 1;
    int m_bitsPerSample = 16;
    int m_sampleRate = 44100;
    std::vector<std::uint8_t> m_samples;
};

} // namespace platform
