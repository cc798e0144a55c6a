// The workbook files, headless: the workbook read back by openpyxl (tests/export/check_workbook.py), a reader
// apart from the writer; LibreOffice Calc converting it to CSV; the failures
// to write; worksheets beyond the row limit; and the views' button for it.
#include "export/export_artwork.h"
#include "export/export_flow.h"
#include "export/export_window.h"
#include "export/grid_model.h"
#include "export/grid_rows.h"
#include "export/view_definitions.h"
#include "export/workbook_file.h"
#include "export_fixtures.h"
#include "fake_platform.h"
#include "file_size_limit.h"
#include "widgets/picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace memora;
using memora::test::FileSizeLimit;
using memora::test::filesIn;
using memora::test::makeView;
using memora::test::makeCard;
using memora::test::readBytes;
using memora::test::showsArtwork;
using memora::test::standsInTheBand;
using memora::test::writeBytes;
using memora::test::writeArchive;

using Grid = QList<QStringList>;

// Registers the view kind with Qt's meta-type system so it can go in a QVariant;
// QTest::addColumn<ExportViewKind> and QFETCH in the button tests need this.
Q_DECLARE_METATYPE(ExportViewKind)

namespace {

// The one text that the xlsx button's accessible name, accessible description, tooltip and hover
// information line must all show, as button() checks.
const QString xlsxCaption = QStringLiteral("Esporta in formato .xlsx");

// Rows of cell texts, the first text of a row in grid column 1.
class FixtureGrid : public SheetRows {
public:
    // Takes the rows by value and moves them in, so a temporary Grid built in the call costs no
    // copy.
    explicit FixtureGrid(Grid rows) : m_rows(std::move(rows)) {}
    // Each entry of the Grid is one data row; the header is not among them.
    int sheetRowCount() const override { return int(m_rows.size()); }
    // Columns arrive 1-based, so column 1 reads the first text of the row. Every row must hold at
    // least as many texts as the sheet's column count. The view returned points into m_rows and
    // stays valid as long as this object lives.
    QStringView sheetCell(int row, int column) const override { return m_rows[row][column - 1]; }

private:
    Grid m_rows;
};

// Fourteen cells: a date, a time and an amount where they belong, the others
// named after their column and row.
QStringList fixtureRow(int row)
{
    // Builds the fourteen texts first, then overwrites three of them, so only the other eleven
    // keep their "c<column>r<row>" names.
    QStringList cells;
    for (int column = 1; column <= 14; ++column)
        cells << QStringLiteral("c%1r%2").arg(column).arg(row);
    // Grid columns 1, 2 and 11 sit at list indexes 0, 1 and 10; column 3 keeps its name, which is
    // why the tests look for "c3r<row>", e.g. fixtureRow(3)[2] is "c3r3".
    cells[0] = QStringLiteral("15/03/2014");
    cells[1] = QStringLiteral("09:30");
    // A zero amount, which the writer must still store as a number.
    cells[10] = QStringLiteral("0,00");
    return cells;
}

// The Python that has openpyxl: the one on the path, or the system's own,
// which Debian's python3-openpyxl is installed for.
QString pythonWithOpenpyxl()
{
    // The Python on the path is tried first. QStandardPaths::findExecutable returns an empty
    // string when nothing is found, and the loop skips that.
    for (const QString& python : {QStandardPaths::findExecutable(QStringLiteral("python3")),
                                  QStringLiteral("/usr/bin/python3")}) {
        if (python.isEmpty())
            continue;
        // The first candidate that can import openpyxl wins, so a system Python is used only when
        // the one on the path lacks the module.
        if (test::pythonHas(python, QStringLiteral("openpyxl")))
            return python;
    }
    // Empty means no usable Python; SKIP_WITHOUT_OPENPYXL tests for exactly this.
    return {};
}

// The cell as "type value", as check_workbook.py reports it.
QString cellOf(const QJsonObject& sheet, int row, int column)
{
    // Every lookup is on const JSON values, so a missing key or an index past the end yields an
    // undefined value rather than failing. An absent cell therefore reads as a lone space, which
    // equals no expected text.
    const QJsonObject cell = sheet[QLatin1String("rows")].toArray()[row].toArray()[column].toObject();
    // Type and value joined by one space, e.g. "number 1250.5", or "empty " for a blank cell whose
    // value is empty.
    return cell[QLatin1String("type")].toString() + u' ' + cell[QLatin1String("value")].toString();
}

// The cell's number format as the reader reports it, e.g. "dd/mm/yyyy" for a date.
QString formatOf(const QJsonObject& sheet, int row, int column)
{
    return sheet[QLatin1String("rows")].toArray()[row].toArray()[column].toObject()[QLatin1String("format")].toString();
}

QStringList rowOf(const QJsonObject& sheet, int row)
{
    QStringList cells;
    // Uses as many cells as the reader reported for that row, so a row reported shorter or longer
    // than expected compares unequal as a whole.
    const int columns = int(sheet[QLatin1String("rows")].toArray()[row].toArray().size());
    for (int column = 0; column < columns; ++column)
        cells << cellOf(sheet, row, column);
    return cells;
}

// Sheets are indexed in the order the reader lists them; index 0 is the first worksheet.
QJsonObject sheetAt(const QJsonObject& workbook, int index)
{
    return workbook[QLatin1String("sheets")].toArray()[index].toObject();
}

// Counts the header row too, so a sheet with two data rows gives 3.
int rowCountOf(const QJsonObject& sheet) { return int(sheet[QLatin1String("rows")].toArray().size()); }

// The header cells as the reader reports them.
QStringList headerRow(int columns)
{
    QStringList cells;
    // Takes the first columns entries of sheetColumns, e.g. headerRow(13) for a view with thirteen
    // columns. Each header is a text cell, hence the "text " prefix.
    for (int column = 0; column < columns; ++column)
        cells << QStringLiteral("text ") + QLatin1String(sheetColumns[column].header);
    return cells;
}

}  // namespace

