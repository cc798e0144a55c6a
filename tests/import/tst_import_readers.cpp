// The readers of the import, one kind of file at a time: CSV in its
// encodings and separators, Memora's own .xls, workbooks with typed cells,
// calendars (one written by Python's icalendar among them), and the hostile
// files that must end in a message and never in a crash, a hang or a
// machine out of memory.
#include "archive/archive_file.h"
#include "export/spreadsheet_file.h"
#include "export/workbook_file.h"
#include "export_fixtures.h"
#include "fake_platform.h"
#include "import/calendar_reader.h"
#include "import/card_import.h"
#include "import/csv_reader.h"
#include "import/workbook_reader.h"
#include "import/xls_reader.h"
#include "test_runner.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace memora;
using memora::test::readBytes;
using memora::test::writeBytes;

namespace {

using Rows = QList<QStringList>;

Rows textRows(const SheetTable& table)
{
    // Each cell goes through toString(), so typed cells (dates, numbers, booleans) compare as
    // text; rows keep their order and an empty table gives an empty list.
    Rows rows;
    for (const SheetRow& row : table.rows) {
        QStringList cells;
        for (const SheetCell& cell : row)
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// A grid of cell texts, the first text of a row in grid column 1.
class FixtureGrid : public SheetRows {
public:
    explicit FixtureGrid(Rows rows) : m_rows(std::move(rows)) {}
    int sheetRowCount() const override { return int(m_rows.size()); }
    // Column 1 reads m_rows[row][0]. A column past the end of a row's list is not guarded here, so
    // every row must be as wide as the writer asks.
    QStringView sheetCell(int row, int column) const override { return m_rows[row][column - 1]; }

private:
    Rows m_rows;
};

// Thirteen cells matching the 13 passed to the writers. Index 3 carries '&' and angle brackets to
// test escaping, index 6 keeps a leading zero, indexes 7 to 9 are empty, and index 10 is a
// comma-decimal amount that the workbook must read back as 1250.5.
QStringList fixtureRow()
{
    return {"15/03/2014", "09:30", "Bollette", "Luce & gas <casa>", "Perch\u00e9 s\u00ec", "Caff\u00e8", "055 123456",
            "", "", "", "1250,50", "S\u00ec", "Note"};
}

// Runs Python with a script; false when it cannot.
bool runPython(const QString& script, const QStringList& arguments = {})
{
    // With "-c script", Python's sys.argv[0] is "-c", so the first entry of arguments becomes
    // sys.argv[1].
    return test::runTool(QStringLiteral(PYTHON3), QStringList{QStringLiteral("-c"), script} + arguments).ok;
}

// Writes a ZIP file with the parts given by Python's zipfile, deflated.
bool writeZip(const QString& path, const QList<std::pair<QString, QByteArray>>& parts)
{
    // The script is built line by line; one writestr line is added per part, in the order the
    // parts are given.
    QString script = QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n");
    QStringList arguments{path};  // sys.argv[1]; the parts' bytes follow
    for (const auto& [name, bytes] : parts) {
        // Each part's bytes go to a side file next to the ZIP, because raw bytes cannot be put in
        // the script text. The suffix number is the list size before appending. For the first part
        // that is ".part1", and the list then has size 2, which is exactly the sys.argv index the
        // next line reads it from.
        arguments << path + QStringLiteral(".part%1").arg(arguments.size());
        writeBytes(arguments.last(), bytes);
        // The part name is pasted into a single-quoted Python literal as it is; the names used
        // here are plain paths.
        script += QStringLiteral("z.writestr('%1', open(sys.argv[%2], 'rb').read())\n").arg(name).arg(arguments.size());
    }
    script += QStringLiteral("z.close()\n");
    // False when Python cannot be started or the script fails, so callers wrap this in QVERIFY.
    return runPython(script, arguments);
}

// A workbook part that lists one sheet, "Foglio1", with relationship rId1. It is shared by every
// ZIP built by hand below.
const QByteArray workbookPart = QByteArrayLiteral(
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"Foglio1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");

// Wraps row XML in a worksheet with the main spreadsheet namespace; an empty argument gives a
// sheet with an empty sheetData.
QByteArray sheetPart(const QByteArray& rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + rows + "</sheetData></worksheet>";
}

}  // namespace

// QTest runs each private slot. Every name_data slot fills the rows that its namesake then reads
// with QFETCH.
class TestImportReaders : public QObject {
    Q_OBJECT

private slots:
    void csvText_data();
    void csvText();
    void csvEncodings_data();
    void csvEncodings();
    void memoraSpreadsheet();
    void spreadsheetRefused_data();
    void spreadsheetRefused();
    void workbookCellTypes();
    void workbookInlineAndBooleanCells();
    void externalEntityIsNotRead();
    void hostileFiles_data();
    void hostileFiles();
    void calendarFromPython();
    void calendarOfMemoraLabels();
    void calendarShapes_data();
    void calendarShapes();

private:
    // One temporary directory lives for the whole test object, so every test gives its files
    // distinct names. Only archivio.pro is reused, and it is rewritten for each hostileFiles row.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
};

void TestImportReaders::csvText_data()
{
    // Each row feeds parseCsv a text with a different separator or quoting case, together with the
    // exact cells expected.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("semicolons") << "Data;Causale\n15/03/2014;Rata\n" << Rows{{"Data", "Causale"}, {"15/03/2014", "Rata"}};
    // CRLF line ends and no final line end: the last row must still be read.
    QTest::newRow("commas") << "Data,Causale\r\n15/03/2014,Rata" << Rows{{"Data", "Causale"}, {"15/03/2014", "Rata"}};
    QTest::newRow("tabs") << "Data\tCausale\n1\t2\n" << Rows{{"Data", "Causale"}, {"1", "2"}};
    // Inside quotes, a doubled quote stands for one quote, and both ';' and a line break stay in
    // the cell. So the second field is one cell of two lines.
    QTest::newRow("quoted separator, quote and line break")
        << "A;B\n\"1.250,50\";\"detto \"\"sì\"\";\nseconda\"\n"
        << Rows{{"A", "B"}, {"1.250,50", "detto \"sì\";\nseconda"}};
    // Only the ';' outside the quotes counts, so the separator is ';' and "a,b" stays one cell.
    QTest::newRow("comma inside quotes of a semicolon file") << "\"a,b\";c\n" << Rows{{"a,b", "c"}};
    // The line ";;" gives three empty cells rather than none, so empty trailing fields are kept.
    QTest::newRow("empty fields") << "a;;c\n;;\n" << Rows{{"a", "", "c"}, {"", "", ""}};
}

void TestImportReaders::csvText()
{
    QFETCH(QString, text);
    QFETCH(Rows, rows);
    // parseCsv works on already decoded text; decoding is tested apart in csvEncodings.
    QCOMPARE(textRows(parseCsv(text)), rows);
}

void TestImportReaders::csvEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The text holds è, € and ì, so each encoding row differs in its bytes.
    const QString text = QStringLiteral("Data;Causale;Pagato\n15/03/2014;Caff\u00e8 \u20ac;S\u00ec\n");
    // The UTF-8 byte order mark must be dropped, not left on the first header cell.
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("Windows-1252") << QByteArray("Data;Causale;Pagato\n15/03/2014;Caff\xE8 \x80;S\xEC\n");
}

void TestImportReaders::csvEncodings()
{
    QFETCH(QByteArray, bytes);
    const Rows expected{{"Data", "Causale", "Pagato"}, {"15/03/2014", "Caff\u00e8 \u20ac", "S\u00ec"}};
    // decodeCsvText then parseCsv, the same two steps for every encoding row.
    QCOMPARE(textRows(parseCsv(decodeCsvText(bytes))), expected);
}

void TestImportReaders::memoraSpreadsheet()
{
    // The spreadsheet is written to memory, so no file is needed.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The writer adds a header row before the fixture row, so two rows come back.
    QVERIFY(writeSpreadsheet(out, {QStringLiteral("x.xls"), QStringLiteral("Scadenze"), 13}, FixtureGrid({fixtureRow()})));
    // The name given is used only in messages; parsing works on the bytes.
    const SheetTable table = parseHtmlSheet(out.data(), QStringLiteral("x.xls"));
    QCOMPARE(table.rows.size(), std::size_t(2));
    // Header cell 3 reads "Causale", the column of fixture cell "Bollette".
    QCOMPARE(textRows(table).at(0).at(3), QStringLiteral("Causale"));
    // The data row must return cell for cell as text, with the escaped '&' and angle brackets and
    // the accents intact.
    QCOMPARE(textRows(table).at(1), fixtureRow());
}

void TestImportReaders::spreadsheetRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The explicit length 12 keeps the four trailing zero bytes, which QByteArray would cut off at
    // the first NUL if built from a plain C string.
    QTest::newRow("Excel's binary format") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12)
                                           << "Il file x.xls \u00e8 nel formato binario di Excel: salvarlo come .xlsx o "
                                              "come CSV e importare quello.";
    // Valid HTML with no table must be refused with its own message, not read as zero rows.
    QTest::newRow("no table") << QByteArray("<html><body>niente</body></html>")
                              << "Il file x.xls non contiene una tabella di schede.";
}

