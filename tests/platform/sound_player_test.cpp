/*
 * Plays sounds through the real player on SDL's disk driver, which writes the output to a raw file
 * that the tests then search sample by sample. Environment variables choose the driver and that
 * file, so they are set before a player is made and put back after it is gone. A typical test
 * writes WAV files to a temporary folder, plays them, closes the player and only then reads the
 * recording. The others check the status told to listeners, the retry of a failed output, memory
 * use under a limit, and what happens when threads or the end of the process cut into a sound.
 */
#include "platform/sound/SoundPlayer.h"

#include "support/TestWav.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <span>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Samples = std::vector<std::int16_t>;
using testwav::Bytes;

// Also the rate the output runs at: tones made at it reach the recording unchanged, so an exact
// search can find them. As a sample count, kRate / 10 is 4800 samples, or 100 ms.
constexpr int kRate = 48000;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value) : m_name(name) {
        // The old value is copied, because the pointer from getenv may not hold once setenv has
        // changed the variable.
        if (const char *old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again rather than left empty.
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char *m_name;
    std::optional<std::string> m_old;
};

// The 16-bit samples SDL's disk driver wrote to `file`.
Samples readOutput(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    Samples samples;
    std::int16_t s;
    // Stops at the first short read: a missing file gives no samples, and an odd last byte is
    // dropped.
    while (in.read(reinterpret_cast<char *>(&s), sizeof s))
        samples.push_back(s);
    return samples;
}

// A player of its own on SDL's disk driver (or on the driver named), whose output stream is
// recorded in a file that can be read once the player is gone.
class RecordedPlayer {
public:
    explicit RecordedPlayer(const char *driver = "disk")
        : m_folder(m_dir.path().toStdString()), m_driver("SDL_AUDIODRIVER", driver),
          m_output("SDL_DISKAUDIOFILE", (m_folder / "output.raw").string()),
          m_player(platform::makeSystemSoundPlayer()) {}

    platform::SoundPlayer &player() { return *m_player; }

    // Writing a name a second time replaces the file, which the test of a mended file relies on.
    std::filesystem::path file(const std::string &name, const Bytes &bytes) {
        return testwav::write(m_folder / name, bytes);
    }

    // Mono, 16 bits and the output's own rate, so that nothing is converted and find() can match
    // the samples exactly.
    std::filesystem::path tone(const std::string &name, const Samples &samples) {
        return file(name, testwav::wav(1, 16, kRate, testwav::pcm16(samples)));
    }

    // Closes the output and returns everything it played, silence included.
    Samples recording() {
        // The player has to go first, since that closes the output file. After this, player() has
        // nothing to return and must not be called.
        m_player.reset();
        return readOutput(m_folder / "output.raw");
    }

private:
    // The order of these members matters. The folder exists and both variables are set before the
    // player is made; on destruction the player goes first, then the variables are restored, and
    // the folder is removed last.
    QTemporaryDir m_dir;
    std::filesystem::path m_folder;
    ScopedEnv m_driver;
    ScopedEnv m_output;
    std::unique_ptr<platform::SoundPlayer> m_player;
};

// Position of the first exact match, in samples; one differing or missing sample inside the needle
// makes it fail.
std::optional<std::size_t> find(const Samples &haystack, std::span<const std::int16_t> needle) {
    const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    if (at == haystack.end())
        return std::nullopt;
    return std::size_t(at - haystack.begin());
}

// First and one past the last non-zero sample; {0, 0} for pure silence.
std::pair<std::size_t, std::size_t> soundedSpan(const Samples &s) {
    // For 0 0 5 0 7 0 the result is {2, 5}: zeros inside the sound count towards its length, those
    // around it do not. A second value of 0 therefore means that nothing sounded.
    const auto first = std::find_if(s.begin(), s.end(), [](auto v) { return v != 0; });
    if (first == s.end())
        return {0, 0};
    const auto last = std::find_if(s.rbegin(), s.rend(), [](auto v) { return v != 0; });
    return {std::size_t(first - s.begin()), std::size_t(s.rend() - last)};
}

TEST(SoundPlayer, PlaysEachFileToItsEndBeforeReturning) {
    RecordedPlayer out;
    const Samples first = testwav::tone(440, kRate / 10);
    const Samples second = testwav::tone(660, kRate / 20);
    out.player().play(out.tone("first.wav", first));
    out.player().play(out.tone("second.wav", second));
    // The output closes right after the call returns: whatever had not yet gone out is lost.
    const Samples heard = out.recording();

    const auto firstAt = find(heard, first);
    const auto secondAt = find(heard, second);
    ASSERT_TRUE(firstAt);
    ASSERT_TRUE(secondAt);
    // The second tone may start only after the whole of the first, so neither overlaps nor cuts
    // the other.
    EXPECT_GE(*secondAt, *firstAt + first.size());
}

TEST(SoundPlayer, ConvertsOtherFormatsToTheOutput) {
    RecordedPlayer out;
    // 100 ms of 8-bit stereo at 22.05 kHz: left at half scale, right at zero.
    Bytes frames;
    // 8-bit WAV samples are unsigned around 0x80, so 0xC0 is (192 - 128) / 128 = 0.5, or 16384 in
    // 16 bits. Averaged with the silent right channel that gives 8192.
    for (int i = 0; i < 2205; ++i)
        frames.insert(frames.end(), {0xC0, 0x80});
    out.player().play(out.file("stereo8.wav", testwav::wav(2, 8, 22050, frames)));
    const Samples heard = out.recording();

    const auto [begin, end] = soundedSpan(heard);
    // 2205 frames at 22050 Hz last 100 ms, which is 4800 samples at the output; the converter may
    // be off by 240, or 5 ms.
    EXPECT_NEAR(double(end - begin), kRate / 10.0, kRate / 200.0);
    // Mixed to mono: half of the left channel's half scale.
    EXPECT_NEAR(heard[(begin + end) / 2], 8192, 200);
}

TEST(SoundPlayer, PlaysSamplesFromMemoryAtTheirRateToTheirEnd) {
    RecordedPlayer out;
    // 100 ms at espeak-ng's rate, then a sound file: the file must follow the samples' end.
    const Samples spoken(2205, 8000);
    const Samples after = testwav::tone(660, kRate / 20);
    EXPECT_TRUE(out.player().playSamples(spoken, 22050));
    out.player().play(out.tone("after.wav", after));
    // No samples means nothing heard, so the answer is false.
    EXPECT_FALSE(out.player().playSamples({}, 22050));
    const Samples heard = out.recording();

    const auto [begin, end] = soundedSpan(heard);
    const auto afterAt = find(heard, after);
    ASSERT_TRUE(afterAt);
    EXPECT_NEAR(double(*afterAt - begin), kRate / 10.0, kRate / 200.0);
    // The recording's last non-zero sample is the tone's last one, so the empty call before added
    // no sound.
    EXPECT_EQ(end, *afterAt + after.size());
}

TEST(SoundPlayer, PlaysEveryEncodingTheDecoderKnows) {
    for (const auto &e : testwav::everyEncoding()) {
        // A new player for each encoding, so that its recording holds that one sound.
        RecordedPlayer out;
        EXPECT_TRUE(out.player().playHeard(out.file("encoded.wav", e.file))) << e.name;
        const Samples heard = out.recording();
        const auto [begin, end] = soundedSpan(heard);
        EXPECT_NEAR(double(end - begin), double(e.frames), 2) << e.name;
        // Without any sound the span is {0, 0} and the recording may be empty, so the middle
        // sample is read only when there is one.
        if (e.exactLevel && end > begin) {
            EXPECT_NEAR(heard[(begin + end) / 2], 8192, 64) << e.name;
        }
    }
}

TEST(SoundPlayer, MissingFilePlaysTheDefaultAlertToItsEnd) {
    RecordedPlayer out;
    out.player().play("/nonexistent/folder/01.9");
    const Samples heard = out.recording();

    const auto [begin, end] = soundedSpan(heard);
    // At least 0.14 s, or 6720 samples, from the first sounding sample to the last.
    EXPECT_GE(end - begin, std::size_t(kRate * 0.14));
}

TEST(SoundPlayer, BrokenFilesPlayNothing) {
    RecordedPlayer out;
    const Bytes good = testwav::wav(1, 16, kRate, testwav::pcm16(testwav::tone(500, 4410)));
    Bytes crafted = good;
    // The file is cut to 244 bytes while its header goes on to claim sizes just under 4 GiB.
    crafted.resize(244);
    testwav::setU32(crafted, testwav::kRiffSizeAt, 0xFFFFFFF0u);
    testwav::setU32(crafted, testwav::kDataSizeAt, 0xFFFFFF00u);
    Bytes wrongMagic = good;
    wrongMagic[0] = 'X';

    // Sizes that agree, but a header SDL's decoder refuses: MS ADPCM short of coefficients.
    Bytes refusedByDecoder = testwav::everyEncoding()[9].file;
    // The index 9 and the offset 40 depend on the order and layout of the helper's list, so a
    // change there has to be followed here.
    refusedByDecoder[40] = 3;

    const Bytes broken[] = {
        {}, Bytes(good.begin(), good.begin() + 30), crafted, wrongMagic, refusedByDecoder};
    int n = 0;
    for (const Bytes &bytes : broken) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(
            out.player().playHeard(out.file("broken" + std::to_string(n++) + ".9", bytes)));
        // A refused file must return at once, unlike a playable sound without an output, which
        // takes its length.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "nothing to wait for";
    }
    const Samples heard = out.recording();

    EXPECT_EQ(soundedSpan(heard).second, 0u);
}