// In a test function: skips it when no Python with openpyxl is installed.
#define SKIP_WITHOUT_OPENPYXL()                                                                                \
    if (m_python.isEmpty())                                                                                    \
    QSKIP("python3-openpyxl is not installed, so the workbook cannot be read back (scripts/test.sh installs it)")

// Before each test function a fresh FakePlatform supplies the folder and archive the exports use.
// After it, cleanup checks that no window was left shown. The Python used for reading workbooks is
// found only once, for the whole run.
class TestWorkbook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();


    void cellsKeepTheirTypes();
    void sheetLooks();
    void rowsGoOnInFurtherSheets_data();
    void rowsGoOnInFurtherSheets();
    void blankRowsAreWritten();
    void failureLeavesNothingBehind_data();
    void failureLeavesNothingBehind();
    void spreadsheetProgramReadsTheWorkbook();

    void buttonExportsTheGrid_data();
    void buttonExportsTheGrid();
    void buttonFailureShowsTheMessage();
    void button_data();
    void button();

private:
    // Reads the workbook at path with check_workbook.py.
    bool readWorkbook(const QString& path, QJsonObject& report);
    // Files go inside the folder of the current FakePlatform, which init replaces before every
    // test function.
    QString workbookPath(const QString& name) const { return QDir(m_platform->directory()).filePath(name); }

    // Empty when no Python with openpyxl was found.
    QString m_python;
    std::unique_ptr<test::FakePlatform> m_platform;
};

void TestWorkbook::initTestCase()
{
    // Sets the default locale once, before every test, so the amounts and dates the tests expect
    // follow Italian conventions, e.g. "1.250,50" with a comma for decimals.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    m_python = pythonWithOpenpyxl();
}

void TestWorkbook::init()
{
    // A new fake platform per test, so queued answers, recorded questions and written files never
    // carry over from one test to the next.
    m_platform = std::make_unique<test::FakePlatform>();
}

void TestWorkbook::cleanup()
{
    // The platform goes first; the check after it fails the test if any window is still shown.
    m_platform.reset();
    QVERIFY(!test::anyWindowShown());
}

bool TestWorkbook::readWorkbook(const QString& path, QJsonObject& report)
{
    // Runs check_workbook.py on the file; its standard output is expected to be one JSON report.
    const test::ToolRun reader = test::runTool(m_python, {QStringLiteral(MEMORA_CHECK_WORKBOOK), path});
    QJsonParseError error;
    // The output is parsed even when the run failed, so report may hold partial or empty data;
    // callers must rely only on the returned flag.
    report = QJsonDocument::fromJson(reader.output, &error).object();
    // Succeeds only when the script ran successfully and its output parsed as JSON.
    return reader.ok && error.error == QJsonParseError::NoError;
}

