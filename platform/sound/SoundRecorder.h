#pragma once
// Taking sound from the microphone: one take at a time, 48 kHz mono 16-bit, kept in memory until
// it is stopped.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SoundRecorder {
public:
    static constexpr int kRate = 48000;
    // A take that runs on stops growing here (samples), so a forgotten one cannot fill memory.
    static constexpr std::size_t kMaxFrames = std::size_t(kRate) * 10;

    virtual ~SoundRecorder() = default;

    // Whether the system offers a microphone at all.
    virtual bool available() = 0;
    // Starts a take from the default microphone. On failure returns false with the reason.
    virtual bool start(std::string &why) = 0;
    // Ends the take and hands it over; empty when none was running.
    virtual std::vector<std::int16_t> stop() = 0;
    virtual bool recording() const = 0;
    // The take so far, for showing it while it runs; callable from the user-interface thread.
    virtual std::vector<std::int16_t> snapshot() const = 0;
};

// A recorder on the system's microphone.
std::unique_ptr<SoundRecorder> makeSoundRecorder();

} // namespace platform
