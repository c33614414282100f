/*
 * Draws a recording as one vertical peak line per pixel column, and turns a WAV file into the
 * samples for it. samplesOf() touches no widget; its result shows once passed to setSamples(),
 * which replaces the held samples and schedules a repaint. With none held, paintEvent() stops
 * after the frame and middle line.
 */
#include "ui/voices/WaveformView.h"

#include "platform/sound/WavFile.h"
#include "reading/VoiceTake.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace ui {

WaveformView::WaveformView(QWidget *parent) : QWidget(parent) {
    setMinimumSize(320, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WaveformView::setSamples(std::vector<std::int16_t> samples) {
    m_samples = std::move(samples);
    update();
}

void WaveformView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int middle = height() / 2;
    painter.drawLine(1, middle, width() - 2, middle);
    if (m_samples.empty())
        return;
    painter.setPen(palette().highlight().color());
    // The drawing spans 1.5 s, the longest recording kept, so takes compare by length too.
    const double perPixel =
        double(std::max(m_samples.size(), reading::kMaxTakeFrames)) / double(width());
    for (int x = 0; x < width(); ++x) {
        const std::size_t from = std::size_t(x * perPixel);
        // The extra sample overlaps the next column, so a column still gets one when perPixel is
        // below 1.
        const std::size_t to = std::min(m_samples.size(), std::size_t((x + 1) * perPixel) + 1);
        if (from >= to)
            break;
        // Starting from zero keeps every line touching the middle, even where all samples share a
        // sign.
        int low = 0, high = 0;
        for (std::size_t i = from; i < to; ++i) {
            low = std::min<int>(low, m_samples[i]);
            high = std::max<int>(high, m_samples[i]);
        }
        // At height 90 the middle is 45, so a peak of 16384 reaches y = 45 - 22 = 23.
        painter.drawLine(x, middle - high * middle / 32768, x, middle - low * middle / 32768);
    }
}

std::vector<std::int16_t> WaveformView::samplesOf(const std::filesystem::path &file) {
    platform::WavFile wav;
    if (platform::WavFile::load(file, wav) != platform::WavFile::Status::Loaded)
        return {};
    const auto &bytes = wav.samples();
    std::vector<std::int16_t> out;
    out.reserve(wav.frameCount());
    const int step = wav.bytesPerFrame();
    for (std::size_t i = 0; i + std::size_t(step) <= bytes.size(); i += std::size_t(step)) {
        if (wav.bitsPerSample() == 8) {
            // 8-bit WAV is unsigned around 128: 0 becomes -32768, 255 becomes 32512.
            out.push_back(std::int16_t((int(bytes[i]) - 128) * 256));
        } else {
            std::int16_t s;
            // Copied because the byte offset need not be aligned for a 16-bit read.
            std::memcpy(&s, &bytes[i], sizeof s);
            out.push_back(s);
        }
    }
    return out;
}

} // namespace ui
