#pragma once
// Small WAV files made in the tests, so that no recording has to be shipped for them.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace testwav {

using Bytes = std::vector<std::uint8_t>;

inline void putU16(Bytes &b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

inline void putU32(Bytes &b, std::uint32_t v) {
    putU16(b, v & 0xFFFF);
    putU16(b, v >> 16);
}

inline void putId(Bytes &b, const char *id) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(id[i]));
}

inline void setU32(Bytes &b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}

// Offsets in a file made by wav(): the RIFF size, the fmt chunk's size and the data chunk's size.
constexpr std::size_t kRiffSizeAt = 4;
constexpr std::size_t kFmtSizeAt = 16;
constexpr std::size_t kDataSizeAt = 40;

// A canonical PCM file: RIFF header, 16-byte fmt chunk, data chunk.
inline Bytes wav(int channels, int bits, int rate, const Bytes &data) {
    Bytes b;
    putId(b, "RIFF");
    putU32(b, std::uint32_t(36 + data.size()));
    putId(b, "WAVE");
    putId(b, "fmt ");
    putU32(b, 16);
    putU16(b, 1);
    putU16(b, channels);
    putU32(b, rate);
    putU32(b, rate * channels * bits / 8);
    putU16(b, channels * bits / 8);
    putU16(b, bits);
    putId(b, "data");
    putU32(b, std::uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline Bytes pcm16(const std::vector<std::int16_t> &samples) {
    Bytes b;
    for (const std::int16_t s : samples)
        putU16(b, std::uint16_t(s));
    return b;
}

// A sine tone whose first sample is not zero, so that its start can be found in a recording.
inline std::vector<std::int16_t> tone(double hz, int frames, int rate = 48000) {
    std::vector<std::int16_t> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = std::int16_t(std::lround(9000 * std::sin(2 * std::numbers::pi * hz * i / rate + 1)));
    return s;
}

inline std::filesystem::path write(const std::filesystem::path &file, const Bytes &bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}

} // namespace testwav
