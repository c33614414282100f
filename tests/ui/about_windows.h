#pragma once
// Both windows of the program, as the program creates them, with the browser replaced by a
// recorder and the sound output by a player that plays nothing.

#include "support/RecordingPlayer.h"
#include "ui/about/LinkCommands.h"
#include "ui/about/TForm2.h"
#include "ui/about/UrlOpener.h"
#include "ui/mainwindow/Faqja0.h"

#include <QString>
#include <QStringList>

namespace about_test {

class RecordingOpener : public ui::UrlOpener {
public:
    void open(const QString &address) override { opened << address; }
    QStringList opened;
};

struct Windows {
    Windows() { form1.links().setUrlOpener(&opener); }

    test_support::RecordingPlayer player;
    RecordingOpener opener;
    ui::TForm2 form2;
    ui::TForm1 form1{&player, &form2};
};

} // namespace about_test