void TestImportReaders::spreadsheetRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        // Reaching the next line means no error was thrown, so the test fails.
        parseHtmlSheet(bytes, QStringLiteral("x.xls"));
        QFAIL("read");
    } catch (const ImportError& error) {
        // The message is compared exactly, including the file name "x.xls" passed to the parser.
        QCOMPARE(error.message(), message);
    }
}

// The workbook Memora writes reads back with its dates, times and amounts
// as typed cells and its telephones as text.
void TestImportReaders::workbookCellTypes()
{
    const QString file = path(QStringLiteral("tipi.xlsx"));
    // The same 13-column fixture written as a real .xlsx, with empty strings for the first and
    // last arguments.
    QVERIFY(writeWorkbookFile(file, {QString(), QStringLiteral("Scadenze"), 13}, FixtureGrid({fixtureRow()}), QString()));
    const SheetTable table = readWorkbookFile(file);
    QCOMPARE(table.rows.size(), std::size_t(2));
    const SheetRow& row = table.rows[1];
    // Cell text "15/03/2014" comes back as a QDate, "09:30" as a QTime, and "1250,50" as the
    // double 1250.5, while "055 123456" stays text with its leading zero.
    QCOMPARE(row[0], SheetCell(QDate(2014, 3, 15)));
    QCOMPARE(row[1], SheetCell(QTime(9, 30)));
    QCOMPARE(row[3], SheetCell(QStringLiteral("Luce & gas <casa>")));
    QCOMPARE(row[6], SheetCell(QStringLiteral("055 123456")));
    QCOMPARE(row[10], SheetCell(1250.5));
    // The header row is written by writeWorkbookFile itself, so its first title is checked apart
    // from the fixture.
    QCOMPARE(table.rows[0][0], SheetCell(QStringLiteral("Data scadenza")));
}

