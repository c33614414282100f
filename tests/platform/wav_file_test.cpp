/*
 * Checks which recordings WavFile accepts, what it reports about them and how it refuses the rest.
 * Most inputs are byte images built in memory, often a good file with one header field
 * overwritten, so that a refusal can be put down to that field. The last tests go through load
 * with real files in a temporary folder, where a missing file must be told apart from an invalid
 * one and nothing at the path may block the caller.
 */
#include "platform/sound/WavFile.h"

#include "support/TestWav.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::WavFile;
using testwav::Bytes;

TEST(WavFile, ReadsThePcmForms) {
    struct Case {
        int channels, bits, rate;
        std::size_t dataBytes, frames;
    };
    const Case cases[] = {
        {1, 16, 44100, 882, 441},
        {2, 16, 22050, 400, 100},
        {1, 8, 8000, 33, 33},
        {2, 8, 11025, 9, 4}, // a half frame at the end is dropped
    };
    for (const Case &c : cases) {
        Bytes data(c.dataBytes);
        // Neighbouring bytes differ, so samples taken from a wrong offset would not match below.
        // The values wrap at 256.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = std::uint8_t(i * 7);
        const auto wav = WavFile::parse(testwav::wav(c.channels, c.bits, c.rate, data));
        ASSERT_TRUE(wav) << c.channels << " " << c.bits << " " << c.rate;
        EXPECT_EQ(wav->channels(), c.channels);
        EXPECT_EQ(wav->bitsPerSample(), c.bits);
        EXPECT_EQ(wav->sampleRate(), c.rate);
        // A frame is channels times bytes per sample: 882 bytes of 16-bit mono give 441 frames,
        // and 9 bytes of 8-bit stereo give 4 with one byte left over.
        EXPECT_EQ(wav->frameCount(), c.frames);
        EXPECT_TRUE(std::equal(wav->samples().begin(), wav->samples().end(), data.begin()));
    }
}

TEST(WavFile, SkipsOtherChunksAndTrailingBytes) {
    const Bytes data = testwav::pcm16({100, -100, 200});
    Bytes file = testwav::wav(1, 16, 44100, data);
    // An odd-sized LIST chunk (with its pad byte) between fmt and data, junk after the RIFF.
    Bytes list;
    testwav::putId(list, "LIST");
    // The size counts the three letters but not the pad byte. A parser that moved on by 3 instead
    // of 4 would look for the data chunk one byte too early.
    testwav::putU32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});
    // Offset 36 is where the data chunk begins: 12 bytes of RIFF header, 8 of fmt chunk header and
    // 16 of fmt fields.
    file.insert(file.begin() + 36, list.begin(), list.end());
    // Set after the LIST chunk goes in but before the junk is added, so the chunk lies inside the
    // RIFF and the junk outside it. The size leaves out the first 8 bytes of the file.
    testwav::setU32(file, testwav::kRiffSizeAt, std::uint32_t(file.size() - 8));
    file.insert(file.end(), {'j', 'u', 'n', 'k'});

    const auto wav = WavFile::parse(file);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->samples(), data);
}

TEST(WavFile, RefusesBrokenFiles) {
    const Bytes good = testwav::wav(1, 16, 44100, testwav::pcm16(testwav::tone(440, 50)));
    // Overwrites one 32-bit field in a copy, so the cases do not affect each other.
    auto patched = [&](std::size_t at, std::uint32_t value) {
        Bytes b = good;
        testwav::setU32(b, at, value);
        return b;
    };
    // The same for a 16-bit field, low byte first. That is why the magic cases put their first
    // letter in the low byte: 'X' | 'F' << 8 turns RIFF into XFFF.
    auto header = [&](std::size_t at, std::uint16_t value) {
        Bytes b = good;
        b[at] = std::uint8_t(value);
        b[at + 1] = std::uint8_t(value >> 8);
        return b;
    };
    // A file the size of one in SDL's bug report whose sizes claim gigabytes.
    Bytes crafted = good;
    crafted.resize(244);
    testwav::setU32(crafted, testwav::kRiffSizeAt, 0xFFFFFFF0u);
    testwav::setU32(crafted, testwav::kDataSizeAt, 0xFFFFFF00u);

    // Several cases keep each field plausible alone but make them disagree: five 16-bit channels
    // need 10 bytes per frame where the block size says 2, and a block size of 4 does not fit one
    // 16-bit channel.
    const std::pair<const char *, Bytes> cases[] = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 12)},
        {"truncated data", Bytes(good.begin(), good.end() - 10)},
        {"wrong magic", header(0, 'X' | 'F' << 8)},
        {"not WAVE", header(8, 'A' | 'V' << 8)},
        {"crafted sizes", crafted},
        {"RIFF larger than the file", patched(testwav::kRiffSizeAt, 0x7FFFFFFF)},
        {"fmt larger than the file", patched(testwav::kFmtSizeAt, 0xFFFFFFF0u)},
        {"data larger than the file", patched(testwav::kDataSizeAt, 0x10000000)},
        {"fmt too short", patched(testwav::kFmtSizeAt, 8)},
        {"16-bit float", header(20, 3)},
        {"MP3 inside", header(20, 0x55)},
        {"five channels in a one-channel block", header(22, 5)},
        {"nine channels", header(22, 9)},
        {"no channel", header(22, 0)},
        {"24-bit in a 16-bit block", header(34, 24)},
        {"rate zero", patched(24, 0)},
        {"block size wrong", header(32, 4)},
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_FALSE(WavFile::parse(bytes)) << name;

    // Without a data chunk there is nothing to play either.
    Bytes noData(good.begin(), good.begin() + 36);
    // 36 bytes less the first 8 make 28, so the RIFF size is right and the absent data chunk is
    // the only reason to refuse.
    testwav::setU32(noData, testwav::kRiffSizeAt, 28);
    EXPECT_FALSE(WavFile::parse(noData));
}

