#include "archive/archive_file.h"

#include "archive/range_lock.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace memora {

namespace {

constexpr int readAheadRecords = 64;

}  // namespace

ArchiveError archiveError(const char* what, const QString& path, int error)
{
    QString text = QStringLiteral("%1: %2").arg(QLatin1String(what), path);
    if (error != 0)
        text += QStringLiteral(": ") + qt_error_string(error);
    return ArchiveError(text.toStdString());
}

QString archivePath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(archiveFileName);
}

namespace {

// Opens without waiting: a read-only open of a named pipe would wait for a
// writer for ever. The flag is taken off again once the file is open, so
// reads and writes wait as they do on any file.
int openRetrying(const QByteArray& name, int flags)
{
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd == -1 && errno == EINTR);
    if (fd != -1)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool truncateRetrying(int fd, off_t size)
{
    int result;
    do {
        result = ftruncate(fd, size);
    } while (result == -1 && errno == EINTR);
    return result == 0;
}

// Writes size bytes at start, in as many calls as the system takes; returns
// 0, or the errno of the call that failed. written counts the bytes that
// reached the file.
int writeWhole(int fd, const char* bytes, std::size_t size, off_t start, std::size_t& written)
{
    while (written < size) {
        const ssize_t step = pwrite(fd, bytes + written, size - written, start + off_t(written));
        if (step > 0)
            written += std::size_t(step);
        else if (step == 0)
            return ENOSPC;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Flushes what was written to the disk: until then a save is not done, and a
// network folder often reports a failed write only here. 0 or the errno.
int flushData(int fd)
{
    while (fdatasync(fd) == -1) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Whole records in a file of this size, counted only as far as cards can be
// numbered.
int numberedRecords(off_t bytes) { return int(std::min<off_t>(bytes / recordSize, archiveCardsMax)); }

}  // namespace

ArchiveFile::ArchiveFile(const QString& path, ArchiveAccess access) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    if (access == ArchiveAccess::ReadWrite) {
        m_fd = openRetrying(name, O_RDWR | O_CREAT);
    } else {
        m_fd = openRetrying(name, O_RDONLY);
        if (m_fd == -1 && (errno == ENOENT || errno == ENOTDIR)) {
            m_fd = openRetrying(name, O_RDONLY | O_CREAT);
            if (m_fd == -1)
                return;  // no archive, and none can be made here: it holds no card
        }
    }
    if (m_fd == -1)
        fail("cannot open the archive", errno);
    struct stat info {};
    const int statError = fstat(m_fd, &info) == -1 ? errno : 0;
    if (statError != 0 || !S_ISREG(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        fail(statError != 0 ? "cannot read the archive's size" : "the archive is not a regular file", statError);
    }
    m_knownCount = numberedRecords(info.st_size);
}

ArchiveFile::~ArchiveFile()
{
    if (m_fd != -1)
        ::close(m_fd);
}

void ArchiveFile::close()
{
    if (m_fd == -1)
        return;
    const int fd = m_fd;
    m_fd = -1;
    // Linux frees the descriptor even when close fails, so it is never retried.
    if (::close(fd) == -1 && errno != EINTR)
        fail("cannot close the archive", errno);
}

void ArchiveFile::fail(const char* what, int error) const { throw archiveError(what, m_path, error); }

off_t ArchiveFile::recordsInFile() const
{
    if (m_fd == -1)
        return 0;
    struct stat info {};
    if (fstat(m_fd, &info) == -1)
        fail("cannot read the archive's size", errno);
    return info.st_size / recordSize;
}

int ArchiveFile::recordCount() const { return int(std::min<off_t>(recordsInFile(), archiveCardsMax)); }

void ArchiveFile::seek(int k)
{
    if (k < 0)
        fail("negative record index");
    m_position = k;
}

void ArchiveFile::fillBuffer()
{
    m_buffer.resize(std::size_t(readAheadRecords) * recordSize);
    const off_t start = off_t(m_position) * recordSize;
    const RangeLock lock(m_fd, RangeLock::Read, start, off_t(m_buffer.size()), m_path);
    m_bufferCount = 0;  // the read overwrites the buffer, whole records or not
    ssize_t got;
    do {
        got = pread(m_fd, m_buffer.data(), m_buffer.size(), start);
    } while (got == -1 && errno == EINTR);
    if (got < recordSize)
        fail("cannot read a whole record", got == -1 ? errno : 0);
    m_bufferFirst = m_position;
    m_bufferCount = int(got / recordSize);
}

const char* ArchiveFile::readNextBytes()
{
    if (m_position == archiveCardsMax)
        fail("no card can be numbered beyond the largest number");
    if (!buffered(m_position))
        fillBuffer();
    const char* bytes = m_buffer.data() + std::size_t(m_position - m_bufferFirst) * recordSize;
    ++m_position;
    return bytes;
}

// The file system tells where the data after an offset begins (SEEK_DATA)
// and where it ends (SEEK_HOLE); the records wholly between are a hole. It is
// asked again only past the data it reported, so a file without holes is
// asked once.
int ArchiveFile::skipHoleAsking()
{
    if (m_fd == -1 || m_position >= m_knownCount || buffered(m_position))
        return 0;
    const off_t data = lseek(m_fd, off_t(m_position) * recordSize, SEEK_DATA);
    if (data == -1) {
        if (errno != ENXIO) {  // the file system cannot tell: read every record
            m_askedUntil = m_knownCount;
            return 0;
        }
        const int skipped = m_knownCount - m_position;  // nothing but a hole up to the end
        m_position = m_knownCount;
        return skipped;
    }
    const off_t holeAfter = lseek(m_fd, data, SEEK_HOLE);
    m_askedUntil = holeAfter == -1 ? m_knownCount : numberedRecords(holeAfter + recordSize - 1);
    const int first = std::min(numberedRecords(data), m_knownCount);
    const int skipped = first - m_position;
    m_position = first;
    return skipped;
}

TSchedaScadenza ArchiveFile::readNext() { return decodeRecord(readNextBytes()); }

void ArchiveFile::readNextInto(TSchedaScadenza& card) { decodeRecordInto(readNextBytes(), card); }

void ArchiveFile::writeAt(int index, const QByteArray& bytes)
{
    if (index == archiveCardsMax)
        fail("no card can be numbered beyond the largest number");
    const off_t start = off_t(index) * recordSize;
    const bool appending = start >= recordsInFile() * recordSize;
    std::size_t written = 0;
    int error = writeWhole(m_fd, bytes.constData(), std::size_t(bytes.size()), start, written);
    const char* what = "cannot write the whole record";
    if (error == 0) {
        error = flushData(m_fd);
        what = "cannot flush the record to the disk";
    }
    if (error != 0) {
        // A failed append (a full disk) leaves part of a record, or one that
        // may not be on the disk, after the last card: it is cut off again.
        // Where the file will not shrink, the part stays as a trailing
        // fragment, which is no card (no scan reads it, and the next append
        // writes over it), and the error says so. An overwrite never
        // shortens the file.
        if (appending && written > 0 && !truncateRetrying(m_fd, start))
            fail("cannot write the whole record, nor cut off the part written: it stays after the last card", error);
        fail(what, error);
    }
    m_bufferCount = 0;  // what was read ahead may be stale now
    m_position = index + 1;
    m_knownCount = std::max(m_knownCount, m_position);
}

void ArchiveFile::write(const TSchedaScadenza& card)
{
    const QByteArray bytes = encodeRecord(card);
    const RangeLock lock(m_fd, RangeLock::Write, off_t(m_position) * recordSize, recordSize, m_path);
    writeAt(m_position, bytes);
}

int ArchiveFile::append(const TSchedaScadenza& card)
{
    const QByteArray bytes = encodeRecord(card);
    const RangeLock lock(m_fd, RangeLock::Write, 0, 0, m_path);
    writeAt(int(std::min<off_t>(recordsInFile(), archiveCardsMax)), bytes);
    return m_position;
}

namespace {

// The bytes of the file from offset up to size: the trailing fragment an
// append writes over. 0 or the errno.
int readFrom(int fd, off_t offset, off_t size, QByteArray& bytes)
{
    bytes = QByteArray(qsizetype(size - offset), '\0');
    ssize_t got;
    do {
        got = pread(fd, bytes.data(), std::size_t(bytes.size()), offset);
    } while (got == -1 && errno == EINTR);
    return got == bytes.size() ? 0 : got == -1 ? errno : EIO;
}

// Records encoded and written together: a few hundred kilobytes at a time.
constexpr int appendChunkRecords = 256;

}  // namespace

int ArchiveFile::appendAll(const std::vector<TSchedaScadenza>& cards)
{
    std::vector<const TSchedaScadenza*> each;
    each.reserve(cards.size());
    for (const TSchedaScadenza& card : cards)
        each.push_back(&card);
    return appendAll(each);
}

int ArchiveFile::appendAll(const std::vector<const TSchedaScadenza*>& cards)
{
    const RangeLock lock(m_fd, RangeLock::Write, 0, 0, m_path);
    struct stat info {};
    if (fstat(m_fd, &info) == -1)
        fail("cannot read the archive's size", errno);
    const off_t first = info.st_size / recordSize;
    if (first + off_t(cards.size()) > archiveCardsMax)
        fail("no card can be numbered beyond the largest number");
    QByteArray fragment;
    if (const int error = readFrom(m_fd, first * recordSize, info.st_size, fragment))
        fail("cannot read the end of the archive", error);
    QByteArray chunk;
    off_t at = first * recordSize;
    int error = 0;
    for (std::size_t i = 0; i < cards.size() && error == 0; ++i) {
        chunk += encodeRecord(*cards[i]);
        if ((i + 1) % appendChunkRecords != 0 && i + 1 != cards.size())
            continue;
        std::size_t written = 0;
        error = writeWhole(m_fd, chunk.constData(), std::size_t(chunk.size()), at, written);
        at += chunk.size();
        chunk.resize(0);
    }
    const char* what = "cannot write the cards";
    if (error == 0 && !cards.empty()) {
        error = flushData(m_fd);
        what = "cannot flush the cards to the disk";
    }
    if (error != 0) {
        // All or none: cut back to the last card, and put the fragment after it back.
        std::size_t written = 0;
        if (!truncateRetrying(m_fd, first * recordSize)
            || writeWhole(m_fd, fragment.constData(), std::size_t(fragment.size()), first * recordSize, written) != 0)
            fail("cannot write the cards, nor cut off the part written", error);
        fail(what, error);
    }
    m_bufferCount = 0;  // what was read ahead may be stale now
    m_position = int(first) + int(cards.size());
    m_knownCount = std::max(m_knownCount, m_position);
    return int(first) + 1;
}

TSchedaScadenza readCard(const QString& path, int cardNumber)
{
    ArchiveFile archive(path, ArchiveAccess::Read);
    if (cardNumber < 1 || cardNumber > archive.recordCount())
        throw archiveError("no such card in the archive", path);
    archive.seek(cardNumber - 1);
    return archive.readNext();
}

NumberedCards::NumberedCards(ArchiveFile& archive, std::vector<int> numbers)
    : m_archive(archive), m_numbers(std::move(numbers))
{
    std::sort(m_numbers.begin(), m_numbers.end());
    m_numbers.erase(std::unique(m_numbers.begin(), m_numbers.end()), m_numbers.end());
}

bool NumberedCards::forEach(const CardVisit& visit) const
{
    TSchedaScadenza card;
    for (auto number = std::upper_bound(m_numbers.begin(), m_numbers.end(), 0); number != m_numbers.end();
         ++number) {
        m_archive.seek(*number - 1);
        if (m_archive.atEnd())
            break;
        m_archive.readNextInto(card);
        if (!visit(card, *number))
            return false;
    }
    return true;
}

}  // namespace memora
