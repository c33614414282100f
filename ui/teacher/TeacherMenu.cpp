/*
 * Builds the teacher's menu and applies its choices to the reader, the text size and the settings.
 * The constructor creates the items without text, lets retranslate name them, then restores the
 * stored choices with m_restoring set so that nothing is written back. Speech is checked later,
 * from the event loop, and only then is the stored word option switched on. After that, changes of
 * pace, word option or text size go through remember, which saves them together.
 */
#include "ui/teacher/TeacherMenu.h"

#include "platform/settings/Settings.h"
#include "platform/speech/WordSynth.h"
#include "reading/Reader.h"
#include "reading/WordVoice.h"
#include "ui/teacher/TextSize.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

namespace ui {

namespace {

// The names as stored in the settings. paceNamed turns an index into a PaceLevel and remember
// picks an index by the checked item, so the order here must agree with both.
constexpr const char *kPaceNames[] = {"normal", "slow", "slower"};

// "slow" is found at index 1 and gives PaceLevel(1). An empty or unknown name, as when nothing has
// been stored, falls back to Normal.
reading::PaceLevel paceNamed(const QString &name) {
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String(kPaceNames[i]))
            return reading::PaceLevel(i);
    }
    return reading::PaceLevel::Normal;
}

} // namespace

TeacherMenu::TeacherMenu(QMenuBar &bar, QAction *before, reading::Reader &reader,
                         TextSize &textSize, platform::SoundPlayer &output,
                         platform::WordSynth &synth, platform::Settings &settings,
                         QStatusBar *status)
    : QObject(&bar), m_reader(reader), m_textSize(textSize), m_output(output), m_synth(synth),
      m_settings(settings), m_status(status) {
    menu = new QMenu(&bar);
    menu->setObjectName("Mesuesi1");
    menu->setToolTipsVisible(true);
    bar.insertMenu(before, menu);

    paceMenu = menu->addMenu(QString());
    paceMenu->setObjectName("Ritmi1");
    // An action group is exclusive by default: checking one pace unchecks the others, which
    // remember relies on when it reads the pace from the items.
    m_paceGroup = new QActionGroup(this);
    auto paceItem = [this](const char *name, reading::PaceLevel level) {
        QAction *a = paceMenu->addAction(QString());
        a->setObjectName(name);
        a->setCheckable(true);
        m_paceGroup->addAction(a);
        // triggered, not toggled: choosePace calls setChecked, which emits toggled but not
        // triggered, so it does not call itself again.
        connect(a, &QAction::triggered, this, [this, level] { choosePace(level); });
        return a;
    };
    paceNormal = paceItem("RitmiNormal1", reading::PaceLevel::Normal);
    paceSlow = paceItem("RitmiNgadale1", reading::PaceLevel::Slow);
    paceSlower = paceItem("RitmiMeNgadale1", reading::PaceLevel::Slower);
    paceNormal->setChecked(true);

    sayWord = menu->addAction(QString());
    sayWord->setObjectName("ThuajFjalen1");
    sayWord->setCheckable(true);
    // toggled also fires when code calls setChecked, so restoring the option sets up the reader
    // just as a click does.
    connect(sayWord, &QAction::toggled, this, &TeacherMenu::setSayWord);

    menu->addSeparator();
    textLarger = menu->addAction(QString());
    textLarger->setObjectName("TekstMeIMadh1");
    // Ctrl+= is Ctrl+plus without Shift on keyboards that have plus above the equals sign.
    textLarger->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    textSmaller = menu->addAction(QString());
    textSmaller->setObjectName("TekstMeIVogel1");
    textSmaller->setShortcuts({QKeySequence::ZoomOut});
    textReset = menu->addAction(QString());
    textReset->setObjectName("TekstIZakonshem1");
    textReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(textLarger, &QAction::triggered, &textSize, &TextSize::larger);
    connect(textSmaller, &QAction::triggered, &textSize, &TextSize::smaller);
    connect(textReset, &QAction::triggered, &textSize, &TextSize::reset);
    connect(&textSize, &TextSize::changed, this, [this] { remember(); });

    menu->addSeparator();
    exportReading = menu->addAction(QString());
    exportReading->setObjectName("EksportoLeximin1");
    retranslate();

    // remember writes the pace and the text size together. Without this flag, applying the stored
    // pace would overwrite the stored text size before the next line reads it.
    m_restoring = true;
    choosePace(paceNamed(settings.value(platform::Settings::kPace).toString()));
    textSize.setStep(settings.value(platform::Settings::kTextSize, 0).toInt());
    m_restoring = false;
    // Whether words can be said needs the synthesiser loaded: asked once the window is up.
    const bool say = settings.value(platform::Settings::kSayWord, false).toBool();
    // With `this` as context, the call is dropped if the menu is destroyed before the event loop
    // reaches it.
    QTimer::singleShot(0, this, [this, say] {
        checkSpeech();
        // checkSpeech has to run first, as it decides whether the item is enabled; the stored wish
        // is followed only if words can be said.
        if (say && sayWord->isEnabled()) {
            m_restoring = true;
            sayWord->setChecked(true);
            m_restoring = false;
        }
    });
}

