/*
 * Reads the first worksheet of an .xlsx file into a SheetTable, streaming each needed ZIP part
 * through a BoundedDevice into QXmlStreamReader. readWorkbookFile keeps a fixed order. The
 * workbook part gives the date epoch and the first sheet's relationship id, and the relationships
 * part turns that id into the sheet's path. Shared strings and cell styles are then read into a
 * Workbook, and only after that the sheet, whose cells are typed from both. A number whose style
 * maps to a date or time format becomes a QDate, QTime or QDateTime through numberCell.
 */
#include "import/workbook_reader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include "import/zip_archive.h"

#include <cmath>

namespace memora {

namespace {

// Hands on at most a given number of bytes of another device, so an XML
// reader never takes more of a part than the limit, whatever the ZIP says.
class BoundedDevice : public QIODevice {
public:
    // The device opens itself read-only on construction, so it can be handed straight to the XML
    // reader.
    BoundedDevice(QIODevice& source, qint64 limit) : m_source(source), m_left(limit) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool exceeded() const { return m_exceeded; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // One byte more than is left is asked for, so a part that runs past the limit is noticed.
        // With 10 bytes left and a request of 100, up to 11 bytes are read; getting 11 marks the
        // device exceeded and ends the stream with -1.
        const qint64 got = m_source.read(data, std::min(size, m_left + 1));
        if (got > m_left) {
            m_exceeded = true;
            return -1;
        }
        // A failed read returns -1, which must not raise the count left.
        m_left -= std::max<qint64>(got, 0);
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& m_source;
    qint64 m_left;
    bool m_exceeded = false;
};

enum class NumberKind { Plain, Date, Time, DateTime };

// What a number format shows: its text with quoted parts, escapes and
// bracketed codes (colours, locales) left out, read for date and time codes.
NumberKind formatKind(QStringView code)
{
    // Quoted text, bracketed codes and the character after a backslash, underscore or star are
    // dropped. So "\"days\" 0" stays plain, and "[Red]0.00" shows no date code.
    QString plain;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            const QStringView inside = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1);
            // Inside brackets only an elapsed h, m or s is kept. "[h]:mm" keeps its h and reads as
            // a time, while a colour or locale code is dropped.
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside[0].toLower()))
                plain += inside[0].toLower();  // elapsed time: [h]:mm
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else {
            plain += c.toLower();
        }
    }
    const bool time = plain.contains(u'h') || plain.contains(u's');
    // An m counts as a month only when no h or s is present, since beside them it means minutes.
    // "mm/yyyy" is a date, "hh:mm" is a time, and "dd/mm/yyyy hh:mm" is both.
    const bool date = plain.contains(u'd') || plain.contains(u'y') || (!time && plain.contains(u'm'));
    if (date && time)
        return NumberKind::DateTime;
    if (date)
        return NumberKind::Date;
    return time ? NumberKind::Time : NumberKind::Plain;
}

NumberKind builtinKind(int id)
{
    // Ids with no numFmt entry in the styles part are looked up here; ids outside these ranges are
    // plain numbers.
    if (id >= 14 && id <= 17)
        return NumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return NumberKind::Time;
    return id == 22 ? NumberKind::DateTime : NumberKind::Plain;
}

// Holds what the sheet's cells need from the other parts. readWorkbookFile fills it in before the
// sheet is read.
struct Workbook {
    QString path;
    QString sheetPart;
    QDate epoch = QDate(1899, 12, 30);
    std::vector<QString> strings;
    std::vector<NumberKind> styles;  // by cell style index
};

// The attribute of that local name ("id" finds "r:id"), or an empty text.
QString attribute(const QXmlStreamAttributes& attributes, QStringView name)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name)
            return a.value().toString();
    return {};
}

QString attribute(const QXmlStreamReader& xml, QStringView name) { return attribute(xml.attributes(), name); }

QString notAWorkbook(const QString& path)
{
    return QStringLiteral("Il file %1 non \u00e8 un foglio di calcolo .xlsx leggibile.").arg(QFileInfo(path).fileName());
}

// Reads the part named name with read; false when the workbook has no such
// part. Throws when the part is too large or not well-formed XML.
template <typename Read>
bool readPart(ZipArchive& zip, const Workbook& book, const QString& name, Read read)
{
    // A part the archive lacks is no error here; the caller decides what it means.
    const std::unique_ptr<QIODevice> part = zip.openPart(name);
    if (!part)
        return false;
    BoundedDevice bounded(*part, importWorkbookPartBytesMax);
    QXmlStreamReader xml(&bounded);
    read(xml);
    // This check comes before the XML error check because a stream cut off at the limit also
    // leaves the reader in error. In that case the size message is the one that applies.
    if (bounded.exceeded())
        throw ImportError(QStringLiteral("Il file %1 si espande oltre %2 MB: non viene importato.")
                              .arg(QFileInfo(book.path).fileName())
                              .arg(importWorkbookPartBytesMax / (1024 * 1024)));
    if (xml.hasError())
        throw ImportError(notAWorkbook(book.path));
    return true;
}