void TestImportReaders::workbookInlineAndBooleanCells()
{
    const QString file = path(QStringLiteral("inline.xlsx"));
    // Row 1 is an inline string split in two runs plus a boolean in C1. There is no row 2. Row 3
    // has a bare number in B3 and a formula cell with no r attribute.
    const QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>Da</t></r><r><t>ta</t></r></is></c>"
                            "<c r=\"C1\" t=\"b\"><v>1</v></c></row>"
                            "<row r=\"3\"><c r=\"B3\"><v>45658</v></c><c t=\"str\"><f>A1</f><v>formula</v></c></row>";
    QVERIFY(writeZip(file, {{QStringLiteral("xl/workbook.xml"), workbookPart},
                            {QStringLiteral("xl/worksheets/sheet1.xml"), sheetPart(rows)}}));
    const SheetTable table = readWorkbookFile(file);
    QCOMPARE(table.rows.size(), std::size_t(3));
    // The two runs "Da" and "ta" are joined into one cell.
    QCOMPARE(table.rows[0][0], SheetCell(QStringLiteral("Data")));
    // B1 is absent, so the gap is filled with an empty SheetCell and C1 keeps index 2.
    QCOMPARE(table.rows[0][1], SheetCell());
    QCOMPARE(table.rows[0][2], SheetCell(true));
    // The missing row 2 becomes an empty row, so the index follows the row's r number and three
    // rows come back.
    QVERIFY(table.rows[1].empty());
    QCOMPARE(table.rows[2][1], SheetCell(45658.0));  // no date style: a number
    // The formula cell takes the column after B3, and the reader uses its stored value "formula",
    // not the formula text A1.
    QCOMPARE(table.rows[2][2], SheetCell(QStringLiteral("formula")));
}

