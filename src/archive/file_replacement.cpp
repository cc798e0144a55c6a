#include "archive/file_replacement.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace memora {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int linksFollowedMax = 40;

// The name of the folder of a path and the name in it.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// Calls make with hidden names beside final until one is free: make returns
// false with errno EEXIST when the name is taken.
template <typename Make>
bool withFreeName(const QByteArray& final, QByteArray& name, Make make)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = folderOf(final) + "/." + nameOf(final) + '.';
        for (int k = 0; k < 6; ++k)
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))];
        if (make(candidate)) {
            name = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A rename lasts through a power cut only once its folder is on disk too;
// the file is in place by then, so a failure here changes nothing.
void flushFolder(const QByteArray& folder)
{
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

FileReplacement::FileReplacement(const QString& path, const QString& archivePath)
    : m_path(path), m_archivePath(archivePath)
{
}

FileReplacement::~FileReplacement()
{
    if (!m_committed)
        discard();
}

bool FileReplacement::open()
{
    return resolveFinalFile() && checkFinalFile() && makeNewFile();
}

QByteArray FileReplacement::openingName() const
{
    return m_named.isEmpty() ? "/proc/self/fd/" + QByteArray::number(m_descriptor) : m_named;
}

// Follows path's links to the file they end at, which need not exist: a
// dangling link is written through to the file it names.
bool FileReplacement::resolveFinalFile()
{
    QByteArray path = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    for (int link = 0; link <= linksFollowedMax; ++link) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            m_final = path;
            m_folder = folderOf(path);
            return true;
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size())
            return false;
        target.truncate(length);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    return false;
}

// Only a regular file the user may write, other than the archive, is replaced.
bool FileReplacement::checkFinalFile()
{
    struct stat status {};
    if (::lstat(m_final.constData(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISREG(status.st_mode))
        return false;
    // Opened without truncating, which changes nothing of the file, to ask the
    // system itself whether this user may write it.
    const int descriptor = ::open(m_final.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool regular = ::fstat(descriptor, &m_earlier) == 0 && S_ISREG(m_earlier.st_mode);
    ::close(descriptor);
    if (!regular)
        return false;
    m_exists = true;
    struct stat archive {};
    const QByteArray archivePath = QFile::encodeName(m_archivePath);
    return m_archivePath.isEmpty() || ::stat(archivePath.constData(), &archive) != 0 || !sameFile(archive, m_earlier);
}

// The new file starts with the earlier file's permission bits, or the usual
// ones of a new file, each under the umask, so it is never readable by more
// people than the file it replaces while it is written.
bool FileReplacement::makeNewFile()
{
    const mode_t mode = m_exists ? (m_earlier.st_mode & 0777) : 0666;
    if (::access("/proc/self/fd", F_OK) == 0) {
        m_descriptor = ::open(m_folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_descriptor >= 0)
            return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
    }
    return withFreeName(m_final, m_named, [&](const QByteArray& name) {
        m_descriptor = ::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
        return m_descriptor >= 0;
    });
}

// The owner stays where the user may give the file to them; the group
// where the user is in it; the permission bits always.
bool FileReplacement::keepEarlierPermissions()
{
    if (!m_exists)
        return true;
    if (::fchown(m_descriptor, m_earlier.st_uid, m_earlier.st_gid) != 0)
        (void)::fchown(m_descriptor, uid_t(-1), m_earlier.st_gid);
    return ::fchmod(m_descriptor, m_earlier.st_mode & 07777) == 0;
}

// An unnamed file gets a hidden name beside the final file, which the
// rename then moves into place: a link cannot take the place of a file.
bool FileReplacement::linkUnnamedFile(QByteArray& name)
{
    const QByteArray self = openingName();
    return withFreeName(m_final, name, [&](const QByteArray& candidate) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW) == 0;
    });
}

bool FileReplacement::commit()
{
    if (::fdatasync(m_descriptor) != 0 || !keepEarlierPermissions())
        return false;
    if (m_named.isEmpty() && !linkUnnamedFile(m_named))
        return false;
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0 || std::rename(m_named.constData(), m_final.constData()) != 0)
        return false;
    m_named.clear();
    m_committed = true;
    flushFolder(m_folder);
    return true;
}

void FileReplacement::discard()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_named.isEmpty())
        ::unlink(m_named.constData());
    m_named.clear();
}

bool replaceFile(const QString& path, const QString& archivePath, const std::function<bool(QIODevice&)>& write)
{
    FileReplacement replacement(path, archivePath);
    if (!replacement.open())
        return false;
    QFile file;
    if (!file.open(replacement.descriptor(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFile::DontCloseHandle))
        return false;
    if (!write(file))
        return false;
    file.close();
    return replacement.commit();
}

}  // namespace memora
