#pragma once
// The word locator and the reading stepper over the fake boxes and timer: every letter handed to
// PlayLetter is recorded, and each must already be on screen when it sounds.

#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "support/FakeReadingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace readingtest {

class ReaderTest : public testing::Test {
protected:
    // `text` uses '\n' for a line break; the caret goes to `caret`.
    void setText(const std::u16string &text, int caret) { surface.area.setText(text, caret); }
    // Ticks until Timer2 goes off; at most `limit` ticks.
    void tickWhileOn(int limit = 500) {
        for (int i = 0; i < limit && surface.timer.enabled(); ++i)
            reader.Timer2Timer();
    }
    // The letters PlayLetter got since the last call, joined by '|'; "" is a tick that sounded
    // nothing.
    std::string heard() {
        std::string joined;
        for (std::size_t i = 0; i < letters.size(); ++i)
            joined += (i ? "|" : "") + letters[i];
        letters.clear();
        return joined;
    }

    test_support::FakeReadingSurface surface;
    reading::ReadingState state;
    std::vector<std::string> letters;
    reading::Reader reader{surface, state, [this](std::string letter) {
                               if (!letter.empty()) {
                                   EXPECT_FALSE(surface.paints.empty());
                                   if (!surface.paints.empty()) {
                                       EXPECT_EQ(surface.paints.back(), surface.shown())
                                           << "letter " << letter << " sounds before it is shown";
                                   }
                               }
                               letters.push_back(std::move(letter));
                           }};
};

} // namespace readingtest
