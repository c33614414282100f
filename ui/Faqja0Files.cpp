// Text files and the clipboard: open, save and save as, copy, paste and select all. Every command
// acts on teksti whatever has the focus, and none of them touches a reading under way.
//
// A file loads on a thread of its own (TextLoader) while the window stays usable. Until it has
// loaded, teksti is read-only and the file commands are off, so that nothing typed meanwhile is
// lost and no save can write a half-shown text.
#include "ui/Faqja0.h"

#include "ui/BoxText.h"
#include "ui/FileDialogs.h"
#include "ui/TextFile.h"
#include "ui/TextLoader.h"

#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The one entry of both dialogs, in Qt's form of "Tekst (*.txt)|*.txt". Never translated.
const QString textFilter = QStringLiteral("Tekst (*.txt)");
const QString applicationTitle = QStringLiteral("Tingaro9");

QString boxText(const QPlainTextEdit &box) {
    return box_text::textOf(*box.document());
}

// Where the box's caret, selection and scroll bars stand; a text shown from its start has none.
struct View {
    int anchor = 0;
    int position = 0;
    int vertical = 0;
    int horizontal = 0;
};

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

struct TForm1::FileParts {
    struct Dialog {
        QString Filter;
        QString FileName; // full path confirmed in the last successful run
    };
    Dialog OpenDialog1;
    Dialog SaveDialog1;

    // Where "Majemen" writes: the last file whose loading succeeded. A name that failed to load
    // never becomes the target, or a later save would overwrite that file with another text.
    QString saveTarget;
    // How the file last loaded was written; a text never loaded is written as UTF-8 with LF.
    TextFormat lastLoaded;

    std::unique_ptr<FileDialogs> systemDialogs;
    FileDialogs *dialogs = nullptr;

    std::unique_ptr<TextLoader> loader;
    // The load under way: its file, and what the window was like before it.
    struct Underway {
        QString path;
        bool readOnly = false;
        bool saveEnabled = false;
        // The text shown before a preview replaced it, given back as it was shown if the load
        // fails after all; nothing while no preview has come.
        std::unique_ptr<QTextDocument> shownBefore;
        View viewBefore;
    };
    std::optional<Underway> underway;

    void beginLoad(TForm1 &form, const QString &path) {
        underway.emplace();
        underway->path = path;
        underway->readOnly = form.teksti->isReadOnly();
        underway->saveEnabled = form.Majemen1->isEnabled();
        form.teksti->setReadOnly(true);
        for (QAction *action : {form.Qele1, form.Majemen1, form.MajemenSi1})
            action->setEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        loader->start(path, {form.teksti->font(), form.teksti->document()->defaultTextOption()});
    }

    void showPreview(TForm1 &form, std::unique_ptr<QTextDocument> document) {
        // A load sends one preview at most.
        underway->viewBefore = viewOf(*form.teksti);
        underway->shownBefore = replaceDocument(*form.teksti, std::move(document), {});
    }

    void finishLoad(TForm1 &form, std::unique_ptr<QTextDocument> document, TextFormat format,
                    bool extendsPreview) {
        // A caret or a selection placed in the preview stays on the same characters.
        const bool keepView = underway->shownBefore && extendsPreview;
        replaceDocument(*form.teksti, std::move(document),
                        keepView ? viewOf(*form.teksti) : View{});
        lastLoaded = format;
        saveTarget = underway->path;
        underway->saveEnabled = true;
        endLoad(form);
    }

    void failLoad(TForm1 &form, const QString &error) {
        if (underway->shownBefore)
            replaceDocument(*form.teksti, std::move(underway->shownBefore), underway->viewBefore);
        const QString path = underway->path;
        endLoad(form);
        dialogs->showError(applicationTitle,
                           QStringLiteral("Cannot open file \"%1\". %2").arg(path, error));
    }

    void endLoad(TForm1 &form) {
        form.teksti->setReadOnly(underway->readOnly);
        form.Qele1->setEnabled(true);
        form.MajemenSi1->setEnabled(true);
        form.Majemen1->setEnabled(underway->saveEnabled);
        QGuiApplication::restoreOverrideCursor();
        underway.reset();
    }

