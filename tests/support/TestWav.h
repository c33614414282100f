#pragma once
// Small WAV files made in the tests, so that no recording has to be shipped for them.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// A file of any encoding: `extension` is the fmt chunk's body after its first 16 bytes.
inline Bytes wavOf(std::uint16_t tag, int channels, int bits, int rate, int blockAlign,
                   std::uint32_t byteRate, const Bytes &extension, const Bytes &data) {
    Bytes b;
    putId(b, "RIFF");
    putU32(b, std::uint32_t(4 + 8 + 16 + extension.size() + 8 + data.size()));
    putId(b, "WAVE");
    putId(b, "fmt ");
    putU32(b, std::uint32_t(16 + extension.size()));
    putU16(b, tag);
    putU16(b, channels);
    putU32(b, rate);
    putU32(b, byteRate);
    putU16(b, blockAlign);
    putU16(b, bits);
    b.insert(b.end(), extension.begin(), extension.end());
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

namespace testwav {

// About 100 ms at 48 kHz, mono, of one steady level in each encoding SDL's loader decodes.
// Where the encoding holds the level exactly, it is 8192 once decoded to 16 bits.
struct Encoded {
    const char *name;
    Bytes file;
    std::size_t frames;
    bool exactLevel;
};

inline std::vector<Encoded> everyEncoding() {
    constexpr int rate = 48000;
    constexpr std::size_t n = 4800;
    auto repeat = [](Bytes frame, std::size_t count) {
        Bytes b;
        for (std::size_t i = 0; i < count; ++i)
            b.insert(b.end(), frame.begin(), frame.end());
        return b;
    };
    Bytes floatQuarter(4);
    const float quarter = 0.25f;
    std::memcpy(floatQuarter.data(), &quarter, 4);
    // WAVE_FORMAT_EXTENSIBLE's tail: valid bits, channel mask, then the sub-format GUID whose
    // first two bytes are the real format tag.
    auto extensible = [](std::uint16_t tag, int bits) {
        Bytes e;
        putU16(e, 22);
        putU16(e, unsigned(bits));
        putU32(e, 4);
        putU16(e, tag);
        e.insert(e.end(), {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
        return e;
    };
    // IMA ADPCM, 256-byte blocks of 505 frames: a header holding the level, then nibbles of
    // zero, which keep it.
    Bytes ima;
    putU16(ima, 2);
    putU16(ima, 505);
    Bytes imaBlock;
    putU16(imaBlock, 8192);
    imaBlock.insert(imaBlock.end(), {0, 0});
    imaBlock.resize(256, 0);
    // MS ADPCM, 256-byte blocks of 500 frames, with the standard coefficient table; the first
    // coefficient pair repeats the last sample.
    Bytes ms;
    putU16(ms, 32);
    putU16(ms, 500);
    putU16(ms, 7);
    for (const int c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
        putU16(ms, std::uint16_t(std::int16_t(c)));
    Bytes msBlock{0};
    putU16(msBlock, 16);
    putU16(msBlock, 8192);
    putU16(msBlock, 8192);
    msBlock.resize(256, 0);

    return {
        {"8-bit PCM", wavOf(1, 1, 8, rate, 1, rate, {}, Bytes(n, 0x80 + 32)), n, true},
        {"16-bit PCM", wavOf(1, 1, 16, rate, 2, rate * 2, {}, repeat({0x00, 0x20}, n)), n, true},
        {"24-bit PCM", wavOf(1, 1, 24, rate, 3, rate * 3, {}, repeat({0, 0, 0x20}, n)), n, true},
        {"32-bit PCM", wavOf(1, 1, 32, rate, 4, rate * 4, {}, repeat({0, 0, 0, 0x20}, n)), n, true},
        {"32-bit float", wavOf(3, 1, 32, rate, 4, rate * 4, {}, repeat(floatQuarter, n)), n, true},
        {"extensible float",
         wavOf(0xFFFE, 1, 32, rate, 4, rate * 4, extensible(3, 32), repeat(floatQuarter, n)), n,
         true},
        {"mu-law", wavOf(7, 1, 8, rate, 1, rate, {}, Bytes(n, 0x20)), n, false},
        {"A-law", wavOf(6, 1, 8, rate, 1, rate, {}, Bytes(n, 0x20)), n, false},
        {"IMA ADPCM", wavOf(0x11, 1, 4, rate, 256, rate * 256 / 505, ima, repeat(imaBlock, 10)),
         5050, true},
        {"MS ADPCM", wavOf(2, 1, 4, rate, 256, rate * 256 / 500, ms, repeat(msBlock, 10)), 5000,
         true},
    };
}

} // namespace testwav

namespace testwav {

// A voice whose recording n is the two samples n·100 and −n·100, so that a stream made of its
// recordings reads back as the recordings it holds.
inline void writeMarkerVoice(const std::filesystem::path &folder, int recordings = 32) {
    for (int n = 1; n <= recordings; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.9", n);
        const auto v = std::int16_t(n * 100);
        write(folder / name, wav(1, 16, 48000, pcm16({v, std::int16_t(-v)})));
    }
}

// The marker recordings in `stream`, in order, by file name ("05.9"); silence is skipped.
inline std::vector<std::string> markerRecordings(const std::vector<std::int16_t> &stream) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        if (stream[i] <= 0 || stream[i] % 100 != 0)
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "%02d.9", stream[i] / 100);
        names.push_back(name);
        ++i; // its negative half
    }
    return names;
}

} // namespace testwav