// Dates, times and amounts as values where their texts read as such; every
// other cell as its text, trimmed, leading zeros, accents and characters
// beyond Windows-1252 kept, control characters as blanks.
void TestWorkbook::cellsKeepTheirTypes()
{
    SKIP_WITHOUT_OPENPYXL();
    // 40000 characters, more than the 32767 a workbook cell may hold; the expected second row
    // keeps exactly 32767 of them.
    const QString longText(40000, u'x');
    const Grid rows = {
        {"15/03/2014", "09:30", "Pagamento", "Rata mutuo", "Perch\u00e9 s\u00ec, citt\u00e0 \u20ac 12", "  Banca  ",
         "0212345678", "+39 333 1234567", "nome@esempio.it", "Tokyo \u6771\u4eac \U0001F600", "1.250,50", "No",
         "riga\r\ndue\tcolonne", "201403150930"},
        {"31/02/2014", "25:00", "", "   ", longText, "<Banca & C.> \"Al Duomo\"", "00393331234567", "",
         "", "", "1250,50", "S\u00ec", QStringLiteral("a") + QChar(0x01) + QChar(0x9d) + QChar(0xffff) + "b",
         "20140231"},
        {" 5/3/2014 ", "9:05", "", "", "", "", "", "", "", "", "0,00", "", "", ""},
        {"01/01/1899", "", "", "", "", "", "", "", "", "", "12.5", "", "", ""},
    };
    const QString path = workbookPath(QStringLiteral("Tipi.xlsx"));
    // The file goes to path; the name in the sheet description's first field is not where it is
    // written. The worksheet gets fourteen columns.
    QVERIFY(writeWorkbookFile(path, {QStringLiteral("ignored.xlsx"), QStringLiteral("Scadenze imminenti"), 14},
                              FixtureGrid(rows), m_platform->archive()));
    QJsonObject workbook;
    QVERIFY(readWorkbook(path, workbook));
    const QJsonObject sheet = sheetAt(workbook, 0);
    // Five rows: the header plus the four data rows.
    QCOMPARE(rowCountOf(sheet), 5);
    QCOMPARE(rowOf(sheet, 0), headerRow(14));
    // "  Banca  " loses its spaces. "1.250,50" becomes the number 1250.5. In
    // "riga\r\ndue\tcolonne" the CR, the LF and the tab each become one blank, giving "riga  due
    // colonne".
    QCOMPARE(rowOf(sheet, 1),
             QStringList({"date 2014-03-15", "time 09:30", "text Pagamento", "text Rata mutuo",
                          "text Perch\u00e9 s\u00ec, citt\u00e0 \u20ac 12", "text Banca", "text 0212345678",
                          "text +39 333 1234567", "text nome@esempio.it", "text Tokyo \u6771\u4eac \U0001F600",
                          "number 1250.5", "text No", "text riga  due colonne", "text 201403150930"}));
    // An impossible date (31/02) and time (25:00) stay text. "   " becomes an empty cell. The
    // characters 0x01, 0x9d and 0xffff become three blanks, "a   b".
    QCOMPARE(rowOf(sheet, 2),
             QStringList({"text 31/02/2014", "text 25:00", "empty ", "empty ", "text " + QString(32767, u'x'),
                          "text <Banca & C.> \"Al Duomo\"", "text 00393331234567", "empty ", "empty ", "empty ",
                          "number 1250.5", "text S\u00ec", "text a   b", "text 20140231"}));
    // " 5/3/2014 " is trimmed and its one-digit day and month accepted, giving 2014-03-05; "9:05"
    // becomes 09:05.
    QCOMPARE(rowOf(sheet, 3).mid(0, 2), QStringList({"date 2014-03-05", "time 09:05"}));
    // "0,00" becomes the number 0, reported by the reader as 0.0.
    QCOMPARE(cellOf(sheet, 3, 10), QStringLiteral("number 0.0"));
    // A date in 1899 stays text, and an empty time gives an empty cell.
    QCOMPARE(rowOf(sheet, 4).mid(0, 2), QStringList({"text 01/01/1899", "empty "}));
    // "12.5" stays text: under these rules a dot followed by a single digit does not read as an
    // amount.
    QCOMPARE(cellOf(sheet, 4, 10), QStringLiteral("text 12.5"));
    QCOMPARE(formatOf(sheet, 1, 0), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(formatOf(sheet, 1, 1), QStringLiteral("hh:mm"));
    QCOMPARE(formatOf(sheet, 1, 10), QStringLiteral("#,##0.00"));
    // The column holding "0212345678" is formatted as text, which keeps its leading zero.
    QCOMPARE(formatOf(sheet, 1, 6), QStringLiteral("@"));
}

// The sheet's name, the properties, the header's look, the frozen header and
// the filter over every row, the columns' widths.
void TestWorkbook::sheetLooks()
{
    SKIP_WITHOUT_OPENPYXL();
    const QString path = workbookPath(QStringLiteral("Aspetto.xlsx"));
    // Thirteen columns, so the sheet ends at column M.
    QVERIFY(writeWorkbookFile(path, {QString(), QStringLiteral("Riepilogo Scadenze"), 13},
                              FixtureGrid({fixtureRow(1), fixtureRow(2), fixtureRow(3)}), m_platform->archive()));
    QJsonObject workbook;
    QVERIFY(readWorkbook(path, workbook));
    QCOMPARE(workbook[QLatin1String("title")].toString(), QStringLiteral("Riepilogo Scadenze"));
    QCOMPARE(workbook[QLatin1String("creator")].toString(), QStringLiteral("Memora"));
    QCOMPARE(workbook[QLatin1String("sheets")].toArray().size(), 1);
    const QJsonObject sheet = sheetAt(workbook, 0);
    QCOMPARE(sheet[QLatin1String("name")].toString(), QStringLiteral("Riepilogo Scadenze"));
    QCOMPARE(sheet[QLatin1String("freeze")].toString(), QStringLiteral("A2"));
    // Column M for thirteen columns, row 4 for the header plus three rows.
    QCOMPARE(sheet[QLatin1String("filter")].toString(), QStringLiteral("A1:M4"));
    QVERIFY(sheet[QLatin1String("headerBold")].toBool());
    // The reader reports exactly one fill for the header row.
    QCOMPARE(sheet[QLatin1String("headerFill")].toArray().size(), 1);
    QCOMPARE(rowOf(sheet, 0), headerRow(13));
    // The data row at index 3 is fixtureRow(3), so its third cell is "c3r3".
    QCOMPARE(rowOf(sheet, 3)[2], QStringLiteral("text c3r3"));
    // Room for the header beside the filter's button, and for usual contents.
    const QJsonObject widths = sheet[QLatin1String("widths")].toObject();
    // Each width is measured in characters and must leave two more than the header's length.
    for (int column = 0; column < 13; ++column) {
        const QString letter(QChar(u'A' + column));
        QVERIFY2(widths[letter].toDouble() >= qstrlen(sheetColumns[column].header) + 2, qPrintable(letter));
    }
    for (const auto& [letter, usual] : {std::pair("A", "15/03/2014"), std::pair("G", "+39 333 1234567"),
                                        std::pair("I", "nome.cognome@esempio.it"), std::pair("K", "1.250.000,00")})
        QVERIFY2(widths[QLatin1String(letter)].toDouble() >= qstrlen(usual), letter);
}

void TestWorkbook::rowsGoOnInFurtherSheets_data()
{
    // rows is the number of data rows; sheetRows is the row limit per sheet, header included, so
    // each sheet takes sheetRows − 1 data rows; dataRows lists the expected data rows per sheet.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("sheetRows");
    QTest::addColumn<QList<int>>("dataRows");
    // With no data rows there is still one sheet, holding only the header.
    QTest::newRow("no row: the header alone") << 0 << 3 << QList<int>{0};
    QTest::newRow("as many as one sheet takes") << 2 << 3 << QList<int>{2};
    QTest::newRow("one more") << 3 << 3 << QList<int>{2, 1};
    // Seven rows at two per sheet: three full sheets and one sheet with the single row left over.
    QTest::newRow("three sheets and a part") << 7 << 3 << QList<int>{2, 2, 2, 1};
    QTest::newRow("two full sheets") << 10 << 6 << QList<int>{5, 5};
}

// Every row in order, none lost; each sheet with the header, frozen and
// filtered over its own rows.
void TestWorkbook::rowsGoOnInFurtherSheets()
{
    SKIP_WITHOUT_OPENPYXL();
    QFETCH(int, rows);
    QFETCH(int, sheetRows);
    QFETCH(QList<int>, dataRows);
    Grid grid;
    for (int row = 1; row <= rows; ++row)
        grid << fixtureRow(row);
    const QString path = workbookPath(QStringLiteral("Molte.xlsx"));
    const SpreadsheetSheet sheet = {QString(), QStringLiteral("Scadenze del mese"), 14};
    // The optional last argument lowers the per-sheet row limit, so the split can be tested with a
    // handful of rows.
    QVERIFY(writeWorkbookFile(path, sheet, FixtureGrid(grid), m_platform->archive(), sheetRows));
    QJsonObject workbook;
    QVERIFY(readWorkbook(path, workbook));
    QCOMPARE(workbook[QLatin1String("sheets")].toArray().size(), dataRows.size());
    // next numbers the data rows across all sheets, so a lost, repeated or reordered row breaks
    // the sequence.
    int next = 1;
    for (int k = 0; k < dataRows.size(); ++k) {
        const QJsonObject worksheet = sheetAt(workbook, k);
        // The first sheet keeps the plain name; later ones get " (2)", " (3)" and so on, e.g.
        // "Scadenze del mese (3)" for the third.
        const QString suffix = k == 0 ? QString() : QStringLiteral(" (%1)").arg(k + 1);
        QCOMPARE(worksheet[QLatin1String("name")].toString(), sheet.worksheetName + suffix);
        QCOMPARE(rowCountOf(worksheet), dataRows[k] + 1);
        QCOMPARE(rowOf(worksheet, 0), headerRow(14));
        QCOMPARE(worksheet[QLatin1String("freeze")].toString(), QStringLiteral("A2"));
        // The filter spans column N (fourteen columns) and this sheet's own rows, e.g. A1:N3 for a
        // sheet with two data rows.
        QCOMPARE(worksheet[QLatin1String("filter")].toString(), QStringLiteral("A1:N%1").arg(dataRows[k] + 1));
        for (int row = 1; row <= dataRows[k]; ++row, ++next)
            QCOMPARE(cellOf(worksheet, row, 2), QStringLiteral("text c3r%1").arg(next));
    }
    // After the last sheet every row from 1 to rows has been seen exactly once.
    QCOMPARE(next, rows + 1);
}

// A row whose cells are all blank has no row in the worksheet's XML; the
// reading back of the finished file expects none, in the middle or last.
void TestWorkbook::blankRowsAreWritten()
{
    SKIP_WITHOUT_OPENPYXL();
    const QStringList blank(14, QString());
    const QString path = workbookPath(QStringLiteral("Vuote.xlsx"));
    QVERIFY(writeWorkbookFile(path, {QString(), QStringLiteral("Scadenze del giorno"), 14},
                              FixtureGrid({fixtureRow(1), blank, fixtureRow(3), blank}), m_platform->archive()));
    QJsonObject workbook;
    QVERIFY(readWorkbook(path, workbook));
    const QJsonObject sheet = sheetAt(workbook, 0);
    // The third row still sits at index 3 after the blank row before it, so the blank row kept its
    // place.
    QCOMPARE(cellOf(sheet, 3, 2), QStringLiteral("text c3r3"));
    // Five rows counted: the header, three rows and the trailing blank one.
    QCOMPARE(sheet[QLatin1String("filter")].toString(), QStringLiteral("A1:N5"));
}

void TestWorkbook::failureLeavesNothingBehind_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("the name taken by a folder") << "folder";
    QTest::newRow("writes refused past a size, as on a full disk") << "full";
    QTest::newRow("a folder that is not there") << "missing";
}

