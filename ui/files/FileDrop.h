#pragma once
// Files dropped on the main window. A file dragged from a file manager onto the window, the text
// box or the word box opens as if it had been chosen with "Qele". Anything else dragged there
// (text from another program, a web address) is no file of this computer's and is left to the
// widget under the pointer: a text box inserts it, as it always has.

#include <QObject>
#include <QString>

#include <initializer_list>

class QMimeData;
class QWidget;

namespace ui {

class FileCommands;

class FileDrop : public QObject {
    Q_OBJECT

public:
    // Takes file drops on each of `targets`: the window itself, which every child that takes no
    // drops of its own hands them on to, and each child that does take drops (a text box's
    // viewport, a line edit). Opens them with `files`. Belongs to `parent`.
    FileDrop(FileCommands &files, std::initializer_list<QWidget *> targets, QObject *parent);

    // The local file a drag carries, the first of several; empty when it carries none.
    static QString fileOf(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FileCommands &m_files;
};

} // namespace ui
