#pragma once
// The recorder's picture of a recording.

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ui {

// The current recording's waveform, drawn as its peaks across the width.
class WaveformView : public QWidget {
public:
    explicit WaveformView(QWidget *parent = nullptr);
    void setSamples(std::vector<std::int16_t> samples);
    const std::vector<std::int16_t> &samples() const { return m_samples; }

    // A recording as 16-bit mono samples, for drawing only; nothing when it cannot be loaded.
    static std::vector<std::int16_t> samplesOf(const std::filesystem::path &file);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<std::int16_t> m_samples;
};

} // namespace ui
