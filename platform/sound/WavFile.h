#pragma once
// The waveform-audio files the program plays: RIFF WAVE in any encoding SDL's loader decodes
// (PCM of 8 to 32 bits, 32-bit float, µ-law, A-law, IMA and MS ADPCM). This is the
// gate in front of that loader: every size in the header is checked against the bytes really
// there, and a file is read only when it is a regular file of a letter's size, so that neither a
// crafted header nor a FIFO, device or huge file can make the player block, read gigabytes or
// reserve memory the file does not hold. Decoding itself is left to SDL.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class WavFile {
public:
    enum class Status { Loaded, Missing, Invalid };

    // Sample rates outside this range are taken for a broken header: converting them to the
    // output rate would cost far more memory than the file's size suggests.
    static constexpr int kMinSampleRate = 4000;
    static constexpr int kMaxSampleRate = 192000;
    // A letter lasts a second or two; even as float stereo at 96 kHz that is under 2 MiB. Anything
    // larger is no letter, and is refused before a byte of it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    // What the decoded sound may take at most before it is converted, which bounds what an
    // ADPCM header can make the decoder reserve.
    static constexpr std::uint64_t kMaxDecodedBytes = 64u << 20;

    static constexpr std::uint16_t kFormatPcm = 0x0001;
    static constexpr std::uint16_t kFormatMsAdpcm = 0x0002;
    static constexpr std::uint16_t kFormatFloat = 0x0003;
    static constexpr std::uint16_t kFormatALaw = 0x0006;
    static constexpr std::uint16_t kFormatMuLaw = 0x0007;
    static constexpr std::uint16_t kFormatImaAdpcm = 0x0011;

    // The file's sound, or nothing when the bytes are no playable WAV; `problem`, when given,
    // then says why in a few words.
    static std::optional<WavFile> parse(std::span<const std::uint8_t> bytes,
                                        std::string *problem = nullptr);

    // parse(), keeping the whole file for the decoder as load() does.
    static std::optional<WavFile> fromBytes(std::vector<std::uint8_t> bytes,
                                            std::string *problem = nullptr);

    // Missing when nothing is found at the path. Invalid when something is there that is no
    // playable WAV: a folder, a FIFO, a device, an unreadable or oversized file, a broken
    // header; `problem` says which. On Loaded the sound is in `into`. Never blocks on what it
    // finds, never reads more than kMaxFileBytes.
    static Status load(const std::filesystem::path &file, WavFile &into,
                       std::string *problem = nullptr);

    std::uint16_t formatTag() const { return m_formatTag; } // the extensible form's real one
    int channels() const { return m_channels; }
    int bitsPerSample() const { return m_bitsPerSample; }
    int sampleRate() const { return m_sampleRate; }
    int blockAlign() const { return m_blockAlign; }
    bool isPcm() const { return m_formatTag == kFormatPcm; }
    // Frames of PCM; for the other encodings see seconds().
    int bytesPerFrame() const { return m_blockAlign; }
    std::size_t frameCount() const { return m_samples.size() / std::size_t(m_blockAlign); }
    // How long the sound lasts: exact for PCM, from the header's byte rate otherwise.
    double seconds() const;

    // The data chunk as stored (little-endian; 8-bit samples unsigned); for PCM whole frames
    // only.
    const std::vector<std::uint8_t> &samples() const { return m_samples; }
    // The whole file as read, for the decoder.
    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }

private:
    std::uint16_t m_formatTag = kFormatPcm;
    int m_channels = 1;
    int m_bitsPerSample = 16;
    int m_sampleRate = 44100;
    int m_blockAlign = 2;
    std::uint32_t m_byteRate = 88200;
    std::vector<std::uint8_t> m_samples;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace platform
