// Audio files written through a temporary file: each format reads back, a failed or abandoned
// file leaves nothing behind, and a finished one replaces what had the name.
#include "platform/files/SystemReason.h"
#include "platform/sound/AudioFileWriter.h"

#include <QTemporaryDir>

#include <sndfile.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::AudioFileWriter;

// A mono 440 Hz sine at 48000 frames a second, so tone(48000) is one second and 440 whole cycles.
// The peak of 8000 is well inside 16 bits, and the cast cuts towards zero: frame 27 is about
// 7999.01 and becomes 7999.
std::vector<std::int16_t> tone(int frames) {
    std::vector<std::int16_t> s(std::size_t(frames), 0);
    for (int i = 0; i < frames; ++i)
        s[std::size_t(i)] = std::int16_t(8000 * std::sin(i * 2 * M_PI * 440 / 48000));
    return s;
}

// Bare names of everything in the folder, hidden files included, so a leftover temporary shows up.
// The order is unspecified, which does not matter for the expected lists of at most one name. A
// missing folder throws.
std::vector<fs::path> filesIn(const fs::path &folder) {
    std::vector<fs::path> found;
    for (const auto &entry : fs::directory_iterator(folder))
        found.push_back(entry.path().filename());
    return found;
}

struct FormatCase {
    // Serves as both the file ending and the suffix of the test's name.
    const char *name;
    // The container only: ogg and opus share one value.
    int major;
    bool lossless;
};

class Formats : public testing::TestWithParam<FormatCase> {};

TEST_P(Formats, WrittenFileReadsBackAndNoTemporaryIsLeft) {
    QTemporaryDir dir;
    // A folder name outside Latin letters must do as well as any.
    const fs::path folder = fs::path(dir.path().toStdString()) / "Ëmër Αλφα";
    fs::create_directory(folder);
    const fs::path target = folder / (std::string("leximi.") + GetParam().name);
    const auto samples = tone(48000);
    {
        // The inner block ends the writer's life before the folder is listed, so the listing also
        // covers what its destructor does.
        AudioFileWriter writer;
        std::string why;
        ASSERT_TRUE(writer.open(target, 48000, why)) << why;
        EXPECT_FALSE(fs::exists(target)); // nothing under the name before it is finished
        ASSERT_TRUE(writer.write(samples, why)) << why;
        ASSERT_TRUE(writer.commit(why)) << why;
    }
    EXPECT_EQ(filesIn(folder), std::vector<fs::path>{target.filename()});

    // libsndfile wants the format field zero when it opens a file for reading, except for raw
    // data.
    SF_INFO info{};
    SNDFILE *file = sf_open(target.c_str(), SFM_READ, &info);
    ASSERT_TRUE(file) << sf_strerror(nullptr);
    // The mask drops the sample encoding and leaves the container type.
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, GetParam().major);
    EXPECT_EQ(info.channels, 1);
    // One sample per frame, which holds because the file has one channel.
    std::vector<std::int16_t> back(std::size_t(info.frames));
    sf_read_short(file, back.data(), sf_count_t(back.size()));
    sf_close(file);
    // Lossy formats may pad or trim a few milliseconds.
    EXPECT_NEAR(double(back.size()) / info.samplerate, 1.0, 0.03);
    if (GetParam().lossless)
        EXPECT_EQ(back, samples);
}

