#pragma once
// A private XDG data folder and settings folder for the life of the object, so that a test's
// voices and settings are its own and never the user's.

#include <QTemporaryDir>
#include <QtGlobal>

#include <filesystem>

namespace test_support {

class UserFolders {
public:
    UserFolders() {
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }
    ~UserFolders() {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    UserFolders(const UserFolders &) = delete;
    UserFolders &operator=(const UserFolders &) = delete;

    QTemporaryDir data;
    QTemporaryDir config;
    // Where the program keeps the user's voices under that data folder.
    const std::filesystem::path voices =
        std::filesystem::path(data.path().toStdString()) / "tingaro9" / "voices";
};

} // namespace test_support