// False; no file left under a temporary name; whatever had the name before
// keeps it as it was.
void TestWorkbook::failureLeavesNothingBehind()
{
    QFETCH(QString, failure);
    const QString folder = m_platform->directory();
    QString path = workbookPath(QStringLiteral("Scadenze_Giornaliere.xlsx"));
    if (failure == QLatin1String("folder")) {
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Scadenze_Giornaliere.xlsx")));
        // A file inside the folder lets the test check that the folder's contents survive.
        writeBytes(path + QStringLiteral("/dentro.txt"), "resta");
    } else if (failure == QLatin1String("full")) {
        // An earlier file that the failed export must leave byte for byte.
        writeBytes(path, "earlier export");
    } else {
        // The parent folder does not exist; the check on the folder's names also shows it was not
        // created.
        path = QDir(folder).filePath(QStringLiteral("assente/Scadenze_Giornaliere.xlsx"));
    }
    const QStringList before = filesIn(folder);
    Grid grid;
    // Three thousand rows make a file well past the 64 KiB limit used in the "full" case.
    for (int row = 1; row <= 3000; ++row)
        grid << fixtureRow(row);
    const SpreadsheetSheet sheet = {QString(), QStringLiteral("Scadenze del giorno"), 14};
    bool written = true;
    if (failure == QLatin1String("full")) {
        // The limit lasts only while this block runs and ends before the checks, so reading the
        // files back is not limited.
        const test::FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.applied());
        written = writeWorkbookFile(path, sheet, FixtureGrid(grid), m_platform->archive());
    } else {
        written = writeWorkbookFile(path, sheet, FixtureGrid(grid), m_platform->archive());
    }
    QVERIFY(!written);
    QCOMPARE(filesIn(folder), before);
    if (failure == QLatin1String("folder"))
        QCOMPARE(readBytes(path + QStringLiteral("/dentro.txt")), QByteArray("resta"));
    if (failure == QLatin1String("full"))
        QCOMPARE(readBytes(path), QByteArray("earlier export"));
}

