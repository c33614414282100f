// bench_keyecho_latency STREAM PRESSES [monitor|file|arrival] [EVERY_MS]
//
// Presses letter keys on the X display (DISPLAY) through XTEST, as xdotool does, one every
// EVERY_MS milliseconds (700 unless given: typing, the output stays open; longer than the
// player's idle time, every press finds the output closed and measures its start), and reads from a
// raw recording of the output stream (signed 16-bit mono at 48 kHz) how long each took to be heard:
// from the place in the stream that was being played at the moment of the press to its first loud
// sample. Prints each delay and the median.
//
// Without `monitor` the stream is the file SDL's disk driver writes: in real time but through a
// stdio buffer, so the file grows in steps of a few kilobytes, and the place is interpolated
// between the steps seen around the press.
//
// With `arrival` it is a recording as with `monitor`, and the delay is from the press to the moment
// the sound's first loud sample reached the file, found from the growth steps: this needs no
// timeline, so it holds where the server's output does not run on evenly (its monitor gives no
// time for the seconds a stream takes to start), and it is an upper bound: it also holds the
// recording's own delay.
//
// With `monitor` it is a sound server's monitor of the output, recorded by parec with a short
// latency: each piece arrives a little after it was played, by the recording's own delay. The
// stream runs at its rate, so a piece's arrival minus its length since the start is the start
// time plus that piece's delay; the smallest such value over the run is taken as the start, so
// the recording's delay (its least, found in the same run) is taken off, and the place at a
// moment is the time since that start times the rate.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr double rate = 48000;
constexpr int loud = 200;

using Clock = std::chrono::steady_clock;

std::uintmax_t sizeOf(const char *file) {
    struct stat st {};
    return stat(file, &st) == 0 ? std::uintmax_t(st.st_size) : 0;
}

struct Step {
    Clock::time_point time;
    std::uintmax_t size;
};

// The stream's byte position at `t`, between the growth steps before and after it.
double positionAt(const std::vector<Step> &steps, Clock::time_point t) {
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].time >= t) {
            const Step &a = steps[i - 1], &b = steps[i];
            const double f = std::chrono::duration<double>(t - a.time).count() /
                             std::chrono::duration<double>(b.time - a.time).count();
            return double(a.size) + f * double(b.size - a.size);
        }
    }
    return steps.empty() ? 0 : double(steps.back().size);
}

} // namespace

int main(int argc, char **argv) {
    const std::string mode = argc >= 4 ? argv[3] : "file";
    const bool monitor = mode == "monitor";
    const bool arrival = mode == "arrival";
    if (argc < 3 || argc > 5 || (!monitor && !arrival && mode != "file")) {
        std::cerr << "usage: bench_keyecho_latency STREAM PRESSES [monitor|file|arrival] "
                     "[EVERY_MS]\n";
        return 2;
    }
    const std::chrono::milliseconds every(argc == 5 ? std::atoi(argv[4]) : 700);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "no X display\n";
        return 2;
    }
    const char *letters = "abcdefghijklmnopqrstuvxyz"; // no w: it has no sound
    const int presses = std::atoi(argv[2]);
    // Watches the stream grow, from its own thread, for the whole run.
    std::mutex mutex;
    std::vector<Step> steps;
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        std::uintmax_t last = sizeOf(argv[1]);
        while (!done) {
            const std::uintmax_t now = sizeOf(argv[1]);
            if (now != last) {
                std::lock_guard lock(mutex);
                steps.push_back({Clock::now(), now});
                last = now;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    std::vector<Clock::time_point> marks;
    for (int i = 0; i < presses; ++i) {
        std::this_thread::sleep_for(every);
        const KeyCode code = XKeysymToKeycode(display, XK_a + (letters[i % 25] - 'a'));
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XFlush(display);
        marks.push_back(Clock::now());
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }
    XCloseDisplay(display);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    done = true;
    watcher.join();

    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy(bytes.begin(), bytes.begin() + std::ptrdiff_t(samples.size() * 2),
              reinterpret_cast<char *>(samples.data()));

    // The monitor's start: the earliest arrival less the length before it (see the top).
    Clock::time_point start = Clock::time_point::max();
    std::vector<double> lateness;
    for (const Step &step : steps) {
        const auto length = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(step.size) / 2 / rate));
        start = std::min(start, step.time - length);
    }
    for (const Step &step : steps)
        lateness.push_back(std::chrono::duration<double, std::milli>(step.time - start).count() -
                           double(step.size) / 2 / rate * 1000);
    auto placeAt = [&](Clock::time_point t) {
        if (!monitor)
            return positionAt(steps, t);
        return std::chrono::duration<double>(t - start).count() * rate * 2;
    };
    if (monitor && !lateness.empty()) {
        std::sort(lateness.begin(), lateness.end());
        std::cout << "recording's delay beyond its least: median " << lateness[lateness.size() / 2]
                  << " ms, max " << lateness.back() << " ms (taken off: the least)\n";
    }

    std::vector<double> delays;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const auto from = std::size_t(std::max(0.0, placeAt(marks[i])) / 2);
        std::size_t at = from;
        while (at < samples.size() && std::abs(samples[at]) <= loud)
            ++at;
        if (at >= samples.size()) {
            std::cout << "press " << i + 1 << ": not heard\n";
            continue;
        }
        if (arrival) {
            const auto reached = std::find_if(steps.begin(), steps.end(), [&](const Step &step) {
                return step.size >= (at + 1) * 2;
            });
            if (reached == steps.end()) {
                std::cout << "press " << i + 1 << ": not heard\n";
                continue;
            }
            delays.push_back(
                std::chrono::duration<double, std::milli>(reached->time - marks[i]).count());
        } else {
            delays.push_back(double(at - from) * 1000.0 / rate);
        }
        std::cout << "press " << i + 1 << " (" << letters[i % 25] << "): " << delays.back()
                  << " ms\n";
    }
    if (delays.empty())
        return 1;
    std::sort(delays.begin(), delays.end());
    const std::size_t n = delays.size();
    const double median = n % 2 ? delays[n / 2] : (delays[n / 2 - 1] + delays[n / 2]) / 2;
    std::cout << "median: " << median << " ms over " << n << " presses (min " << delays.front()
              << ", max " << delays.back() << ")\n";
    return 0;
}
