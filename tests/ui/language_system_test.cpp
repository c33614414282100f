// What comes from the system and from Qt rather than from the program's own texts follows the
// language in use too: the reason a file operation failed.
#include "about_windows.h"

#include "platform/files/TextFile.h"
#include "platform/sound/AudioFileWriter.h"
#include "reading/VoiceArchive.h"
#include "reading/VoiceTake.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

using about_test::Windows;

TEST(LanguageSystem, TheSystemsReasonForAFailureIsInTheLanguageInUse) {
    QTemporaryDir temp;
    const QString missing = temp.filePath("mungon");
    ASSERT_EQ(::mkfifo(QFile::encodeName(temp.filePath("pipe")).constData(), 0600), 0);
    struct Case {
        const char *what;
        std::function<QString()> failure; // the message, which ends with the reason
        QString shqip;
        QString english;
    };
    const Case cases[] = {
        {"opening a folder",
         [&] {
             QString error;
             platform::TextFile::read(temp.path(), error);
             return error;
         },
         "Është dosje", "Is a directory"},
        {"opening a pipe",
         [&] {
             QString error;
             platform::TextFile::read(temp.filePath("pipe"), error);
             return error;
         },
         "Nuk është skedar i zakonshëm", "Not a regular file"},
        {"saving into a missing folder",
         [&] {
             QString error;
             platform::TextFile::save(missing + "/a.txt", u"tekst", {}, error);
             return error;
         },
         "Nuk ka skedar ose dosje me këtë emër", "No such file or directory"},
        {"exporting into a missing folder",
         [&] {
             std::string why;
             platform::AudioFileWriter writer;
             writer.open((missing + "/leximi.wav").toStdString(), 22050, why);
             return QString::fromStdString(why);
         },
         "Nuk ka skedar ose dosje me këtë emër", "No such file or directory"},
        {"saving a recording into a missing folder",
         [&] {
             const std::int16_t take[] = {0, 100, -100};
             return QString::fromStdString(
                 reading::saveRecording((missing + "/01.9").toStdString(), take));
         },
         "Nuk ka skedar ose dosje me këtë emër", "No such file or directory"},
        {"importing a pipe as a voice",
         [&] {
             return reading::importVoice(temp.filePath("pipe").toStdString(),
                                         temp.filePath("voices").toStdString(), {})
                 .error;
         },
         "Nuk është skedar i zakonshëm", "Not a regular file"},
    };
    Windows w;
    for (const char *language : {"shqip", "english"}) {
        w.form1.SetLanguage(language);
        const bool shqip = QLatin1String(language) == QLatin1String("shqip");
        for (const Case &c : cases) {
            const QString said = c.failure();
            EXPECT_TRUE(said.endsWith(shqip ? c.shqip : c.english))
                << c.what << " in " << language << ": " << said.toStdString();
        }
    }
}

} // namespace
