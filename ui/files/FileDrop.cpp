#include "ui/files/FileDrop.h"

#include "ui/files/FileCommands.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace ui {

namespace {

// A file manager offers to move a dragged file as readily as to copy it, and deletes its file
// once a move has been accepted. Opening a file takes a copy of its text, never the file.
bool acceptAsCopy(QDropEvent &event) {
    if (!(event.possibleActions() & Qt::CopyAction))
        return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

} // namespace

FileDrop::FileDrop(FileCommands &files, std::initializer_list<QWidget *> targets, QObject *parent)
    : QObject(parent), m_files(files) {
    for (QWidget *target : targets) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
}

QString FileDrop::fileOf(const QMimeData *data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    }
    return {};
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (fileOf(drag->mimeData()).isEmpty())
            return QObject::eventFilter(watched, event);
        // While a file loads, "Qele" is off, and so is dropping another one.
        if (m_files.isOpening() || !acceptAsCopy(*drag))
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = fileOf(drop->mimeData());
        if (file.isEmpty())
            return QObject::eventFilter(watched, event);
        if (m_files.isOpening() || !acceptAsCopy(*drop))
            drop->ignore();
        else
            m_files.openFile(file);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace ui
