// A text file is read as far as asked at a time, so that opening can take a large file apart
// while the rest of it still comes in: each step holds the file's own bytes, and a file that grows
// after it was opened is read to its new end.
#include "platform/files/TextFileReader.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray sample(qsizetype size) {
    QByteArray bytes;
    for (int line = 0; bytes.size() < size; ++line)
        bytes += QByteArray::number(line) + " Një zë i qartë.\n";
    bytes.truncate(size);
    return bytes;
}

TEST(TextFileReader, ReadsAsFarAsAskedThenOnToTheEndOfAFileThatGrew) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    const QByteArray first = sample(300'000);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(first);
    }
    QString error;
    const std::unique_ptr<platform::TextFileReader> reader =
        platform::TextFileReader::open(path, error);
    ASSERT_NE(reader, nullptr) << error.toStdString();
    EXPECT_EQ(reader->openedSize(), first.size());

    for (const qsizetype end : {qsizetype(0), qsizetype(1), qsizetype(65'536), first.size()}) {
        ASSERT_TRUE(reader->readTo(end, error)) << error.toStdString();
        EXPECT_GE(reader->bytes().size(), end);
        EXPECT_EQ(reader->bytes(), QByteArrayView(first).first(reader->bytes().size()));
    }

    // Written to after it was opened: more than the buffer of its first size holds.
    const QByteArray more = sample(700'000);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(more);
    }
    ASSERT_TRUE(reader->readAll(error)) << error.toStdString();
    EXPECT_TRUE(reader->ended());
    EXPECT_EQ(reader->take(), first + more);
}

TEST(TextFileReader, OpensOnlyARegularFile) {
    QTemporaryDir dir;
    QString error;
    EXPECT_EQ(platform::TextFileReader::open(dir.path(), error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_EQ(platform::TextFileReader::open(dir.filePath("missing"), error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