// LibreOffice Calc opens the workbook and writes it as CSV in Italian, once
// as the cells show and once as their values: the texts, leading zeros and
// an unreadable date among them, arrive unchanged either way; a date, a time
// and an amount are values, which Calc writes out in its own form (a short
// date with its zeros, seconds, no thousands separator), as it would not
// write a text.
void TestWorkbook::spreadsheetProgramReadsTheWorkbook()
{
    if (test::officeProgram().isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    const Grid rows = {
        {"15/03/2014", "09:30", "Pagamento", "Caff\u00e8 \u20ac", "Perch\u00e9", "Banca", "0212345678",
         "+39 333 1234567", "nome@esempio.it", "Citt\u00e0", "1.250,50", "No", "Nota; con, segni", "201403150930"},
        {"31/02/2014", "08:00", "Evento", "", "", "", "00393331234567", "", "", "", "0,00", "S\u00ec", "",
         "201403010800"},
        {" 5/3/2014 ", "9:05", "", "", "", "", "", "", "", "", "12,5", "", "", "2014030509"},
    };
    QTemporaryDir work;
    const QString path = QDir(work.path()).filePath(QStringLiteral("Scadenze_Mensili.xlsx"));
    QVERIFY(writeWorkbookFile(path, {QString(), QStringLiteral("Scadenze del mese"), 14}, FixtureGrid(rows), m_platform->archive()));
    // CSV with commas, double quotes, UTF-8, and the cells as shown or as
    // their values; Calc takes its locale from the environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8"));
    // Returns an empty list when the conversion fails, so the size checks that follow fail
    // cleanly.
    const auto convert = [&](const QString& folder, bool asShown) {
        // The last option chooses between cells as shown and cells as their values.
        const QString options = QStringLiteral("44,34,76,1,,,false,false,") + (asShown ? "true" : "false");
        if (!test::convertToCsv(work.path(), {path}, folder, options, environment))
            return QList<QStringList>();
        return test::readCsv(QDir(folder).filePath(QStringLiteral("Scadenze_Mensili.csv")));
    };
    // The two conversions write to separate folders because both produce a file named
    // Scadenze_Mensili.csv.
    const QList<QStringList> shown = convert(QDir(work.path()).filePath(QStringLiteral("shown")), true);
    const QList<QStringList> values = convert(QDir(work.path()).filePath(QStringLiteral("values")), false);
    // The header plus the three data rows.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(values.size(), 4);
    for (int column = 0; column < 14; ++column)
        QCOMPARE(shown[0].value(column), QLatin1String(sheetColumns[column].header));
    QCOMPARE(values[0], shown[0]);
    // Takes an input row and puts Calc's own form of the date, time and amount into list indexes
    // 0, 1 and 10, leaving the rest as the input.
    const auto typedAs = [](QStringList row, const QString& date, const QString& time, const QString& amount) {
        row[0] = date;
        row[1] = time;
        row[10] = amount;
        return row;
    };
    // As shown, the first two rows come back exactly as written, "1.250,50" with its thousands
    // separator included.
    QCOMPARE(shown[1], rows[0]);
    QCOMPARE(shown[2], rows[1]);
    // The shown form follows the cells' formats: " 5/3/2014 " gives "05/03/2014", "9:05" gives
    // "09:05", and "12,5" gives "12,50" with two decimals.
    QCOMPARE(shown[3], typedAs(rows[2], "05/03/2014", "09:05", "12,50"));
    // As values, the time gains seconds and the amount loses its thousands separator and trailing
    // zero: "09:30:00" and "1250,5".
    QCOMPARE(values[1], typedAs(rows[0], "15/03/2014", "09:30:00", "1250,5"));
    // The impossible date stays the text it was, while "0,00" is the value 0.
    QCOMPARE(values[2], typedAs(rows[1], "31/02/2014", "08:00:00", "0"));
    QCOMPARE(values[3], typedAs(rows[2], "05/03/2014", "09:05:00", "12,5"));
}

void TestWorkbook::buttonExportsTheGrid_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("worksheet");
    QTest::addColumn<int>("columns");
    // A grid column number, 1-based; the matching sheet cell is at index editedColumn − 1.
    QTest::addColumn<int>("editedColumn");
    // The answer given to the offer to open the finished file.
    QTest::addColumn<bool>("openIt");
    QTest::newRow("whole archive") << ExportViewKind::Scadenzario << "Riepilogo_Scadenze.xlsx" << "Riepilogo Scadenze"
                                   << 13 << int(colTel) << true;
    QTest::newRow("imminent") << ExportViewKind::Imminenti << "Scadenze_Imminenti.xlsx" << "Scadenze imminenti" << 14
                              << int(colCel) << false;
    QTest::newRow("day") << ExportViewKind::Giornaliere << "Scadenze_Giornaliere.xlsx" << "Scadenze del giorno" << 14
                         << int(colTel) << true;
    QTest::newRow("month") << ExportViewKind::Mensili << "Scadenze_Mensili.xlsx" << "Scadenze del mese" << 14
                           << int(colTel) << false;
}

