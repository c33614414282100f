// Sharing a voice: an exported .zip comes back as the same voice, and an archive that could
// harm or is not a voice is refused with its reason and leaves nothing behind.
#include "reading/VoiceArchive.h"

#include "platform/files/ExecutablePath.h"

#include "reading/VoiceTake.h"
#include "reading/Voices.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Builds small .zip files with libarchive, gives them to reading::importVoice, and checks both the
// returned ImportResult and what lies on disk afterwards; an export is checked by importing it
// again. The helpers make file contents, pack them and list what landed in a folder. The fixture
// gives each test its own temporary folder and installs the English translator, which must be in
// place before an import runs because the expected reasons are matched as English text. Samples
// depend on the pitch argument, so recordings made with different pitches can be told apart byte
// for byte.
Bytes letterWav(int pitch) {
    std::vector<std::int16_t> s;
    // The remainder runs from 0 to 1999, so samples stay within -1000 to 999 and fit 16 bits; with
    // pitch 3, sample 1 is -997.
    for (int i = 0; i < 2400; ++i)
        s.push_back(std::int16_t((i * pitch) % 2000 - 1000));
    return reading::wavBytes(s);
}

Bytes text(const std::string &t) {
    return {t.begin(), t.end()};
}

struct Entry {
    std::string path;
    Bytes bytes;
    const char *symlink = nullptr; // a link to this target instead of a file
};

// A .zip holding `entries`, written with libarchive as another program would.
void writeZip(const fs::path &file, const std::vector<Entry> &entries) {
    archive *zip = archive_write_new();
    archive_write_set_format_zip(zip);
    // ASSERT_EQ leaves the function by a plain return, which is why this helper returns void.
    ASSERT_EQ(archive_write_open_filename(zip, file.c_str()), ARCHIVE_OK);
    for (const Entry &e : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.c_str());
        if (e.symlink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.symlink);
            // A link carries no data; its target travels in the entry's header.
            archive_entry_set_size(entry, 0);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, la_int64_t(e.bytes.size()));
        }
        archive_entry_set_perm(entry, 0644);
        // Size, type and permissions must be set before this call, since the header goes out ahead
        // of the data.
        archive_write_header(zip, entry);
        if (!e.symlink)
            archive_write_data(zip, e.bytes.data(), e.bytes.size());
        archive_entry_free(entry);
    }
    // Closing writes the zip's central directory, so the file can be read as an archive only after
    // this. With no entries it still gives a valid, empty .zip, which the "empty" case needs.
    archive_write_close(zip);
    archive_write_free(zip);
}

// Everything under `folder`, hidden files included.
std::vector<std::string> contents(const fs::path &folder) {
    std::vector<std::string> found;
    // With an error code, a missing folder yields an end iterator instead of an exception, so a
    // voices folder that was not created counts as empty. The order found is unspecified; callers
    // compare with an empty list or count.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); ++it)
        found.push_back(fs::relative(it->path(), folder).string());
    return found;
}

class VoiceArchiveTest : public testing::Test {
protected:
    // The messages are checked in English: the program's own translation, as the Voice menu
    // shows them after "English".
    VoiceArchiveTest() {
        const auto folder = platform::executablePath().parent_path() / "translations";
        EXPECT_TRUE(english.load(QStringLiteral("tingaro9_en"), QString::fromStdString(folder)));
        QCoreApplication::installTranslator(&english);
    }
    // Qt keeps just a pointer to the translator, so it is taken out here, before the member is
    // destroyed.
    ~VoiceArchiveTest() override { QCoreApplication::removeTranslator(&english); }

    fs::path path(const char *name) const { return fs::path(temp.path().toStdString()) / name; }
    QTemporaryDir temp;
    QTranslator english;
};