TEST(WavFile, TakesEveryEncodingTheDecoderKnows) {
    for (const auto &e : testwav::everyEncoding()) {
        std::string problem;
        const auto wav = WavFile::parse(e.file, &problem);
        ASSERT_TRUE(wav) << e.name << ": " << problem;
        EXPECT_EQ(wav->channels(), 1) << e.name;
        EXPECT_EQ(wav->sampleRate(), 48000) << e.name;
        // The tolerance of 0.002 seconds is 96 frames at this rate, so the length need not match
        // to the frame.
        EXPECT_NEAR(wav->seconds(), double(e.frames) / 48000, 0.002) << e.name;
    }
}

TEST(WavFile, RefusesAdpcmHeadersThatPromiseMoreThanTheirBlocksHold) {
    for (const auto &e : testwav::everyEncoding()) {
        if (std::string(e.name).find("ADPCM") == std::string::npos)
            continue;
        Bytes b = e.file;
        // The field follows the 16 basic fmt bytes and the 2-byte extension size: 20 + 16 + 2 =
        // 38.
        b[38] = 0xFF; // frames per block: 65535 in a 256-byte block
        b[39] = 0xFF;
        EXPECT_FALSE(WavFile::parse(b)) << e.name;
    }
}

TEST(WavFile, LoadTellsMissingFromInvalid) {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const Bytes good = testwav::wav(2, 8, 22050, Bytes(40, 0x80));
    WavFile wav;
    EXPECT_EQ(WavFile::load(testwav::write(folder / "good.wav", good), wav),
              WavFile::Status::Loaded);
    // Stereo at 8 bits takes 2 bytes per frame, so the 40 data bytes make 20 frames.
    EXPECT_EQ(wav.frameCount(), 20u);
    EXPECT_EQ(wav.bytes(), good);
    EXPECT_EQ(WavFile::load(folder / "absent.wav", wav), WavFile::Status::Missing);
    // A folder that does not exist counts as missing too, not as an invalid recording.
    EXPECT_EQ(WavFile::load(folder / "absent" / "01.9", wav), WavFile::Status::Missing);
}

// Whatever lies at a recording's name, the load returns at once, reads no more than a letter's
// size and says what is wrong.
TEST(WavFile, LoadRefusesWhatIsNoRecordingWithoutBlocking) {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const Bytes good = testwav::wav(1, 16, 48000, testwav::pcm16(testwav::tone(440, 480)));
    Bytes crafted = good;
    crafted.resize(244);
    testwav::setU32(crafted, testwav::kRiffSizeAt, 0xFFFFFFF0u);
    testwav::setU32(crafted, testwav::kDataSizeAt, 0xFFFFFF00u);

    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo((folder / "fifo.9").c_str(), 0600), 0);
    // The link leads to a device that never reports an end, so reading until the end of the file
    // would not finish.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.9");
    std::filesystem::create_directory(folder / "folder.9");
    testwav::write(folder / "empty.9", {});
    testwav::write(folder / "crafted.9", crafted);
    // A valid recording followed by half a gigabyte of nothing, as `truncate -s 512M` leaves.
    testwav::write(folder / "huge.9", good);
    std::filesystem::resize_file(folder / "huge.9", 512u << 20);
    // Just over the limit: refused by its size alone.
    testwav::write(folder / "large.9", good);
    std::filesystem::resize_file(folder / "large.9", WavFile::kMaxFileBytes + 1);
    testwav::write(folder / "unreadable.9", good);
    std::filesystem::permissions(folder / "unreadable.9", std::filesystem::perms::none);
    // Root can read a file without any permission bits, so the unreadable case would not fail as
    // expected and is left out.
    const bool rootReadsAnything = geteuid() == 0;

    const std::pair<const char *, const char *> cases[] = {
        {"fifo.9", "not a regular file"},
        {"zero.9", "not a regular file"},
        {"folder.9", "folder"},
        {"empty.9", "empty"},
        {"crafted.9", "larger than the file"},
        {"huge.9", "larger than 4 MiB"},
        {"large.9", "larger than 4 MiB"},
        {"unreadable.9", "Permission denied"},
    };
    for (const auto &[name, why] : cases) {
        // The name is a char pointer; making one side a std::string compares the text instead of
        // the addresses.
        if (name == std::string("unreadable.9") && rootReadsAnything)
            continue;
        // Run aside, so that a load that blocks fails the test instead of hanging it.
        auto result = std::async(std::launch::async, [&, name = name] {
            WavFile wav;
            std::string problem;
            const auto status = WavFile::load(folder / name, wav, &problem);
            return std::pair(status, problem);
        });
        ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready) << name;
        const auto [status, problem] = result.get();
        EXPECT_EQ(status, WavFile::Status::Invalid) << name;
        // Only a part of the message is compared, so its wording may carry more than the reason.
        EXPECT_NE(problem.find(why), std::string::npos) << name << ": " << problem;
    }
}

} // namespace