// The questions, the grid's rows with the user's edit written beside the
// executable, the offer to open; the archive is only read.
void TestWorkbook::buttonExportsTheGrid()
{
    SKIP_WITHOUT_OPENPYXL();
    QFETCH(ExportViewKind, kind);
    QFETCH(QString, fileName);
    QFETCH(QString, worksheet);
    QFETCH(int, columns);
    QFETCH(int, editedColumn);
    QFETCH(bool, openIt);
    // Two cards on the same date: the first with a 09:30 time and an amount, the second with
    // 08:00.
    TSchedaScadenza first = makeCard(QStringLiteral("15/03/2014"), QStringLiteral("10"));
    first.OreApp = QStringLiteral("09");
    first.MinutiApp = QStringLiteral("30");
    first.Ora = QStringLiteral("09:30");
    first.Importo = QStringLiteral("1.250,50");
    TSchedaScadenza second = makeCard(QStringLiteral("15/03/2014"), QStringLiteral("10"));
    second.OreApp = QStringLiteral("08");
    second.MinutiApp = QStringLiteral("00");
    second.Ora = QStringLiteral("08:00");
    writeArchive(m_platform->archive(), {first, second});
    // A snapshot of the archive, compared after the export to show the archive was only read.
    const QByteArray archiveBefore = readBytes(m_platform->archive());
    auto view = makeView(kind, QDate(2014, 3, 15));
    view->show();
    QCOMPARE(view->grid().rowCount(), 2);
    // Puts a number with a leading zero into the grid, which must reach the file as text and stay
    // in the grid unchanged.
    QVERIFY(view->grid().setData(view->grid().index(0, editedColumn), QStringLiteral("0212345678"), Qt::EditRole));
    // Answers are used in order: yes to exporting now, then openIt to the offer to open.
    m_platform->messages.answers = {true, openIt};
    view->cmdEsportaXlsx->click();
    const QString path = workbookPath(fileName);
    // The second question names the full path of the written file.
    QCOMPARE(m_platform->messages.questions, QStringList({MsgEsportaAdesso, MsgApriFileXlsx.arg(path)}));
    QVERIFY(m_platform->messages.shown.isEmpty());
    QCOMPARE(view->panInfo->text(), QStringLiteral("File esportato: ") + path);
    // The file is opened only when the second answer was yes.
    QCOMPARE(m_platform->desktop.opened, openIt ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
    QCOMPARE(readBytes(m_platform->archive()), archiveBefore);
    // Exporting as xlsx must not also write an .xls file of the same base name.
    QVERIFY(!QFile::exists(workbookPath(QFileInfo(fileName).completeBaseName() + QStringLiteral(".xls"))));
    QJsonObject workbook;
    QVERIFY(readWorkbook(path, workbook));
    QCOMPARE(workbook[QLatin1String("title")].toString(), worksheet);
    const QJsonObject sheet = sheetAt(workbook, 0);
    QCOMPARE(sheet[QLatin1String("name")].toString(), worksheet);
    // The header plus the two grid rows.
    QCOMPARE(rowCountOf(sheet), 3);
    QCOMPARE(rowOf(sheet, 0), headerRow(columns));
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(cellOf(sheet, row + 1, 0), QStringLiteral("date 2014-03-15"));
        QCOMPARE(cellOf(sheet, row + 1, 1), QStringLiteral("time ") + view->grid().text(row, colOra));
        // Grid columns are 1-based and sheet cells 0-based, hence colCausale − 1.
        QCOMPARE(cellOf(sheet, row + 1, colCausale - 1), QStringLiteral("text ") + view->grid().text(row, colCausale));
        // The row showing "1.250,50" must carry 1250.5; any other amount text is expected as 0.
        const double amount = view->grid().text(row, colImporto) == QStringLiteral("1.250,50") ? 1250.5 : 0.0;
        // Written with one decimal, giving "number 1250.5" or "number 0.0".
        QCOMPARE(cellOf(sheet, row + 1, colImporto - 1), QStringLiteral("number %1").arg(amount, 0, 'f', 1));
    }
    QCOMPARE(cellOf(sheet, 1, editedColumn - 1), QStringLiteral("text 0212345678"));
    QCOMPARE(view->grid().text(0, editedColumn), QStringLiteral("0212345678"));
    QVERIFY(view->isVisible());
}

