// The recorder's controls and where they stand: the voice chooser, the grid of letter tiles, the
// buttons, the waveform and the status line. What they do is in RecorderWindow.cpp.
#include "ui/voices/RecorderWindow.h"

#include "reading/LetterSounds.h"
#include "reading/Voices.h"
#include "ui/access/FocusRing.h"
#include "ui/access/AccessKeys.h"
#include "ui/voices/RecorderAccessible.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// The least height the waveform keeps on a small screen: its shape is still seen.
constexpr int kLeastWaveformHeight = 36;

// The chosen tile's face: the palette's selection colour, made lighter or darker until it
// stands out from the other tiles' faces by 4.5:1 (the style shades a pressed face a little).
QColor chosenFace(const QPalette &palette) {
    const QColor others = palette.color(QPalette::Button);
    const bool onDark = others.lightnessF() < 0.5;
    QColor face = palette.color(QPalette::Highlight).toHsl();
    for (int step = 0; step < 20 && contrastRatio(face, others) < 4.5; ++step) {
        const float lightness = std::clamp(face.lightnessF() + (onDark ? 0.05f : -0.05f), 0.f, 1.f);
        face.setHslF(face.hslHueF(), face.hslSaturationF(), lightness);
    }
    return face;
}

// The chosen tile in the chosen face, its caption in black or white, whichever reads better;
// the others as the palette has them.
void showChosen(QToolButton &tile, bool chosen) {
    QPalette palette;
    if (chosen) {
        const QColor face = chosenFace(QApplication::palette(&tile));
        palette.setColor(QPalette::Button, face);
        palette.setColor(QPalette::ButtonText,
                         contrastRatio(face, Qt::black) > contrastRatio(face, Qt::white)
                             ? Qt::black
                             : Qt::white);
    }
    tile.setPalette(palette);
}

} // namespace

