#include "ui/TextLoader.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Characters inserted at a time, so that a dropped load stops soon.
constexpr qsizetype insertChunk = 1 << 18;

// The longest start of `text` of at most `length` characters that splits no surrogate pair.
QStringView prefix(QStringView text, qsizetype length) {
    if (length >= text.size())
        return text;
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.first(length);
}

// Where the preview's bytes end: after the first line break past previewThreshold / 16 bytes, so
// that they decode on their own to a start of the whole text. Zero when no line ends near there.
qsizetype previewCut(QByteArrayView bytes) {
    const bool utf16LE = bytes.startsWith("\xFF\xFE");
    const bool utf16BE = bytes.startsWith("\xFE\xFF");
    const qsizetype from = TextLoader::previewThreshold / 16;
    const qsizetype to = std::min(bytes.size(), from * 4);
    for (qsizetype at = from; at < to; ++at) {
        if (utf16LE || utf16BE) {
            const char low = utf16LE ? bytes[at - 2] : bytes[at - 1];
            const char high = utf16LE ? bytes[at - 1] : bytes[at - 2];
            if (at % 2 == 0 && low == '\n' && high == 0)
                return at;
        } else if (bytes[at - 1] == '\n') {
            return at;
        }
    }
    return 0;
}

} // namespace

TextLoader::TextLoader(Handlers handlers, QObject *parent)
    : QObject(parent), m_handlers(std::move(handlers)) {}

TextLoader::~TextLoader() = default; // m_thread, declared last, stops and joins first

void TextLoader::start(const QString &path, const Style &style) {
    const std::uint64_t generation = ++m_generation;
    m_busy = true;
    // Assigning stops the earlier load's thread and waits for it.
    m_thread = std::jthread([this, generation, path, style](std::stop_token stop) {
        run(std::move(stop), generation, path, style);
    });
}

void TextLoader::post(std::uint64_t generation, std::function<void()> deliver) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, deliver = std::move(deliver)] {
            if (generation == m_generation)
                deliver();
        },
        Qt::QueuedConnection);
}

void TextLoader::run(std::stop_token stop, std::uint64_t generation, const QString &path,
                     const Style &style) {
    // The documents go to the loader's thread before they are posted there; until a handler
    // takes one, the holder deletes it with the posted call.
    const auto handOver = [this](std::unique_ptr<QTextDocument> document) {
        document->moveToThread(thread());
        return std::make_shared<std::unique_ptr<QTextDocument>>(std::move(document));
    };
    const auto fail = [&](const QString &error) {
        post(generation, [this, error] {
            m_busy = false;
            m_handlers.failed(error);
        });
    };

    try {
        QString error;
        std::optional<QByteArray> bytes = TextFile::read(path, error);
        if (!bytes) {
            fail(error);
            return;
        }

        // The beginning goes first, decoded on its own: it is ready in a few milliseconds,
        // while the whole takes seconds.
        QString previewText;
        if (bytes->size() > previewThreshold) {
            if (const qsizetype cut = previewCut(*bytes)) {
                previewText = TextFile::decode(QByteArrayView(*bytes).first(cut)).text;
                std::unique_ptr<QTextDocument> preview =
                    buildDocument(previewText, style, stop);
                if (!preview)
                    return;
                post(generation, [this, held = handOver(std::move(preview))] {
                    if (m_handlers.preview)
                        m_handlers.preview(std::move(*held));
                });
            }
        }

        TextFile::Decoded decoded = TextFile::decode(*bytes);
        bytes.reset();
        // Decoded alone, the beginning can differ from the whole: UTF-8 at the start of a file
        // that turns out to be in the code page further on.
        const bool extendsPreview =
            !previewText.isNull() && decoded.text.startsWith(previewText);
        std::unique_ptr<QTextDocument> whole = buildDocument(decoded.text, style, stop);
        if (!whole)
            return;
        const TextFormat format = decoded.format;
        decoded.text.clear();
        post(generation, [this, format, extendsPreview, held = handOver(std::move(whole))] {
            m_busy = false;
            m_handlers.loaded(std::move(*held), format, extendsPreview);
        });
    } catch (const std::bad_alloc &) {
        fail(QString::fromLocal8Bit(std::strerror(ENOMEM)));
    }
}

std::unique_ptr<QTextDocument> TextLoader::buildDocument(QStringView text, const Style &style,
                                                         std::stop_token stop) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(style.font);
    document->setDefaultTextOption(style.option);
    document->setUndoRedoEnabled(false);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));

    QTextCursor cursor(document.get());
    while (!text.isEmpty()) {
        if (stop.stop_requested())
            return nullptr;
        const QStringView chunk = prefix(text, insertChunk);
        cursor.insertText(chunk.toString());
        text = text.sliced(chunk.size());
    }
    // The box lays its document out anew when it takes it, and makes a layout object for every
    // line that has none: a second or so for 700,000 lines, better spent here.
    int count = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        if ((++count & 0xFFFF) == 0 && stop.stop_requested())
            return nullptr;
        block.layout();
    }
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    return document;
}
