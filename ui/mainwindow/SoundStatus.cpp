#include "ui/mainwindow/SoundStatus.h"

#include <QLabel>
#include <QMetaObject>
#include <QStatusBar>

namespace ui {

SoundStatus::SoundStatus(QStatusBar *bar, platform::SoundPlayer &player)
    : QObject(bar), m_player(player), m_bar(bar) {
    m_label = new QLabel(bar);
    m_label->setObjectName("soundStatus");
    // A permanent part of the bar: a passing message of the bar's own covers it only for a
    // while, and the sentence is back after it.
    bar->addWidget(m_label, 1);
    // The player tells from whichever thread is playing, the key echo's worker included: the
    // status is applied here on the window's thread, after the call has returned.
    m_listener = m_player.addStatusListener([this](const platform::SoundStatus &status) {
        QMetaObject::invokeMethod(
            this, [this, status] { show(status); }, Qt::QueuedConnection);
    });
}

SoundStatus::~SoundStatus() {
    // Returns only once no call of the listener is running; what it queued dies with us.
    m_player.removeStatusListener(m_listener);
}

void SoundStatus::setEnglish(bool english) {
    m_english = english;
    refresh();
}

QString SoundStatus::sentence(const platform::SoundStatus &status, bool english) {
    using Trouble = platform::SoundStatus::Trouble;
    switch (status.trouble) {
    case Trouble::None:
        return {};
    case Trouble::NoAudioLibrary:
        return english ? QStringLiteral("No sound: the SDL2 audio library is missing.")
                       : QStringLiteral("Pa zë: mungon biblioteka e zërit SDL2.");
    case Trouble::NoOutput:
        return english ? QStringLiteral("No sound: no audio output can be opened.")
                       : QStringLiteral("Pa zë: nuk mund të hapet asnjë dalje zëri.");
    case Trouble::UnplayableFile: {
        const QString name = QString::fromStdString(status.file.filename().string());
        return english ? QStringLiteral("The sound file %1 cannot be played.").arg(name)
                       : QStringLiteral("Skedari i zërit %1 nuk mund të luhet.").arg(name);
    }
    }
    return {};
}

QString SoundStatus::text() const {
    return m_label->text();
}

void SoundStatus::tellOnce(const QString &sentence) {
    if (m_told.contains(sentence))
        return;
    m_told << sentence;
    // Long enough to be read; the sound's sentence is back after it.
    m_bar->showMessage(sentence, 15000);
}

void SoundStatus::show(const platform::SoundStatus &status) {
    m_status = status;
    refresh();
}

void SoundStatus::refresh() {
    const QString text = sentence(m_status, m_english);
    m_label->setText(text);
    m_label->setAccessibleName(text);
}

} // namespace ui