// A workbook cannot make the import read a file of the machine.
void TestImportReaders::externalEntityIsNotRead()
{
    const QString secret = path(QStringLiteral("segreto.txt"));
    writeBytes(secret, "contenuto riservato");
    const QString file = path(QStringLiteral("esterna.xlsx"));
    // The DOCTYPE declares an entity whose text would be the contents of the secret file, and the
    // only cell refers to it.
    const QByteArray rows = "<!DOCTYPE worksheet [<!ENTITY x SYSTEM \"file://" + secret.toUtf8() +
                            "\">]><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                            "<sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>&x;</t></is></c></row></sheetData>"
                            "</worksheet>";
    QVERIFY(writeZip(file, {{QStringLiteral("xl/workbook.xml"), workbookPart},
                            {QStringLiteral("xl/worksheets/sheet1.xml"), "<?xml version=\"1.0\"?>" + rows}}));
    // Either outcome passes: the workbook is read with no cell holding the secret text, or it is
    // refused with the unreadable-workbook message. Any other exception escapes the test.
    try {
        const SheetTable table = readWorkbookFile(file);
        for (const SheetRow& row : table.rows)
            for (const SheetCell& cell : row)
                QVERIFY(!cell.toString().contains(QStringLiteral("riservato")));
    } catch (const ImportError& error) {
        QCOMPARE(error.message(), QStringLiteral("Il file esterna.xlsx non \u00e8 un foglio di calcolo .xlsx leggibile."));
    }
}

using FileMaker = bool (*)(const QString& path);
// Lets plain function pointers be stored in QTest data columns.
Q_DECLARE_METATYPE(FileMaker)

namespace {

bool hugeCsvLine(const QString& path)
{
    QFile file(path);
    // Writes a header and an unfinished row, then resize extends the file to 2LL << 30 =
    // 2,147,483,648 bytes, so the second line never ends. Each step must succeed for the maker to
    // return true.
    return file.open(QIODevice::WriteOnly) && file.write("Data;Causale\n15/03/2014;") > 0 && file.resize(2LL << 30);
}

bool tooManyCsvRows(const QString& path)
{
    QByteArray bytes = "Data;Causale\n";
    // One data row past importRowsMax, plus a header, so the row limit is exceeded by exactly one.
    for (int row = 0; row < importRowsMax + 1; ++row)
        bytes += "15/03/2014;Rata\n";
    writeBytes(path, bytes);
    return true;
}

// z.open in write mode streams 300 chunks of 1 << 20 spaces, so Python never holds the 300 MB at
// once. force_zip64=False keeps the plain ZIP format; the size stays under its limit.
bool zipBomb(const QString& path)
{
    // 300 MB of blanks inside the sheet, a few hundred kilobytes packed.
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
        "z.writestr('xl/workbook.xml', '<workbook><sheets><sheet/></sheets></workbook>')\n"
        "with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=False) as part:\n"
        "    part.write(b'<worksheet>')\n"
        "    chunk = b' ' * (1 << 20)\n"
        "    for i in range(300): part.write(chunk)\n"
        "    part.write(b'</worksheet>')\n"
        "z.close()\n");
    return runPython(script, {path});
}

