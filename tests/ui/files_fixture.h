#pragma once
// A main window whose file dialogs are answered by the test and whose sound goes nowhere, in a
// temporary folder of its own.

#include "support/RecordingPlayer.h"
#include "ui/files/FileCommands.h"
#include "ui/files/FileDialogs.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/textbox/BoxText.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

namespace files_test {

// Answers each dialog run with the next queued name, or a cancel when the queue says so.
class ScriptedDialogs : public ui::FileDialogs {
public:
    std::deque<std::optional<QString>> answers;
    QStringList openFilters;
    QStringList saveFilters;
    QStringList errorTitles;
    QStringList errors;
    QStringList notices;

    std::optional<QString> getOpenFileName(const QString &filter) override {
        openFilters << filter;
        return next();
    }
    std::optional<QString> getSaveFileName(const QString &filter) override {
        saveFilters << filter;
        return next();
    }
    // The answers to "replace this file?", in order; each question's file is recorded.
    std::deque<bool> replaceAnswers;
    QStringList replaceQuestions;
    bool confirmReplace(const QString &path) override {
        replaceQuestions << path;
        if (replaceAnswers.empty()) {
            ADD_FAILURE() << "asked whether to replace " << path.toStdString();
            return false;
        }
        const bool answer = replaceAnswers.front();
        replaceAnswers.pop_front();
        return answer;
    }
    void showError(const QString &title, const QString &message) override {
        errorTitles << title;
        errors << message;
    }
    void showNotice(const QString &, const QString &message) override { notices << message; }

private:
    std::optional<QString> next() {
        if (answers.empty()) {
            ADD_FAILURE() << "a dialog ran that the test did not expect";
            return std::nullopt;
        }
        const std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        form = std::make_unique<ui::TForm1>(&m_player);
        form->files().setDialogs(&dialogs);
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString &name) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QStringList entries(const QString &folder = QString()) const {
        return QDir(path(folder))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Opens `name` (a cancel when it is nothing) and waits until it has loaded or failed.
    void open(const std::optional<QString> &name) {
        dialogs.answers.push_back(name ? std::optional(path(*name)) : std::nullopt);
        form->Qele1Click();
        waitForOpen();
    }

    // Chooses `name` in the open dialog and leaves it loading.
    void startOpening(const QString &name) {
        dialogs.answers.push_back(path(name));
        form->Qele1Click();
    }

    void waitForOpen() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form->files().isOpening(); }, 60'000))
            << "the file never finished loading";
    }

    void saveAs(const std::optional<QString> &name) {
        dialogs.answers.push_back(name ? std::optional(path(*name)) : std::nullopt);
        form->MajemenSi1Click();
    }

    // The text the box holds, no-break spaces and all, with '\n' between lines: what a save
    // writes.
    QString boxText() const { return ui::box_text::textOf(*form->teksti->document()); }

    // Declared so that the window goes first: it uses the player and the dialogs to its end.
    QTemporaryDir m_dir;
    test_support::RecordingPlayer m_player;
    ScriptedDialogs dialogs;
    std::unique_ptr<ui::TForm1> form;
};

} // namespace files_test
