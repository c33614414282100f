#include "ui/files/FileCommands.h"

#include "ui/textbox/BoxText.h"
#include "ui/textbox/TextBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// The one entry of both dialogs, in Qt's form of "Tekst (*.txt)|*.txt". Never translated.
const QString textFilter = QStringLiteral("Tekst (*.txt)");
const QString applicationTitle = QStringLiteral("Tingaro9");

QString boxText(const QPlainTextEdit &box) {
    return box_text::textOf(*box.document());
}

using View = FileCommands::View;

// The width the loader lays a text out in for the box (TextLoader::Style::width). Lines that
// neither wrap nor align right or centred look the same at any width: they are laid out as wide as
// the screens reach, and the box takes the text and grows or shrinks without laying every line out
// anew (ui/TextLoader.cpp). Other lines depend on the box's width: none is given, and the box lays
// them out itself, as wide as it is.
int layoutWidth(const QPlainTextEdit &box) {
    const QTextOption option = box.document()->defaultTextOption();
    // The box keeps its document's wrap mode as its own.
    const bool widthMatters =
        option.wrapMode() != QTextOption::NoWrap ||
        (option.alignment() & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify));
    if (widthMatters || !box.screen())
        return 0;
    return std::max(box.viewport()->width(), box.screen()->virtualSize().width());
}

View viewOf(const QPlainTextEdit &box) {
    const QTextCursor cursor = box.textCursor();
    return {cursor.anchor(), cursor.position(), box.verticalScrollBar()->value(),
            box.horizontalScrollBar()->value()};
}

// Puts `document` in `box` in place of the one it shows, with `view` (a caret past the end of the
// text goes to its end), and hands that one back.
std::unique_ptr<QTextDocument>
replaceDocument(QPlainTextEdit &box, std::unique_ptr<QTextDocument> document, const View &view) {
    // Taken from whoever owns it, the box included, which would otherwise delete its own.
    std::unique_ptr<QTextDocument> previous(box.document());
    previous->setParent(nullptr);

    document->setParent(&box);
    box.setDocument(document.release());
    // Taking a document laid out for it, the box repaints nothing of its own accord.
    box.viewport()->update();

    QTextCursor moved(box.document());
    const int end = box.document()->characterCount() - 1;
    moved.setPosition(std::min(view.anchor, end));
    moved.setPosition(std::min(view.position, end), QTextCursor::KeepAnchor);
    box.setTextCursor(moved);
    box.verticalScrollBar()->setValue(view.vertical);
    box.horizontalScrollBar()->setValue(view.horizontal);
    return previous;
}

} // namespace

FileCommands::FileCommands(QPlainTextEdit &teksti, QAction &open, QAction &save, QAction &saveAs,
                           QWidget &window, platform::Settings &settings)
    : m_teksti(teksti), m_open(open), m_save(save), m_saveAs(saveAs),
      m_systemDialogs(FileDialogs::system(&window, settings)), m_dialogs(m_systemDialogs.get()),
      m_loader(std::make_unique<TextLoader>(TextLoader::Handlers{
          [this](std::unique_ptr<QTextDocument> document) { showPreview(std::move(document)); },
          [this](std::unique_ptr<QTextDocument> document, platform::TextFormat format,
                 bool extendsPreview) { finishLoad(std::move(document), format, extendsPreview); },
          [this](const QString &error) { failLoad(error); }})) {
    m_saver = std::make_unique<TextSaver>(
        TextSaver::Handlers{[this](bool inPlace) { finishSave(m_saving->path, inPlace); },
                            [this](const QString &error) { failSave(m_saving->path, error); }});
    m_retiring.setInterval(0);
    QObject::connect(&m_retiring, &QTimer::timeout, [this] { retireSome(); });
    m_box = qobject_cast<TextBox *>(&teksti);
    if (m_box)
        QObject::connect(m_box, &TextBox::pastingChanged, &m_retiring,
                         [this](bool pasting) { notePasting(pasting); });
}