bool entityBomb(const QString& path)
{
    // a0 is "lol" and each following entity is ten references to the one before. So a9 expands to
    // 10^9 copies, 3 × 10^9 characters.
    QByteArray entities = "<!ENTITY a0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        entities += "<!ENTITY a" + QByteArray::number(i) + " \"" + QByteArray("&a" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    // The bomb is placed in the shared strings part, which a reader may parse even though the
    // sheet below has no rows.
    const QByteArray shared = "<?xml version=\"1.0\"?><!DOCTYPE sst [" + entities +
                              "]><sst><si><t>&a9;</t></si></sst>";
    return writeZip(path, {{QStringLiteral("xl/workbook.xml"), workbookPart},
                           {QStringLiteral("xl/sharedStrings.xml"), shared},
                           {QStringLiteral("xl/worksheets/sheet1.xml"), sheetPart("")}});
}

bool notAZip(const QString& path)
{
    // CSV text under an .xlsx name: the name sends it to the workbook reader, which must refuse it
    // because it is not a ZIP.
    writeBytes(path, "Data;Causale\n");
    return true;
}

bool brokenZip(const QString& path)
{
    QByteArray rows;
    for (int row = 1; row <= 2000; ++row)
        rows += "<row r=\"" + QByteArray::number(row) + "\"><c><v>" + QByteArray::number(row * 7919 % 10007) + "</v></c></row>";
    if (!writeZip(path, {{QStringLiteral("xl/workbook.xml"), workbookPart},
                         {QStringLiteral("xl/worksheets/sheet1.xml"), sheetPart(rows)}}))
        return false;
    // The archive is valid at this point; only then are 64 bytes in its middle overwritten with
    // 0xFF.
    QByteArray bytes = readBytes(path);
    bytes.replace(bytes.size() / 2, 64, QByteArray(64, '\xFF'));  // inside the packed sheet
    writeBytes(path, bytes);
    return true;
}

bool millionEvents(const QString& path)
{
    // Each event is 55 bytes, so a million come to about 55 MB. That is under the 128 MB size
    // limit, so it is the 200,000-card limit that must stop it.
    writeBytes(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" +
                         QByteArray("BEGIN:VEVENT\r\nDTSTART:20270101\r\nSUMMARY:x\r\nEND:VEVENT\r\n").repeated(1000000) +
                         "END:VCALENDAR\r\n");
    return true;
}

bool everySecond(const QString& path)
{
    // A rule repeating every second with no COUNT or UNTIL, starting in 1990.
    writeBytes(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:s\r\nDTSTART:19900101T000000\r\n"
                     "RRULE:FREQ=SECONDLY\r\nSUMMARY:Sempre\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    return true;
}

bool countedSeconds(const QString& path)
{
    // A bounded rule, but with two billion repeats it must be refused like the unbounded one
    // rather than expanded.
    writeBytes(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:s\r\nDTSTART:19900101T000000\r\n"
                     "RRULE:FREQ=SECONDLY;COUNT=2000000000\r\nSUMMARY:Contato\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    return true;
}

bool notACalendar(const QString& path)
{
    // Its message, unlike the others, carries no file name.
    writeBytes(path, "questo non \xE8 un calendario\n");
    return true;
}

// Writes nothing, so the path does not exist.
bool missing(const QString&) { return true; }

// A directory under an .xlsx name. Like the missing file, it must end in the plain "cannot read"
// message.
bool folder(const QString& path) { return QDir().mkdir(path); }

}  // namespace

void TestImportReaders::hostileFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileMaker>("make");
    QTest::addColumn<QString>("message");
    // The same row limit message ends both the CSV with too many rows and the calendar of a
    // million events.
    const QString tooMany = QStringLiteral("Il file d\u00e0 pi\u00f9 di 200.000 schede: se ne possono importare al massimo "
                                           "200.000 per volta.");
    QTest::newRow("a 2 GB CSV line") << "lunga.csv" << FileMaker(hugeCsvLine)
                                     << "Il file lunga.csv \u00e8 troppo grande: si possono importare file fino a 128 MB.";
    QTest::newRow("too many rows") << "righe.csv" << FileMaker(tooManyCsvRows) << tooMany;
    QTest::newRow("ZIP bomb") << "bomba.xlsx" << FileMaker(zipBomb)
                              << "Il file bomba.xlsx si espande oltre 256 MB: non viene importato.";
    QTest::newRow("XML entity bomb") << "entita.xlsx" << FileMaker(entityBomb)
                                     << "Il file entita.xlsx non \u00e8 un foglio di calcolo .xlsx leggibile.";
    QTest::newRow("not a ZIP") << "testo.xlsx" << FileMaker(notAZip)
                               << "Il file testo.xlsx non \u00e8 un foglio di calcolo .xlsx leggibile.";
    QTest::newRow("broken ZIP") << "rotto.xlsx" << FileMaker(brokenZip)
                                << "Il file rotto.xlsx non \u00e8 un foglio di calcolo .xlsx leggibile.";
    QTest::newRow("a million events") << "milione.ics" << FileMaker(millionEvents) << tooMany;
    QTest::newRow("an event every second") << "secondi.ics" << FileMaker(everySecond)
                                           << "L'evento \u00abSempre\u00bb si ripete troppo spesso per farne schede.";
    QTest::newRow("every second since 1990, counted")
        << "contato.ics" << FileMaker(countedSeconds)
        << "L'evento \u00abContato\u00bb si ripete troppo spesso per farne schede.";
    QTest::newRow("not a calendar") << "testo.ics" << FileMaker(notACalendar)
                                    << "Il file non \u00e8 un calendario iCalendar leggibile.";
    QTest::newRow("missing") << "assente.csv" << FileMaker(missing) << "Impossibile leggere il file assente.csv.";
    QTest::newRow("a folder") << "cartella.xlsx" << FileMaker(folder) << "Impossibile leggere il file cartella.xlsx.";
}

// Each ends in its message, and the archive stays as it was.
void TestImportReaders::hostileFiles()
{
    QFETCH(QString, name);
    QFETCH(FileMaker, make);
    QFETCH(QString, message);
    const QString file = path(name);
    // A false here means the hostile file could not even be made, which fails the test before any
    // import.
    QVERIFY(make(file));
    const QString archive = path(QStringLiteral("archivio.pro"));
    // A fresh one-card archive for each row; its bytes are taken before the import and compared
    // after it.
    test::writeArchive(archive, {test::makeCard(QStringLiteral("01/01/2027"))});
    const QByteArray before = readBytes(archive);
    try {
        // The preview must throw for every row; a return means something was imported, and the
        // test fails.
        previewImport(file, archive, QDate(2026, 12, 11));
        QFAIL("imported");
    } catch (const ImportError& error) {
        QCOMPARE(error.message(), message);
    }
    // Even a failed preview must leave the archive byte for byte as it was.
    QCOMPARE(readBytes(archive), before);
}

// A calendar written by Python's icalendar: a completed task, a monthly
// event, an all-day event with a reminder and an event in New York's time.
void TestImportReaders::calendarFromPython()
{
    // The script also imports pytz, but only icalendar is checked here before skipping.
    if (!test::pythonHas(QStringLiteral(PYTHON3), QStringLiteral("icalendar")))
        QSKIP("Python's icalendar is not installed");
    const QString file = path(QStringLiteral("python.ics"));
    const QString script = QStringLiteral(
        "import sys, datetime, pytz\n"
        "from icalendar import Calendar, Event, Todo, Alarm\n"
        "cal = Calendar(); cal.add('prodid', '-//Prova//IT'); cal.add('version', '2.0')\n"
        "todo = Todo(); todo.add('uid', 't1'); todo.add('summary', 'Dichiarazione dei redditi')\n"
        "todo.add('due', datetime.datetime(2027, 6, 30, 12, 0)); todo.add('status', 'COMPLETED')\n"
        "cal.add_component(todo)\n"
        "monthly = Event(); monthly.add('uid', 'm1'); monthly.add('summary', 'Affitto')\n"
        "monthly.add('dtstart', datetime.datetime(2026, 12, 1, 10, 0)); monthly.add('rrule', {'freq': 'monthly', 'count': 20})\n"
        "cal.add_component(monthly)\n"
        "day = Event(); day.add('uid', 'd1'); day.add('summary', 'Bollo auto'); day.add('dtstart', datetime.date(2027, 3, 10))\n"
        "day.add('location', 'ACI'); day.add('categories', ['Auto']); day.add('description', 'Pagare online')\n"
        "alarm = Alarm(); alarm.add('action', 'DISPLAY'); alarm.add('trigger', datetime.timedelta(days=-3)); day.add_component(alarm)\n"
        "cal.add_component(day)\n"
        "ny = Event(); ny.add('uid', 'n1'); ny.add('summary', 'Chiamata New York')\n"
        "ny.add('dtstart', pytz.timezone('America/New_York').localize(datetime.datetime(2027, 1, 15, 9, 0)))\n"
        "cal.add_component(ny)\n"
        "open(sys.argv[1], 'wb').write(cal.to_ical())\n");
    QVERIFY(runPython(script, {file}));
    // The reference date 2027-01-01 decides which repeats are taken.
    const CalendarCards read = readCalendarFile(file, QDate(2027, 1, 1));
    QVERIFY(read.leftOut.empty());
    // One task, twelve months of rent, the all-day event and the New York call make 15. The rent
    // starts 2026-12-01 with COUNT 20; December 2026 falls before the reference date, and January
    // to December 2027 are the twelve taken.
    QCOMPARE(read.cards.size(), std::size_t(1 + 12 + 1 + 1));
    const TSchedaScadenza& task = read.cards[0].card;
    QCOMPARE(task.Data, QStringLiteral("30/06/2027"));
    QCOMPARE(task.Ora, QStringLiteral("12:00"));
    // STATUS COMPLETED on the task gives flagFulfilled.
    QCOMPARE(task.Assolto, flagFulfilled);
    QStringList months;
    // Cards keep the file's order, with the repeats of the rent placed together after the task.
    for (std::size_t i = 1; i <= 12; ++i) {
        QCOMPARE(read.cards[i].card.Causale, QStringLiteral("Affitto"));
        QCOMPARE(read.cards[i].card.Ora, QStringLiteral("10:00"));
        QVERIFY(read.cards[i].notes.contains(QStringLiteral("evento ripetuto: 12 ricorrenze nei prossimi dodici mesi")));
        months << read.cards[i].card.Data;
    }
    QCOMPARE(months.first(), QStringLiteral("01/01/2027"));
    QCOMPARE(months.last(), QStringLiteral("01/12/2027"));
    const TSchedaScadenza& day = read.cards[13].card;
    QCOMPARE(day.Data, QStringLiteral("10/03/2027"));
    // An all-day event gets "00:00" as its time.
    QCOMPARE(day.Ora, QStringLiteral("00:00"));
    // The alarm three days before becomes Avviso "3".
    QCOMPARE(day.Avviso, QStringLiteral("3"));
    QCOMPARE(day.Luogo, QStringLiteral("ACI"));
    QCOMPARE(day.Tipologia, QStringLiteral("Auto"));
    QCOMPARE(day.Dettagli, QStringLiteral("Pagare online"));
    QCOMPARE(day.Assolto, flagPending);
    const TSchedaScadenza& call = read.cards[14].card;
    QCOMPARE(call.Data, QStringLiteral("15/01/2027"));
    QCOMPARE(call.Ora, QStringLiteral("15:00"));  // 9:00 in New York is 15:00 in Rome
}

// Memora's own description lines go back into their fields; a "✓ " title
// and a confirmed event of Memora's are fulfilled, a confirmed event of
// another program is not; the notice is cut to whole days and says so; a
// moment past the year 9999 here is left out.
void TestImportReaders::calendarOfMemoraLabels()
{
    // Components are numbered in file order, from 1 to 7. The last five are left out: a task with
    // no date, an event with no summary, month 51, hour 25, and a moment past 9999.
    const QByteArray calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
        "BEGIN:VEVENT\r\nUID:scheda-1-abc@memora\r\nDTSTART;VALUE=DATE:20270110\r\nSUMMARY:\xE2\x9C\x93 Rata mutuo\r\n"
        "STATUS:CONFIRMED\r\nDESCRIPTION:Dettagli: Perch\xC3\xA9 s\xC3\xAC\\nPersona / Ditta: Caff\xC3\xA8 & C.\\n"
        "Telefono: 055 123\\nImporto: 1250\\,50\\nNote: prima\\nseconda\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:altro@google.com\r\nDTSTART:20270111T083000Z\r\nSUMMARY:Visita\r\nSTATUS:CONFIRMED\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT36H\r\nEND:VALARM\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
        "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:Senza data\r\nEND:VTODO\r\n"
        "BEGIN:VEVENT\r\nUID:v\r\nDTSTART:20270112\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:m\r\nDTSTART;VALUE=DATE:20275112\r\nSUMMARY:Mese 51\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:h\r\nDTSTART:20270112T250000\r\nSUMMARY:Ora 25\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:y\r\nDTSTART:99991231T233000Z\r\nSUMMARY:Anno 10000 a Roma\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    // Unlike readCalendarFile, parseCalendar takes the bytes and the local time zone explicitly.
    const CalendarCards read = parseCalendar(calendar, QDate(2027, 1, 1), QTimeZone("Europe/Rome"));
    QCOMPARE(read.cards.size(), std::size_t(2));
    const TSchedaScadenza& own = read.cards[0].card;
    QCOMPARE(own.Causale, QStringLiteral("Rata mutuo"));
    QCOMPARE(own.Assolto, flagFulfilled);
    QCOMPARE(own.Dettagli, QStringLiteral("Perch\u00e9 s\u00ec"));
    QCOMPARE(own.Contatto, QStringLiteral("Caff\u00e8 & C."));
    QCOMPARE(own.Tel, QStringLiteral("055 123"));
    QCOMPARE(own.Importo, QStringLiteral("1250,50"));
    // "seconda" has no label, so it continues the Note line and the two parts are joined by a
    // space.
    QCOMPARE(own.Note, QStringLiteral("prima seconda"));
    const ImportedCard& other = read.cards[1];
    QCOMPARE(other.card.Assolto, flagPending);
    QCOMPARE(other.card.Data, QStringLiteral("11/01/2027"));
    // 08:30 UTC is 09:30 in Rome in January.
    QCOMPARE(other.card.Ora, QStringLiteral("09:30"));
    QCOMPARE(other.card.Avviso, QStringLiteral("1"));
    QCOMPARE(other.notes, QStringList(QStringLiteral("preavviso ridotto a giorni interi: 1")));
    // Left-out entries carry the component number and the reason, both compared exactly and in
    // order.
    const std::pair<int, const char*> leftOut[] = {
        {3, "manca la data di scadenza"},
        {4, "manca la causale (il titolo dell'evento)"},
        {5, "data di scadenza non leggibile"},
        {6, "data di scadenza non leggibile"},
        {7, "data di scadenza non leggibile"},
    };
    QCOMPARE(read.leftOut.size(), std::size(leftOut));
    for (std::size_t i = 0; i < std::size(leftOut); ++i) {
        QCOMPARE(read.leftOut[i].row, leftOut[i].first);
        QCOMPARE(read.leftOut[i].reason, QString::fromUtf8(leftOut[i].second));
    }
}

// A calendar is read an event at a time when it is one calendar of whole
// events, and whole otherwise: every shape gives the same cards, each time
// zone the file defines found wherever it lies.
void TestImportReaders::calendarShapes_data()
{
    // A zone with a made-up name and a fixed +05:00 offset, so it can only be resolved from the
    // VTIMEZONE in the file itself.
    const QByteArray zone = "BEGIN:VTIMEZONE\r\nTZID:Ora di Karachi\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                            "TZOFFSETFROM:+0500\r\nTZOFFSETTO:+0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    const QByteArray call = "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;TZID=Ora di Karachi:20270115T090000\r\n"
                            "SUMMARY:Chiamata\r\nEND:VEVENT\r\n";
    const QByteArray rent = "BEGIN:VEVENT\r\nUID:r\r\nDTSTART;VALUE=DATE:20270120\r\nSUMMARY:Affitto\r\nEND:VEVENT\r\n";
    // 10:00 UTC is 11:00 in Rome, and the two-day alarm gives Avviso "2".
    const QByteArray task = "BEGIN:VTODO\r\nUID:t\r\nDUE:20270130T100000Z\r\nSUMMARY:Bollo\r\n"
                            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P2D\r\nEND:VALARM\r\nEND:VTODO\r\n";
    const QByteArray begin = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    const QByteArray end = "END:VCALENDAR\r\n";
    QTest::addColumn<QByteArray>("calendar");
    QTest::newRow("one calendar") << begin + zone + call + rent + task + end;
    // The zone appears after the event that uses it, so the reader cannot resolve TZIDs in a
    // single forward pass.
    QTest::newRow("time zone after the events") << begin + call + rent + zone + task + end;
    QTest::newRow("lines ended by LF") << QByteArray(begin + zone + call + rent + task + end).replace("\r\n", "\n");
    // Two VCALENDAR blocks in one file; the zone is only in the first, yet numbering and zones
    // carry across.
    QTest::newRow("two calendars") << begin + zone + call + end + begin + rent + task + end;
    // Only the call's BEGIN and END lines are lower case; they must still be recognised.
    QTest::newRow("names in lower case")
        << begin + zone + QByteArray(call).replace("BEGIN:VEVENT", "begin:vevent").replace("END:VEVENT", "end:vevent") +
               rent + task + end;
}

void TestImportReaders::calendarShapes()
{
    QFETCH(QByteArray, calendar);
    const CalendarCards read = parseCalendar(calendar, QDate(2027, 1, 1), QTimeZone("Europe/Rome"));
    QVERIFY(read.leftOut.empty());
    // Every shape must give the same three cards with rows 1 to 3, so numbering does not restart
    // in the second calendar.
    const std::tuple<int, const char*, const char*, const char*, const char*> expected[] = {
        {1, "Chiamata", "15/01/2027", "05:00", "0"},  // 9:00 at +5:00 is 5:00 in Rome
        {2, "Affitto", "20/01/2027", "00:00", "0"},
        {3, "Bollo", "30/01/2027", "11:00", "2"},
    };
    QCOMPARE(read.cards.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [row, reason, date, time, notice] = expected[i];
        QCOMPARE(read.cards[i].row, row);
        // The expected texts are plain ASCII, so QLatin1String is enough to compare them with the
        // QString fields.
        QCOMPARE(read.cards[i].card.Causale, QLatin1String(reason));
        QCOMPARE(read.cards[i].card.Data, QLatin1String(date));
        QCOMPARE(read.cards[i].card.Ora, QLatin1String(time));
        QCOMPARE(read.cards[i].card.Avviso, QLatin1String(notice));
    }
}

// The test runner builds this test object through this function.
QObject* makeImportReadersTest() { return memora::test::makeTest<TestImportReaders>(); }

#include "tst_import_readers.moc"