// Collects what a player tells its listeners.
struct StatusLog {
    // Guards the list, as the player can be used from several threads while a log is attached.
    std::mutex mutex;
    std::vector<platform::SoundStatus> told;
    int id = 0;
    platform::SoundPlayer &player;
    explicit StatusLog(platform::SoundPlayer &p) : player(p) {
        // The listener holds this object's address, so the log must stay where it is; its mutex
        // already keeps it from being copied or moved.
        id = player.addStatusListener([this](const platform::SoundStatus &s) {
            std::lock_guard lock(mutex);
            told.push_back(s);
        });
    }
    // The player must still exist here, so a log has to be destroyed before its player.
    ~StatusLog() { player.removeStatusListener(id); }
    platform::SoundStatus last() {
        std::lock_guard lock(mutex);
        // Needs at least one entry. There is one from the start, because a new listener is told
        // the current status when it is added.
        return told.back();
    }
};

TEST(SoundPlayer, NamesTheFileThatCannotBePlayedOnceUntilItPlays) {
    using Trouble = platform::SoundStatus::Trouble;
    RecordedPlayer out;
    StatusLog log(out.player());
    EXPECT_EQ(log.last().trouble, Trouble::None);
    const auto bad = out.file("05.9", {'j', 'u', 'n', 'k'});
    const auto good = out.tone("01.9", testwav::tone(440, kRate / 50));

    testing::internal::CaptureStderr();
    // The good sound between the failures shows that it neither clears the trouble nor makes the
    // bad file be named again.
    for (int i = 0; i < 3; ++i) {
        out.player().play(bad);
        EXPECT_TRUE(out.player().playHeard(good));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ((platform::SoundStatus{Trouble::UnplayableFile, bad}), log.last())
        << "other sounds heard do not mend the broken one";
    const auto first = said.find("05.9");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("05.9", first + 1), std::string::npos) << "told more than once: " << said;

    // Mended: the next time it plays, the status is clear again.
    out.tone("05.9", testwav::tone(440, kRate / 50));
    EXPECT_TRUE(out.player().playHeard(bad));
    EXPECT_EQ(log.last().trouble, Trouble::None);
    // The three are the status on joining, the unplayable file, and the return to no trouble.
    EXPECT_EQ(log.told.size(), 3u) << "told only on each change";
}