    void saveText(TForm1 &form, const QString &path) const {
        QString error;
        if (!TextFile::save(path, boxText(*form.teksti), lastLoaded, error))
            dialogs->showError(applicationTitle,
                               QStringLiteral("Cannot save file \"%1\". %2").arg(path, error));
    }
};

void TForm1::initFiles() {
    m_files = new FileParts;
    m_files->systemDialogs = FileDialogs::system(this);
    m_files->dialogs = m_files->systemDialogs.get();
    m_files->loader = std::make_unique<TextLoader>(TextLoader::Handlers{
        [this](std::unique_ptr<QTextDocument> document) {
            m_files->showPreview(*this, std::move(document));
        },
        [this](std::unique_ptr<QTextDocument> document, TextFormat format, bool extendsPreview) {
            m_files->finishLoad(*this, std::move(document), format, extendsPreview);
        },
        [this](const QString &error) { m_files->failLoad(*this, error); }});

    connect(Qele1, &QAction::triggered, this, &TForm1::Qele1Click);
    connect(Majemen1, &QAction::triggered, this, &TForm1::Majemen1Click);
    connect(MajemenSi1, &QAction::triggered, this, &TForm1::MajemenSi1Click);
    connect(Kopjoj1, &QAction::triggered, this, &TForm1::Kopjoj1Click);
    connect(Ngjite1, &QAction::triggered, this, &TForm1::Ngjite1Click);
    connect(Selekcionojtegjitha1, &QAction::triggered, this, &TForm1::Selekcionojtegjitha1Click);
    connect(Kopjoj2, &QAction::triggered, this, &TForm1::Kopjoj2Click);
    connect(Ngjitepaste1, &QAction::triggered, this, &TForm1::Ngjitepaste1Click);
}

void TForm1::destroyFiles() {
    // Stops a load under way first: none of its handlers may run on a window going away.
    m_files->loader.reset();
    if (m_files->underway)
        QGuiApplication::restoreOverrideCursor();
    delete m_files;
    m_files = nullptr;
}

void TForm1::setFileDialogs(FileDialogs *dialogs) {
    m_files->dialogs = dialogs ? dialogs : m_files->systemDialogs.get();
}

QString TForm1::openDialogFileName() const {
    return m_files->OpenDialog1.FileName;
}

QString TForm1::saveDialogFileName() const {
    return m_files->SaveDialog1.FileName;
}

bool TForm1::isOpening() const {
    return m_files->underway.has_value();
}

void TForm1::Qele1Click() {
    FileParts &files = *m_files;
    if (files.underway)
        return;
    files.OpenDialog1.Filter = textFilter;
    const std::optional<QString> name = files.dialogs->getOpenFileName(files.OpenDialog1.Filter);
    if (!name)
        return;
    files.OpenDialog1.FileName = *name;
    files.beginLoad(*this, *name);
}

void TForm1::MajemenSi1Click() {
    FileParts &files = *m_files;
    if (files.underway)
        return;
    files.SaveDialog1.Filter = textFilter;
    const std::optional<QString> name = files.dialogs->getSaveFileName(files.SaveDialog1.Filter);
    if (!name)
        return;
    files.SaveDialog1.FileName = *name;

    // A name that already ends in .txt, in any case, keeps it as it is.
    QString path = *name;
    if (!path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        path += QStringLiteral(".txt");
    files.saveText(*this, path);
}

void TForm1::Majemen1Click() {
    if (m_files->underway)
        return;
    if (m_files->saveTarget.isEmpty()) {
        MajemenSi1Click();
        return;
    }
    m_files->saveText(*this, m_files->saveTarget);
}

void TForm1::Kopjoj1Click() {
    teksti->copy();
}

void TForm1::Kopjoj2Click() {
    teksti->copy();
}

void TForm1::Ngjite1Click() {
    teksti->paste();
}

void TForm1::Ngjitepaste1Click() {
    teksti->paste();
}

void TForm1::Selekcionojtegjitha1Click() {
    teksti->selectAll();
}
