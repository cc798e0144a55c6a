/*
 * Replaces fdatasync and close in the test executable so that a test can see, and make fail, the
 * flush and the close of one file. WatchedFile keeps one shared Watch holding that file's
 * canonical path. Each replaced call resolves its descriptor through /proc/self/fd and, on a
 * match, records its name and may report the chosen errno. The real work goes to the kernel
 * through syscall, so the replacements never call themselves.
 */
#include "system_faults.h"

#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Watch {
    QByteArray path;
    QStringList calls;
    int flushError = 0;
    int closeError = 0;
};

Watch* watch = nullptr;  // a plain pointer: the system closes files after static objects are gone

bool watched(int fd)
{
    if (!watch)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // readlink adds no terminating zero, so the returned length bounds the comparison. A failed
    // readlink (-1) counts as not watched.
    const ssize_t size = readlink(link, target, sizeof target);
    return size > 0 && QByteArray(target, int(size)) == watch->path;
}

}  // namespace

extern "C" int fdatasync(int fd)
{
    if (watched(fd)) {
        watch->calls << QStringLiteral("fdatasync");
        if (watch->flushError != 0) {
            errno = watch->flushError;
            return -1;
        }
    }
    return int(syscall(SYS_fdatasync, fd));
}

// The file is closed whatever is reported, as Linux does.
extern "C" int close(int fd)
{
    const bool isWatched = watched(fd);
    if (isWatched)
        watch->calls << QStringLiteral("close");
    const int result = int(syscall(SYS_close, fd));
    if (isWatched && watch->closeError != 0) {
        errno = watch->closeError;
        return -1;
    }
    return result;
}

namespace memora::test {

WatchedFile::WatchedFile(const QString& path)
{
    watch = new Watch{QFileInfo(path).canonicalFilePath().toLocal8Bit(), {}, 0, 0};
}

WatchedFile::~WatchedFile()
{
    delete watch;
    watch = nullptr;
}

QStringList WatchedFile::calls() const { return watch->calls; }

void WatchedFile::failFlush(int error) { watch->flushError = error; }

void WatchedFile::failClose(int error) { watch->closeError = error; }

}  // namespace memora::test