void readWorkbookPart(QXmlStreamReader& xml, Workbook& book, QString& sheetId)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Only the first sheet element sets sheetId, so later sheets are never read.
        if (xml.name() == u"workbookPr" && (attribute(xml, u"date1904") == u"1" || attribute(xml, u"date1904") == u"true"))
            book.epoch = QDate(1904, 1, 1);
        else if (xml.name() == u"sheet" && sheetId.isEmpty())
            sheetId = attribute(xml, u"id");
    }
}

QString sheetTarget(QXmlStreamReader& xml, const QString& sheetId)
{
    QString target;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship" && attribute(xml, u"Id") == sheetId)
            target = attribute(xml, u"Target");
    }
    // A target starting with a slash is already a path from the archive root. Any other target is
    // relative to the xl folder, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". An
    // id with no matching relationship gives an empty text.
    if (target.startsWith(u'/'))
        return target.mid(1);
    return target.isEmpty() ? QString() : QStringLiteral("xl/") + target;
}

void readSharedStrings(QXmlStreamReader& xml, Workbook& book)
{
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        // An si may hold several runs. Their t texts are joined into one string, and its index in
        // book.strings is the number that cells refer to.
        if (xml.isStartElement() && xml.name() == u"si") {
            current.clear();
        } else if (xml.isStartElement() && xml.name() == u"rPh") {
            xml.skipCurrentElement();  // the reading aid of East Asian text, not its text
        } else if (xml.isStartElement() && xml.name() == u"t") {
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"si") {
            // The count is checked before each push, so at most importCellsMax strings are kept
            // before the file is refused.
            if (std::int64_t(book.strings.size()) >= importCellsMax)
                throw ImportError(QStringLiteral("Il file %1 ha troppi testi: non viene importato.")
                                      .arg(QFileInfo(book.path).fileName()));
            book.strings.push_back(current);
        }
    }
}

void readStyles(QXmlStreamReader& xml, Workbook& book)
{
    QHash<int, NumberKind> custom;
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            custom.insert(attribute(xml, u"numFmtId").toInt(), formatKind(attribute(xml, u"formatCode")));
        } else if (xml.name() == u"cellXfs") {
            inCellFormats = xml.isStartElement();
        } else if (inCellFormats && xml.isStartElement() && xml.name() == u"xf") {
            if (std::int64_t(book.styles.size()) >= importCellsMax)
                throw ImportError(notAWorkbook(book.path));
            const int id = attribute(xml, u"numFmtId").toInt();
            // A custom format read earlier under the same id overrides the built-in meaning of
            // that id.
            book.styles.push_back(custom.value(id, builtinKind(id)));
        }
    }
}

// The 0-based column of a cell reference ("C7" is 2), or -1.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        // Letters count in base 26 with A as 1: "AA" gives 27, which is column 26. Once the count
        // passes 16384, the reference is refused.
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
        if (column > 16384)
            return -1;
    }
    // A reference with no leading letter gives -1. The row digits after the letters are not read.
    return i == 0 ? -1 : column - 1;
}

SheetCell numberCell(double value, NumberKind kind, QDate epoch)
{
    // Past 31/12/9999 no spreadsheet has a date.
    if (kind == NumberKind::Plain || !std::isfinite(value) || value < 0 || value >= 2958466)
        return value;
    // The value is rounded to whole seconds before it is split. So 45000.5 gives day 45000 and
    // 43200 seconds, which is 12:00.
    const qint64 total = std::llround(value * 86400);
    const qint64 day = total / 86400;
    const int seconds = int(total % 86400);
    const QDate date = epoch.addDays(day);
    const QTime time = QTime(0, 0).addSecs(seconds);
    // A time format gives a bare time only when the day part is 0, and a date format gives a bare
    // date only at midnight. Anything else, such as 1.5 in a time format, becomes a date and time.
    if (kind == NumberKind::Time && day == 0)
        return time;
    if (kind == NumberKind::Date && seconds == 0)
        return date;
    return QDateTime(date, time);
}

// The attribute of that local name, or an empty text, as long as the
// reader stays where it is: a cell's attributes are read a million times,
// and not copied.
QStringView attributeView(const QXmlStreamAttributes& attributes, QStringView name)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name)
            return a.value();
    return {};
}

// The type of a cell, as its t attribute gives it.
enum class CellType { Number, Shared, Text, Bool, Error, Date };

