#pragma once
// Why the system refused a file operation, said in the interface's language. The common reasons
// (no room left, no permission, a read-only disk, ...) are the program's own sentences, translated
// through Qt Linguist as every other text is; a rare one is said in the system's own words.

#include <QString>

#include <system_error>

namespace platform {

// The reason for the system's error number `code` (an errno value).
QString systemReason(int code);

// The reason behind a std::error_code; one of another category is said in its own words.
QString systemReason(const std::error_code &error);

// The reason a Qt file class gives as text (QFile::errorString(), QTemporaryDir::errorString()).
// Qt words the system's error numbers as the system does, so a common one is recognised and said
// in the program's words; Qt's own reasons come through Qt's translation and stay as they are.
QString systemReason(const QString &qtReason);

// Why a pipe, a device or a socket is not read or written as a file.
QString notARegularFile();

} // namespace platform
