/*
 * Reads a table saved as HTML into a SheetTable whose cells are all text. parseHtmlSheet refuses a
 * file that starts with the binary workbook signature and decodes the bytes with
 * decodeWindows1252Into. It then cuts the text from the first "<table" into rows at each "<tr",
 * and each row into cells at each "<td" or "<th". cellText drops the tags in every cell and reads
 * its entities.
 */
#include "import/xls_reader.h"

#include "archive/windows1252.h"

#include <QFileInfo>

namespace memora {

namespace {

// The text of an HTML entity without its "&" and ";", or nothing.
std::optional<QChar> entityChar(QStringView name)
{
    static const std::pair<const char16_t*, char16_t> named[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", u' '},
    };
    for (const auto& [entity, character] : named)
        if (name == QStringView(entity))
            return QChar(character);
    // A numeric entity is decimal, or hexadecimal after an x. Zero or a code past 0xFFFF gives
    // nothing, so the entity stays as written.
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (ok && code > 0 && code <= 0xFFFF)
            return QChar(char16_t(code));
    }
    return std::nullopt;
}

// A cell's markup as text: tags dropped, entities read.
QString cellText(QStringView markup)
{
    QString text;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        if (markup[i] == u'<') {
            const qsizetype close = markup.indexOf(u'>', i);
            // A tag that is never closed ends the cell's text there.
            if (close < 0)
                break;
            i = close;
            continue;
        }
        if (markup[i] == u'&') {
            const qsizetype end = markup.indexOf(u';', i);
            // Only a name of up to nine characters between "&" and ";" is tried. An unknown or
            // longer entity is kept as literal text, ampersand included.
            if (end > i && end - i <= 10) {
                if (const std::optional<QChar> c = entityChar(markup.mid(i + 1, end - i - 1))) {
                    text += *c;
                    i = end;
                    continue;
                }
            }
        }
        text += markup[i];
    }
    return text;
}

// Where the next cell opening ("<td" or "<th") is in row, from from on.
qsizetype nextCell(QStringView row, qsizetype from)
{
    const qsizetype data = row.indexOf(u"<td", from, Qt::CaseInsensitive);
    const qsizetype header = row.indexOf(u"<th", from, Qt::CaseInsensitive);
    // When one kind of cell is absent, the other's position is taken, or -1 if both are absent;
    // otherwise the nearer one wins.
    if (data < 0 || header < 0)
        return std::max(data, header);
    return std::min(data, header);
}

SheetRow rowCells(QStringView row)
{
    SheetRow cells;
    // At most importColumnsMax cells are read; the rest of the row is ignored.
    for (qsizetype start = nextCell(row, 0); start >= 0 && int(cells.size()) < importColumnsMax;) {
        const qsizetype contentStart = row.indexOf(u'>', start);
        if (contentStart < 0)
            break;
        const qsizetype next = nextCell(row, contentStart);
        qsizetype end = row.indexOf(u"</t", contentStart, Qt::CaseInsensitive);
        // A cell ends at its closing tag. It ends instead at the next cell's opening when that
        // comes first or the closing tag is missing, and at the row's end when neither is found.
        if (end < 0 || (next >= 0 && next < end))
            end = next >= 0 ? next : row.size();
        cells.push_back(cellText(row.mid(contentStart + 1, end - contentStart - 1)));
        start = next;
    }
    return cells;
}

}  // namespace

SheetTable parseHtmlSheet(const QByteArray& bytes, const QString& path)
{
    static const QByteArray binaryWorkbook = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    if (bytes.startsWith(binaryWorkbook))
        throw ImportError(QStringLiteral("Il file %1 \u00e8 nel formato binario di Excel: salvarlo come .xlsx o "
                                         "come CSV e importare quello.")
                              .arg(QFileInfo(path).fileName()));
    QString text;
    decodeWindows1252Into(bytes, text);
    // Everything before the first table is skipped.
    const qsizetype table = text.indexOf(u"<table", 0, Qt::CaseInsensitive);
    if (table < 0)
        throw ImportError(QStringLiteral("Il file %1 non contiene una tabella di schede.").arg(QFileInfo(path).fileName()));
    const QStringView body = QStringView(text).mid(table);
    SheetTable sheet;
    std::int64_t cells = 0;
    for (qsizetype start = body.indexOf(u"<tr", 0, Qt::CaseInsensitive); start >= 0;) {
        // Each row runs from its "<tr" to the next one, or to the end of the text, so rows need no
        // closing tags.
        const qsizetype next = body.indexOf(u"<tr", start + 3, Qt::CaseInsensitive);
        addSheetRow(sheet, rowCells(body.mid(start, (next < 0 ? body.size() : next) - start)), cells);
        start = next;
    }
    return sheet;
}

SheetTable readHtmlSheetFile(const QString& path) { return parseHtmlSheet(readImportFile(path), path); }

}  // namespace memora
