#pragma once
// Text files and the clipboard: open, save and save as, copy, paste and select all. Every command
// acts on teksti whatever has the focus, and none of them touches a reading under way.
//
// A file loads on a thread of its own (TextLoader) while the window stays usable. Until it has
// loaded, teksti is read-only and the file commands are off, so that nothing typed meanwhile is
// lost and no save can write a half-shown text. A long text is saved on a thread of its own
// (TextSaver) the same way: the box read-only and the file commands off until it is written. While
// a long paste goes in, or is undone or redone, the file commands are off too.

#include "platform/files/TextFile.h"
#include "ui/files/FileDialogs.h"
#include "ui/files/TextLoader.h"
#include "ui/files/TextSaver.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

class QAction;
class QPlainTextEdit;
class QTextDocument;
class QWidget;

namespace ui {

class TextBox;

class FileCommands {
    Q_DECLARE_TR_FUNCTIONS(ui::FileCommands)

public:
    // The commands' menu items: open, save (off until a file has loaded) and save as. Dialogs
    // and error boxes open over `window`; the dialogs keep their folder in `settings`.
    FileCommands(QPlainTextEdit &teksti, QAction &open, QAction &save, QAction &saveAs,
                 QWidget &window, platform::Settings &settings);
    // Stops a load under way first: none of its handlers may run on a window going away.
    ~FileCommands();

    void open();
    // Opens `path` as if it had been chosen in the open dialog (the file named on the command
    // line, a file dropped on the window): the same load, the same error box, and the file
    // becomes the save target once it has loaded. The open dialog's own record is left alone.
    // False, and nothing done, while another file is still loading, a long text is saved or a
    // long paste goes in.
    bool openFile(const QString &path);
    void save();
    void saveAs();
    void copy();
    void paste();
    void selectAll();

    // Where the commands ask for names and report failures; the commands do not own it. Null
    // restores the system's dialogs. Tests answer the dialogs through it.
    void setDialogs(FileDialogs *dialogs);
    QString openDialogFileName() const { return m_openDialog.FileName; }
    QString saveDialogFileName() const { return m_saveDialog.FileName; }
    // Whether a file chosen in the open dialog is still loading. Meanwhile teksti is read-only
    // and open, save and save as do nothing; the text shows once it has loaded, or its beginning
    // first when it is long.
    bool isOpening() const { return m_underway.has_value(); }
    // Whether a long text is still being saved; meanwhile teksti is read-only and open, save and
    // save as do nothing.
    bool isSaving() const { return m_saving.has_value(); }

    // Where the box's caret, selection and scroll bars stand; a text shown from its start has none.
    struct View {
        int anchor = 0;
        int position = 0;
        int vertical = 0;
        int horizontal = 0;
    };

private:
    struct Dialog {
        QString Filter;
        QString FileName; // full path confirmed in the last successful run
    };

    using NameQuestion = std::optional<QString> (FileDialogs::*)(const QString &filter);
    // Asks for a file name through `question`, recorded in `dialog`; nothing while a file loads
    // or when the user cancels.
    std::optional<QString> askName(Dialog &dialog, NameQuestion question);
    void beginLoad(const QString &path);
    void showPreview(std::unique_ptr<QTextDocument> document);
    void finishLoad(std::unique_ptr<QTextDocument> document, platform::TextFormat format,
                    bool extendsPreview);
    void failLoad(const QString &error);
    // Deletes `document` on the window's thread once what waits meanwhile has been handled, in
    // turns of the event loop of their own. (On another thread, the deletion would race the text
    // cursors that the box keeps into the document it showed after a double click.)
    void retire(std::unique_ptr<QTextDocument> document);
    // One turn's share of that: the first text waiting, or a slice of it when it is long.
    void retireSome();
    void endLoad();
    void saveText(const QString &path);
    void saveLongText(const QString &path);
    // The path by value: the saver's handlers pass the one m_saving holds, which these clear.
    void finishSave(QString path, bool inPlace);
    void failSave(QString path, const QString &error);
    // Whether teksti is taking a long paste in, or undoing or redoing one.
    bool pasting() const;
    void notePasting(bool pasting);
    // Tells the user once per file what saving in place means.
    void noteInPlace(const QString &path);

    QPlainTextEdit &m_teksti;
    TextBox *m_box = nullptr; // teksti, when it is the program's own kind of box
    bool m_saveEnabledBeforePaste = false;
    QAction &m_open;
    QAction &m_save;
    QAction &m_saveAs;

    Dialog m_openDialog;
    Dialog m_saveDialog;
    // Where "Majemen" writes: the last file whose loading succeeded. A name that failed to load
    // never becomes the target, or a later save would overwrite that file with another text.
    QString m_saveTarget;
    // How the file last loaded was written; a text never loaded is written as UTF-8 with LF.
    platform::TextFormat m_lastLoaded;
    // Files already known to be saved in place: the user is told what that means once per file.
    QSet<QString> m_savedInPlace;

    std::unique_ptr<FileDialogs> m_systemDialogs;
    FileDialogs *m_dialogs = nullptr;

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
    std::optional<Underway> m_underway;
    std::deque<std::unique_ptr<QTextDocument>> m_retired;
    QTimer m_retiring;
    // The long save under way: what the window was like before it.
    struct Saving {
        QString path;
        bool readOnly = false;
        bool saveEnabled = false;
    };
    std::optional<Saving> m_saving;
    // Declared after what its handlers touch: a save under way is finished before they go.
    std::unique_ptr<TextSaver> m_saver;
    // Declared last: it goes first, so that no handler of a load runs on the rest torn down.
    std::unique_ptr<TextLoader> m_loader;
};

} // namespace ui
