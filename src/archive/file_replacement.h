// The one way a file the program writes replaces the file of that name: whole or not at all.
//
// The new file is written beside the final file as an unnamed temporary file
// (O_TMPFILE) where the file system allows it, so a killed program leaves
// nothing behind, and under a hidden temporary name otherwise. It takes the
// final file's place by a rename only once every write, the flush to disk and
// the close have succeeded; on any failure what was written goes and the
// earlier file stays byte for byte. A link is written through to its final
// file and stays a link; a final file that is not a regular file, or that is
// the archive, is refused and left alone. An existing file keeps its
// permission bits (and its owner where the user may keep it); a new file gets
// the user's usual mode under the umask. docs/file-replacement.md says why.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/stat.h>

class QIODevice;

namespace memora {

class FileReplacement {
public:
    // The file at path is to be replaced; the file at archivePath (the
    // archive, through any link) never is. An empty archivePath protects none.
    FileReplacement(const QString& path, const QString& archivePath);
    // Takes away whatever was written unless commit() succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Finds the final file and makes the new file beside it. False, and
    // nothing made, when the final file may not be replaced (not a regular
    // file, the archive, not writable by the user) or its folder takes no
    // new file.
    bool open();

    // The new file, open for reading and writing. REQUIRES: open() succeeded.
    int descriptor() const { return m_descriptor; }
    // A name that opens the new file, for a library that writes a file it
    // opens by name. REQUIRES: open() succeeded.
    QByteArray openingName() const;
    // The final file's folder, on the same file system as the new file.
    QByteArray folder() const { return m_folder; }

    // Flushes the new file to disk, gives it the earlier file's permissions
    // and puts it in the final file's place. False, and the earlier file left
    // as it was, when any step fails. REQUIRES: open() succeeded.
    bool commit();

private:
    bool resolveFinalFile();
    bool checkFinalFile();
    bool makeNewFile();
    bool keepEarlierPermissions();
    bool linkUnnamedFile(QByteArray& name);
    void discard();

    QString m_path;
    QString m_archivePath;
    QByteArray m_final;   // the final file, links followed
    QByteArray m_folder;  // its folder
    QByteArray m_named;   // the new file's temporary name; empty while it has none
    struct stat m_earlier {};
    bool m_exists = false;
    int m_descriptor = -1;
    bool m_committed = false;
};

// Replaces the file at path with what write puts in the device it is given
// (an unbuffered file on the new file: every write is checked as it is
// made). False, and the earlier file left as it was, when the file may not be
// replaced, write returns false or any step fails.
bool replaceFile(const QString& path, const QString& archivePath, const std::function<bool(QIODevice&)>& write);

}  // namespace memora
