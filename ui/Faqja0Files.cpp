// Text files and the clipboard: open, save and save as, copy, paste and select all. Every command
// acts on teksti whatever has the focus, and none of them touches a reading under way.
#include "ui/Faqja0.h"

#include "ui/FileDialogs.h"
#include "ui/TextFile.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

// The one entry of both dialogs, in Qt's form of "Tekst (*.txt)|*.txt". Never translated.
const QString textFilter = QStringLiteral("Tekst (*.txt)");
const QString applicationTitle = QStringLiteral("Tingaro9");

// The box's whole text with one '\n' per line break. QPlainTextEdit::toPlainText would turn
// no-break spaces into plain ones, and so change the file on a round trip.
QString boxText(const QPlainTextEdit &box) {
    QString text = box.document()->toRawText();
    std::replace(text.begin(), text.end(), QChar(QChar::ParagraphSeparator), QChar(u'\n'));
    return text;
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

void TForm1::Qele1Click() {
    FileParts &files = *m_files;
    files.OpenDialog1.Filter = textFilter;
    const std::optional<QString> name = files.dialogs->getOpenFileName(files.OpenDialog1.Filter);
    if (!name)
        return;
    files.OpenDialog1.FileName = *name;

    QString error;
    std::optional<TextFile::Decoded> loaded = TextFile::load(*name, error);
    if (!loaded) {
        files.dialogs->showError(applicationTitle,
                                 QStringLiteral("Cannot open file \"%1\". %2").arg(*name, error));
        return;
    }
    teksti->setPlainText(loaded->text);
    files.lastLoaded = loaded->format;
    files.saveTarget = *name;
    Majemen1->setEnabled(true);
}

void TForm1::MajemenSi1Click() {
    FileParts &files = *m_files;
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
