// Voices: which file a letter plays for the voice in use, and which names can name a new voice.
#include "reading/Voices.h"

#include "reading/LetterSounds.h"
#include "support/RecordingPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::RecordingPlayer;

struct TempFolder {
    TempFolder() {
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
    std::ofstream(file) << "RIFF";
}

// A fresh temporary folder with the program's recordings and a user voice beside them, and the
// letters played from the choice of voice, no voice chosen yet.
struct VoiceSetup {
    TempFolder temp;
    const fs::path program = temp.path / "PERKO";
    const fs::path voice = temp.path / "voices" / "Mesuesja";
    RecordingPlayer output;
    reading::VoiceChoice choice{reading::programVoice(program)};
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
        fs::create_directories(v.program);
        fs::create_directories(v.voice);
        for (const char *file : c.has)
            touch(v.voice / file);
        for (const char *dir : c.dirs)
            fs::create_directories(v.voice / dir);

        if (c.userVoice)
            v.choice.set(v.voice);
        v.letters.PlayLetter(c.letter);

        ASSERT_EQ(v.output.paths().size(), 1u) << c.name;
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
    v.choice.set({});
    v.letters.PlayLetter("a");
    EXPECT_EQ(v.output.paths(),
              (std::vector<fs::path>{v.program / "01.9", v.voice / "01.9", v.program / "01.9"}));
}

// The recorder's tiles name each recording by the letters the letter table gives it.
TEST(VoiceChoiceTest, EachRecordingServesTheLettersOfTheLetterTable) {
    const std::pair<int, const char *> cases[] = {{1, "a"},    {5, "dh"},  {6, "e ë"}, {9, "gj xh"},
                                                  {20, "q ç"}, {32, "zh"}, {0, ""},    {33, ""}};
    for (const auto &[number, letters] : cases)
        EXPECT_EQ(reading::recordingLetters(number), letters) << number;
    for (int number = 1; number <= reading::kRecordingCount; ++number) {
        EXPECT_FALSE(reading::recordingLetters(number).empty()) << number;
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

TEST(VoiceListTest, ListsFoldersByNameAndSkipsHiddenOnesAndFiles) {
    TempFolder temp;
    fs::create_directories(temp.path / "Zana");
    fs::create_directories(temp.path / "Ana");
    fs::create_directories(temp.path / ".import-123");
    touch(temp.path / "notes.txt");
    EXPECT_EQ(reading::listVoices(temp.path), (std::vector<std::string>{"Ana", "Zana"}));
    EXPECT_TRUE(reading::listVoices(temp.path / "missing").empty());
}

TEST(VoiceListTest, UserVoicesLiveUnderXdgDataHome) {
    const char *saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(reading::userVoicesFolder(), fs::path("/data/here/tingaro9/voices"));
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(reading::userVoicesFolder(),
              fs::path(std::getenv("HOME")) / ".local/share/tingaro9/voices");
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
