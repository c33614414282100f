// What an import meets besides a good archive: a pipe in the archive's place, recordings the
// player would refuse, the file-size limit, folders left by an import that was killed, no user
// folder at all, a name too long.
#include "reading/VoiceArchive.h"

#include "platform/files/SystemReason.h"
#include "reading/VoiceTake.h"
#include "reading/Voices.h"
#include "support/TestWav.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes letterWav(int frames = 2400) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i)
        s.push_back(std::int16_t((i * 7) % 2000 - 1000));
    return reading::wavBytes(s);
}

void writeZip(const fs::path &file, const std::vector<std::pair<std::string, Bytes>> &entries) {
    archive *zip = archive_write_new();
    archive_write_set_format_zip(zip);
    ASSERT_EQ(archive_write_open_filename(zip, file.c_str()), ARCHIVE_OK);
    for (const auto &[path, bytes] : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, path.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, la_int64_t(bytes.size()));
        archive_entry_set_perm(entry, 0644);
        archive_write_header(zip, entry);
        archive_write_data(zip, bytes.data(), bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(zip);
    archive_write_free(zip);
}

std::vector<std::string> contents(const fs::path &folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); ++it)
        found.push_back(it->path().lexically_relative(folder).string());
    std::sort(found.begin(), found.end());
    return found;
}

class VoiceImportFaults : public testing::Test {
protected:
    fs::path path(const char *name) const { return fs::path(temp.path().toStdString()) / name; }
    QTemporaryDir temp;
};

TEST_F(VoiceImportFaults, APipeInTheArchivesPlaceIsRefusedAtOnce) {
    const fs::path fifo = path("voice.zip");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto import = std::async(std::launch::async,
                             [&] { return reading::importVoice(fifo, path("voices"), {}); });
    if (import.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the stuck open go, so that the test ends.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
        import.wait();
        FAIL() << "the import waited for a writer to the pipe";
    }
    const reading::ImportResult result = import.get();
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(result.name.isEmpty());
    EXPECT_EQ(contents(path("voices")), std::vector<std::string>{});
}

// What the player refuses, import refuses: the same size limit, check and decoder.
TEST_F(VoiceImportFaults, RecordingsThePlayerRefusesAreRefused) {
    // MS ADPCM that gives its frames per block but not the coefficients the decoder needs.
    testwav::Bytes noCoefficients;
    testwav::putU16(noCoefficients, 2);   // extension size
    testwav::putU16(noCoefficients, 500); // frames per block
    struct Case {
        const char *name;
        Bytes file;
    };
    const Case cases[] = {
        {"PCM over 4 MiB", letterWav(2'200'000)},
        {"MS ADPCM without coefficients",
         testwav::wavOf(0x0002, 1, 4, 8000, 256, 4096, noCoefficients, Bytes(256, 0x11))},
        {"a header with no data", testwav::wav(1, 16, 48000, {})},
    };
    for (const Case &c : cases) {
        const fs::path zip = path("voice.zip");
        writeZip(zip, {{"V/01.9", letterWav()}, {"V/02.9", c.file}});
        const reading::ImportResult result = reading::importVoice(zip, path("voices"), {});
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        EXPECT_TRUE(result.name.isEmpty()) << c.name;
        EXPECT_EQ(contents(path("voices")), std::vector<std::string>{}) << c.name;
    }
    // The same recordings, good, are taken.
    writeZip(path("voice.zip"), {{"V/01.9", letterWav()}, {"V/02.9", letterWav(4800)}});
    const reading::ImportResult good =
        reading::importVoice(path("voice.zip"), path("voices"), {});
    EXPECT_EQ(good.name, "V") << good.error.toStdString();
}

