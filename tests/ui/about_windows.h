#pragma once
// Both windows of the program, as the program creates them, with the browser replaced by a
// recorder and the sound output by a player that plays nothing.

#include "support/RecordingPlayer.h"
#include "ui/Faqja0.h"
#include "ui/LinkCommands.h"
#include "ui/TForm2.h"
#include "ui/UrlOpener.h"

#include <QString>
#include <QStringList>

namespace about_test {

class RecordingOpener : public UrlOpener {
public:
    void open(const QString &address) override { opened << address; }
    QStringList opened;
};

struct Windows {
    Windows() { form1.links().setUrlOpener(&opener); }

    test_support::RecordingPlayer player;
    RecordingOpener opener;
    TForm2 form2;
    TForm1 form1{&player, &form2};
};

} // namespace about_test
