// From Stop to a recording the next reading plays: a take of 0.5 s of silence, 1.5 s of a
// voice-like sound and 1 s of silence is trimmed, levelled and saved atomically into a folder.
// The folder is on the file system the user's voices live on (TMPDIR to change it).
#include "reading/VoiceTake.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <vector>

namespace {

std::vector<std::int16_t> take() {
    std::vector<std::int16_t> s;
    std::mt19937 noise(7);
    std::normal_distribution<double> hiss(0.0, 8.0); // a quiet room, well under the threshold
    auto add = [&](double seconds, double amplitude) {
        const int frames = int(seconds * reading::kTakeRate);
        for (int i = 0; i < frames; ++i) {
            const double t = double(i) / reading::kTakeRate;
            // A vowel-like sound: a 180 Hz voice with two formant-like partials.
            const double v = std::sin(2 * std::numbers::pi * 180 * t) +
                             0.5 * std::sin(2 * std::numbers::pi * 720 * t) +
                             0.25 * std::sin(2 * std::numbers::pi * 2500 * t);
            s.push_back(std::int16_t(std::lround(amplitude * v / 1.75 + hiss(noise))));
        }
    };
    add(0.5, 0);
    add(1.5, 6000);
    add(1.0, 0);
    return s;
}

void BM_TrimLevelAndSave(benchmark::State &state) {
    const std::vector<std::int16_t> raw = take();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tingaro9-bench-voice";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        const std::vector<std::int16_t> kept = reading::finishTake(raw);
        if (kept.size() + 480 < reading::kMaxTakeFrames)
            state.SkipWithError("the take was not kept whole");
        if (!reading::saveRecording(folder / "06.9", kept).empty())
            state.SkipWithError("saving failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TrimLevelAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrimAndLevelOnly(benchmark::State &state) {
    const std::vector<std::int16_t> raw = take();
    for (auto _ : state)
        benchmark::DoNotOptimize(reading::finishTake(raw));
}
BENCHMARK(BM_TrimAndLevelOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