// The file-size limit sends SIGXFSZ to a write past it, which ends a program that does not catch
// it. Each write path here runs in a child under a small limit and must come back with an error.
TEST_F(VoiceImportFaults, TheFileSizeLimitIsAnErrorNotTheEnd) {
    writeZip(path("voice.zip"), {{"V/01.9", letterWav(100'000)}});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{50'000, 50'000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const reading::ImportResult result =
            reading::importVoice(path("voice.zip"), path("voices"), {});
        if (!result.error.contains(platform::systemReason(EFBIG)))
            ::_exit(1);
        if (!contents(path("voices")).empty())
            ::_exit(2);
        const std::vector<std::int16_t> take(100'000, 1000);
        if (reading::saveRecording(path("take.wav"), take).empty())
            ::_exit(3);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // 1: the import's error does not say why; 2: it left files; 3: the take was "saved".
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(VoiceImportFaults, FoldersLeftByKilledImportsAreRemovedAndNothingElse) {
    const fs::path root = path("voices");
    auto folderWith = [&](const char *name, const char *file) {
        fs::create_directories(root / name);
        std::ofstream(root / name / file) << "x";
    };
    folderWith(".import-Ab12Cd", "01.9");            // left by a killed import
    fs::create_directories(root / ".import-Ef34Gh"); // killed before its first file
    folderWith(".import-Ij56Kl", "01.9");            // an import under way: locked
    folderWith(".import-Mn78Op", "notes.txt");       // not one of ours
    folderWith(".import-longer-name", "01.9");
    folderWith("Mesuesja", "01.9");
    folderWith("elsewhere", "01.9");
    fs::create_directory_symlink(root / "elsewhere", root / ".import-Qr90St");
    const int busy = ::open((root / ".import-Ij56Kl").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    reading::removeLeftoverImports(root);

    EXPECT_EQ(contents(root), (std::vector<std::string>{
                                  ".import-Ij56Kl", ".import-Ij56Kl/01.9", ".import-Mn78Op",
                                  ".import-Mn78Op/notes.txt", ".import-Qr90St",
                                  ".import-longer-name", ".import-longer-name/01.9", "Mesuesja",
                                  "Mesuesja/01.9", "elsewhere", "elsewhere/01.9"}));

    // An import cleans up before it starts.
    folderWith(".import-Ab12Cd", "01.9");
    writeZip(path("voice.zip"), {{"V/01.9", letterWav()}});
    EXPECT_EQ(reading::importVoice(path("voice.zip"), root, {}).name, "V");
    EXPECT_FALSE(fs::exists(root / ".import-Ab12Cd"));
    EXPECT_TRUE(fs::exists(root / ".import-Ij56Kl" / "01.9"));
    ::close(busy);
}

TEST_F(VoiceImportFaults, WithoutAUserFolderNothingIsWritten) {
    writeZip(path("voice.zip"), {{"V/01.9", letterWav()}});
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    const reading::ImportResult result = reading::importVoice(path("voice.zip"), {}, {});
    QDir::setCurrent(started);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(result.name.isEmpty());
    EXPECT_EQ(contents(fs::path(temp.path().toStdString())), std::vector<std::string>{"voice.zip"});
}

// "100 letters" counts letters as the user sees them: "ë" written as e and a combining diaeresis
// is one, and so is a flag of two code points. A folder name's 255 bytes still bound it.
TEST_F(VoiceImportFaults, VoiceNamesAreCountedInLettersAndTooLongOnesOfferedShortened) {
    const std::string decomposed = "e\xCC\x88";                  // ë as two code points
    const std::string flag = "\xF0\x9F\x87\xA6\xF0\x9F\x87\xB1"; // 🇦🇱, eight bytes
    auto times = [](const std::string &s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const fs::path root = path("voices");
    struct Case {
        std::string name;
        reading::VoiceNameProblem problem;
    };
    const Case cases[] = {
        {times("ë", 100), reading::VoiceNameProblem::None},       // 200 bytes
        {times(decomposed, 80), reading::VoiceNameProblem::None}, // 240 bytes
        {times(flag, 30), reading::VoiceNameProblem::None},       // 240 bytes
        {times("a", 100), reading::VoiceNameProblem::None},
        {times("a", 101), reading::VoiceNameProblem::TooLong},
        {times("ë", 101), reading::VoiceNameProblem::TooLong},
        {times(decomposed, 86), reading::VoiceNameProblem::TooLong}, // 258 bytes
    };
    for (const Case &c : cases)
        EXPECT_EQ(reading::checkVoiceName(root, c.name), c.problem) << c.name;
    EXPECT_EQ(reading::shortenedVoiceName(times("ë", 120)), times("ë", 100));
    EXPECT_EQ(reading::shortenedVoiceName(times(decomposed, 120)), times(decomposed, 85));
    EXPECT_EQ(reading::shortenedVoiceName(times("ab ", 40)), times("ab ", 33) + "a");

    writeZip(path("voice.zip"), {{"V/01.9", letterWav()}});
    const QString tooLong = QString::fromStdString(times("ë", 101));
    const reading::ImportResult refused =
        reading::importVoice(path("voice.zip"), root, tooLong);
    EXPECT_TRUE(refused.nameTooLong) << refused.error.toStdString();
    EXPECT_EQ(refused.shorterName, QString::fromStdString(times("ë", 100)));
    EXPECT_EQ(reading::importVoice(path("voice.zip"), root, refused.shorterName).name,
              refused.shorterName);
}

} // namespace
