// The settings file: values survive a restart, and a file that cannot be used never stops the
// program or holds it up: the defaults, one line on stderr, and the file left as it was.
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

namespace {

QString writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

int lines(const std::string &text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Settings, ValuesOutliveTheRunAndTheFileNamesOnlyTheProgram) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(platform::Settings::userFile(), config.filePath("tingaro9/tingaro9.conf"));
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(platform::Settings::userFile(), QDir::homePath() + "/.config/tingaro9/tingaro9.conf");
    qunsetenv("XDG_CONFIG_HOME");

    const QString file = config.filePath("tingaro9/tingaro9.conf");
    {
        platform::Settings settings(file);
        EXPECT_EQ(settings.value(platform::Settings::kVoice, "none"), "none");
        EXPECT_TRUE(settings.setValue(platform::Settings::kVoice, QString::fromUtf8("Mësuesja")));
        EXPECT_TRUE(settings.setValue(platform::Settings::kFileFolder, "/tmp"));
    }
    platform::Settings again(file);
    EXPECT_EQ(again.value(platform::Settings::kVoice).toString(), QString::fromUtf8("Mësuesja"));
    EXPECT_EQ(again.value(platform::Settings::kFileFolder).toString(), "/tmp");
}

// Each of these files is refused at start: nothing of it is used, nothing is written over it, and
// a value set meanwhile holds for the run only.
TEST(Settings, AnUnusableFileGivesTheDefaultsAndOneLineOnStderr) {
    const QByteArray voice = "[General]\nvoice=Babai\n";
    const struct Case {
        const char *what;
        std::function<void(const QString &file)> make;
    } cases[] = {
        {"larger than the limit",
         [&](const QString &file) {
             writeFile(file, voice + QByteArray(platform::Settings::kMaxFileSize, '#'));
         }},
        // Reading a FIFO would wait for a writer for ever.
        {"a FIFO",
         [](const QString &file) {
             QDir().mkpath(QFileInfo(file).absolutePath());
             ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
         }},
        {"a folder", [](const QString &file) { QDir().mkpath(file); }},
        {"malformed",
         [&](const QString &file) { writeFile(file, "[General\nvoice=Babai\n\xff\xfe[x"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir config;
        const QString file = config.filePath("tingaro9/tingaro9.conf");
        c.make(file);
        const QFileInfo before(file);
        testing::internal::CaptureStderr();
        platform::Settings settings(file);
        EXPECT_FALSE(settings.value(platform::Settings::kVoice).isValid());
        EXPECT_FALSE(settings.setValue(platform::Settings::kVoice, "Mesuesja"));
        EXPECT_EQ(settings.value(platform::Settings::kVoice), "Mesuesja");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(said), 1) << said;
        EXPECT_NE(said.find(file.toStdString()), std::string::npos) << said;
        const QFileInfo after(file);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
}

TEST(Settings, ValuesThatCannotBeStoredHoldForTheRunAndStderrSaysSoOnce) {
    QTemporaryDir config;
    // The folder of the file is a plain file: no settings file can be made there, even by root.
    writeFile(config.filePath("tingaro9"), "");
    platform::Settings settings(config.filePath("tingaro9/tingaro9.conf"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(settings.setValue(platform::Settings::kVoice, "Babai"));
    EXPECT_FALSE(settings.setValue(platform::Settings::kVoice, "Mesuesja"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_EQ(settings.value(platform::Settings::kVoice), "Mesuesja");
}

} // namespace
