// The recorder's controls and where they stand: the voice chooser, the grid of letter tiles, the
// buttons, the waveform and the status line. What they do is in RecorderWindow.cpp.
#include "ui/voices/RecorderWindow.h"

#include "reading/Voices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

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
    newVoiceButton->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(voiceLabel);
    top->addWidget(voiceBox, 1);
    top->addWidget(newVoiceButton);

    auto *grid = new QGridLayout;
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    QFont tileFont = font();
    tileFont.setPointSizeF(tileFont.pointSizeF() * 1.4);
    tileFont.setBold(true);
    for (int number = 1; number <= reading::kRecordingCount; ++number) {
        auto *tile = new QToolButton(this);
        tile->setObjectName(QStringLiteral("tile%1").arg(number, 2, 10, QChar('0')));
        tile->setCheckable(true);
        tile->setFocusPolicy(Qt::StrongFocus);
        tile->setFont(tileFont);
        tile->setMinimumSize(64, 52);
        tile->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tile->installEventFilter(this);
        group->addButton(tile, number);
        grid->addWidget(tile, (number - 1) / kColumns, (number - 1) % kColumns);
        tiles[std::size_t(number - 1)] = tile;
        connect(tile, &QToolButton::clicked, this, [this, number] { selectLetter(number); });
    }

    recordButton = new QPushButton(this);
    recordButton->setObjectName("recordButton");
    stopButton = new QPushButton(this);
    stopButton->setObjectName("stopButton");
    playButton = new QPushButton(this);
    playButton->setObjectName("playButton");
    closeButton = new QPushButton(this);
    closeButton->setObjectName("closeButton");
    for (QPushButton *button : {recordButton, stopButton, playButton, closeButton})
        button->setAutoDefault(false);
    auto *controls = new QHBoxLayout;
    controls->addWidget(recordButton);
    controls->addWidget(stopButton);
    controls->addWidget(playButton);
    controls->addStretch(1);
    controls->addWidget(closeButton);

    waveform = new WaveformView(this);
    waveform->setObjectName("waveform");
    status = new QLabel(this);
    status->setObjectName("status");
    status->setWordWrap(true);
    status->setMinimumHeight(status->fontMetrics().height() * 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(controls);
    layout->addWidget(waveform);
    layout->addWidget(status);
}

void RecorderWindow::retranslate() {
    setWindowTitle(tr("Regjistro zërin"));
    setAccessibleName(windowTitle());
    m_voiceLabel->setText(tr("Zëri:"));
    voiceBox->setAccessibleName(tr("Zëri që regjistrohet"));
    newVoiceButton->setText(tr("Zë i ri…"));
    newVoiceButton->setAccessibleName(tr("Zë i ri"));
    // The keys in the captions; a screen reader hears the plain command.
    recordButton->setText(tr("Regjistro (R)"));
    recordButton->setAccessibleName(tr("Regjistro"));
    stopButton->setText(tr("Ndalo (S)"));
    stopButton->setAccessibleName(tr("Ndalo"));
    playButton->setText(tr("Dëgjo (Hapësirë)"));
    playButton->setAccessibleName(tr("Dëgjo"));
    closeButton->setText(tr("Mbyll"));
    closeButton->setAccessibleName(closeButton->text());
    waveform->setAccessibleName(tr("Forma e valës së regjistrimit"));
    status->setAccessibleName(tr("Gjendja"));
}

} // namespace ui