// No output first; once one can be had, it is opened at the next sound a second or more after
// the failed try, not before.
TEST(SoundPlayer, OpensTheOutputAgainAtMostOnceASecondUntilItWorks) {
    using Trouble = platform::SoundStatus::Trouble;
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const Samples toneSamples = testwav::tone(440, kRate / 20);
    const auto tone = testwav::write(folder / "tone.wav",
                                     testwav::wav(1, 16, kRate, testwav::pcm16(toneSamples)));
    ScopedEnv output("SDL_DISKAUDIOFILE", (folder / "output.raw").string());
    // Held in an optional so that the driver can be changed while the player lives.
    auto driver = std::make_optional<ScopedEnv>("SDL_AUDIODRIVER", "no-such-audio-driver");
    auto player = platform::makeSystemSoundPlayer();
    auto log = std::make_optional<StatusLog>(*player);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(player->playHeard(tone));
    EXPECT_EQ(log->last().trouble, Trouble::NoOutput);
    // The old object is destroyed first and restores the variable, so the new one saves the
    // original value and not the name of the missing driver.
    driver.emplace("SDL_AUDIODRIVER", "disk");
    const auto failedAt = std::chrono::steady_clock::now();
    // Within the second after the failure: not tried again.
    EXPECT_FALSE(player->playHeard(tone));
    // On a slow machine the second may have passed already, and then a new try would be right; so
    // the check counts only while less than 900 ms have gone by.
    if (std::chrono::steady_clock::now() - failedAt < 900ms) {
        EXPECT_FALSE(std::filesystem::exists(folder / "output.raw"));
    }
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(player->playHeard(tone));
    EXPECT_EQ(log->last().trouble, Trouble::None);
    const std::string said = testing::internal::GetCapturedStderr();
    // The log removes its listener from the player, so it goes first; the recording is complete
    // only once the player is gone too.
    log.reset();
    player.reset();

    EXPECT_TRUE(find(readOutput(folder / "output.raw"), toneSamples));
    EXPECT_EQ(said.find("no sound"), said.rfind("no sound")) << "told once: " << said;
}

