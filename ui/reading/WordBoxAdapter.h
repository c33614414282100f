#pragma once
// fjalat as the reading engine sees it: a read-only QLineEdit whose selection counts UTF-16
// units from 0.

#include "reading/ReadingSurface.h"

#include <QImage>

class QLineEdit;
class QObject;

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
    QObject *m_editing = nullptr; // the line edit's own editing object, when it can be found
    // Where the box paints to work out its scrolling, as only a paint does: one pixel, unseen.
    QImage m_scrollImage;
};

} // namespace ui
