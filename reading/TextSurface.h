#pragma once
// The reading surface without a window: a text held in memory stands in for the text box and a
// word of its own for the word box. The export runs the very stepper that reads aloud over it,
// so that a file holds exactly what Read would sound.

#include "reading/ReadingSurface.h"

#include <functional>
#include <string>
#include <vector>

namespace reading {

class TextSurface : public ReadingSurface {
public:
    // `text` uses a lone '\n' for a line break. `sleep` is told every pause.
    TextSurface(std::u16string text, std::function<void(int ms)> sleep);

    TextArea &teksti() override { return m_teksti; }
    WordBox &fjalat() override { return m_fjalat; }
    LetterTimer &Timer2() override { return m_timer; }
    void paintNow() override {}
    void uncheckKeyEcho() override {}
    void sleepMs(int ms) override {
        if (m_sleep)
            m_sleep(ms);
    }

private:
    class Area : public TextArea {
    public:
        explicit Area(std::u16string text);
        std::int32_t wholeTextLength() const override;
        char16_t wholeTextAt(std::int32_t index) const override;
        std::int32_t selStart() const override { return m_start; }
        void setSelStart(std::int32_t start) override { select(start, 0); }
        std::int32_t selLength() const override { return m_length; }
        void setSelLength(std::int32_t length) override { select(m_start, length); }
        void select(std::int32_t start, std::int32_t length) override;
        std::u16string selectedText() const override;
        std::int32_t caretLine() const override;
        std::int32_t lineCount() const override;
        void setFocus() override {}

    private:
        std::u16string m_text;
        std::vector<std::int32_t> m_breaks; // caret positions of the line breaks, ascending
        std::int32_t m_start = 0;
        std::int32_t m_length = 0;
    };

    class Word : public WordBox {
    public:
        std::u16string text() const override { return m_text; }
        void setText(const std::u16string &text) override;
        std::int32_t selStart() const override { return m_start; }
        void setSelStart(std::int32_t start) override;
        std::int32_t selLength() const override { return m_length; }
        void setSelLength(std::int32_t length) override;
        std::u16string selectedText() const override;

    private:
        std::u16string m_text;
        std::int32_t m_start = 0;
        std::int32_t m_length = 0;
    };

    class Timer : public LetterTimer {
    public:
        void setEnabled(bool on) override { m_on = on; }
        bool enabled() const override { return m_on; }

    private:
        bool m_on = false;
    };

    Area m_teksti;
    Word m_fjalat;
    Timer m_timer;
    std::function<void(int)> m_sleep;
};

} // namespace reading
