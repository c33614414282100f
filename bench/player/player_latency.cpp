// Measures the sound player on SDL's disk driver: how long after play() is called the sound's
// first sample reaches the output, and how long play() holds its caller beyond the sound.
//
// The disk driver writes one 10 ms buffer and then sleeps for one buffer, so its file is a
// timeline. play() returns at the callback right after the buffer holding a sound's last sample;
// that moment anchors each sound on the timeline, and the buffer where the sound starts is then
// placed by counting buffers back at the measured buffer period.
//
// Usage: bench_player_latency [plays]   (default 40)

#include "bench/support/Stats.h"
#include "platform/sound/SoundPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;
constexpr int kBuffer = 240;

void putLe(std::ofstream &out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char(v >> (8 * i)));
}

void writeWav(const std::filesystem::path &file, const std::vector<std::int16_t> &samples) {
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, 1, 2);
    putLe(out, kRate, 4);
    putLe(out, kRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (const auto s : samples)
        putLe(out, std::uint16_t(s), 2);
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void print(const Stats &stats, const char *what) {
    std::printf("%-44s min %6.2f  mean %6.2f  max %6.2f ms  (%d plays)\n", what, stats.min,
                stats.mean(), stats.max, stats.n);
}

} // namespace

int main(int argc, char **argv) {
    const int plays = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
    const auto folder =
        std::filesystem::temp_directory_path() / ("player_latency_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto output = folder / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);

    // A 50 ms tone that never crosses zero at a sample, so its edges are exact in the file.
    std::vector<std::int16_t> tone(kRate / 20);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = std::int16_t(8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate + 0.5) +
                               (i % 2 ? 11 : -13));
    const auto toneFile = folder / "tone.wav";
    writeWav(toneFile, tone);

    std::vector<Clock::time_point> calls, returns;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap(0, 25'000);
    {
        auto player = platform::makeSystemSoundPlayer();
        for (int i = 0; i < plays; ++i) {
            if (i > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(gap(random)));
            calls.push_back(Clock::now());
            player->play(toneFile);
            returns.push_back(Clock::now());
        }
    }

    std::vector<std::int16_t> heard;
    {
        std::ifstream in(output, std::ios::binary);
        std::int16_t s;
        while (in.read(reinterpret_cast<char *>(&s), 2))
            heard.push_back(s);
    }
    std::filesystem::remove_all(folder);

    std::vector<std::size_t> onsets;
    auto from = heard.begin();
    for (int i = 0; i < plays; ++i) {
        const auto at = std::search(from, heard.end(), tone.begin(), tone.end());
        if (at == heard.end()) {
            std::fprintf(stderr, "sound %d not found whole in the output\n", i);
            return 1;
        }
        onsets.push_back(std::size_t(at - heard.begin()));
        from = at + std::ptrdiff_t(tone.size());
    }

    // The buffer whose callback ends each play(): the one after the buffer with the last sample.
    auto returnBuffer = [&](int i) { return double((onsets[i] + tone.size() - 1) / kBuffer + 1); };
    const double period =
        ms(returns.back() - returns.front()) / (returnBuffer(plays - 1) - returnBuffer(0));

    Stats latency, overhead;
    int aligned = 0;
    for (int i = 1; i < plays; ++i) {
        const double firstBuffer = double(onsets[i] / kBuffer);
        const double started = ms(returns[i] - calls[i]) - (returnBuffer(i) - firstBuffer) * period;
        latency.add(started);
        overhead.add(ms(returns[i] - calls[i]) - 1000.0 * tone.size() / kRate);
        aligned += onsets[i] % kBuffer == 0;
    }
    std::printf("output: 16-bit mono %d Hz, %d-frame buffers; measured buffer period %.3f ms\n",
                kRate, kBuffer, period);
    std::printf("first play (opens the device): call to return %.2f ms for a %.0f ms sound\n",
                ms(returns[0] - calls[0]), 1000.0 * tone.size() / kRate);
    print(latency, "call to first sample in the output:");
    print(overhead, "call to return, beyond the sound's length:");
    std::printf("sounds starting at a buffer's first frame: %d of %d\n", aligned, plays - 1);
    return 0;
}