CellType cellType(QStringView type)
{
    if (type == u"s")
        return CellType::Shared;
    if (type == u"str" || type == u"inlineStr")
        return CellType::Text;
    if (type == u"b")
        return CellType::Bool;
    if (type == u"e")
        return CellType::Error;
    // An absent or unknown t, "n" included, is a number.
    return type == u"d" ? CellType::Date : CellType::Number;
}

SheetCell cellValue(CellType type, const QString& value, int style, const Workbook& book)
{
    switch (type) {
    case CellType::Shared: {
        bool ok = false;
        const qlonglong index = value.toLongLong(&ok);
        // An index that is not a number, or lies outside the shared strings, gives an empty cell.
        return ok && index >= 0 && index < qlonglong(book.strings.size()) ? SheetCell(book.strings[std::size_t(index)])
                                                                          : SheetCell();
    }
    case CellType::Text: return value;
    // Only "1" is true; any other value, empty included, is false.
    case CellType::Bool: return value.trimmed() == u"1";
    case CellType::Error: return {};
    case CellType::Date: {
        const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
        return moment.isValid() ? SheetCell(moment) : SheetCell(value);
    }
    case CellType::Number: break;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value.isEmpty() ? SheetCell() : SheetCell(value);
    // A style index beyond those read, as when there is no styles part, reads as a plain number.
    const NumberKind kind = style >= 0 && style < int(book.styles.size()) ? book.styles[std::size_t(style)] : NumberKind::Plain;
    return numberCell(number, kind, book.epoch);
}

// Reads one <c> element, the reader on its start.
void readCell(QXmlStreamReader& xml, const Workbook& book, SheetRow& row)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView reference = attributeView(attributes, u"r");
    // A cell with no reference goes in the column after the last one filled so far. A missing s
    // attribute reads as style 0.
    const int column = reference.isEmpty() ? int(row.size()) : columnOf(reference);
    const CellType type = cellType(attributeView(attributes, u"t"));
    const int style = attributeView(attributes, u"s").toInt();
    QString value;
    // The children are read even for a cell that will be dropped, so the reader ends on the cell's
    // end element and the row can go on.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v") {
            value = xml.readElementText();
        } else if (xml.name() == u"is") {
            // Plain text or runs of formatted text, each with its <t>.
            while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == u"is")) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"rPh")
                    xml.skipCurrentElement();
                else if (xml.isStartElement() && xml.name() == u"t")
                    value += xml.readElementText();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // A bad reference, or a column past importColumnsMax, is dropped. Otherwise the row grows to
    // the highest column set, leaving the columns in between empty.
    if (column < 0 || column >= importColumnsMax)
        return;
    if (int(row.size()) <= column)
        row.resize(std::size_t(column) + 1);
    row[std::size_t(column)] = cellValue(type, value, style, book);
}

void readSheet(QXmlStreamReader& xml, const Workbook& book, SheetTable& table)
{
    std::int64_t cells = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"row")
            continue;
        bool numbered = false;
        const int number = attribute(xml, u"r").toInt(&numbered);
        // Rows the file leaves out are empty rows.
        while (numbered && number > int(table.rows.size()) + 1)
            addSheetRow(table, {}, cells);
        SheetRow row;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"c")
                readCell(xml, book, row);
            else
                xml.skipCurrentElement();
        }
        addSheetRow(table, std::move(row), cells);
    }
}

}  // namespace

SheetTable readWorkbookFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw ImportError(unreadableFile(path));
    if (QFileInfo(path).size() > importFileBytesMax)
        throw ImportError(fileTooLarge(path));
    ZipArchive zip(path);
    Workbook book;
    book.path = path;
    QString sheetId;
    // The workbook part is required and must be read first, because the relationships part is
    // searched for the sheetId it gives.
    if (!readPart(zip, book, QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader& xml) {
            readWorkbookPart(xml, book, sheetId);
        }))
        throw ImportError(notAWorkbook(path));
    // Missing relationships, strings or styles parts are tolerated. Cells then lack shared text,
    // styles read as plain, and the sheet path falls back below.
    readPart(zip, book, QStringLiteral("xl/_rels/workbook.xml.rels"),
             [&](QXmlStreamReader& xml) { book.sheetPart = sheetTarget(xml, sheetId); });
    readPart(zip, book, QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader& xml) { readSharedStrings(xml, book); });
    readPart(zip, book, QStringLiteral("xl/styles.xml"), [&](QXmlStreamReader& xml) { readStyles(xml, book); });
    SheetTable table;
    // Without a resolved target, the usual first sheet path is tried. If that part is missing too,
    // the file is not a workbook.
    const QString sheet = book.sheetPart.isEmpty() ? QStringLiteral("xl/worksheets/sheet1.xml") : book.sheetPart;
    if (!readPart(zip, book, sheet, [&](QXmlStreamReader& xml) { readSheet(xml, book, table); }))
        throw ImportError(notAWorkbook(path));
    return table;
}

}  // namespace memora
