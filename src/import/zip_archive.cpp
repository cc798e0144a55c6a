/*
 * Reads a ZIP archive's central directory once, in the constructor, into a table of part names,
 * and later hands out one device per part that reads that part's bytes straight from the archive's
 * file. The constructor finds the end record near the file's tail and checks that the directory it
 * points to lies inside the file. It keeps only stored or deflated parts without encryption.
 * openPart checks the part's local header and gives a PartDevice the span of compressed bytes. The
 * device copies or inflates them in chunks as its reader asks, and it shares the archive's QFile
 * and moves its position.
 */
#include "import/zip_archive.h"

#include "import/import_table.h"

#include <QFileInfo>
#include <QtEndian>

#include <zlib.h>

namespace memora {

namespace {

constexpr quint32 endSignature = 0x06054b50;
constexpr quint32 directorySignature = 0x02014b50;
constexpr quint32 localSignature = 0x04034b50;
// The end record is 22 bytes without its comment, and the comment holds at most 65535 bytes, so
// the record starts within the last 65557 bytes of the file.
constexpr qsizetype endSize = 22;
constexpr qsizetype commentMax = 65535;
constexpr qsizetype inputChunk = 64 * 1024;
constexpr quint16 stored = 0;
constexpr quint16 deflated = 8;

quint16 word(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 dword(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

QString notAZip(const QString& path)
{
    return QStringLiteral("Il file %1 non \u00e8 un foglio di calcolo .xlsx leggibile.").arg(QFileInfo(path).fileName());
}

QByteArray readAt(QFile& file, qint64 offset, qint64 size)
{
    if (!file.seek(offset))
        return {};
    return file.read(size);
}

// A part's bytes as they are read: copied when stored, inflated when
// deflated, from its place in the archive's file.
class PartDevice : public QIODevice {
public:
    PartDevice(QFile& file, qint64 start, qint64 compressedSize, bool deflate)
        : m_file(file), m_next(start), m_left(compressedSize), m_deflate(deflate)
    {
        if (m_deflate)
            m_ready = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
        open(QIODevice::ReadOnly);
    }
    ~PartDevice() override
    {
        if (m_deflate && m_ready)
            inflateEnd(&m_stream);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (!m_ready)
            return -1;
        if (!m_deflate)
            return readInput(data, std::min(size, m_left));
        return inflated(data, size);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 readInput(char* data, qint64 size)
    {
        if (size <= 0)
            return 0;
        const QByteArray bytes = readAt(m_file, m_next, size);
        if (bytes.isEmpty())
            return -1;
        std::copy(bytes.begin(), bytes.end(), data);
        m_next += bytes.size();
        m_left -= bytes.size();
        return bytes.size();
    }

    // Inflates into data what the next compressed bytes give, at least one
    // byte unless the part has ended; -1 when it is broken or cut short.
    qint64 inflated(char* data, qint64 size)
    {
        m_stream.next_out = reinterpret_cast<Bytef*>(data);
        // Capped at 1 << 30 so that the count fits zlib's unsigned int.
        m_stream.avail_out = uInt(std::min<qint64>(size, 1 << 30));
        // Loops until at least one byte comes out: inflate may take a whole chunk of input and
        // give nothing, and returning 0 then would read as the end of the part.
        while (m_stream.avail_out > 0 && !m_ended && m_stream.next_out == reinterpret_cast<Bytef*>(data)) {
            // Input running out before the stream's end means the part is cut short.
            if (m_stream.avail_in == 0 && !refill())
                return -1;
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                m_ended = true;
            else if (result != Z_OK)
                return -1;
        }
        return qint64(reinterpret_cast<char*>(m_stream.next_out) - data);
    }

    // More compressed bytes for the inflater; false when none are left.
    bool refill()
    {
        // At most 64 KiB at a time and never past the part's compressed size, so bytes that follow
        // the part in the file are never fed to the inflater; m_input keeps the chunk alive while
        // next_in points into it.
        m_input = readAt(m_file, m_next, std::min<qint64>(inputChunk, m_left));
        if (m_input.isEmpty())
            return false;
        m_next += m_input.size();
        m_left -= m_input.size();
        m_stream.next_in = reinterpret_cast<Bytef*>(m_input.data());
        m_stream.avail_in = uInt(m_input.size());
        return true;
    }

    QFile& m_file;
    qint64 m_next;
    qint64 m_left;
    bool m_deflate;
    bool m_ready = true;
    bool m_ended = false;
    z_stream m_stream {};
    QByteArray m_input;
};

}  // namespace

ZipArchive::ZipArchive(const QString& path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw ImportError(unreadableFile(path));
    const qint64 size = m_file.size();
    // For a 1000-byte file tailSize is 1000 and the search starts at 978; for a large file only
    // the last 65557 bytes are read.
    const qint64 tailSize = std::min<qint64>(size, endSize + commentMax);
    const QByteArray tail = readAt(m_file, size - tailSize, tailSize);
    qsizetype end = tail.size() - endSize;
    // Searches backward, so the signature nearest the end wins; a file shorter than 22 bytes, or
    // one that cannot be read, leaves end below 0.
    while (end >= 0 && dword(tail, end) != endSignature)
        --end;
    if (end < 0)
        throw ImportError(notAZip(path));
    const quint16 count = word(tail, end + 10);
    const quint32 directorySize = dword(tail, end + 12);
    const quint32 directoryOffset = dword(tail, end + 16);
    // Summed in 64 bits so that two large 32-bit values cannot wrap around and pass the check.
    if (qint64(directoryOffset) + directorySize > size)
        throw ImportError(notAZip(path));
    const QByteArray directory = readAt(m_file, directoryOffset, directorySize);
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        // Each record is a fixed 46-byte part followed by the name, extra field and comment, whose
        // lengths are read at 28, 30 and 32; next is checked before the name is read.
        if (at + 46 > directory.size() || dword(directory, at) != directorySignature)
            throw ImportError(notAZip(path));
        const quint16 flags = word(directory, at + 8);
        const quint16 method = word(directory, at + 10);
        const qsizetype nameSize = word(directory, at + 28);
        const qsizetype next = at + 46 + nameSize + word(directory, at + 30) + word(directory, at + 32);
        if (next > directory.size())
            throw ImportError(notAZip(path));
        const QString name = QString::fromUtf8(directory.mid(at + 46, nameSize));
        // Bit 0 of the flags marks an encrypted part; encrypted parts and other methods are left
        // out, so openPart reports them as absent. A repeated name keeps its last record.
        if ((flags & 1) == 0 && (method == stored || method == deflated))
            m_entries.insert(name, {method, dword(directory, at + 20), dword(directory, at + 42)});
        at = next;
    }
}

std::unique_ptr<QIODevice> ZipArchive::openPart(const QString& name)
{
    const auto entry = m_entries.constFind(name);
    if (entry == m_entries.constEnd())
        return nullptr;
    const QByteArray header = readAt(m_file, entry->headerOffset, 30);
    if (header.size() != 30 || dword(header, 0) != localSignature)
        throw ImportError(notAZip(m_path));
    // The data start is taken from the local header's own name and extra lengths, since these can
    // differ from the directory's.
    const qint64 start = qint64(entry->headerOffset) + 30 + word(header, 26) + word(header, 28);
    if (start + entry->compressedSize > m_file.size())
        throw ImportError(notAZip(m_path));
    return std::make_unique<PartDevice>(m_file, start, entry->compressedSize, entry->method == deflated);
}

}  // namespace memora
