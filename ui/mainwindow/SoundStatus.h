#pragma once
// The main window's word on sound: when nothing can be heard, one short sentence in the status
// bar, in the interface's language, saying why; gone again once sound works. Other features
// tell the user a passing sentence through it.

#include "platform/sound/SoundPlayer.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QLabel;
class QStatusBar;

namespace ui {

class SoundStatus : public QObject {
    Q_OBJECT

public:
    // Shows the sentence in `bar`, of which it becomes a child, and listens to `player` until
    // it is destroyed. Albanian until told otherwise.
    SoundStatus(QStatusBar *bar, platform::SoundPlayer &player);
    ~SoundStatus() override;

    void setEnglish(bool english);

    // The sentence for a status: empty when sound works.
    static QString sentence(const platform::SoundStatus &status, bool english);

    QString text() const; // what the status bar shows now

    // Shows `sentence` in the bar for a while, over the sound's; a sentence told before in this
    // run is not told again.
    void tellOnce(const QString &sentence);

private:
    void show(const platform::SoundStatus &status);
    void refresh();

    platform::SoundPlayer &m_player;
    QStatusBar *m_bar;
    QLabel *m_label = nullptr;
    QStringList m_told;
    platform::SoundStatus m_status;
    bool m_english = false;
    int m_listener = 0;
};

} // namespace ui