TEST(SoundPlayer, CraftedSizesReserveNoMemory) {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    Bytes crafted = testwav::wav(1, 16, kRate, testwav::pcm16(testwav::tone(500, 200)));
    crafted.resize(244);
    testwav::setU32(crafted, testwav::kRiffSizeAt, 0xFFFFFFF0u);
    testwav::setU32(crafted, testwav::kDataSizeAt, 0xFFFFFF00u);
    const auto file = testwav::write(folder / "crafted.9", crafted);

    // The child may map only 256 MiB beyond what it has: a reservation sized by the header
    // fails, and the failure ends the child.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        // The first number in statm is the size of the address space in pages, so the limit is
        // what the child has mapped now plus 256 MiB.
        const rlim_t limit = rlim_t(pages) * sysconf(_SC_PAGESIZE) + (256u << 20);
        const rlimit lowered{limit, limit};
        // A code of its own tells a limit that could not be set from a failure of the player.
        if (setrlimit(RLIMIT_AS, &lowered) != 0)
            _exit(2);
        {
            // The inner block destroys the player before _exit, which runs no destructors, so
            // closing happens under the limit as well.
            auto player = platform::makeSystemSoundPlayer();
            player->play(file);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Plays `first` on another thread and, half a second into it, `second` on this one; true when the
// first had returned by the time the second did.
bool laterSoundCutsTheEarlier(platform::SoundPlayer &player, const std::filesystem::path &first,
                              const std::filesystem::path &second) {
    // Written by one thread and read by the other while both run, hence atomic.
    std::atomic<bool> earlierReturned = false;
    std::thread earlier([&] {
        player.play(first);
        earlierReturned = true;
    });
    std::this_thread::sleep_for(500ms);
    player.play(second);
    // Read before the join, after which it would be true in any case. The answer means something
    // only if the first sound outlasts the half second plus the second sound, as the 5 s tones do.
    const bool gaveWay = earlierReturned;
    earlier.join();
    return gaveWay;
}

TEST(SoundPlayer, LaterSoundFromAnotherThreadCutsTheEarlierOne) {
    RecordedPlayer out;
    const Samples longTone = testwav::tone(440, kRate * 5);
    const Samples shortTone = testwav::tone(880, kRate / 10);
    const auto longFile = out.tone("long.wav", longTone);
    const auto shortFile = out.tone("short.wav", shortTone);

    const bool gaveWay = laterSoundCutsTheEarlier(out.player(), longFile, shortFile);
    const Samples heard = out.recording();

    EXPECT_TRUE(gaveWay);
    const auto shortAt = find(heard, shortTone);
    ASSERT_TRUE(shortAt);
    // The first 100 ms of the long tone must be there, while all 5 s of it must not: it was cut,
    // not skipped.
    const auto longAt = find(heard, std::span(longTone).first(kRate / 10));
    ASSERT_TRUE(longAt) << "the earlier sound had started";
    EXPECT_LT(*longAt, *shortAt);
    EXPECT_FALSE(find(heard, longTone));
}

TEST(SoundPlayer, ThreadsPlayingAtOnceAllReturn) {
    RecordedPlayer out;
    const auto a = out.tone("a.wav", testwav::tone(300, kRate / 50));
    const auto b = out.tone("b.wav", testwav::tone(600, kRate / 50));
    auto playMany = [&](const std::filesystem::path &file) {
        for (int i = 0; i < 15; ++i)
            out.player().play(file);
    };
    std::thread other(playMany, a);
    playMany(b);
    other.join();
    // Which sounds get cut depends on timing, so beyond both threads returning, only some sound is
    // asked for. The join above must come first, since recording() destroys the player.
    EXPECT_NE(soundedSpan(out.recording()).second, 0u);
}

TEST(SoundPlayerDeathTest, SystemPlayerLetsTheProcessExitInTheMiddleOfASound) {
    // In this style the child runs the test program afresh instead of going on from a bare fork,
    // which suits a test that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const auto file =
        testwav::write(std::filesystem::path(dir.path().toStdString()) / "long.wav",
                       testwav::wav(1, 16, kRate, testwav::pcm16(testwav::tone(440, kRate * 5))));
    // The process exits 300 ms into a 5 s tone, with the detached thread still playing; it must
    // end with code 0 rather than crash or hang.
    EXPECT_EXIT(
        {
            std::thread([file] { platform::systemSoundPlayer().play(file); }).detach();
            std::this_thread::sleep_for(300ms);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SoundPlayer, WithoutAnOutputStillTakesTheSoundsLength) {
    RecordedPlayer none("no-such-audio-driver");
    StatusLog log(none.player());
    const auto tone = none.tone("tone.wav", testwav::tone(440, kRate * 3 / 10));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(none.player().playHeard(tone));
    // The tone lasts 300 ms; the bound of 200 ms leaves room for inexact timing.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_EQ(log.last().trouble, platform::SoundStatus::Trouble::NoOutput);

    // A later sound still ends the earlier wait.
    const auto longTone = none.tone("long.wav", testwav::tone(440, kRate * 5));
    // The short tone ends about 800 ms after the long one began, so the 5 s wait can be over by
    // then only if it was cut.
    EXPECT_TRUE(laterSoundCutsTheEarlier(none.player(), longTone, tone));
}

} // namespace
