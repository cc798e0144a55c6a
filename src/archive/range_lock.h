// An advisory lock on a byte range of the archive, held for one read or write.
//
// The lock belongs to the open file (an open-file-description lock), not to
// the process: closing another descriptor of the same file anywhere in the
// process leaves it in place, where a classic process lock would be dropped
// without a word. It still excludes other copies of the program that take
// classic locks, since the two kinds conflict.
#pragma once

#include <QString>

#include <fcntl.h>
#include <sys/types.h>

namespace memora {

class RangeLock {
public:
    // A write lock that cannot be taken fails the write (the constructor
    // throws ArchiveError, naming path). A read lock is wanted, not needed:
    // on a file system without locks the read goes on unlocked, as it would
    // have before another copy wrote there.
    enum Kind { Write = F_WRLCK, Read = F_RDLCK };

    // Waits for the range (length 0: up to the end and beyond) and locks it.
    RangeLock(int fd, Kind kind, off_t start, off_t length, const QString& path);
    ~RangeLock();
    RangeLock(const RangeLock&) = delete;
    RangeLock& operator=(const RangeLock&) = delete;

private:
    int m_fd;
    struct flock m_lock {};
};

}  // namespace memora
