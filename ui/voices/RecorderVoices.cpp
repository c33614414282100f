// The recorder's commands on whole voices and on a letter's recording: a new voice, a voice
// renamed or removed, a recording taken back. What removes a recording asks first, with keeping
// it as the default answer; each command tells in the status line what it did.
#include "ui/voices/RecorderWindow.h"

#include "platform/files/SystemReason.h"
#include "reading/Voices.h"
#include "ui/access/AccessKeys.h"

#include <QComboBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <utility>

namespace ui {

// Gives the sentence to show for a name that cannot be used, and an empty string for one that can;
// callers pass the name trimmed and take an empty answer as leave to go on.
QString RecorderWindow::nameProblem(const QString &name) const {
    switch (reading::checkVoiceName(m_voicesRoot, name.toStdString())) {
    case reading::VoiceNameProblem::Empty:
        return tr("Jepi zërit një emër.");
    case reading::VoiceNameProblem::Invalid:
        return tr("“%1” nuk mund të jetë emër dosjeje: pa “/” ose “\\”, pa pikë në fillim, "
                  "deri në 100 shkronja.")
            .arg(name);
    case reading::VoiceNameProblem::TooLong:
        return tr("Emri “%1” ka më shumë se %2 shkronja. Ja ku është i "
                  "shkurtuar; ndryshoje ose pranoje.")
            .arg(name)
            .arg(reading::kMaxVoiceNameLetters);
    case reading::VoiceNameProblem::Exists:
        return tr("Një zë me emrin “%1” ekziston tashmë. Zgjidh një emër tjetër.").arg(name);
    case reading::VoiceNameProblem::None:
        break;
    }
    return {};
}

QString RecorderWindow::createVoice(const QString &name) {
    // Without a user folder a voice would land wherever the program was started, never to be
    // listed again.
    if (!hasUserFolder())
        return noUserFolder();
    // Trimmed once, so that the name checked, the folder and the entry in the list are the same: “
    // zë ” becomes “zë” in all three.
    const QString trimmed = name.trimmed();
    if (const QString problem = nameProblem(trimmed); !problem.isEmpty())
        return problem;
    std::error_code error;
    const std::filesystem::path folder =
        m_voicesRoot / std::filesystem::path(trimmed.toStdString());
    // create_directories also returns false when the folder is already there, so one that appeared
    // after the check is not taken over as a new voice.
    if (!std::filesystem::create_directories(folder, error) || error)
        return tr("Dosja e zërit nuk u krijua: %1").arg(platform::systemReason(error));
    // A new current entry runs voiceChanged, which may say a hint of its own; the message below
    // must come after it to stay in the status line.
    voiceBox->addItem(trimmed);
    voiceBox->setCurrentIndex(voiceBox->count() - 1);
    say([=, this] {
        return tr("Zëri “%1” u krijua. Zgjidh një shkronjë dhe shtyp R.").arg(trimmed);
    });
    return {};
}

namespace {

// Asks for a name with `ask` until `use` takes it or the user gives up; a name too long comes
// back shortened, to take or change. `use` returns what is wrong, and whether asking again helps.
void askName(QWidget *parent, const QString &title, const QString &label, QString name,
             const std::function<std::pair<QString, bool>(const QString &)> &use) {
    // Each round starts from the name of the last one, so the user corrects what was typed instead
    // of typing it again.
    for (;;) {
        bool ok = false;
        name = QInputDialog::getText(parent, title, label, QLineEdit::Normal, name, &ok);
        if (!ok)
            return;
        const auto [problem, askAgain] = use(name);
        if (problem.isEmpty())
            return;
        QMessageBox::warning(parent, title, problem);
        if (!askAgain)
            return;
        if (reading::checkVoiceName({}, name.trimmed().toStdString()) ==
            reading::VoiceNameProblem::TooLong)
            name =
                QString::fromStdString(reading::shortenedVoiceName(name.trimmed().toStdString()));
    }
}

} // namespace

void RecorderWindow::askNewVoice() {
    askName(this, tr("Zë i ri"), tr("Emri i zërit:"), QString(), [this](const QString &name) {
        return std::pair(createVoice(name), true);
    });
    // Letters count from 1 and tiles from 0, so letter 5 is tiles[4]. With the focus on a tile,
    // the arrow keys and Space reach eventFilter again.
    tiles[std::size_t(m_letter - 1)]->setFocus();
}

QString RecorderWindow::renameVoice(const QString &name) {
    const QString from = voice();
    const QString to = name.trimmed();
    // The unchanged name must be let through before nameProblem, which would find the voice's own
    // folder and call the name taken. With no voice chosen there is nothing to do either.
    if (from.isEmpty() || to == from)
        return {};
    if (const QString problem = nameProblem(to); !problem.isEmpty())
        return problem;
    const QString failure = QString::fromStdString(
        reading::renameVoice(m_voicesRoot, from.toStdString(), to.toStdString()));
    if (!failure.isEmpty()) {
        const auto message = [=, this] {
            return tr("Zëri “%1” nuk u riemërtua: %2").arg(from, platform::systemReason(failure));
        };
        say(message);
        return message();
    }
    // The index stays the same, so voiceChanged does not run; from here on voice() and the paths
    // made from it use the new name.
    voiceBox->setItemText(voiceBox->currentIndex(), to);
    // Without this, deleting the renamed voice later would not be seen as deleting the one in use.
    if (m_inUse == from)
        m_inUse = to;
    say([=, this] { return tr("Zëri “%1” tani quhet “%2”.").arg(from, to); });
    emit voiceRenamed(from, to);
    return {};
}

void RecorderWindow::askRenameVoice() {
    const QString from = voice();
    if (from.isEmpty())
        return;
    askName(this, tr("Riemërto zërin"), tr("Emri i ri i zërit “%1”:").arg(from), from,
            [this](const QString &name) {
                const QString problem = renameVoice(name);
                // Asks again only when the name is at fault, not when the renaming of a good name
                // failed. After a success the new name counts as existing and this gives true, but
                // askName leaves on the empty problem first.
                return std::pair(problem, !nameProblem(name.trimmed()).isEmpty());
            });
    tiles[std::size_t(m_letter - 1)]->setFocus();
}

bool RecorderWindow::confirm(const QString &title, const QString &question,
                             const QString &action) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, this);
    QString taken;
    QPushButton *yes = box.addButton(withAccessKey(action, taken), QMessageBox::YesRole);
    QPushButton *keep = box.addButton(withAccessKey(tr("Mos e fshi"), taken), QMessageBox::NoRole);
    // Enter and Escape alone keep everything.
    box.setDefaultButton(keep);
    // Closing the box from its title bar counts as this button too.
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == yes;
}