// A folder in the file's place: the failure message, no offer to open, the
// folder and the view as they were.
void TestWorkbook::buttonFailureShowsTheMessage()
{
    const QString path = workbookPath(QStringLiteral("Scadenze_Giornaliere.xlsx"));
    QVERIFY(QDir(m_platform->directory()).mkdir(QStringLiteral("Scadenze_Giornaliere.xlsx")));
    writeBytes(path + QStringLiteral("/dentro.txt"), "resta");
    writeArchive(m_platform->archive(), {makeCard(QStringLiteral("15/03/2014"))});
    // Built directly as the day view, on the same date as the card.
    TfrmExpGiornaliere view(nullptr, QDate(2014, 3, 15));
    view.show();
    // Two yes answers are queued, but only the first question may be asked.
    m_platform->messages.answers = {true, true};
    view.cmdEsportaXlsx->click();
    // Exactly one plain message, the one saying the export is impossible.
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, MsgEsportazioneImpossibile);
    QCOMPARE(m_platform->messages.questions, QStringList(MsgEsportaAdesso));
    QVERIFY(m_platform->desktop.opened.isEmpty());
    QCOMPARE(readBytes(path + QStringLiteral("/dentro.txt")), QByteArray("resta"));
    // The folder still holds only its own file, so no temporary file was left inside it.
    QCOMPARE(filesIn(path), QStringList(QStringLiteral("dentro.txt")));
    QVERIFY(view.isVisible());
    // The view still shows its single row after the failure.
    QCOMPARE(view.grid().rowCount(), 1);
}