TEST_F(VoiceArchiveTest, BadArchivesAreRefusedWithTheReasonAndNothingWritten) {
    struct Case {
        const char *name;
        std::vector<Entry> entries;
        const char *says;
    };
    std::vector<Entry> tooMany;
    for (int n = 1; n <= 32; ++n)
        tooMany.push_back({"V/" + reading::recordingFile(n), letterWav(n)});
    // All 32 names are used up, so a 33rd letter file has to repeat one. The expected reason is
    // the count, not the repeated name.
    tooMany.push_back({"V/01.9", letterWav(99)});
    const Bytes wav = letterWav(3);
    // The RIFF header takes 12 bytes and a PCM format chunk 24 more, so 30 bytes end before any
    // sound data.
    const Bytes cutWav(wav.begin(), wav.begin() + 30);
    // Several cases put a good recording first, so a refusal at a later entry must also undo what
    // came before it. The size case is one byte over the limit, and "V/./01.9" must be recognised
    // as the same file as "V/01.9".
    const Case cases[] = {
        {"parent folder", {{"../01.9", letterWav(3)}}, "leaves the voice's folder"},
        {"parent inside", {{"V/../../x/01.9", letterWav(3)}}, "leaves the voice's folder"},
        {"absolute path", {{"/tmp/01.9", letterWav(3)}}, "leaves the voice's folder"},
        {"backslashes", {{"..\\..\\01.9", letterWav(3)}}, "leaves the voice's folder"},
        {"a link", {{"V/02.9", letterWav(3)}, {"V/01.9", {}, "/etc/passwd"}}, "no plain file"},
        {"over 4 MiB", {{"V/01.9", Bytes(4 * 1024 * 1024 + 1, 0)}}, "larger than 4 MiB"},
        {"33 letter files", tooMany, "more than 32 letter files"},
        {"not a WAV", {{"V/01.9", letterWav(3)}, {"V/02.9", text("just text")}}, "not a WAV"},
        {"cut WAV", {{"V/01.9", cutWav}}, "not a WAV"},
        {"other file", {{"V/01.9", letterWav(3)}, {"V/lexo.txt", text("x")}}, "not one of the 32"},
        {"subfolder", {{"V/more/01.9", letterWav(3)}}, "subfolder"},
        {"two voices", {{"A/01.9", letterWav(3)}, {"B/02.9", letterWav(3)}}, "more than one voice"},
        {"twice", {{"V/01.9", letterWav(3)}, {"V/./01.9", letterWav(4)}}, "twice"},
        {"empty", {}, "no letter recording"},
    };
    for (const Case &c : cases) {
        const fs::path zip = path("voice.zip");
        writeZip(zip, c.entries);
        const fs::path root = path("voices");
        const reading::ImportResult result = reading::importVoice(zip, root, {});
        EXPECT_TRUE(result.error.contains(c.says)) << c.name << ": " << result.error.toStdString();
        EXPECT_TRUE(result.name.isEmpty()) << c.name;
        EXPECT_EQ(contents(root), std::vector<std::string>{}) << c.name;
        // From the voices folder, "V/../../x/01.9" would land in "x" beside it, where the check of
        // root cannot see it.
        EXPECT_FALSE(fs::exists(path("x"))) << c.name;
        fs::remove_all(root);
    }

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import opens it.
    std::ofstream(path("not.zip")) << "plain text, no archive";
    const reading::ImportResult result = reading::importVoice(path("not.zip"), path("voices"), {});
    EXPECT_TRUE(result.error.contains("not a readable .zip")) << result.error.toStdString();
    EXPECT_EQ(contents(path("voices")), std::vector<std::string>{});
}

TEST_F(VoiceArchiveTest, AnExportedVoiceImportsAsTheSameVoice) {
    const fs::path mine = path("mine") / "Zëri i Anës";
    fs::create_directories(mine);
    // Each write finishes before the next statement, and letterWav returns the same bytes on every
    // call with the same n, so pointer and length agree though they come from two calls.
    for (int n : {1, 6, 32})
        std::ofstream(mine / reading::recordingFile(n), std::ios::binary)
            .write(reinterpret_cast<const char *>(letterWav(n).data()),
                   std::streamsize(letterWav(n).size()));
    ASSERT_EQ(reading::exportVoice(mine, path("ana.zip")), "");

    const fs::path root = path("voices");
    reading::ImportResult first = reading::importVoice(path("ana.zip"), root, {});
    ASSERT_EQ(first.error, "");
    // No name was passed and the archive is called ana.zip, so this name, with its space and
    // non-ASCII letters, can only come from inside the archive.
    EXPECT_EQ(first.name, QString::fromUtf8("Zëri i Anës"));
    for (int n : {1, 6, 32}) {
        std::ifstream in(root / "Zëri i Anës" / reading::recordingFile(n), std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), letterWav(n)) << n;
    }
    // Exactly the three recordings: no temporary or extra file stays in the voice.
    EXPECT_EQ(contents(root / "Zëri i Anës").size(), 3u);

    // The same archive again: the name is taken, and another name is asked for.
    reading::ImportResult again = reading::importVoice(path("ana.zip"), root, {});
    EXPECT_TRUE(again.nameTaken);
    EXPECT_TRUE(again.error.contains("exists already")) << again.error.toStdString();
    reading::ImportResult renamed = reading::importVoice(path("ana.zip"), root, "Ana 2");
    EXPECT_EQ(renamed.error, "");
    // The refused second import must not show up here as a further voice.
    EXPECT_EQ(reading::listVoices(root), (std::vector<std::string>{"Ana 2", "Zëri i Anës"}));
}

TEST_F(VoiceArchiveTest, AFlatArchiveIsNamedAfterItsFile) {
    // The entry has no folder to give a name, so the voice takes the archive's file name without
    // ".zip".
    writeZip(path("Gjyshja.zip"), {{"02.9", letterWav(2)}});
    const reading::ImportResult result =
        reading::importVoice(path("Gjyshja.zip"), path("voices"), {});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.name, "Gjyshja");
    EXPECT_TRUE(fs::is_regular_file(path("voices") / "Gjyshja" / "02.9"));
}

TEST_F(VoiceArchiveTest, AVoiceWithoutRecordingsIsNotExported) {
    fs::create_directories(path("Bosh"));
    EXPECT_TRUE(reading::exportVoice(path("Bosh"), path("bosh.zip")).contains("no recordings"));
    // A failed export must not leave an empty archive behind.
    EXPECT_FALSE(fs::exists(path("bosh.zip")));
}

} // namespace
