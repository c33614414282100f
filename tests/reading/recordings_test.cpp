// The letter recordings shipped beside the program: every file the letter table names must be
// there, hold plain PCM audio the player takes as it is, have something to hear, and be short
// enough for letter-by-letter reading.
#include "platform/files/ExecutablePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::uint32_t readLe(const std::vector<unsigned char> &bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(at + i);
    return value;
}

class Recording : public testing::TestWithParam<int> {};

TEST_P(Recording, IsShortAudibleMono16BitPcmAt48000Hz) {
    const auto path =
        platform::executablePath().parent_path() / "PERKO" / (twoDigits(GetParam()) + ".9");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};

    ASSERT_GE(bytes.size(), 12u);
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
    EXPECT_EQ(readLe(bytes, 4, 4) + 8, bytes.size()) << "RIFF size disagrees with the file";

    // Walk the chunks; each must lie inside the file.
    bool haveFormat = false;
    std::size_t dataAt = 0, dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const std::size_t size = readLe(bytes, at + 4, 4);
        ASSERT_LE(at + 8 + size, bytes.size()) << "chunk " << id << " runs past the end";
        if (id == "fmt ") {
            ASSERT_GE(size, 16u);
            EXPECT_EQ(readLe(bytes, at + 8, 2), 1u) << "not PCM";
            EXPECT_EQ(readLe(bytes, at + 10, 2), 1u) << "not mono";
            EXPECT_EQ(readLe(bytes, at + 12, 4), 48000u);
            EXPECT_EQ(readLe(bytes, at + 22, 2), 16u);
            haveFormat = true;
        } else if (id == "data") {
            dataAt = at + 8;
            dataSize = size;
        }
        at += 8 + size + (size & 1);
    }
    ASSERT_TRUE(haveFormat);
    ASSERT_GT(dataSize, 0u);

    const std::size_t samples = dataSize / 2;
    EXPECT_LE(samples, 48000u * 450 / 1000) << "longer than 450 ms";

    int peak = 0;
    double sumSquares = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto sample = static_cast<std::int16_t>(readLe(bytes, dataAt + 2 * i, 2));
        peak = std::max(peak, std::abs(int(sample)));
        sumSquares += double(sample) * sample;
    }
    const double rmsDb = 20 * std::log10(std::sqrt(sumSquares / samples) / 32768.0);
    // Speech brought to a common level sits well above -30 dBFS; a silent or broken file
    // sits far below it.
    EXPECT_GT(peak, 32768 / 4) << "peak too low";
    EXPECT_GT(rmsDb, -30.0);
}

INSTANTIATE_TEST_SUITE_P(LetterFiles, Recording, testing::Range(1, 33),
                         [](const testing::TestParamInfo<int> &info) {
                             return "File" + twoDigits(info.param);
                         });

} // namespace
