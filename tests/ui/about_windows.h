#pragma once
// Both windows of the program, as the program creates them, with the browser replaced by a
// recorder and the sound output by a player that plays nothing.

#include "platform/SoundPlayer.h"
#include "ui/Faqja0.h"
#include "ui/TForm2.h"
#include "ui/UrlOpener.h"

#include <QString>
#include <QStringList>

namespace about_test {

class SilentPlayer : public platform::SoundPlayer {
public:
    void play(const std::filesystem::path &) override {}
};

class RecordingOpener : public UrlOpener {
public:
    void open(const QString &address) override { opened << address; }
    QStringList opened;
};

struct Windows {
    Windows() {
        Form1 = &form1;
        Form2 = &form2;
        form1.setUrlOpener(&opener);
    }
    ~Windows() {
        form1.setUrlOpener(nullptr);
        Form2 = nullptr;
        Form1 = nullptr;
    }

    SilentPlayer player;
    RecordingOpener opener;
    TForm1 form1{&player};
    TForm2 form2;
};

} // namespace about_test
