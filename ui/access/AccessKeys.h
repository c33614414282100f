#pragma once
// Keyboard access to a window's menus and controls, the way desktop menus usually behave: every
// menu title and item, and every button and check box named, gets an access key of its own,
// underlined only while Alt is held or a menu was opened from the keyboard; Alt+key opens a menu
// or presses the control, F10 or a lone Alt opens the first menu.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <initializer_list>

class QEvent;
class QAbstractButton;
class QMainWindow;
class QMenu;
class QMenuBar;
class QProxyStyle;
class QWidget;

namespace ui {

// The caption with its access key marked ('&' before it): the first letter or digit of the
// caption, in order, that no earlier caption of the same menu took. `taken` holds the keys
// taken so far, in lower case, and gets this one. A caption with no free letter keeps none.
QString withAccessKey(const QString &caption, QString &taken);

// The caption without its access-key mark.
QString withoutAccessKey(QString caption);

// Marks the titles on `bar`, then the items of each of its menus, each menu on its own.
void assignAccessKeys(QMenuBar &bar);
void assignAccessKeys(QMenu &menu);

class AccessKeys : public QObject {
    Q_OBJECT

public:
    // Gives `window`'s menu bar and menus, the extra `popups` (menus that belong to no bar) and
    // the window's `controls` their access keys, and watches the keyboard for the window. The
    // controls share their letters with the bar's titles: Alt+letter must mean one thing.
    AccessKeys(QMainWindow &window, std::initializer_list<QMenu *> popups,
               std::initializer_list<QAbstractButton *> controls = {});
    ~AccessKeys() override;

    // Marks the captions again: after a language switch the captions are new.
    void reassign();

    // Whether the access keys are shown underlined now.
    bool cuesShown() const { return m_cues; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ours(QObject *watched) const;
    void setCues(bool shown);
    void openFirstMenu();
    // Carries out the bar's highlighted command for `key` when that has no menu; false otherwise.
    bool commandOnBar(int key);

    QMainWindow &m_window;
    QList<QMenu *> m_popups;
    QList<QAbstractButton *> m_controls;
    QList<QPointer<QWidget>> m_styled; // the bar and the menus drawn with m_style
    QProxyStyle *m_style;
    bool m_cues = false;
    bool m_altAlone = false;     // Alt is down and nothing else happened since
    bool m_arrowedToBar = false; // an arrow key left an open menu for the bar
};

} // namespace ui
