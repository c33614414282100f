#pragma once
// A voice as one .zip a teacher can send: its folder and the letter recordings in it, written and
// read with libarchive. An archive is taken in only whole: every entry is checked, and a voice
// folder appears only once all of it has been written.

#include <QString>

#include <filesystem>

namespace reading {

// Writes the recordings of the voice in `folder` into `archive` as "<name>/NN.9" entries,
// replacing `archive` only once it is complete. Returns what went wrong, empty on success.
QString exportVoice(const std::filesystem::path &folder, const std::filesystem::path &archive);

struct ImportResult {
    QString name;             // the voice made, on success
    QString error;            // what was wrong, empty on success
    bool nameTaken = false;   // the only fault: a voice of that name exists already
    bool nameTooLong = false; // the only fault: the name has more letters than a voice's may
    QString shorterName;      // with nameTooLong: the name cut to the letters allowed
};

// Makes a new voice under `voicesRoot` from `archive`. The voice is named `name`, or when that is
// empty after the archive's single top folder, or else after the archive's file name. Refused,
// with the reason and nothing written: an archive that is no regular file (a pipe, a device), a
// path that leaves the voice's folder, a link, a file larger than the player takes, more than 32
// letter files, a file that is none of the 32 recordings, anything the player would not play, a
// name that is taken or no folder name, and no user folder to keep voices in (an empty
// `voicesRoot`).
ImportResult importVoice(const std::filesystem::path &archive,
                         const std::filesystem::path &voicesRoot, const QString &name);

// Removes what imports that were killed left under `voicesRoot`: their hidden ".import-" folders
// of letter recordings. A folder an import still uses (of this or another running copy of the
// program) is left alone, and so is anything the program did not make.
void removeLeftoverImports(const std::filesystem::path &voicesRoot);

} // namespace reading
