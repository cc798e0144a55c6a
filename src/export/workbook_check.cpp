#include "export/workbook_check.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace memora {

namespace {

constexpr qint64 readPiece = 256 * 1024;
constexpr quint32 sizeInExtension = 0xFFFFFFFF;  // the 32-bit field's value when ZIP64 holds the size

// Up to size bytes of the file from offset on; fewer only at its end or on a
// failure.
QByteArray readAt(int descriptor, qint64 offset, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(descriptor, bytes.data() + done, size_t(size - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

// Little-endian fields of a zip structure; a field past the end reads as 0
// and marks the whole reading as failed.
class Fields {
public:
    explicit Fields(const QByteArray& bytes) : m_bytes(bytes) {}
    bool ok() const { return m_ok; }
    bool has(qint64 at, qint64 size) const { return at >= 0 && at + size <= m_bytes.size(); }

    template <typename T>
    T at(qint64 offset)
    {
        if (!has(offset, sizeof(T))) {
            m_ok = false;
            return 0;
        }
        return qFromLittleEndian<T>(m_bytes.constData() + offset);
    }
    QByteArray slice(qint64 offset, qint64 size)
    {
        if (!has(offset, size)) {
            m_ok = false;
            return {};
        }
        return m_bytes.mid(offset, size);
    }

private:
    const QByteArray& m_bytes;
    bool m_ok = true;
};

struct Entry {
    QByteArray name;
    quint16 method = 0;
    quint32 crc = 0;
    quint64 compressed = 0;
    quint64 size = 0;
    quint64 localHeader = 0;
};

struct Directory {
    quint64 entries = 0;
    quint64 size = 0;
    quint64 offset = 0;
};

// The end of central directory record, and its ZIP64 form where the sizes
// need it.
std::optional<Directory> directoryOf(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    const qint64 tailSize = std::min<qint64>(status.st_size, 22 + 0xFFFF);
    const QByteArray tail = readAt(descriptor, status.st_size - tailSize, tailSize);
    const qsizetype end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    Fields fields(tail);
    Directory directory = {fields.at<quint16>(end + 10), fields.at<quint32>(end + 12), fields.at<quint32>(end + 16)};
    if (end < 0 || !fields.ok())
        return std::nullopt;
    if (directory.entries != 0xFFFF && directory.size != sizeInExtension && directory.offset != sizeInExtension)
        return directory;
    if (fields.slice(end - 20, 4) != QByteArrayLiteral("PK\x06\x07"))
        return std::nullopt;
    const QByteArray record = readAt(descriptor, qint64(fields.at<quint64>(end - 12)), 56);
    Fields wide(record);
    directory = {wide.at<quint64>(32), wide.at<quint64>(40), wide.at<quint64>(48)};
    if (!fields.ok() || !wide.ok() || wide.slice(0, 4) != QByteArrayLiteral("PK\x06\x06"))
        return std::nullopt;
    return directory;
}

// The ZIP64 extra field holds, in this order, each size the entry's own
// fields could not.
void readWideSizes(Fields& fields, qint64 extra, qint64 extraEnd, Entry& entry)
{
    while (extra + 4 <= extraEnd) {
        const quint16 id = fields.at<quint16>(extra);
        const quint16 length = fields.at<quint16>(extra + 2);
        qint64 at = extra + 4;
        if (id == 0x0001) {
            for (quint64* size : {&entry.size, &entry.compressed, &entry.localHeader})
                if (*size == sizeInExtension) {
                    *size = fields.at<quint64>(at);
                    at += 8;
                }
            return;
        }
        extra += 4 + length;
    }
}

std::optional<std::vector<Entry>> entriesOf(int descriptor)
{
    const std::optional<Directory> directory = directoryOf(descriptor);
    if (!directory || directory->size > 16 * 1024 * 1024)
        return std::nullopt;
    const QByteArray bytes = readAt(descriptor, qint64(directory->offset), qint64(directory->size));
    Fields fields(bytes);
    std::vector<Entry> entries;
    qint64 at = 0;
    for (quint64 k = 0; k < directory->entries; ++k) {
        if (fields.slice(at, 4) != QByteArrayLiteral("PK\x01\x02"))
            return std::nullopt;
        Entry entry;
        entry.method = fields.at<quint16>(at + 10);
        entry.crc = fields.at<quint32>(at + 16);
        entry.compressed = fields.at<quint32>(at + 20);
        entry.size = fields.at<quint32>(at + 24);
        const quint16 nameLength = fields.at<quint16>(at + 28);
        const quint16 extraLength = fields.at<quint16>(at + 30);
        const quint16 commentLength = fields.at<quint16>(at + 32);
        entry.localHeader = fields.at<quint32>(at + 42);
        entry.name = fields.slice(at + 46, nameLength);
        readWideSizes(fields, at + 46 + nameLength, at + 46 + nameLength + extraLength, entry);
        if (!fields.ok())
            return std::nullopt;
        entries.push_back(entry);
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}

// Reads an XML part as it is inflated, piece by piece, and tells whether it
// is whole: every element closed by the end tag of its own name, the root
// element closed at the end and nothing after it but blanks; in a worksheet
// it also counts the rows. It looks at the tags alone, at the speed of
// reading them: a worksheet of a million rows holds some seventy million
// tags, and a general XML reader would take as long as writing the workbook.
class XmlCheck {
public:
    explicit XmlCheck(const SheetRowsWritten* sheet) : m_sheet(sheet) {}

    bool feed(const char* bytes, qsizetype size)
    {
        const char* const end = bytes + size;
        while (bytes < end && m_fine) {
            if (!m_inTag) {
                const char* open = static_cast<const char*>(std::memchr(bytes, '<', size_t(end - bytes)));
                if (m_closed && std::any_of(bytes, open ? open : end, [](char c) { return !isBlank(c); }))
                    m_fine = false;
                if (!open)
                    break;
                bytes = open + 1;
                m_inTag = true;
                m_tag.clear();
                m_quote = 0;
                continue;
            }
            const char c = *bytes++;
            if (c == '>' && !m_quote) {
                m_inTag = false;
                m_fine = endOfTag();
            } else {
                if (m_quote ? c == m_quote : (c == '"' || c == '\''))
                    m_quote = m_quote ? 0 : c;
                m_tag.push_back(c);
            }
        }
        return m_fine;
    }

    bool whole() const
    {
        return m_fine && m_closed && !m_inTag
            && (!m_sheet || (m_rows == m_sheet->rows && m_lastRow == m_sheet->lastRow));
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // The tag's name: up to the first blank, '/' or the end.
    std::string_view nameOf(std::string_view tag) const
    {
        const size_t end = tag.find_first_of(" \t\r\n/");
        return tag.substr(0, end);
    }

    // A whole tag, without its '<' and '>'.
    bool endOfTag()
    {
        const std::string_view tag(m_tag);
        if (tag.empty() || m_closed)
            return false;
        if (tag.front() == '?' || tag.front() == '!')
            return true;  // the declaration
        if (tag.front() == '/') {
            if (m_open.empty() || m_open.back() != nameOf(tag.substr(1)))
                return false;
            m_open.pop_back();
            m_closed = m_open.empty();
            return true;
        }
        const std::string_view name = nameOf(tag);
        if (name.empty() || (m_sheet && name == "row" && !countRow(tag)))
            return false;
        if (tag.back() != '/')
            m_open.emplace_back(name);
        else
            m_closed = m_open.empty();
        return true;
    }

    bool countRow(std::string_view tag)
    {
        const size_t at = tag.find(" r=\"");
        if (at == std::string_view::npos)
            return false;
        int row = 0;
        for (size_t k = at + 4; k < tag.size() && tag[k] >= '0' && tag[k] <= '9'; ++k)
            row = row * 10 + (tag[k] - '0');
        if (row <= m_lastRow)
            return false;
        m_lastRow = row;
        ++m_rows;
        return true;
    }

    const SheetRowsWritten* m_sheet;
    std::string m_tag;                // the tag being read
    std::vector<std::string> m_open;  // the names of the elements open, the root first
    bool m_inTag = false;
    char m_quote = 0;  // the quote of the attribute value being read in the tag
    bool m_closed = false;
    bool m_fine = true;
    int m_rows = 0;
    int m_lastRow = 0;
};

// Where an entry's data starts: after its local header, name and extra field.
std::optional<qint64> dataOffset(int descriptor, const Entry& entry)
{
    const QByteArray header = readAt(descriptor, qint64(entry.localHeader), 30);
    Fields fields(header);
    const qint64 offset = qint64(entry.localHeader) + 30 + fields.at<quint16>(26) + fields.at<quint16>(28);
    if (!fields.ok() || fields.slice(0, 4) != QByteArrayLiteral("PK\x03\x04"))
        return std::nullopt;
    return offset;
}

// Inflates a deflated entry, handing its bytes to xml when it is given; true
// when it inflates to its end with the size and checksum of the directory.
bool inflatesWhole(int descriptor, const Entry& entry, XmlCheck* xml)
{
    const std::optional<qint64> start = dataOffset(descriptor, entry);
    if (!start || entry.method != Z_DEFLATED)
        return false;
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    QByteArray input;
    QByteArray output(readPiece, Qt::Uninitialized);
    qint64 offset = *start;
    quint64 left = entry.compressed;
    quint64 produced = 0;
    uLong crc = crc32(0, nullptr, 0);
    int status = Z_OK;
    bool fine = true;
    while (fine && status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            input = readAt(descriptor, offset, qint64(std::min<quint64>(left, readPiece)));
            if (input.isEmpty())
                break;
            offset += input.size();
            left -= quint64(input.size());
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = uInt(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = uInt(output.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const uInt made = uInt(output.size()) - stream.avail_out;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(output.constData()), made);
        produced += made;
        fine = (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR)
            && (!xml || xml->feed(output.constData(), made));
    }
    inflateEnd(&stream);
    return fine && status == Z_STREAM_END && crc == entry.crc && produced == entry.size && (!xml || xml->whole());
}

bool isXmlPart(const QByteArray& name) { return name.endsWith(".xml") || name.endsWith(".rels"); }

// The worksheet an entry is, from 1; 0 for any other entry.
int worksheetNumber(const QByteArray& name)
{
    static const QByteArray prefix = QByteArrayLiteral("xl/worksheets/sheet");
    if (!name.startsWith(prefix) || !name.endsWith(".xml"))
        return 0;
    bool isNumber = false;
    const int number = name.mid(prefix.size(), name.size() - prefix.size() - 4).toInt(&isNumber);
    return isNumber ? number : 0;
}

}  // namespace

bool workbookIsWhole(int descriptor, const std::vector<SheetRowsWritten>& sheets)
{
    const std::optional<std::vector<Entry>> entries = entriesOf(descriptor);
    if (!entries)
        return false;
    size_t sheetsFound = 0;
    for (const Entry& entry : *entries) {
        const int sheet = worksheetNumber(entry.name);
        if (sheet > int(sheets.size()))
            return false;
        sheetsFound += sheet > 0 ? 1 : 0;
        std::optional<XmlCheck> xml;
        if (isXmlPart(entry.name))
            xml.emplace(sheet > 0 ? &sheets[size_t(sheet) - 1] : nullptr);
        if (!inflatesWhole(descriptor, entry, xml ? &*xml : nullptr))
            return false;
    }
    return sheetsFound == sheets.size();
}

}  // namespace memora