void TestWorkbook::button_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::newRow("whole archive") << ExportViewKind::Scadenzario;
    QTest::newRow("imminent") << ExportViewKind::Imminenti;
    QTest::newRow("day") << ExportViewKind::Giornaliere;
    QTest::newRow("month") << ExportViewKind::Mensili;
}

// Its name, tooltip and information line, its picture (the workbook's icon,
// not the calendar's), a square in the white band beside the narrowed banner,
// and its place in the tab order.
void TestWorkbook::button()
{
    QFETCH(ExportViewKind, kind);
    auto view = makeView(kind, QDate(2014, 3, 15));
    view->show();
    // Makes the view the active window so focus moves and Tab key presses reach its widgets.
    QApplication::setActiveWindow(view.get());
    PictureButton* button = view->cmdEsportaXlsx;
    QCOMPARE(button->accessibleName(), xlsxCaption);
    QCOMPARE(button->accessibleDescription(), xlsxCaption);
    QCOMPARE(button->toolTip(), xlsxCaption);
    QVERIFY(showsArtwork(*button, art::workbookIcon()));
    QVERIFY(!showsArtwork(*button, art::calendarFileIcon()));
    // The button must stand in the band between the logo and the calendar button.
    QVERIFY(standsInTheBand(*button, *view->imgLogo, *view->cmdEsportaCalendario));
    QCOMPARE(view->imgLogo->geometry(), QRect(12, 8, 430, 68));
    // A move at (30, 30) in the button's own coordinates, with the matching global point.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), button->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QCOMPARE(view->panInfo->text(), xlsxCaption);
    // Moving over the form itself clears the information line again.
    view->FormMouseMove();
    QCOMPARE(view->panInfo->text(), QString());
    view->cmdEsporta->setFocus();
    // From cmdEsporta, each Tab must move focus to the next of these four widgets in turn.
    for (QWidget* next : {static_cast<QWidget*>(view->cmdEsportaXlsx), static_cast<QWidget*>(view->cmdEsportaCalendario),
                          static_cast<QWidget*>(view->cmdGuida), static_cast<QWidget*>(view->cmdEsci)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    view->cmdEsporta->setFocus();
    // Backtab from cmdEsporta goes back to the grid, so the new button sits after cmdEsporta in
    // the tab order.
    QTest::keyClick(view->cmdEsporta, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), view->grdRecords);
    view->cmdEsci->click();
}

// Returns a new test object that the caller owns.
QObject* makeWorkbookTest() { return new TestWorkbook; }

#include "tst_workbook.moc"
