#pragma once
// fjalat as the reading engine sees it: a read-only QLineEdit whose selection counts UTF-16
// units from 0.

#include "reading/ReadingSurface.h"

class QLineEdit;

namespace ui {

class WordBoxAdapter : public reading::WordBox {
public:
    explicit WordBoxAdapter(QLineEdit &edit);

    std::u16string text() const override;
    void setText(const std::u16string &text) override;
    std::int32_t selStart() const override;
    void setSelStart(std::int32_t start) override;
    std::int32_t selLength() const override;
    void setSelLength(std::int32_t length) override;
    std::u16string selectedText() const override;

private:
    QLineEdit &m_edit;
    // The letter selected last, and whether the box was brought to it from the right.
    std::int32_t m_letterStart = 0;
    bool m_backwards = false;
};

} // namespace ui
