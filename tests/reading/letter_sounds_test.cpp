// PlayLetter: which recording a letter sounds, and where the recordings are looked for.
#include "reading/LetterSounds.h"

#include "platform/files/ExecutablePath.h"
#include "support/RecordingPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::RecordingPlayer;

// One table row: `letter` goes to PlayLetter byte for byte, and `file` is joined to the test's
// folder before it is compared with the recorded path.
struct LookupCase {
    std::string letter; // Windows-1252 bytes
    std::string file;   // empty: nothing plays
};

// Names a case by its bytes in test output; the letters are Windows-1252, not UTF-8.
void PrintTo(const LookupCase &c, std::ostream *os) {
    *os << '"';
    // The byte has to be unsigned: where char is signed, 0xC7 would turn negative and print as
    // ffffffc7 instead of c7.
    for (const unsigned char byte : c.letter) {
        if (byte >= 0x20 && byte < 0x7F)
            *os << byte;
        else
            *os << "\\x" << std::hex << int(byte) << std::dec;
    }
    *os << "\" -> " << (c.file.empty() ? std::string("nothing") : c.file);
}

class PlayLetterLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(PlayLetterLookup, PlaysTheLettersFileOrNothing) {
    const LookupCase &c = GetParam();
    RecordingPlayer player;
    // Only the resulting path is compared, so the outcome doesn't depend on recordings lying in
    // this folder.
    const fs::path folder = "/opt/reader/PERKO";
    reading::LetterPlayer(player, folder).PlayLetter(c.letter);

    if (c.file.empty()) {
        // The streamed message is evaluated only when the check fails, and then the list has a
        // front to print.
        EXPECT_TRUE(player.paths().empty()) << player.paths().front();
    } else {
        // Has to be fatal, because front() on an empty list is undefined.
        ASSERT_EQ(player.paths().size(), 1u);
        EXPECT_EQ(player.paths().front(), folder / c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Letters, PlayLetterLookup,
    testing::Values(
        // Lower-cased before the lookup.
        LookupCase{"a", "01.9"}, LookupCase{"A", "01.9"}, LookupCase{"DH", "05.9"},
        LookupCase{"Dh", "05.9"}, LookupCase{"\xC7", "20.9"}, LookupCase{"\xCB", "06.9"},
        // Letters sharing a recording.
        LookupCase{"q", "20.9"}, LookupCase{"\xE7", "20.9"}, LookupCase{"gj", "09.9"},
        LookupCase{"xh", "09.9"}, LookupCase{"e", "06.9"}, LookupCase{"\xEB", "06.9"},
        // Digraphs have their own recording, not their first letter's.
        LookupCase{"ll", "15.9"}, LookupCase{"rr", "22.9"}, LookupCase{"sh", "24.9"},
        LookupCase{"th", "26.9"}, LookupCase{"zh", "32.9"}, LookupCase{"r", "21.9"},
        LookupCase{"zH", "32.9"}, LookupCase{"y", "30.9"},
        // No letter: nothing plays.
        LookupCase{"", ""}, LookupCase{"w", ""}, LookupCase{"W", ""}, LookupCase{"nj", ""},
        LookupCase{"ab", ""}, LookupCase{"dhe", ""}, LookupCase{"shtrengimin", ""},
        LookupCase{" a", ""}, LookupCase{"a ", ""}, LookupCase{" ", ""}, LookupCase{"\r", ""},
        LookupCase{"7", ""}, LookupCase{",", ""}, LookupCase{"?", ""}));

TEST(PlayLetter, LooksForTheRecordingsBesideTheExecutable) {
    RecordingPlayer player;
    reading::LetterPlayer(player).PlayLetter("b");

    ASSERT_EQ(player.paths().size(), 1u);
    // On Linux /proc/self/exe is a link to the running binary; canonical() follows it, and
    // parent_path() drops the binary's own name.
    EXPECT_EQ(player.paths().front(),
              fs::canonical("/proc/self/exe").parent_path() / "PERKO" / "02.9");
}

TEST(PlayLetter, FolderOutsideTheCodePageKeepsItsName) {
    RecordingPlayer player;
    // The ł has no Windows-1252 byte, so converting the folder through the letters' code page
    // would change it. Comparing native() strings checks the exact bytes.
    const fs::path folder = fs::path(u8"/tmp/Lexo…/Tëst ÿ ł/PERKO");
    reading::LetterPlayer(player, folder).PlayLetter("\xEB");

    ASSERT_EQ(player.paths().size(), 1u);
    EXPECT_EQ(player.paths().front().native(), folder.native() + "/06.9");
}

TEST(PlayLetter, PathLongerThanThePlatformTakesPlaysNothing) {
    // A folder whose sound paths ("/" + "01.9") come out exactly at the limit, then one longer.
    const std::size_t limit = platform::maxPathLength();
    // The slash in front, limit - 6 letters and the five characters of "/01.9" add up to exactly
    // the limit.
    const std::string atLimit = "/" + std::string(limit - 6, 'd');
    const std::string overLimit = atLimit + "e";

    RecordingPlayer player;
    reading::LetterPlayer(player, atLimit).PlayLetter("a");
    ASSERT_EQ(player.paths().size(), 1u);
    EXPECT_EQ(player.paths().front().native().size(), limit);

    // The player still holds the first path, so a count of one means that this call added nothing.
    reading::LetterPlayer(player, overLimit).PlayLetter("a");
    EXPECT_EQ(player.paths().size(), 1u);
}

} // namespace
