/*
 * Turns a CSV file into a SheetTable: readCsvFile reads the bytes, decodeCsvText picks the
 * encoding, csvSeparator guesses the separator from the first line, and parseCsv walks the text
 * one character at a time. Each finished row goes to addSheetRow, which counts the cells and
 * throws ImportError past the limits, so parsing can stop partway through.
 */
#include "import/csv_reader.h"

#include "archive/windows1252.h"

#include <QStringDecoder>

namespace memora {

QString decodeCsvText(const QByteArray& bytes)
{
    static const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
    // The three-byte mark is cut off before decoding, so it never reaches the first header.
    if (bytes.startsWith(byteOrderMark))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    // A stateless decoder reports any invalid sequence in the whole buffer through hasError, and
    // that decides the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    decodeWindows1252Into(bytes, text);
    return text;
}

QChar csvSeparator(QStringView text)
{
    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    // A quote toggles quoting, so a line break inside a quoted first field does not end the first
    // line.
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == u'\n' || c == u'\r')
            break;
        semicolons += c == u';';
        commas += c == u',';
        tabs += c == u'\t';
    }
    // Ties go to the semicolon unless comma or tab is strictly ahead. "a,b;c,d" gives 2 commas to
    // 1 semicolon, so ','. "a;b,c" ties at 1 and 1, so ';'. Equal commas and tabs above the
    // semicolons give ','.
    if (commas > semicolons && commas >= tabs)
        return u',';
    if (tabs > semicolons && tabs > commas)
        return u'\t';
    return u';';
}

SheetTable parseCsv(QStringView text)
{
    const QChar separator = csvSeparator(text);
    SheetTable table;
    std::int64_t cells = 0;
    SheetRow row;
    QString field;
    bool quoted = false;
    bool rowStarted = false;
    const auto endField = [&] {
        // Cells past importColumnsMax are dropped, not kept, so a very wide row still adds at most
        // 256 cells.
        if (int(row.size()) < importColumnsMax)
            row.push_back(field);
        field.clear();
    };
    const auto endRow = [&] {
        endField();
        addSheetRow(table, std::move(row), cells);
        row = {};
        rowStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote; line breaks and separators are
            // kept as text.
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else
                quoted = false;
            continue;
        }
        // CR LF counts as one break. An empty line still gives a row of one empty cell.
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
            continue;
        }
        rowStarted = true;
        if (c == u'"')
            quoted = true;
        else if (c == separator)
            endField();
        else
            field += c;
    }
    // A last line with no line break is still added; a file that ends on a break adds no empty
    // row.
    if (rowStarted || quoted || !field.isEmpty())
        endRow();
    return table;
}

SheetTable readCsvFile(const QString& path) { return parseCsv(decodeCsvText(readImportFile(path))); }

}  // namespace memora