INSTANTIATE_TEST_SUITE_P(AudioFileWriter, Formats,
                         testing::Values(FormatCase{"wav", SF_FORMAT_WAV, true},
                                         FormatCase{"flac", SF_FORMAT_FLAC, true},
                                         FormatCase{"ogg", SF_FORMAT_OGG, false},
                                         FormatCase{"opus", SF_FORMAT_OGG, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AudioFileWriter, FormatComesFromTheNameEndingInAnyCase) {
    EXPECT_EQ(AudioFileWriter::formatFor("a.WAV"), AudioFileWriter::Format::Wav);
    EXPECT_EQ(AudioFileWriter::formatFor("a.Flac"), AudioFileWriter::Format::Flac);
    EXPECT_EQ(AudioFileWriter::formatFor("a.opus"), AudioFileWriter::Format::Opus);
    EXPECT_FALSE(AudioFileWriter::formatFor("a.mp3"));
    // A bare word has no ending, even if it spells a format.
    EXPECT_FALSE(AudioFileWriter::formatFor("wav"));
}

TEST(AudioFileWriter, AbandonedFileLeavesNothingAndTheOldFileStays) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    const fs::path target = folder / "leximi.wav";
    // The temporary stream closes at the end of this statement, so the three bytes are in the file
    // before the writer opens.
    std::ofstream(target) << "old";
    {
        AudioFileWriter writer;
        std::string why;
        ASSERT_TRUE(writer.open(target, 48000, why)) << why;
        ASSERT_TRUE(writer.write(tone(4800), why));
    } // never committed
    EXPECT_EQ(filesIn(folder), std::vector<fs::path>{"leximi.wav"});
    // Three bytes is the length of "old"; a tenth of a second of sound would be far larger.
    EXPECT_EQ(fs::file_size(target), 3u);
}

TEST(AudioFileWriter, ReadOnlyFolderIsRefusedWithAReason) {
    QTemporaryDir dir;
    const fs::path folder = fs::path(dir.path().toStdString()) / "lock";
    fs::create_directory(folder);
    // Listing and entering stay allowed, creating a file does not.
    chmod(folder.c_str(), 0555);
    // Root's file accesses pass any folder's permissions: this thread's are an ordinary user's.
    const bool asRoot = geteuid() == 0;
    if (asRoot)
        setfsuid(65534);
    AudioFileWriter writer;
    std::string why;
    // The result is kept rather than asserted at once, so root's identity is back before any check
    // runs. Since setfsuid affects just the calling thread, the writer has to create its file on
    // this one to be refused.
    const bool opened = writer.open(folder / "leximi.wav", 48000, why);
    if (asRoot)
        setfsuid(0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(why, platform::systemReason(EACCES).toStdString());
    EXPECT_TRUE(filesIn(folder).empty());
    chmod(folder.c_str(), 0755);
}

TEST(AudioFileWriter, MissingFolderIsRefusedWithAReason) {
    AudioFileWriter writer;
    std::string why;
    EXPECT_FALSE(writer.open("/nonexistent-folder/leximi.wav", 48000, why));
    EXPECT_FALSE(why.empty());
}

TEST(AudioFileWriter, AFullDiskFailsTheWriteAndLeavesNothing) {
    // A 64 KiB file system fills up within a second of sound. Mounting one needs root.
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string mount = "mount -t tmpfs -o size=64k tmpfs '" + folder + "' 2>/dev/null";
    // The mount is tried only as root, because the left side ends the test of the condition for
    // anyone else.
    if (geteuid() != 0 || std::system(mount.c_str()) != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    // `wrote` starts true so that the loop below is entered.
    bool opened = false, wrote = true, committed = true;
    std::string why;
    {
        AudioFileWriter writer;
        opened = writer.open(fs::path(folder) / "leximi.wav", 48000, why);
        // 48000 samples of two bytes make 96000 bytes, more than the 65536 the file system holds.
        const auto second = tone(48000);
        // Stops at the first failure, which leaves its reason in `why`.
        for (int i = 0; i < 4 && wrote; ++i)
            wrote = writer.write(second, why);
        // Buffered data may hit the full disk as late as here, so a failure in either step counts.
        // After a failed write the commit is skipped.
        committed = wrote && writer.commit(why);
    }
    // Listed after the writer is gone but before the unmount, which would uncover the empty folder
    // beneath and hide any leftover. The closed writer also no longer keeps the mount busy.
    const auto left = filesIn(folder);
    std::system(("umount '" + folder + "'").c_str());
    EXPECT_TRUE(opened);
    EXPECT_FALSE(wrote && committed);
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(left.empty());
}

} // namespace