FileCommands::~FileCommands() {
    m_loader.reset();
    m_saver.reset();
    if (m_saving)
        QGuiApplication::restoreOverrideCursor();
    if (m_underway)
        QGuiApplication::restoreOverrideCursor();
}

void FileCommands::setDialogs(FileDialogs *dialogs) {
    m_dialogs = dialogs ? dialogs : m_systemDialogs.get();
}

std::optional<QString> FileCommands::askName(Dialog &dialog, NameQuestion question) {
    if (m_underway || m_saving || pasting())
        return std::nullopt;
    dialog.Filter = textFilter;
    const std::optional<QString> name = (m_dialogs->*question)(dialog.Filter);
    if (name)
        dialog.FileName = *name;
    return name;
}

void FileCommands::open() {
    if (const std::optional<QString> name = askName(m_openDialog, &FileDialogs::getOpenFileName))
        beginLoad(*name);
}

bool FileCommands::openFile(const QString &path) {
    if (m_underway || m_saving || pasting())
        return false;
    beginLoad(path);
    return true;
}

void FileCommands::saveAs() {
    const std::optional<QString> name = askName(m_saveDialog, &FileDialogs::getSaveFileName);
    if (!name)
        return;

    // A name that already ends in .txt, in any case, keeps it as it is.
    QString path = *name;
    if (!path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        path += QStringLiteral(".txt");
    // Another file of that name would be lost; the file the text came from is saved over as Save
    // does. The question comes only now, as the name may have just gained its .txt.
    const QFileInfo chosen(path);
    const bool cameFromIt =
        !m_saveTarget.isEmpty() &&
        chosen.canonicalFilePath() == QFileInfo(m_saveTarget).canonicalFilePath();
    if (chosen.isFile() && !cameFromIt && !m_dialogs->confirmReplace(path))
        return;
    saveText(path);
}

void FileCommands::save() {
    if (m_underway || m_saving || pasting())
        return;
    if (m_saveTarget.isEmpty()) {
        saveAs();
        return;
    }
    saveText(m_saveTarget);
}

void FileCommands::copy() {
    m_teksti.copy();
}

void FileCommands::paste() {
    m_teksti.paste();
}

void FileCommands::selectAll() {
    m_teksti.selectAll();
}

void FileCommands::beginLoad(const QString &path) {
    m_underway.emplace();
    m_underway->path = path;
    m_underway->readOnly = m_teksti.isReadOnly();
    m_underway->saveEnabled = m_save.isEnabled();
    m_teksti.setReadOnly(true);
    for (QAction *action : {&m_open, &m_save, &m_saveAs})
        action->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_loader->start(
        path, {m_teksti.font(), m_teksti.document()->defaultTextOption(), layoutWidth(m_teksti)});
}

void FileCommands::showPreview(std::unique_ptr<QTextDocument> document) {
    // A load sends one preview at most.
    m_underway->viewBefore = viewOf(m_teksti);
    m_underway->shownBefore = replaceDocument(m_teksti, std::move(document), {});
}

void FileCommands::finishLoad(std::unique_ptr<QTextDocument> document, platform::TextFormat format,
                              bool extendsPreview) {
    // A caret or a selection placed in the preview stays on the same characters.
    const bool keepView = m_underway->shownBefore && extendsPreview;
    retire(replaceDocument(m_teksti, std::move(document), keepView ? viewOf(m_teksti) : View{}));
    retire(std::move(m_underway->shownBefore));
    m_lastLoaded = format;
    m_saveTarget = m_underway->path;
    m_underway->saveEnabled = true;
    endLoad();
}

void FileCommands::failLoad(const QString &error) {
    if (m_underway->shownBefore)
        retire(
            replaceDocument(m_teksti, std::move(m_underway->shownBefore), m_underway->viewBefore));
    const QString path = m_underway->path;
    endLoad();
    m_dialogs->showError(applicationTitle,
                         tr("Skedari \"%1\" nuk mund të hapet. %2").arg(path, error));
}

void FileCommands::retire(std::unique_ptr<QTextDocument> document) {
    if (!document)
        return;
    m_retired.push_back(std::move(document));
    m_retiring.start();
}

void FileCommands::retireSome() {
    // Deleted at once, a text takes some 50 ns a line; a text of millions of lines first loses
    // its lines past the first million from the end, a slice a turn (at some 1 µs a line).
    constexpr int linesDeletedAtOnce = 1'000'000;
    constexpr int linesRemovedInATurn = 50'000;
    QTextDocument &document = *m_retired.front();
    if (document.blockCount() > linesDeletedAtOnce) {
        document.setUndoRedoEnabled(false);
        QTextCursor tail(&document);
        tail.movePosition(QTextCursor::End);
        tail.setPosition(
            document.findBlockByNumber(document.blockCount() - linesRemovedInATurn).position(),
            QTextCursor::KeepAnchor);
        tail.removeSelectedText();
        return;
    }
    m_retired.pop_front();
    if (m_retired.empty())
        m_retiring.stop();
}

void FileCommands::endLoad() {
    m_teksti.setReadOnly(m_underway->readOnly);
    m_open.setEnabled(true);
    m_saveAs.setEnabled(true);
    m_save.setEnabled(m_underway->saveEnabled);
    QGuiApplication::restoreOverrideCursor();
    m_underway.reset();
}

void FileCommands::saveText(const QString &path) {
    if (m_teksti.document()->characterCount() > TextSaver::threshold) {
        saveLongText(path);
        return;
    }
    QString error;
    bool inPlace = false;
    if (!platform::TextFile::save(path, boxText(m_teksti), m_lastLoaded, error, &inPlace)) {
        failSave(path, error);
        return;
    }
    if (inPlace)
        noteInPlace(path);
}

void FileCommands::saveLongText(const QString &path) {
    m_saving = Saving{path, m_teksti.isReadOnly(), m_save.isEnabled()};
    m_teksti.setReadOnly(true);
    for (QAction *action : {&m_open, &m_save, &m_saveAs})
        action->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_saver->start(*m_teksti.document(), path, m_lastLoaded);
}

void FileCommands::finishSave(QString path, bool inPlace) {
    const Saving saving = *std::exchange(m_saving, std::nullopt);
    m_teksti.setReadOnly(saving.readOnly);
    m_open.setEnabled(true);
    m_saveAs.setEnabled(true);
    m_save.setEnabled(saving.saveEnabled);
    QGuiApplication::restoreOverrideCursor();
    if (inPlace)
        noteInPlace(path);
}

void FileCommands::failSave(QString path, const QString &error) {
    if (m_saving)
        finishSave(path, false);
    m_dialogs->showError(applicationTitle,
                         tr("Skedari \"%1\" nuk mund të ruhet. %2").arg(path, error));
}

bool FileCommands::pasting() const {
    return m_box && m_box->isPasting();
}

void FileCommands::notePasting(bool pasting) {
    // A paste starts only in a box that takes typing, so never while a file loads or saves.
    if (pasting) {
        m_saveEnabledBeforePaste = m_save.isEnabled();
        for (QAction *action : {&m_open, &m_save, &m_saveAs})
            action->setEnabled(false);
    } else {
        m_open.setEnabled(true);
        m_saveAs.setEnabled(true);
        m_save.setEnabled(m_saveEnabledBeforePaste);
    }
}

void FileCommands::noteInPlace(const QString &path) {
    if (m_savedInPlace.contains(path))
        return;
    m_savedInPlace.insert(path);
    m_dialogs->showNotice(
        applicationTitle,
        tr("Skedari “%1” u ruajt duke shkruar mbi vetveten, sepse dosja e tij nuk lejon "
           "skedarë të rinj. Nëse programi ose kompjuteri ndalet në mes të një ruajtjeje të "
           "tillë, skedari mund të mbetet gjysmë me tekstin e vjetër, gjysmë me të riun.")
            .arg(QDir::toNativeSeparators(path)));
}

} // namespace ui