void RecorderWindow::createControls(const QString &voice) {
    auto *voiceLabel = m_voiceLabel = new QLabel(this);
    voiceBox = new QComboBox(this);
    voiceBox->setObjectName("voiceBox");
    voiceBox->setMinimumContentsLength(16);
    voiceLabel->setBuddy(voiceBox);
    for (const std::string &name : reading::listVoices(m_voicesRoot))
        voiceBox->addItem(QString::fromStdString(name));
    if (const int at = voiceBox->findText(voice); at >= 0)
        voiceBox->setCurrentIndex(at);
    newVoiceButton = new QPushButton(this);
    newVoiceButton->setObjectName("newVoiceButton");
    renameButton = new QPushButton(this);
    renameButton->setObjectName("renameButton");
    deleteVoiceButton = new QPushButton(this);
    deleteVoiceButton->setObjectName("deleteVoiceButton");
    for (QPushButton *button : {newVoiceButton, renameButton, deleteVoiceButton})
        button->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(voiceLabel);
    top->addWidget(voiceBox, 1);
    top->addWidget(newVoiceButton);
    top->addWidget(renameButton);
    top->addWidget(deleteVoiceButton);

    auto *grid = new QGridLayout;
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    QFont tileFont = font();
    tileFont.setPointSizeF(tileFont.pointSizeF() * 1.4);
    tileFont.setBold(true);
    for (int number = 1; number <= reading::kRecordingCount; ++number) {
        auto *tile = new QToolButton(this);
        markAsTile(*tile);
        tile->setObjectName(QStringLiteral("tile%1").arg(number, 2, 10, QChar('0')));
        tile->setCheckable(true);
        tile->setFocusPolicy(Qt::StrongFocus);
        tile->setFont(tileFont);
        tile->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tile->installEventFilter(this);
        group->addButton(tile, number);
        grid->addWidget(tile, (number - 1) / kColumns, (number - 1) % kColumns);
        tiles[std::size_t(number - 1)] = tile;
        connect(tile, &QToolButton::clicked, this, [this, number] { selectLetter(number); });
        connect(tile, &QToolButton::toggled, tile, [tile](bool on) { showChosen(*tile, on); });
    }
    // A regular grid at any font size: every tile as large as the largest caption needs (its
    // letters over a recorded mark), the columns sharing any room left alike.
    QSize cell(64, 52);
    for (int number = 1; number <= reading::kRecordingCount; ++number) {
        QToolButton *tile = tiles[std::size_t(number - 1)];
        tile->setText(QString::fromStdString(reading::recordingLetters(number)) +
                      QStringLiteral("\n✓"));
        cell = cell.expandedTo(tile->sizeHint());
    }
    for (QToolButton *tile : tiles)
        tile->setMinimumSize(cell);
    for (int column = 0; column < kColumns; ++column)
        grid->setColumnStretch(column, 1);

    recordButton = new QPushButton(this);
    recordButton->setObjectName("recordButton");
    stopButton = new QPushButton(this);
    stopButton->setObjectName("stopButton");
    playButton = new QPushButton(this);
    playButton->setObjectName("playButton");
    clearButton = new QPushButton(this);
    clearButton->setObjectName("clearButton");
    closeButton = new QPushButton(this);
    closeButton->setObjectName("closeButton");
    for (QPushButton *button : {recordButton, stopButton, playButton, clearButton, closeButton})
        button->setAutoDefault(false);
    auto *controls = new QHBoxLayout;
    controls->addWidget(recordButton);
    controls->addWidget(stopButton);
    controls->addWidget(playButton);
    controls->addWidget(clearButton);
    controls->addStretch(1);
    controls->addWidget(closeButton);

    waveform = new WaveformView(this);
    waveform->setObjectName("waveform");
    status = new QLabel(this);
    markAsStatusLine(*status);
    status->setObjectName("status");
    status->setWordWrap(true);
    status->setMinimumHeight(status->fontMetrics().height() * 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(controls);
    layout->addWidget(waveform);
    layout->addWidget(status);

    // On a small or magnified screen the waveform gives up height until the window fits, with
    // room for a frame and a title bar; the tiles keep what their captions need.
    if (const QScreen *where = screen()) {
        const int room = where->availableGeometry().height() - 30;
        const int excess = layout->totalSizeHint().height() - room;
        if (excess > 0)
            waveform->setMinimumHeight(
                std::max(kLeastWaveformHeight, waveform->minimumHeight() - excess));
    }
}

void RecorderWindow::retranslate() {
    setWindowTitle(tr("Regjistro zërin"));
    setAccessibleName(windowTitle());
    // Each caption with an access key of its own, the first free letter as in the menus: the
    // label's goes to the voice box.
    QString taken;
    m_voiceLabel->setText(withAccessKey(tr("Zëri:"), taken));
    voiceBox->setAccessibleName(tr("Zëri që regjistrohet"));
    newVoiceButton->setText(withAccessKey(tr("Zë i ri…"), taken));
    newVoiceButton->setAccessibleName(tr("Zë i ri"));
    renameButton->setText(withAccessKey(tr("Riemërto…"), taken));
    renameButton->setAccessibleName(tr("Riemërto zërin"));
    deleteVoiceButton->setText(withAccessKey(tr("Fshi zërin…"), taken));
    deleteVoiceButton->setAccessibleName(tr("Fshi zërin"));
    // The keys in the captions; a screen reader hears the plain command.
    recordButton->setText(withAccessKey(tr("Regjistro (R)"), taken));
    recordButton->setAccessibleName(tr("Regjistro"));
    stopButton->setText(withAccessKey(tr("Ndalo (S)"), taken));
    stopButton->setAccessibleName(tr("Ndalo"));
    playButton->setText(withAccessKey(tr("Dëgjo (Hapësirë)"), taken));
    playButton->setAccessibleName(tr("Dëgjo"));
    clearButton->setText(withAccessKey(tr("Fshi regjistrimin (Delete)"), taken));
    clearButton->setAccessibleName(tr("Fshi regjistrimin e shkronjës"));
    closeButton->setText(withAccessKey(tr("Mbyll"), taken));
    closeButton->setAccessibleName(tr("Mbyll"));
    waveform->setAccessibleName(tr("Forma e valës së regjistrimit"));
    status->setAccessibleName(tr("Gjendja"));
}

} // namespace ui
