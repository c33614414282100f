#pragma once
// The reading engine's view of the window without widgets: the text box, the word box and the
// letter timer as plain values that keep the rules of reading/ReadingSurface.h. Pauses are
// recorded instead of slept; each paint records what the boxes showed.

#include "reading/ReadingSurface.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// teksti: `text` holds the line breaks as '\n'; anchor and caret are caret positions into it.
class FakeTextArea : public reading::TextArea {
public:
    std::u16string text;
    std::int32_t anchor = 0;
    std::int32_t caret = 0;
    int focusCalls = 0;

    void setText(std::u16string newText, std::int32_t at) {
        text = std::move(newText);
        anchor = caret = at;
    }

    std::int32_t wholeTextLength() const override {
        return size() + static_cast<std::int32_t>(std::count(text.begin(), text.end(), u'\n'));
    }
    char16_t wholeTextAt(std::int32_t index) const override {
        std::u16string whole;
        for (const char16_t c : text)
            whole += c == u'\n' ? std::u16string(u"\r\n") : std::u16string(1, c);
        return whole.at(static_cast<std::size_t>(index - 1));
    }
    std::int32_t selStart() const override { return std::min(anchor, caret); }
    void setSelStart(std::int32_t start) override { select(start, 0); }
    std::int32_t selLength() const override { return std::abs(caret - anchor); }
    void setSelLength(std::int32_t length) override { select(selStart(), length); }
    void select(std::int32_t start, std::int32_t length) override {
        anchor = std::clamp(start, 0, size());
        caret = std::clamp(anchor + std::max(length, 0), anchor, size());
    }
    std::u16string selectedText() const override {
        std::u16string selected = text.substr(std::size_t(selStart()), std::size_t(selLength()));
        std::replace(selected.begin(), selected.end(), u'\n', u'\r');
        return selected;
    }
    std::int32_t caretLine() const override {
        return static_cast<std::int32_t>(std::count(text.begin(), text.begin() + caret, u'\n'));
    }
    std::int32_t lineCount() const override {
        if (text.empty())
            return 0;
        const auto breaks = static_cast<std::int32_t>(std::count(text.begin(), text.end(), u'\n'));
        return breaks + 1 - (text.back() == u'\n' ? 1 : 0);
    }
    void setFocus() override { ++focusCalls; }

private:
    std::int32_t size() const { return static_cast<std::int32_t>(text.size()); }
};

// fjalat: a one-line box whose cursor goes to the end of a new text.
class FakeWordBox : public reading::WordBox {
public:
    std::u16string shown;
    std::int32_t anchor = 0;
    std::int32_t caret = 0;

    std::u16string text() const override { return shown; }
    void setText(const std::u16string &text) override {
        shown = text;
        anchor = caret = size();
    }
    std::int32_t selStart() const override { return std::min(anchor, caret); }
    void setSelStart(std::int32_t start) override { anchor = caret = std::clamp(start, 0, size()); }
    std::int32_t selLength() const override { return std::abs(caret - anchor); }
    void setSelLength(std::int32_t length) override {
        anchor = selStart();
        caret = std::clamp(anchor + std::max(length, 0), anchor, size());
    }
    std::u16string selectedText() const override {
        return shown.substr(std::size_t(selStart()), std::size_t(selLength()));
    }

private:
    std::int32_t size() const { return static_cast<std::int32_t>(shown.size()); }
};

class FakeLetterTimer : public reading::LetterTimer {
public:
    bool on = false;
    void setEnabled(bool enabled) override { on = enabled; }
    bool enabled() const override { return on; }
};

// What the boxes hold at one moment: teksti's selection and fjalat's selection.
struct Shown {
    int tekstiStart = 0;
    int tekstiLength = 0;
    int fjalatStart = 0;
    int fjalatLength = 0;
    bool operator==(const Shown &) const = default;
};

class FakeReadingSurface : public reading::ReadingSurface {
public:
    FakeTextArea area;
    FakeWordBox word;
    FakeLetterTimer timer;
    std::vector<int> sleeps;
    std::vector<Shown> paints;
    int uncheckCalls = 0;

    Shown shown() const {
        return {area.selStart(), area.selLength(), word.selStart(), word.selLength()};
    }

    reading::TextArea &teksti() override { return area; }
    reading::WordBox &fjalat() override { return word; }
    reading::LetterTimer &Timer2() override { return timer; }
    void paintNow() override { paints.push_back(shown()); }
    void uncheckKeyEcho() override { ++uncheckCalls; }
    void sleepMs(int ms) override { sleeps.push_back(ms); }
};

} // namespace test_support
