// Lets a test watch, and make fail, the flush and the close of one file.
//
// The test executable defines fdatasync and close itself (system_faults.cpp),
// and those of the core library it links come here: each call on the watched
// file is recorded, and fails with the chosen errno when one is set. Every
// other call goes to the system unchanged.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace memora::test {

class WatchedFile {
public:
    // Watches the file at path (symbolic links resolved) until it goes out of scope.
    explicit WatchedFile(const QString& path);
    ~WatchedFile();
    WatchedFile(const WatchedFile&) = delete;
    WatchedFile& operator=(const WatchedFile&) = delete;

    // The calls made on it so far, in order: "fdatasync", "close".
    QStringList calls() const;
    // The next calls of that name fail with error (0: they work again).
    void failFlush(int error);
    void failClose(int error);
};

}  // namespace memora::test