void RecorderWindow::deleteVoice() {
    const QString name = voice();
    if (name.isEmpty())
        return;
    // A running take is saved before the question; left running, it would be stopped only by
    // voiceChanged after the removal, when voice() no longer gives this name.
    stopRecording();
    if (!confirm(tr("Fshi zërin"),
                 tr("Të fshihet zëri “%1” me të gjitha regjistrimet e tij? Kjo nuk zhbëhet.")
                     .arg(name),
                 tr("Fshije zërin")))
        return;
    const QString failure =
        QString::fromStdString(reading::removeVoice(m_voicesRoot, name.toStdString()));
    if (!failure.isEmpty()) {
        say([=, this] { return tr("Zëri “%1” nuk u fshi: %2").arg(name, platform::systemReason(failure)); });
        return;
    }
    const bool wasInUse = m_inUse == name;
    if (wasInUse)
        m_inUse.clear();
    // Removing the current entry runs voiceChanged, hence the name was read at the start and the
    // message is said after.
    voiceBox->removeItem(voiceBox->currentIndex());
    say([=, this] {
        return wasInUse ? tr("Zëri “%1” u fshi. Tani lexon zëri i programit.").arg(name)
                        : tr("Zëri “%1” u fshi.").arg(name);
    });
    emit voiceRemoved(name);
}

void RecorderWindow::clearLetter() {
    // The Delete key comes here whatever the state of clearButton, so both of its conditions are
    // tested again.
    if (m_recorder && m_recorder->recording())
        return;
    const QString letters = QString::fromStdString(reading::recordingLetters(m_letter));
    if (!recorded(m_letter)) {
        say([=, this] {
            return tr("“%1” ende pa regjistruar: nuk ka çfarë të fshihet.").arg(letters);
        });
        return;
    }
    const QString name = voice();
    if (!confirm(tr("Fshi regjistrimin"),
                 tr("Të fshihet regjistrimi i “%1” në zërin “%2”? Për këtë shkronjë do të "
                    "dëgjohet sërish zëri i programit.")
                     .arg(letters, name),
                 tr("Fshije regjistrimin")))
        return;
    const QString failure =
        QString::fromStdString(reading::removeRecording(voiceFolder(), m_letter));
    // Done after a failure too: all three look at the disk, so the window shows whether the file
    // is really gone.
    updateTile(m_letter);
    updateControls();
    showRecording();
    if (!failure.isEmpty())
        say([=, this] {
            return tr("Regjistrimi i “%1” nuk u fshi: %2").arg(letters, platform::systemReason(failure));
        });
    else
        say([=, this] {
            return tr("Regjistrimi i “%1” u fshi: tani dëgjohet zëri i programit.").arg(letters);
        });
}

} // namespace ui
