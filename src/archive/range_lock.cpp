/*
 * Takes an open-file-description lock on a byte range in the constructor, waiting through signal
 * interruptions, and releases that same range in the destructor.
 */
#include "archive/range_lock.h"

#include "archive/archive_file.h"

#include <cerrno>

namespace memora {

RangeLock::RangeLock(int fd, Kind kind, off_t start, off_t length, const QString& path) : m_fd(fd)
{
    m_lock.l_type = short(kind);
    m_lock.l_whence = SEEK_SET;
    m_lock.l_start = start;
    m_lock.l_len = length;
    m_lock.l_pid = 0;  // an open-file-description lock must name no process
    while (fcntl(m_fd, F_OFD_SETLKW, &m_lock) == -1) {
        if (errno == EINTR)
            continue;
        if (kind == Write)
            throw archiveError("cannot lock the archive", path, errno);
        // A read lock that cannot be taken leaves m_fd at -1, so the destructor unlocks nothing
        // and the read goes on unlocked.
        m_fd = -1;
        return;
    }
}

RangeLock::~RangeLock()
{
    if (m_fd == -1)
        return;
    m_lock.l_type = F_UNLCK;
    fcntl(m_fd, F_OFD_SETLK, &m_lock);
}

}  // namespace memora
