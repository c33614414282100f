/*
 * Cuts a letter's sound out of raw samples, levels and fades it, and stores it as a WAV file.
 * finishTake() gets the span from findSound(), which runs one detector forwards and then
 * backwards, and sets a single gain from rmsDb() and peakDb(). saveRecording() is a separate step
 * that writes what wavBytes() lays out, without trimming or levelling. An empty take must be
 * caught between the two, since saving it would still write a bare header. Nothing here resamples:
 * every length in frames assumes kTakeRate.
 */
#include "reading/VoiceTake.h"

#include "platform/files/FileSizeLimit.h"
#include "platform/files/SystemReason.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cmath>

namespace reading {

namespace {

// sox's silence effect, as the recordings tool runs it: a sound starts where the RMS of the last
// 20 ms has stayed above -50 dB for 2 ms.
constexpr double kThresholdDb = -50.0;
constexpr std::size_t kWindowFrames = kTakeRate / 50; // 20 ms
constexpr std::size_t kHoldFrames = kTakeRate / 500;  // 2 ms
// The program's own voice: every recording brought to this RMS unless its peak would pass the
// ceiling.
constexpr double kTargetRmsDb = -15.0;
constexpr double kPeakCeilingDb = -1.0;
// Fades as the recordings tool applies them, against clicks at the cut edges.
constexpr std::size_t kFadeInFrames = kTakeRate * 4 / 1000;
constexpr std::size_t kFadeOutFrames = kTakeRate * 12 / 1000;

constexpr double kFullScale = 32768.0;

// The first frame of the first run of kHoldFrames frames whose trailing window is above the
// threshold, walking `at(0)`, `at(1)`, ...; `count` when there is none.
template <typename At> std::size_t firstLoud(std::size_t count, At at) {
    const double threshold = kFullScale * std::pow(10.0, kThresholdDb / 20.0);
    // Comparing the sum of squares with this limit spares a division and a root per frame: the
    // threshold is about 103.6, so the limit is about 10.3 million over 960 frames. Until the
    // window has filled, the missing frames count as silence.
    const double limit = threshold * threshold * double(kWindowFrames);
    double sum = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double v = at(i);
        sum += v * v;
        if (i >= kWindowFrames) {
            const double old = at(i - kWindowFrames);
            // The squares are whole numbers far below 2^53, so adding and subtracting them in a
            // double is exact and the sum does not drift.
            sum -= old * old;
        }
        if (sum > limit) {
            // Steps back to where the run began: when the 96th loud frame is 1000, the result is
            // 905.
            if (++run >= kHoldFrames)
                return i + 1 - kHoldFrames;
        } else {
            run = 0;
        }
    }
    return count;
}

// Zero has no logarithm, so silence gets -200, well below the -90.3 dB of an amplitude of 1.
double toDb(double amplitude) {
    return amplitude > 0 ? 20.0 * std::log10(amplitude / kFullScale) : -200.0;
}

// Low byte first, as RIFF stores its numbers, whatever the byte order of the machine.
void put16(std::vector<std::uint8_t> &out, std::uint16_t v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t> &out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}

} // namespace

SoundSpan findSound(std::span<const std::int16_t> samples) {
    const std::size_t n = samples.size();
    const std::size_t begin = firstLoud(n, [&](std::size_t i) { return double(samples[i]); });
    if (begin == n)
        return {};
    const std::size_t fromEnd =
        firstLoud(n, [&](std::size_t i) { return double(samples[n - 1 - i]); });
    // A frame found at 1000 from the back of 48000 gives the exclusive end 47000. The backward
    // pass can find nothing where the forward one did, as with a lone click on the first frame;
    // max() then makes the span empty instead of reversed.
    return {begin, std::max(begin, n - fromEnd)};
}

double rmsDb(std::span<const std::int16_t> samples) {
    if (samples.empty())
        return -200.0;
    double sum = 0;
    for (const std::int16_t s : samples)
        sum += double(s) * s;
    return toDb(std::sqrt(sum / double(samples.size())));
}

double peakDb(std::span<const std::int16_t> samples) {
    int peak = 0;
    // Widened to int first, because -32768 has no positive 16-bit counterpart.
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return toDb(peak);
}

std::vector<std::int16_t> finishTake(std::span<const std::int16_t> raw) {
    const SoundSpan sound = findSound(raw);
    if (sound.begin == sound.end)
        return {};
    const std::size_t length = std::min(sound.end - sound.begin, kMaxTakeFrames);
    std::vector<std::int16_t> take(raw.begin() + std::ptrdiff_t(sound.begin),
                                   raw.begin() + std::ptrdiff_t(sound.begin + length));

    // The smaller gain wins, measured on the kept part only. At RMS -30 dB and peak -10 dB the
    // target asks for 15 dB but the ceiling allows 9, so the take ends at RMS -21 dB.
    const double gainDb = std::min(kTargetRmsDb - rmsDb(take), kPeakCeilingDb - peakDb(take));
    const double gain = std::pow(10.0, gainDb / 20.0);
    const std::size_t fadeIn = std::min(kFadeInFrames, take.size());
    const std::size_t fadeOut = std::min(kFadeOutFrames, take.size());
    for (std::size_t i = 0; i < take.size(); ++i) {
        double envelope = 1.0;
        if (i < fadeIn)
            envelope = double(i) / double(fadeIn);
        // The last 576 frames fall from 575/576 to exactly 0, as the first frame also is. In a
        // take short enough for the fades to overlap, the lower envelope counts.
        if (take.size() - i <= fadeOut)
            envelope = std::min(envelope, double(take.size() - 1 - i) / double(fadeOut));
        const double v = std::round(double(take[i]) * gain * envelope);
        take[i] = std::int16_t(std::clamp(v, -32768.0, 32767.0));
    }
    return take;
}

std::vector<std::uint8_t> wavBytes(std::span<const std::int16_t> samples) {
    // Two bytes a sample: a take of the full 72000 frames gives 144000 bytes of data.
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF"))
        out.push_back(std::uint8_t(c));
    // The RIFF size leaves out its own 8 leading bytes, hence 36 of the 44 header bytes plus the
    // data.
    put32(out, 36 + dataBytes);
    for (char c : std::string_view("WAVEfmt "))
        out.push_back(std::uint8_t(c));
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kTakeRate);
    put32(out, kTakeRate * 2);
    put16(out, 2);
    put16(out, 16);
    for (char c : std::string_view("data"))
        out.push_back(std::uint8_t(c));
    put32(out, dataBytes);
    for (const std::int16_t s : samples)
        put16(out, std::uint16_t(s));
    return out;
}

std::string saveRecording(const std::filesystem::path &file,
                          std::span<const std::int16_t> samples) {
    // A take past the file-size limit fails with EFBIG rather than ending the program.
    platform::keepFileSizeLimitFromKilling();
    const std::vector<std::uint8_t> bytes = wavBytes(samples);
    QSaveFile out(QFile::decodeName(file.c_str()));
    if (!out.open(QIODevice::WriteOnly))
        return platform::systemReason(out.errorString()).toStdString();
    if (out.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) !=
        qint64(bytes.size())) {
        // The reason is read before the write is cancelled; the old recording stays in place
        // because only commit() replaces it.
        const std::string why = platform::systemReason(out.errorString()).toStdString();
        out.cancelWriting();
        return why;
    }
    if (!out.commit())
        return platform::systemReason(out.errorString()).toStdString();
    return {};
}

} // namespace reading
