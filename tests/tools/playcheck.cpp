// playcheck [--timeline] STREAM PERKO_DIR [EXPECTED_FILE...]
//
// Reads a raw output stream as SDL's disk driver records it and names, in order, the letter
// recordings of PERKO_DIR heard in it. With expected file names given (e.g. 05.9 06.9), exits 0
// only when exactly those were heard, in that order; otherwise prints what was heard and exits 1.
// With --timeline it prints instead one line per sound, "NAME START_MS END_MS", a sound that is
// no recording (speech) as "?"; pieces of such a sound less than 80 ms apart are one sound.
//
// The stream is taken to be the player's output format: signed 16-bit, mono, 48 kHz, native
// byte order; a WAV file (an exported reading) is converted to it first. Every recording is
// converted to that format the way the player does, with SDL.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
// A sample louder than this starts a sound; recordings are trimmed of silence, so their first
// loud sample lines up with the first loud sample of their copy in the stream.
constexpr int kLoud = 200;
// Resampling may differ by a few units and shift a sound by a sample or two.
constexpr int kTolerance = 4;
constexpr int kMaxShift = 3;

using Samples = std::vector<std::int16_t>;

struct Recording {
    std::string name;
    Samples core; // from its first to its last loud sample
};

bool loadRecording(const std::filesystem::path &file, Samples &out) {
    SDL_AudioSpec wavFormat;
    Uint8 *data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &data, &length))
        return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, 1, kRate) <
        0) {
        SDL_FreeWAV(data);
        return false;
    }
    std::vector<Uint8> buffer(std::size_t(length) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return false;
    const std::size_t bytes = std::size_t(cvt.needed ? cvt.len_cvt : cvt.len);
    out.resize(bytes / 2);
    std::memcpy(out.data(), buffer.data(), out.size() * 2);
    return true;
}

Samples trimmed(const Samples &s) {
    std::size_t first = 0, last = s.size();
    while (first < s.size() && std::abs(s[first]) <= kLoud)
        ++first;
    while (last > first && std::abs(s[last - 1]) <= kLoud)
        --last;
    return Samples(s.begin() + std::ptrdiff_t(first), s.begin() + std::ptrdiff_t(last));
}

bool matchesAt(const Samples &stream, std::size_t at, const Samples &core) {
    if (at + core.size() > stream.size())
        return false;
    for (std::size_t i = 0; i < core.size(); ++i)
        if (std::abs(int(stream[at + i]) - int(core[i])) > kTolerance)
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv) {
    const bool timeline = argc > 1 && std::string(argv[1]) == "--timeline";
    if (timeline) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::cerr << "usage: playcheck [--timeline] STREAM PERKO_DIR [EXPECTED_FILE...]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Samples stream(bytes.size() / 2);
    std::memcpy(stream.data(), bytes.data(), stream.size() * 2);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        !loadRecording(argv[1], stream)) {
        std::cerr << "cannot decode " << argv[1] << ": " << SDL_GetError() << "\n";
        return 2;
    }

    std::vector<Recording> recordings;
    for (int n = 1; n <= 32; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d.9", n);
        Samples all;
        if (!loadRecording(std::filesystem::path(argv[2]) / name, all)) {
            std::cerr << "cannot load " << argv[2] << "/" << name << ": " << SDL_GetError() << "\n";
            return 2;
        }
        recordings.push_back({name, trimmed(all)});
    }

    struct Event {
        std::string name;
        std::size_t start, end;
    };
    std::vector<Event> events;
    std::vector<std::string> heard;
    std::size_t pos = 0;
    while (true) {
        while (pos < stream.size() && std::abs(stream[pos]) <= kLoud)
            ++pos;
        if (pos >= stream.size())
            break;
        const Recording *found = nullptr;
        std::size_t foundAt = 0;
        for (const Recording &r : recordings) {
            for (int shift = -kMaxShift; shift <= kMaxShift && !found; ++shift) {
                const std::ptrdiff_t at = std::ptrdiff_t(pos) + shift;
                if (at >= 0 && matchesAt(stream, std::size_t(at), r.core)) {
                    found = &r;
                    foundAt = std::size_t(at);
                }
            }
            if (found)
                break;
        }
        if (!found) {
            heard.push_back("?@" + std::to_string(double(pos) / kRate) + "s");
            const std::size_t start = pos;
            // Skip this unknown sound up to the next stretch of silence (10 ms).
            std::size_t quiet = 0;
            while (pos < stream.size() && quiet < kRate / 100) {
                quiet = std::abs(stream[pos]) <= kLoud ? quiet + 1 : 0;
                ++pos;
            }
            const std::size_t end = pos - quiet;
            if (!events.empty() && events.back().name == "?" &&
                start - events.back().end < kRate * 80 / 1000)
                events.back().end = end;
            else
                events.push_back({"?", start, end});
            continue;
        }
        heard.push_back(found->name);
        pos = foundAt + found->core.size();
        events.push_back({found->name, foundAt, pos});
    }
    if (timeline) {
        for (const Event &e : events)
            std::printf("%s %.1f %.1f\n", e.name.c_str(), e.start * 1000.0 / kRate,
                        e.end * 1000.0 / kRate);
        return 0;
    }

    std::string heardLine;
    for (const auto &h : heard)
        heardLine += (heardLine.empty() ? "" : " ") + h;
    std::cout << "heard: " << heardLine << "\n";
    if (argc == 3)
        return 0;
    std::string expectedLine;
    for (int i = 3; i < argc; ++i)
        expectedLine += (expectedLine.empty() ? "" : " ") + std::string(argv[i]);
    if (heardLine != expectedLine) {
        std::cout << "expected: " << expectedLine << "\n";
        return 1;
    }
    return 0;
}