TeacherMenu::~TeacherMenu() {
    // The reading must not call into a voice that is going away.
    m_reader.setWordSpeaker({}, {});
}

void TeacherMenu::retranslate() {
    menu->setTitle(tr("Mësuesi"));
    paceMenu->setTitle(tr("Ritmi"));
    paceNormal->setText(tr("Normal"));
    paceSlow->setText(tr("Ngadalë"));
    paceSlower->setText(tr("Më ngadalë"));
    sayWord->setText(tr("Thuaj fjalën pas shkronjave"));
    textLarger->setText(tr("Tekst më i madh"));
    textSmaller->setText(tr("Tekst më i vogël"));
    textReset->setText(tr("Tekst i zakonshëm"));
    exportReading->setText(tr("Eksporto leximin…"));
    // The tooltip contains translated text too, so it is built again from the kept reason.
    if (m_speechMissing)
        sayWord->setToolTip(speechMissingText());
}

QString TeacherMenu::speechMissingText() const {
    return tr("Fjala nuk mund të thuhet: mungon espeak-ng ose zëri i tij shqip (%1).")
        .arg(QString::fromStdString(m_speechMissing.value_or(std::string())));
}

// Serves both a click and the restoring of settings, so it checks the item itself; after a click
// that changes nothing.
void TeacherMenu::choosePace(reading::PaceLevel level) {
    m_reader.setPace(reading::paceOf(level));
    QAction *item = level == reading::PaceLevel::Slow     ? paceSlow
                    : level == reading::PaceLevel::Slower ? paceSlower
                                                          : paceNormal;
    item->setChecked(true);
    remember();
}

void TeacherMenu::setSayWord(bool on) {
    // Calling this with a state the item does not have makes setChecked run a nested call first;
    // the steps below then repeat with the same state.
    if (sayWord->isChecked() != on)
        sayWord->setChecked(on); // comes back here through toggled
    if (on && sayWord->isEnabled()) {
        // Made on first use and kept when the option is switched off, so switching it on again
        // uses the same voice.
        if (!m_voice)
            m_voice = std::make_unique<reading::WordVoice>(m_output, m_synth);
        reading::WordVoice *voice = m_voice.get();
        m_reader.setWordSpeaker([voice](const std::u16string &word) { voice->prepare(word); },
                                [voice](const std::u16string &word) { voice->say(word); });
    } else {
        m_reader.setWordSpeaker({}, {});
    }
    remember();
}

void TeacherMenu::checkSpeech() {
    std::string why;
    if (m_synth.available(&why)) {
        // An earlier reason is cleared, so a later check that succeeds makes the option usable
        // again.
        m_speechMissing.reset();
        sayWord->setEnabled(true);
        sayWord->setToolTip({});
        return;
    }
    std::fprintf(stderr, "Tingaro9: words cannot be said: %s\n", why.c_str());
    sayWord->setChecked(false);
    sayWord->setEnabled(false);
    // Stored before the text is built, because speechMissingText reads the reason from here.
    m_speechMissing = why;
    const QString reason = speechMissingText();
    sayWord->setToolTip(reason);
    if (m_status)
        m_status->showMessage(reason);
}

void TeacherMenu::remember() {
    // While stored choices are being applied, the items do not yet show all of them, so nothing is
    // saved.
    if (m_restoring)
        return;
    const int pace = paceSlow->isChecked() ? 1 : paceSlower->isChecked() ? 2 : 0;
    bool stored = m_settings.setValue(platform::Settings::kPace, QLatin1String(kPaceNames[pace]));
    // A word option greyed for want of a synthesiser keeps what the user chose before.
    if (sayWord->isEnabled())
        stored = m_settings.setValue(platform::Settings::kSayWord, sayWord->isChecked()) && stored;
    // setValue stands left of && so that it runs even after an earlier write has failed. If the
    // pace could not be stored, the text size is still tried, and `stored` stays false for the
    // message below.
    stored = m_settings.setValue(platform::Settings::kTextSize, m_textSize.step()) && stored;
    if (!stored && m_status)
        m_status->showMessage(
            tr("Zgjedhja nuk u ruajt: skedari i cilësimeve nuk mund të shkruhet."));
}

} // namespace ui
