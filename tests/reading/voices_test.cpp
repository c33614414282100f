// Voices: which file a letter plays for the voice in use, which names can name a new voice, and
// a teacher's changes to her voices: removed, renamed, a recording taken back.
#include "reading/Voices.h"

#include "reading/LetterSounds.h"
#include "support/AsOrdinaryUser.h"
#include "support/RecordingPlayer.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::RecordingPlayer;

// Runs the voice functions on throwaway folders and compares the paths they choose, the problems
// they report and the folders left afterwards. Each setup owns a TempFolder, which clears its path
// before use and deletes it at the end, so cases do not see each other's files. Playback goes from
// a letter through LetterPlayer and the current VoiceChoice to a RecordingPlayer, whose list of
// paths is then checked. Changes to voices are checked by listing the voices folder again and by
// looking at files that must have survived.
struct TempFolder {
    TempFolder() {
        // Two objects alive at once in this process have different addresses, so they get
        // different folders. A later object can reuse an address, which is one reason the path is
        // cleared before it is created.
        path = fs::temp_directory_path() /
               ("tingaro9-voices-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

void touch(const fs::path &file) {
    fs::create_directories(file.parent_path());
    // Four bytes are not a playable sound, but these tests depend on which files exist and which
    // path is chosen, not on their contents.
    std::ofstream(file) << "RIFF";
}

// A fresh temporary folder with the program's recordings and a user voice beside them, and the
// letters played from the choice of voice, no voice chosen yet.
struct VoiceSetup {
    // The order of the members matters: the paths need temp, choice needs program, and letters
    // needs output and choice. The two folders are only named here; a test creates what it needs.
    TempFolder temp;
    const fs::path program = temp.path / "PERKO";
    const fs::path voice = temp.path / "voices" / "Mesuesja";
    RecordingPlayer output;
    reading::VoiceChoice choice{reading::programVoice(program)};
    // The player gets choice.voice() once, here, yet a later choice.set must still decide what it
    // plays.
    reading::LetterPlayer letters{output, choice.voice()};
};

struct VoiceCase {
    const char *name;
    bool userVoice;                 // false: the program's own voice is in use
    std::vector<const char *> has;  // the files the user voice holds
    std::vector<const char *> dirs; // names that are folders, not recordings, in the voice
    std::string letter;             // Windows-1252
    bool fromVoice;                 // the voice's own file plays, else the program's
};

TEST(VoiceChoiceTest, EachLetterPlaysTheVoicesRecordingOrTheProgramsOwn) {
    // The files are laid down by literal name, so a wrong letter-to-recording mapping shows as a
    // wrong folder: if "xh" did not lead to recording 9, the voice's 09.9 would not be found and
    // the program's path would play.
    const VoiceCase cases[] = {
        {"program's voice", false, {"02.9"}, {}, "b", false},
        {"voice has the letter", true, {"02.9"}, {}, "b", true},
        {"voice lacks the letter", true, {"01.9"}, {}, "b", false},
        {"empty voice", true, {}, {}, "a", false},
        {"e and \xEB share 06.9", true, {"06.9"}, {}, "\xEB", true},
        {"xh is gj's recording", true, {"09.9"}, {}, "xh", true},
        {"two-letter letter", true, {"24.9"}, {}, "SH", true},
        {"a folder is no recording", true, {}, {"02.9"}, "b", false},
    };
    for (const VoiceCase &c : cases) {
        VoiceSetup v;
        // The program's folder stays empty, so its path is expected as the fallback even though no
        // file is there.
        fs::create_directories(v.program);
        fs::create_directories(v.voice);
        for (const char *file : c.has)
            touch(v.voice / file);
        for (const char *dir : c.dirs)
            fs::create_directories(v.voice / dir);

        // In the first case the user voice does hold 02.9, but it is not chosen, so the program's
        // path must still be used.
        if (c.userVoice)
            v.choice.set(v.voice);
        v.letters.PlayLetter(c.letter);

        // Must stop the test on failure, because the first path is read below.
        ASSERT_EQ(v.output.paths().size(), 1u) << c.name;
        // The number comes from the letter table and the folder from the case: "SH" leads to
        // recording 24, so 24.9 is expected in the voice.
        const fs::path expected =
            (c.fromVoice ? v.voice : v.program) /
            reading::recordingFile(reading::recordingOf(reading::letterKey(c.letter)));
        EXPECT_EQ(v.output.paths()[0], expected) << c.name;
    }
}

TEST(VoiceChoiceTest, AChangeOfVoiceTakesEffectFromTheNextLetter) {
    VoiceSetup v;
    touch(v.voice / "01.9");

    v.letters.PlayLetter("a");
    v.choice.set(v.voice);
    v.letters.PlayLetter("a");
    // An empty path means the program's own voice again.
    v.choice.set({});
    v.letters.PlayLetter("a");
    EXPECT_EQ(v.output.paths(),
              (std::vector<fs::path>{v.program / "01.9", v.voice / "01.9", v.program / "01.9"}));
}

// The recorder's tiles name each recording by the letters the letter table gives it.
TEST(VoiceChoiceTest, EachRecordingServesTheLettersOfTheLetterTable) {
    // Letters that share a recording are joined by a space. The numbers 0 and 33 lie just outside
    // 1 to 32 and give an empty text.
    const std::pair<int, const char *> cases[] = {{1, "a"},    {5, "dh"},  {6, "e ë"}, {9, "gj xh"},
                                                  {20, "q ç"}, {32, "zh"}, {0, ""},    {33, ""}};
    for (const auto &[number, letters] : cases)
        EXPECT_EQ(reading::recordingLetters(number), letters) << number;
    for (int number = 1; number <= reading::kRecordingCount; ++number) {
        EXPECT_FALSE(reading::recordingLetters(number).empty()) << number;
        // File name and number must convert both ways without loss.
        EXPECT_EQ(reading::recordingNumber(reading::recordingFile(number)), number);
    }
}

TEST(VoiceNameTest, NamesThatCannotBeAFolderOrAreTakenAreRefused) {
    TempFolder temp;
    fs::create_directories(temp.path / "Mesuesja");
    struct Case {
        std::string name;
        reading::VoiceNameProblem problem;
    };
    // The name with a NUL is built with an explicit length of 5; from the bare literal it would
    // end at the NUL and become the acceptable "nul". The last name is one letter over the limit
    // of 100.
    const Case cases[] = {
        {"Zëri i Anës", reading::VoiceNameProblem::None},
        {"Mesuesja 2", reading::VoiceNameProblem::None},
        {"", reading::VoiceNameProblem::Empty},
        {"Mesuesja", reading::VoiceNameProblem::Exists},
        {".", reading::VoiceNameProblem::Invalid},
        {"..", reading::VoiceNameProblem::Invalid},
        {".fshehur", reading::VoiceNameProblem::Invalid},
        {"a/b", reading::VoiceNameProblem::Invalid},
        {"../jashte", reading::VoiceNameProblem::Invalid},
        {"a\\b", reading::VoiceNameProblem::Invalid},
        {"tab\there", reading::VoiceNameProblem::Invalid},
        {std::string("nul\0x", 5), reading::VoiceNameProblem::Invalid},
        {" hapesire", reading::VoiceNameProblem::Invalid},
        {std::string(101, 'a'), reading::VoiceNameProblem::TooLong},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reading::checkVoiceName(temp.path, c.name), c.problem) << c.name;
}

// A voices folder with "Ana" (two recordings), "Zana" and a folder outside it that a name could
// try to reach.
struct ChangeSetup {
    TempFolder temp;
    const fs::path root = temp.path / "voices";
    const fs::path outside = temp.path / "outside";
    ChangeSetup() {
        touch(root / "Ana" / "01.9");
        touch(root / "Ana" / "02.9");
        fs::create_directories(root / "Zana");
        touch(outside / "01.9");
        // The link is listed like a voice but leads outside the voices folder, so removing it must
        // take away the link and not what it points to.
        fs::create_directory_symlink(outside, root / "Lidhja");
    }
    std::vector<std::string> voices() const { return reading::listVoices(root); }
};

TEST(VoiceChangeTest, ChangesStayInsideTheVoicesFolderAndNeverReplaceAVoice) {
    struct Case {
        const char *what;
        // Returns the reason for a failure, or an empty text when the change was made.
        std::function<std::string(const fs::path &root)> change;
        bool done;
        std::vector<std::string> voices; // afterwards
    };
    // "../outside" names a folder that really exists beside the voices folder, so a refusal cannot
    // be put down to a missing folder. A refused change must leave all three voices listed.
    const Case cases[] = {
        {"remove", [](auto &r) { return reading::removeVoice(r, "Ana"); }, true,
         {"Lidhja", "Zana"}},
        {"remove a link", [](auto &r) { return reading::removeVoice(r, "Lidhja"); }, true,
         {"Ana", "Zana"}},
        {"remove ..", [](auto &r) { return reading::removeVoice(r, ".."); }, false,
         {"Ana", "Lidhja", "Zana"}},
        {"remove ../outside", [](auto &r) { return reading::removeVoice(r, "../outside"); }, false,
         {"Ana", "Lidhja", "Zana"}},
        {"remove a missing voice", [](auto &r) { return reading::removeVoice(r, "Nuk"); }, false,
         {"Ana", "Lidhja", "Zana"}},
        {"rename", [](auto &r) { return reading::renameVoice(r, "Ana", "Anë e re"); }, true,
         {"Anë e re", "Lidhja", "Zana"}},
        {"rename onto a voice", [](auto &r) { return reading::renameVoice(r, "Zana", "Ana"); },
         false, {"Ana", "Lidhja", "Zana"}},
        {"rename out", [](auto &r) { return reading::renameVoice(r, "Ana", "../Ana"); }, false,
         {"Ana", "Lidhja", "Zana"}},
        {"rename from outside",
         [](auto &r) { return reading::renameVoice(r, "../outside", "Jashte"); }, false,
         {"Ana", "Lidhja", "Zana"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh setup for each case, since some of them remove or rename a voice.
        ChangeSetup setup;
        const std::string failure = c.change(setup.root);
        EXPECT_EQ(failure.empty(), c.done) << failure;
        EXPECT_EQ(setup.voices(), c.voices);
        // Checked after every case, as the link and the ".." names both lead to this file.
        EXPECT_TRUE(fs::is_regular_file(setup.outside / "01.9"));
    }
    // The cases above compare voice names alone; this one shows that the recordings move with a
    // renamed voice.
    ChangeSetup setup;
    ASSERT_EQ(reading::renameVoice(setup.root, "Ana", "Mesuesja"), "");
    EXPECT_TRUE(fs::is_regular_file(setup.root / "Mesuesja" / "02.9"));
}

TEST(VoiceChangeTest, ARemovedRecordingGivesTheLetterBackToTheProgramsVoice) {
    VoiceSetup setup;
    touch(setup.voice / "02.9");
    setup.choice.set(setup.voice);
    EXPECT_EQ(setup.choice.recording(2), setup.voice / "02.9");
    EXPECT_EQ(reading::removeRecording(setup.voice, 2), "");
    // The same choice now answers with the program's file without another set, so the voice's
    // folder is looked at on each call.
    EXPECT_EQ(setup.choice.recording(2), setup.program / "02.9");
    EXPECT_EQ(reading::removeRecording(setup.voice, 2), ""); // not recorded: nothing to do
    // A number past the last recording is an error, unlike a valid recording that is simply
    // absent.
    EXPECT_NE(reading::removeRecording(setup.voice, 33), "");
}

// A folder the user may not change: the failure is told and nothing is lost or half done.
TEST(VoiceChangeTest, AFolderThatTakesNoChangeLeavesEverythingAsItWas) {
    ChangeSetup setup;
    // Removing or renaming an entry needs write permission on the folder that holds it. Mode 0555
    // takes that away but still lets the folder be listed and entered.
    ASSERT_EQ(::chmod(setup.root.c_str(), 0555), 0);
    // Zana itself is open to everyone, so the failures below come from the folder above it.
    ASSERT_EQ(::chmod((setup.root / "Zana").c_str(), 0777), 0);
    std::string removed, renamed, recording, removedAna;
    bool ordinary = false;
    {
        // Root is not held back by permission bits, so the attempts run as another user until the
        // end of this block. Their results are kept in variables and checked after the permissions
        // are restored.
        test_support::AsOrdinaryUser user;
        ordinary = user.ordinary();
        removed = reading::removeVoice(setup.root, "Zana");
        renamed = reading::renameVoice(setup.root, "Zana", "Zana 2");
    }
    // Now the voices folder may change, but not Ana's.
    ::chmod(setup.root.c_str(), 0777);
    // Now the folder Ana could be moved within the voices folder, but the files in it cannot be
    // deleted.
    ASSERT_EQ(::chmod((setup.root / "Ana").c_str(), 0555), 0);
    {
        test_support::AsOrdinaryUser user;
        recording = reading::removeRecording(setup.root / "Ana", 1);
        // Its recordings cannot go: the voice stays whole, under its name.
        removedAna = reading::removeVoice(setup.root, "Ana");
    }
    ::chmod((setup.root / "Ana").c_str(), 0755);
    ::chmod(setup.root.c_str(), 0755);
    // Skipped only here, after the permissions are back, so that the temporary folder can be
    // deleted in either case.
    if (!ordinary)
        GTEST_SKIP() << "running as root without the right to act as another user";
    EXPECT_NE(removed, "");
    EXPECT_NE(renamed, "");
    EXPECT_NE(recording, "");
    EXPECT_NE(removedAna, "");
    EXPECT_EQ(setup.voices(), (std::vector<std::string>{"Ana", "Lidhja", "Zana"}));
    // Both recordings must remain: a removal that fails must not have deleted one of them on the
    // way.
    EXPECT_TRUE(fs::is_regular_file(setup.root / "Ana" / "01.9"));
    EXPECT_TRUE(fs::is_regular_file(setup.root / "Ana" / "02.9"));
}

TEST(VoiceListTest, ListsFoldersByNameAndSkipsHiddenOnesAndFiles) {
    TempFolder temp;
    // Created in reverse order, so the expected list also shows that names are sorted.
    fs::create_directories(temp.path / "Zana");
    fs::create_directories(temp.path / "Ana");
    fs::create_directories(temp.path / ".import-123");
    touch(temp.path / "notes.txt");
    EXPECT_EQ(reading::listVoices(temp.path), (std::vector<std::string>{"Ana", "Zana"}));
    // A missing voices folder gives an empty list, not an exception.
    EXPECT_TRUE(reading::listVoices(temp.path / "missing").empty());
}

TEST(VoiceListTest, UserVoicesLiveUnderXdgDataHome) {
    const char *saved = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(reading::userVoicesFolder(), fs::path("/data/here/tingaro9/voices"));
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored
    // The expected path below is built from HOME, and a path must not be made from a null pointer,
    // so HOME is given a value if it has none.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(reading::userVoicesFolder(),
              fs::path(std::getenv("HOME")) / ".local/share/tingaro9/voices");
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was unset is unset again, not left empty.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
