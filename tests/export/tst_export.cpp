// The spreadsheet files and the export views, headless: the file byte by
// byte, the dialogs around the export, the grids the views load and order,
// the editable cells, the buttons that open the views, and a real spreadsheet
// program reading the files back when one is installed.
#include "app/home_window.h"
#include "archive/archive_file.h"
#include "editor/card_editor.h"
#include "export/export_flow.h"
#include "export/export_window.h"
#include "export/grid_model.h"
#include "export/grid_order.h"
#include "export/grid_rows.h"
#include "export/spreadsheet_file.h"
#include "export/view_definitions.h"
#include "export_fixtures.h"
#include "fake_platform.h"
#include "file_permissions.h"
#include "file_size_limit.h"
#include "info/help_topics.h"
#include "info/help_window.h"
#include "list_limit.h"
#include "model_tester.h"
#include "widgets/picture.h"

#include <QAccessible>
#include <QBuffer>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>

using namespace memora;
using memora::test::cardAt;
using memora::test::filesIn;
using memora::test::makeView;
using memora::test::readBytes;
using memora::test::Restriction;
using memora::test::writeArchive;
using memora::test::writeBytes;

using Cards = QList<TSchedaScadenza>;
using Rows = QList<QByteArrayList>;

// Registering these types lets the data tables carry them as columns and lets QFETCH read them
// back out of QVariant.
Q_DECLARE_METATYPE(ExportViewKind)
Q_DECLARE_METATYPE(HelpTopicId)
Q_DECLARE_METATYPE(QKeyCombination)

// One of a view's export buttons.
using ExportButton = PictureButton* ExportView::*;
// A pointer to one of the view's buttons lets a single data row choose which export to press, as
// (view.*button)->click(); it is registered so it can be a data column.
Q_DECLARE_METATYPE(ExportButton)

namespace {

// The document as it must be, written out here fragment by fragment.
QByteArray expectedDocument(const QByteArray& worksheet, int columns, const Rows& rows)
{
    // Each exported column's header and its td width, in file order; only the first `columns`
    // entries are written, so a count of 13 leaves out "Codice univoco".
    static const QList<QPair<QByteArray, int>> headers = {
        {"Data scadenza", 150}, {"Ora", 150},       {"Tipologia", 250}, {"Causale", 400}, {"Dettagli", 400},
        {"Persona o Ditta", 300}, {"Telefono", 200}, {"Cellulare", 200}, {"E-mail", 250}, {"Luogo", 300},
        {"Importo", 200},       {"Impegno assolto", 200}, {"Note", 400}, {"Codice univoco", 150},
    };
    // The whole expected document is one line with no line breaks anywhere, which smallGridFile
    // also checks on the real file.
    QByteArray document =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">";
    // The head declares windows-1252, the code page the cell bytes in cellText are written in, and
    // then opens the Office-only conditional block.
    for (const char* fragment :
         {"<head>", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
          "<!--[if gte mso 9]><xml>", "<x:ExcelWorkbook>", "<x:ExcelWorksheets>", "<x:ExcelWorksheet>"})
        document += fragment;
    // The worksheet name goes into x:Name exactly as given, with no escaping.
    document += "<x:Name>" + worksheet + "</x:Name>";
    // The sheet options are fixed (pane 1, active row 3, nothing protected), and the fragments go
    // on to open the body, the table and the header row.
    for (const char* fragment :
         {"<x:WorksheetOptions>", "<x:Selected/>", "<x:Panes>", "<x:Pane>", "<x:Number>1</x:Number>",
          "<x:ActiveRow>3</x:ActiveRow>", "</x:Pane>", "</x:Panes>", "<x:ProtectContents>False</x:ProtectContents>",
          "<x:ProtectObjects>False</x:ProtectObjects>", "<x:ProtectScenarios>False</x:ProtectScenarios>",
          "</x:WorksheetOptions>", "</x:ExcelWorksheet>", "</x:ExcelWorksheets>", "</x:ExcelWorkbook>",
          "</xml><![endif]-->", "</head>", "<body>", "<table x:str>", "<tr>"})
        document += fragment;
    // Header cells carry the bold style, which sets them apart from data cells; exportedCell
    // relies on that difference to find the first data cell.
    for (int column = 0; column < columns; ++column)
        document += "<td style=\"text-align: left; font-weight: bold;\" width="
                    + QByteArray::number(headers[column].second) + ">" + headers[column].first + "</td>";
    document += "</tr>";
    // The rows hold the final file bytes, already encoded and escaped, so each cell is copied in
    // as is.
    for (const QByteArrayList& row : rows) {
        document += "<tr>";
        for (const QByteArray& cell : row)
            document += "<td style=\"text-align: left;\">" + cell + "</td>";
        document += "</tr>";
    }
    // Nothing follows the closing html tag, not even a newline.
    return document + "</table></body></html>";
}

struct ViewFile {
    QString fileName;
    QByteArray worksheet;
    // The number of data columns written; the grid's N. column is never exported, so file column 1
    // is grid column 1 and the numbering starts after N.
    int columns;
};

// Gives each view's file name, worksheet name and exported column count. The whole-archive view
// exports 13 columns, with no key column. An enum value outside the switch yields an empty name
// and zero columns.
ViewFile viewFile(ExportViewKind kind)
{
    switch (kind) {
    case ExportViewKind::Scadenzario: return {QStringLiteral("Riepilogo_Scadenze.xls"), "Riepilogo Scadenze", 13};
    case ExportViewKind::Imminenti: return {QStringLiteral("Scadenze_Imminenti.xls"), "Scadenze imminenti", 14};
    case ExportViewKind::Giornaliere: return {QStringLiteral("Scadenze_Giornaliere.xls"), "Scadenze del giorno", 14};
    case ExportViewKind::Mensili: return {QStringLiteral("Scadenze_Mensili.xls"), "Scadenze del mese", 14};
    }
    return {};
}

// The grid's column texts, one list per row.
QStringList columnTexts(ExportView& view, int column)
{
    QStringList texts;
    // One text per row, in the model's current order; there are no rows until the view has been
    // shown and has loaded.
    for (int row = 0; row < view.grid().rowCount(); ++row)
        texts << view.grid().text(row, column);
    return texts;
}

// Types text into a grid cell as a user does: the first key opens the cell's
// editor, the others go to the editor, Enter stores the text. False when the
// cell opened no editor.
bool typeIntoCell(QTableView& grid, int row, int column, const QString& text)
{
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row, column));
    const auto type = [](QWidget* widget, QChar c) {
        // The key code is left unknown because the grid only needs the event's text. A key press
        // that carries printable text is what makes an item view open an editor.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    // The first character goes to the grid and lands in the editor it opens. That is why the
    // remaining characters start at index 1, and why text must not be empty.
    type(&grid, text[0]);
    // Item editors are created as children of the viewport. A column that is not editable opens
    // none, so this finds nothing.
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    if (!editor)
        return false;
    for (const QChar c : text.mid(1))
        type(editor, c);
    // Return commits the editor's text and closes the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate stores the text from the event loop
    // Closed editors are deleted later, not at once. Flushing them here stops the next call's
    // findChild from picking up this cell's dead editor, since editableColumns types into every
    // column in turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// A grid for the writer alone, counting the rows it has been asked for.
class CountingGrid : public SheetRows {
public:
    // Only the count of rows is stored; every cell's text is made on demand from its row and
    // column.
    explicit CountingGrid(int rows) : m_rows(rows) {}
    int sheetRowCount() const override { return m_rows; }
    QStringView sheetCell(int row, int column) const override
    {
        // This records the highest row asked for plus one, so it equals the row count once a full
        // write is done. It is mutable because sheetCell is const.
        rowsRead = std::max(rowsRead, row + 1);
        // The returned view points into m_cell, which is overwritten on each call. The writer must
        // therefore use a cell before it asks for the next one.
        m_cell = QStringLiteral("riga %1 colonna %2").arg(row).arg(column);
        return m_cell;
    }
    mutable int rowsRead = 0;

private:
    int m_rows;
    mutable QString m_cell;
};

// A grid of one row with the same text in every cell.
class OneTextGrid : public SheetRows {
public:
    // Every cell of its one row returns the same text, so the first data cell of the output holds
    // exactly the writer's rendering of it.
    explicit OneTextGrid(QString text) : m_text(std::move(text)) {}
    int sheetRowCount() const override { return 1; }
    QStringView sheetCell(int, int) const override { return m_text; }

private:
    QString m_text;
};

// The bytes the writer makes of text in a cell: its first data cell's.
QByteArray exportedCell(const QString& text)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // Writes into a memory buffer with no file name, worksheet "F" and 13 columns. On failure the
    // returned marker text makes the comparison show that nothing was written.
    if (!writeSpreadsheet(out, {QString(), QStringLiteral("F"), 13}, OneTextGrid(text)))
        return "not written";
    const QByteArray cellStart = "<td style=\"text-align: left;\">";
    // Header cells carry " font-weight: bold;" after "left;", so this exact opening matches only
    // data cells. The search therefore starts at the first data cell.
    const qsizetype from = out.data().indexOf(cellStart) + cellStart.size();
    // The cell's bytes run up to the next closing td, so a cell that is written empty yields an
    // empty array.
    return out.data().mid(from, out.data().indexOf("</td>", from) - from);
}

// A device that remembers how it was written to.
class RecordingDevice : public QIODevice {
public:
    // The device opens itself write-only so the writer can use it at once. It keeps a reference to
    // the grid, which must outlive it, so that each write can read how far the writer has got.
    explicit RecordingDevice(const CountingGrid& grid) : m_grid(grid) { open(QIODevice::WriteOnly); }
    qint64 total = 0;
    qint64 largestWrite = 0;
    // Holds -1 until the first write arrives.
    int rowsReadAtFirstWrite = -1;

protected:
    // Reading always fails; the device only counts what is written to it.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        // Records how many rows had been read when the first bytes arrived. A writer that streams
        // has read only a few rows by then.
        if (rowsReadAtFirstWrite < 0)
            rowsReadAtFirstWrite = m_grid.rowsRead;
        total += size;
        // The largest single write shows how much the writer gathers before handing it on.
        largestWrite = std::max(largestWrite, size);
        return size;
    }

private:
    const CountingGrid& m_grid;
};

}  // namespace

// Each test function runs with a fresh fake platform made in init and dropped in cleanup. The
// platform supplies the archive, the output folder, the answers to questions and the record of
// what was shown or opened.
class TestExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cellText_data();
    void cellText();
    void writerStreamsRows();
    void fullDiskKeepsTheEarlierFile();

    void emptyGridFile_data();
    void emptyGridFile();
    void smallGridFile_data();
    void smallGridFile();
    void exportingAgainReplacesTheFile();
    void noToFirstQuestionWritesNothing_data();
    void noToFirstQuestionWritesNothing();
    void offerToOpenTheFile_data();
    void offerToOpenTheFile();
    void unwritableTarget_data();
    void unwritableTarget();
    void linkToTheArchiveIsRefused_data();
    void linkToTheArchiveIsRefused();

    void loading_data();
    void loading();
    void readOnlyArchiveListedInFull_data();
    void readOnlyArchiveListedInFull();
    void unreadableArchiveIsReported_data();
    void unreadableArchiveIsReported();
    void gridThatCannotHoldEveryCard_data();
    void gridThatCannotHoldEveryCard();
    void ordering_data();
    void ordering();
    void orderingMovesWholeRows();
    void settingACellKeepsTheOthers_data();
    void settingACellKeepsTheOthers();

    void editableColumns_data();
    void editableColumns();
    void typedCellIsExported();
    void window_data();
    void window();
    void informationLine();
    void helpTopic_data();
    void helpTopic();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void shortcutsAndNames_data();
    void shortcutsAndNames();
    void openersShowTheirViews_data();
    void openersShowTheirViews();

    void spreadsheetProgramReadsEveryCell();

private:
    // Gives the archive path and the export folder. It holds the queued answers to questions,
    // records the messages, questions, desktop openings and modal dialogs, and offers a hook that
    // runs while a modal dialog is up.
    std::unique_ptr<test::FakePlatform> m_platform;
};

// Set once, before the first test, so every view, format and ordering runs under the Italian
// locale whatever the machine uses.
void TestExport::initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

// A new platform for each test, so one test's files, answers and records never reach the next.
void TestExport::init() { m_platform = std::make_unique<test::FakePlatform>(); }

void TestExport::cleanup()
{
    // The platform goes first; a test that leaves any window shown then fails here.
    m_platform.reset();
    QVERIFY(!test::anyWindowShown());
}

void TestExport::cellText_data()
{
    // Each row holds a cell's text and the exact bytes expected between its td tags.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // An empty text writes an empty cell.
    QTest::newRow("empty") << QString() << QByteArray();
    // Blanks and tabs are trimmed at both ends, and so are control characters, as the next row
    // shows.
    QTest::newRow("blanks at both ends") << QStringLiteral("  Banca \t") << QByteArray("Banca");
    QTest::newRow("control characters at the ends") << QStringLiteral("\x01\r\nNota\x1f") << QByteArray("Nota");
    // In windows-1252, ì is the single byte 0xEC, not a UTF-8 pair.
    QTest::newRow("Si is one byte 0xEC") << QStringLiteral("S\u00ec") << QByteArray("S\xec");
    // The euro sign is 0x80 in windows-1252.
    QTest::newRow("euro sign") << QStringLiteral("\u20ac 12,50") << QByteArray("\x80 12,50");
    // The three markup characters become entities, so the cell cannot open or close tags.
    QTest::newRow("markup characters") << QStringLiteral("<Banca & C.>") << QByteArray("&lt;Banca &amp; C.&gt;");
    // An ampersand is escaped even when it already begins an entity, so the text reads back as
    // typed.
    QTest::newRow("an entity is written as typed") << QStringLiteral("&amp;") << QByteArray("&amp;amp;");
    QTest::newRow("outside the code page") << QStringLiteral("Tokyo \u6771\u4eac") << QByteArray("Tokyo ??");
    // A character beyond the basic plane is one '?', not two for its surrogate pair.
    QTest::newRow("outside the basic plane") << QStringLiteral("ok \U0001F600!") << QByteArray("ok ?!");
    // An unpaired surrogate also becomes a single '?'.
    QTest::newRow("a lone surrogate") << (QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b"))
                                      << QByteArray("a?b");
    // Inside the text each line-break character becomes a space: \r\n gives two spaces, and the
    // cell stays on one line.
    QTest::newRow("line break inside") << QStringLiteral("prima\r\nseconda") << QByteArray("prima  seconda");
    // DEL and C1 controls inside become spaces, one each: four controls give four spaces between a
    // and b.
    QTest::newRow("DEL and C1 controls inside")
        << (QStringLiteral("a") + QChar(0x7f) + QChar(0x81) + QChar(0x9b) + QChar(0x9d) + QStringLiteral("b"))
        << QByteArray("a    b");
    // Digits, slashes, spaces and commas pass through unchanged, so dates and amounts keep their
    // Italian form.
    QTest::newRow("date and amount unchanged") << QStringLiteral("15/03/2014 12,50") << QByteArray("15/03/2014 12,50");
}

void TestExport::cellText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(exportedCell(text), bytes);
}

// The document goes out while the rows are read, in pieces of a fixed size.
void TestExport::writerStreamsRows()
{
    // Each cell has 35 bytes of markup and about 20 of text, so 14 columns make roughly 770 bytes
    // a row. 40000 rows come to some 31 MB, well over the 20 MiB checked below.
    const int rows = 40000;
    CountingGrid grid(rows);
    RecordingDevice device(grid);
    QVERIFY(writeSpreadsheet(device, {QStringLiteral("x.xls"), QStringLiteral("Foglio"), 14}, grid));
    // Every row was asked for exactly once through to the last.
    QCOMPARE(grid.rowsRead, rows);
    QVERIFY(device.total > 20 * 1024 * 1024);
    // The first bytes must arrive before a tenth of the rows (4000) have been read, which means
    // the document is not built first and sent afterwards.
    QVERIFY2(device.rowsReadAtFirstWrite < rows / 10, "the first bytes wait for the rows");
    // No single write goes over 2 MiB, against a total of about 31 MB.
    QVERIFY2(device.largestWrite <= 2 * 1024 * 1024, "the document is gathered in memory");
}

// The disk fills part way through the file: the write fails, the earlier
// file of that name stays as it was and no part of the new one is left.
void TestExport::fullDiskKeepsTheEarlierFile()
{
    const QString folder = m_platform->directory();
    const QString path = QDir(folder).filePath(QStringLiteral("Riepilogo_Scadenze.xls"));
    // An earlier export sits at the target name, and its bytes must survive the failed write.
    writeBytes(path, "earlier export");
    // The listing taken now catches any temporary or partial file left beside the target.
    const QStringList before = filesIn(folder);
    const CountingGrid grid(1000);
    const SpreadsheetSheet sheet = {QStringLiteral("Riepilogo_Scadenze.xls"), QStringLiteral("F"), 13};
    bool written = true;
    {
        // For this block, files cannot grow past 64 KiB. 1000 rows of 13 columns come to about 700
        // KB, so the write runs out of room part way through.
        const test::FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.applied());
        written = writeSpreadsheetFile(path, sheet, grid, m_platform->archive());
    }
    // The size limit ended with the block, so the checks below read and list the folder without
    // it.
    QVERIFY(!written);
    QCOMPARE(readBytes(path), QByteArray("earlier export"));
    // The folder holds the same names as before: nothing temporary is left.
    QCOMPARE(filesIn(folder), before);
}

void TestExport::emptyGridFile_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<int>("size");
    // 1683 bytes is the bare document with 13 headers. The Codice univoco header cell adds 78
    // bytes, giving 1761. "Scadenze del giorno" is one character longer than "Scadenze imminenti",
    // giving 1762, and "Scadenze del mese" is one shorter, giving 1760.
    QTest::newRow("whole archive") << ExportViewKind::Scadenzario << 1683;
    QTest::newRow("imminent") << ExportViewKind::Imminenti << 1761;
    QTest::newRow("day") << ExportViewKind::Giornaliere << 1762;
    QTest::newRow("month") << ExportViewKind::Mensili << 1760;
}

void TestExport::emptyGridFile()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(int, size);
    const ViewFile file = viewFile(kind);
    // With no archive written, the view loads no rows, and the file holds only the header row.
    auto view = makeView(kind, QDate(2014, 3, 10));
    view->show();
    QCOMPARE(view->grid().rowCount(), 0);
    // The answers are used in order: Yes to exporting now, then No to opening the file.
    m_platform->messages.answers = {true, false};
    view->cmdEsporta->click();
    const QByteArray written = readBytes(QDir(m_platform->directory()).filePath(file.fileName));
    QCOMPARE(written.size(), size);
    QCOMPARE(written, expectedDocument(file.worksheet, file.columns, {}));
    // Exactly two questions are asked, export first and then open, and no other message appears.
    QCOMPARE(m_platform->messages.questions, QStringList({MsgEsportaAdesso, MsgApriFileExcel}));
    QVERIFY(m_platform->messages.shown.isEmpty());
    // After a successful export the information line names the file's full path.
    QCOMPARE(view->panInfo->text(),
             QStringLiteral("File esportato: ") + QDir(m_platform->directory()).filePath(file.fileName));
    QVERIFY(view->isVisible());
}

// Three cards, today 10/03/2014: A imminent, B fulfilled, C imminent and
// due first. The day and month views look at 15/03/2014.
void TestExport::smallGridFile_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<Rows>("rows");
    // The expected bytes show the rules of cellText at work. Però ends in 0xF2, the contact is
    // trimmed and escaped, an amount shows as "0,00", and the fulfilled column reads "No" or "Sì"
    // (0xEC).
    const QByteArrayList a = {"15/03/2014", "09:30", "Pagamento", "Rata mutuo", "Per\xf2", "&lt;Banca &amp; C.&gt;",
                              "", "", "", "", "0,00", "No", ""};
    const QByteArrayList b = {"12/03/2014", "09:30", "Pagamento", "Rata mutuo", "", "Banca",
                              "", "", "", "", "0,00", "S\xec", "Pagato"};
    const QByteArrayList c = {"01/03/2014", "08:00", "Pagamento", "Rata mutuo", "", "Banca",
                              "", "", "", "", "0,00", "No", ""};
    // Adds the key column: the date and time as yyyyMMddhhmm. For example, 15/03/2014 09:30 gives
    // "201403150930".
    const auto keyed = [](QByteArrayList row, const QByteArray& key) { return row << key; };
    // The whole archive keeps archive order and has no key column.
    QTest::newRow("whole archive") << ExportViewKind::Scadenzario << Rows{a, b, c};
    // Imminent leaves out the fulfilled card b and orders c and a by key.
    QTest::newRow("imminent") << ExportViewKind::Imminenti
                              << Rows{keyed(c, "201403010800"), keyed(a, "201403150930")};
    // The day view for 15/03/2014 holds a alone.
    QTest::newRow("day") << ExportViewKind::Giornaliere << Rows{keyed(a, "201403150930")};
    // The month view lists all three March cards, fulfilled b included, by key.
    QTest::newRow("month") << ExportViewKind::Mensili
                           << Rows{keyed(c, "201403010800"), keyed(b, "201403120930"), keyed(a, "201403150930")};
}

void TestExport::smallGridFile()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(Rows, rows);
    // a's details and contact are set to exercise encoding, trimming and escaping; b's note has
    // blanks to trim.
    TSchedaScadenza a = cardAt("15/03/2014", "09", "30", "10");
    a.Dettagli = QStringLiteral("Per\u00f2");
    a.Contatto = QStringLiteral("  <Banca & C.>  ");
    TSchedaScadenza b = cardAt("12/03/2014", "09", "30", "0", flagFulfilled);
    b.Note = QStringLiteral(" Pagato ");
    writeArchive(m_platform->archive(), {a, b, cardAt("01/03/2014", "08", "00")});
    const ViewFile file = viewFile(kind);
    // The day and month views take this date; the whole-archive and imminent views ignore it.
    auto view = makeView(kind, QDate(2014, 3, 15));
    view->show();
    m_platform->messages.answers = {true, false};
    view->cmdEsporta->click();
    const QByteArray written = readBytes(QDir(m_platform->directory()).filePath(file.fileName));
    QCOMPARE(written, expectedDocument(file.worksheet, file.columns, rows));
    // The document is one line: no carriage return or newline anywhere.
    QVERIFY(!written.contains('\r') && !written.contains('\n'));
    QVERIFY(!written.contains("<td style=\"text-align: left;\">1</td>"));  // the row numbers stay on screen
    // Opening was declined, so nothing was handed to the desktop.
    QVERIFY(m_platform->desktop.opened.isEmpty());
}

void TestExport::exportingAgainReplacesTheFile()
{
    writeArchive(m_platform->archive(), {cardAt("15/03/2014", "09", "30")});
    const QString path = QDir(m_platform->directory()).filePath(QStringLiteral("Riepilogo_Scadenze.xls"));
    // A 5000-byte file is larger than the new export, so any of it left past the new end would
    // show in the size.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();
    TfrmExpScadenzario view;
    view.show();
    // Two answers for each of the two exports: Yes to export, No to open.
    m_platform->messages.answers = {true, false, true, false};
    view.cmdEsporta->click();
    const QByteArray first = readBytes(path);
    view.cmdEsporta->click();
    // The second export writes the same bytes again.
    QCOMPARE(readBytes(path), first);
    // 1683 bytes is the empty document; one 13-cell row adds 464 bytes of markup (13 cells of 35
    // bytes, plus 9 for the row tags). The 45 bytes of text come from 10+5+9+10+5+4+2 for the
    // date, time, type, reason, contact, amount and "No". No byte of the old 5000 remains.
    QCOMPARE(first.size(), 1683 + 464 + 45);
}

void TestExport::noToFirstQuestionWritesNothing_data()
{
    // Each row gives the button to press, the file it would write and the first question it asks;
    // the calendar export asks a question of its own.
    QTest::addColumn<ExportButton>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("question");
    QTest::newRow("spreadsheet") << &ExportView::cmdEsporta << "Scadenze_Imminenti.xls" << MsgEsportaAdesso;
    QTest::newRow("workbook") << &ExportView::cmdEsportaXlsx << "Scadenze_Imminenti.xlsx" << MsgEsportaAdesso;
    QTest::newRow("calendar") << &ExportView::cmdEsportaCalendario << "Scadenze_Imminenti.ics"
                              << MsgEsportaCalendarioAdesso;
}

// No to "export now?" leaves an earlier export as it was, with no message.
void TestExport::noToFirstQuestionWritesNothing()
{
    QFETCH(ExportButton, button);
    QFETCH(QString, fileName);
    const QString path = QDir(m_platform->directory()).filePath(fileName);
    writeBytes(path, "earlier export");
    writeArchive(m_platform->archive(), {cardAt("01/03/2014", "08", "00")});
    TfrmExpImminenti view;
    view.show();
    QCOMPARE(view.grid().rowCount(), 1);
    // The one answer, No, is taken by the first question, so export stops there.
    m_platform->messages.answers = {false};
    (view.*button)->click();
    // The earlier export keeps its bytes.
    QCOMPARE(readBytes(path), QByteArray("earlier export"));
    QTEST(m_platform->messages.questions.value(0), "question");
    QCOMPARE(m_platform->messages.questions.size(), 1);
    QVERIFY(m_platform->messages.shown.isEmpty());
    // The information line keeps its opening text and names no file.
    QVERIFY(m_platform->desktop.opened.isEmpty());    QCOMPARE(view.panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));  // names no file
}

void TestExport::offerToOpenTheFile_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes opens the file") << true;
    QTest::newRow("No opens nothing") << false;
}

void TestExport::offerToOpenTheFile()
{
    QFETCH(bool, answer);
    // The month view for March 2014 on an empty archive; its file is the empty 1760-byte document,
    // as in emptyGridFile.
    TfrmExpMensili view(nullptr, QDate(2014, 3, 10));
    view.show();
    m_platform->messages.answers = {true, answer};
    view.cmdEsporta->click();
    const QString path = QDir(m_platform->directory()).filePath(QStringLiteral("Scadenze_Mensili.xls"));
    QCOMPARE(readBytes(path).size(), 1760);
    // Yes hands the file to the desktop as a local-file URL, once; No hands over nothing.
    QCOMPARE(m_platform->desktop.opened, answer ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
}

void TestExport::linkToTheArchiveIsRefused_data()
{
    QTest::addColumn<ExportButton>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("failure");
    // Both spreadsheet formats fail with the export message; the calendar fails with its own.
    QTest::newRow("spreadsheet") << &ExportView::cmdEsporta << "Scadenze_Imminenti.xls" << MsgEsportazioneImpossibile;
    QTest::newRow("workbook") << &ExportView::cmdEsportaXlsx << "Scadenze_Imminenti.xlsx" << MsgEsportazioneImpossibile;
    QTest::newRow("calendar") << &ExportView::cmdEsportaCalendario << "Scadenze_Imminenti.ics"
                              << MsgCalendarioImpossibile;
}

// An export file's name that is a link to the archive: the export fails with
// its message, and the archive and the link stay as they were.
void TestExport::linkToTheArchiveIsRefused()
{
    QFETCH(ExportButton, button);
    QFETCH(QString, fileName);
    QFETCH(QString, failure);
    const QString path = QDir(m_platform->directory()).filePath(fileName);
    writeArchive(m_platform->archive(), {cardAt("01/03/2014", "08", "00")});
    // The archive's bytes are kept so they can be compared once the export is done.
    const QByteArray cards = readBytes(m_platform->archive());
    // The target name is made a symbolic link to the archive itself.
    QVERIFY(QFile::link(m_platform->archive(), path));
    TfrmExpImminenti view;
    view.show();
    // Yes is queued for both possible questions, so only the refusal of the target can stop the
    // export.
    m_platform->messages.answers = {true, true};
    (view.*button)->click();
    // Exactly one message is shown, and it is that button's failure text.
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text, failure);
    QCOMPARE(readBytes(m_platform->archive()), cards);
    // The name is still a link, not replaced by a regular file, and the archive it points to is
    // unchanged.
    QVERIFY(QFileInfo(path).isSymLink());
    QVERIFY(m_platform->desktop.opened.isEmpty());
}

void TestExport::unwritableTarget_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("the name taken by a directory") << false;
    QTest::newRow("a full disk") << true;
}

// The failure message, no second question, and what stands in the file's
// place keeps what it holds: a directory its files, an earlier export its
// bytes; no part of the new file is left. The view stays as it was.
void TestExport::unwritableTarget()
{
    QFETCH(bool, fullDisk);
    QDir directory(m_platform->directory());
    const QString path = directory.filePath(QStringLiteral("Scadenze_Giornaliere.xls"));
    // For a full disk the target is an earlier export. Otherwise the target is a directory holding
    // a file.
    if (fullDisk) {
        writeBytes(path, "earlier export");
    } else {
        QVERIFY(directory.mkdir(QStringLiteral("Scadenze_Giornaliere.xls")));
        writeBytes(path + QStringLiteral("/dentro.txt"), "resta");
    }
    writeArchive(m_platform->archive(), {cardAt("15/03/2014", "09", "30")});
    // The listing taken now shows afterwards that no partial or temporary file was left.
    const QStringList before = filesIn(directory.path());
    TfrmExpGiornaliere view(nullptr, QDate(2014, 3, 15));
    view.show();
    m_platform->messages.answers = {true, true};
    {
        // The limit exists only for the full-disk row and only within this block. 1 KiB is less
        // than even the empty document.
        std::optional<test::FileSizeLimit> limit;
        if (fullDisk)
            QVERIFY(limit.emplace(1024).applied());
        view.cmdEsporta->click();
    }
    QCOMPARE(m_platform->messages.shown.size(), 1);
    // A plain message with the export failure, and no question beyond the first, so opening is
    // never offered.
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, MsgEsportazioneImpossibile);
    QCOMPARE(m_platform->messages.questions, QStringList(MsgEsportaAdesso));
    QVERIFY(m_platform->desktop.opened.isEmpty());
    QVERIFY(view.isVisible());
    // The failed export leaves the view open with its row.
    QCOMPARE(view.grid().rowCount(), 1);
    QCOMPARE(filesIn(directory.path()), before);
    if (fullDisk)
        QCOMPARE(readBytes(path), QByteArray("earlier export"));
    else
        QCOMPARE(readBytes(path + QStringLiteral("/dentro.txt")), QByteArray("resta"));
}

void TestExport::loading_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<Cards>("cards");
    QTest::addColumn<QStringList>("numbers");
    // The whole-archive view has no key column, so its row compares dates instead.
    QTest::addColumn<QStringList>("keys");  // or dates, in the whole-archive view
    const Cards none;
    QTest::newRow("empty archive, whole") << ExportViewKind::Scadenzario << QDate() << none << QStringList()
                                          << QStringList();
    QTest::newRow("empty archive, imminent") << ExportViewKind::Imminenti << QDate() << none << QStringList()
                                             << QStringList();
    // The whole archive keeps archive order, including a card with empty hour and minute. N.
    // counts the cards in the order they are listed.
    QTest::newRow("whole archive keeps archive order")
        << ExportViewKind::Scadenzario << QDate()
        << Cards{cardAt("20/05/2014", "10", "00"), cardAt("01/01/2013", "08", "00"), cardAt("15/03/2014", "", "")}
        << QStringList{"1", "2", "3"} << QStringList{"20/05/2014", "01/01/2013", "15/03/2014"};
    // Imminent sorts by key: the second card, 01/03, comes first and keeps number 2.
    QTest::newRow("imminent, ordered by key")
        << ExportViewKind::Imminenti << QDate()
        << Cards{cardAt("20/03/2014", "10", "00", "15"), cardAt("01/03/2014", "08", "00", "0")}
        << QStringList{"2", "1"} << QStringList{"201403010800", "201403201000"};
    // A long-past card that is unfulfilled is still imminent; its fulfilled twin is not listed.
    QTest::newRow("imminent: long past, unfulfilled")
        << ExportViewKind::Imminenti << QDate()
        << Cards{cardAt("01/01/2001", "08", "00"), cardAt("01/01/2001", "08", "00", "0", flagFulfilled)}
        << QStringList{"1"} << QStringList{"200101010800"};
    // This card is not imminent, so the view has no rows.
    QTest::newRow("imminent: none qualifies")
        << ExportViewKind::Imminenti << QDate() << Cards{cardAt("20/04/2014", "10", "00", "3")} << QStringList()
        << QStringList();
    // The 31/02 card and the card with an empty fourth field are skipped, and the cards after them
    // are still read. N. counts listed cards only, so the fourth card in the archive, 03/03, is
    // number 2.
    QTest::newRow("imminent: unreadable cards skipped, later cards listed")
        << ExportViewKind::Imminenti << QDate()
        << Cards{cardAt("05/03/2014", "10", "00"), cardAt("31/02/2014", "10", "00"),
                 cardAt("04/03/2014", "10", "00", ""), cardAt("03/03/2014", "10", "00")}
        << QStringList{"2", "1"} << QStringList{"201403031000", "201403051000"};
    // The day view takes only 15/07/2014, dropping the day after and the same date a year earlier,
    // and orders by time.
    QTest::newRow("day: only that date, by hour and minute")
        << ExportViewKind::Giornaliere << QDate(2014, 7, 15)
        << Cards{cardAt("15/07/2014", "18", "00"), cardAt("16/07/2014", "08", "00"), cardAt("15/07/2014", "08", "45"),
                 cardAt("15/07/2013", "07", "00")}
        << QStringList{"2", "1"} << QStringList{"201407150845", "201407151800"};
    // The month view keeps only July 2014, excluding July 2013 and 1 August. It orders by day and
    // time, so 08:59 comes before 09:00 on the 20th.
    QTest::newRow("month: July 2014 only, by day, hour, minute")
        << ExportViewKind::Mensili << QDate(2014, 7, 15)
        << Cards{cardAt("20/07/2014", "09", "00"), cardAt("15/07/2013", "09", "00"), cardAt("01/07/2014", "23", "59"),
                 cardAt("20/07/2014", "08", "59"), cardAt("01/08/2014", "00", "00")}
        << QStringList{"2", "3", "1"} << QStringList{"201407012359", "201407200859", "201407200900"};
    // An empty time makes the key just "20140715", a prefix of the other key, so it sorts first.
    QTest::newRow("day: empty hour and minute first")
        << ExportViewKind::Giornaliere << QDate(2014, 7, 15)
        << Cards{cardAt("15/07/2014", "00", "01"), cardAt("15/07/2014", "", "")} << QStringList{"2", "1"}
        << QStringList{"20140715", "201407150001"};
}

void TestExport::loading()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(QDate, day);
    QFETCH(Cards, cards);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, keys);
    writeArchive(m_platform->archive(), cards);
    auto view = makeView(kind, day);
    // The tester watches the model's signals and data for consistency through the load and the
    // sort.
    const test::ModelTester tester(&view->grid());
    // The view reads the archive only when it is shown.
    QCOMPARE(view->grid().rowCount(), 0);  // nothing is read before the window shows
    view->show();
    QCOMPARE(columnTexts(*view, colNum), numbers);
    // Number order shows how the rows moved; keys or dates show which cards are there.
    QCOMPARE(columnTexts(*view, kind == ExportViewKind::Scadenzario ? colData : colCodice), keys);
}

void TestExport::readOnlyArchiveListedInFull_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<Restriction>("restriction");
    QTest::addColumn<QStringList>("numbers");
    // The cards are on 10/03 09:00, 09/03 08:00 and 10/03 10:00 (fulfilled). Imminent drops the
    // fulfilled card and gives 2,1. The day view keeps it and gives 1,2. The month view orders all
    // three as 2,1,3.
    const std::tuple<const char*, ExportViewKind, QStringList> views[] = {
        {"whole archive", ExportViewKind::Scadenzario, {"1", "2", "3"}},
        {"imminent", ExportViewKind::Imminenti, {"2", "1"}},
        {"day", ExportViewKind::Giornaliere, {"1", "2"}},
        {"month", ExportViewKind::Mensili, {"2", "1", "3"}}};
    const std::pair<const char*, Restriction> restrictions[] = {
        {"archive of mode 444", Restriction::ReadOnlyFile},
        {"read-only folder, archive of mode 444", Restriction::ReadOnlyFileAndFolder}};
    // Every view is paired with both restrictions: eight rows.
    for (const auto& [view, kind, numbers] : views)
        for (const auto& [name, restriction] : restrictions)
            QTest::addRow("%s, %s", view, name) << kind << restriction << numbers;
}

// A view only reads: a read-only archive is listed in full, with no message.
void TestExport::readOnlyArchiveListedInFull()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(Restriction, restriction);
    writeArchive(m_platform->archive(), {cardAt("10/03/2014", "09", "00"), cardAt("09/03/2014", "08", "00"),
                                         cardAt("10/03/2014", "10", "00", "0", flagFulfilled)});
    // The restriction holds for the object's lifetime. It is made before the view, so it is undone
    // only after the view is gone.
    const test::RestrictedArchive readOnly(m_platform->directory(), restriction);
    auto view = makeView(kind, QDate(2014, 3, 10));
    view->show();
    // Lets any message queued for after showing come through, so the check below would see it.
    QCoreApplication::processEvents();
    QTEST(columnTexts(*view, colNum), "numbers");
    QVERIFY(m_platform->messages.shown.isEmpty());
    view->close();
}

void TestExport::unreadableArchiveIsReported_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QString>("fault");
    const std::pair<const char*, ExportViewKind> views[] = {
        {"whole archive", ExportViewKind::Scadenzario}, {"imminent", ExportViewKind::Imminenti},
        {"day", ExportViewKind::Giornaliere}, {"month", ExportViewKind::Mensili}};
    // Each view meets three faults: a directory, a file no one may read, and a named pipe, all at
    // the archive's name.
    for (const auto& [view, kind] : views) {
        QTest::addRow("%s, a directory in the archive's place", view) << kind << "directory";
        QTest::addRow("%s, archive of mode 000", view) << kind << "mode 000";
        QTest::addRow("%s, a named pipe in the archive's place", view) << kind << "pipe";
    }
}

// An archive that cannot be read leaves the grid without rows, and the user
// is told, once the view is up.
void TestExport::unreadableArchiveIsReported()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(QString, fault);
    std::optional<test::RestrictedArchive> unreadable;
    if (fault == u"directory") {
        QVERIFY(QDir(m_platform->directory()).mkdir(archiveFileName));
    } else if (fault == u"pipe") {
        // With no writer at the other end, a reader that opens the pipe plainly would wait for
        // one. The view has to report the fault instead of hanging.
        QCOMPARE(mkfifo(QFile::encodeName(m_platform->archive()).constData(), 0600), 0);
    } else {
        writeArchive(m_platform->archive(), {cardAt("10/03/2014", "09", "00")});
        unreadable.emplace(m_platform->directory(), Restriction::UnreadableFile);
    }
    auto view = makeView(kind, QDate(2014, 3, 10));
    view->show();
    // No message before the event loop runs: the report comes only once the view is on screen.
    QVERIFY(m_platform->messages.shown.isEmpty());  // not before the view is up
    QCoreApplication::processEvents();
    // The grid is left without rows, and the user gets one plain message.
    QCOMPARE(view->grid().rowCount(), 0);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, MsgArchivioInaccessibile);
    view->close();
}

void TestExport::gridThatCannotHoldEveryCard_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("whole archive") << ExportViewKind::Scadenzario << QStringList{"1"};
    QTest::newRow("imminent") << ExportViewKind::Imminenti << QStringList{"1"};
}

// A grid that may hold one row: it keeps the first card it found, and the
// user is told that the view is not the whole archive.
void TestExport::gridThatCannotHoldEveryCard()
{
    QFETCH(ExportViewKind, kind);
    writeArchive(m_platform->archive(), {cardAt("09/03/2014", "09", "00"), cardAt("08/03/2014", "08", "00")});
    // For this scope the grid can hold one row only.
    const test::ListMemoryLimit oneRow(1);
    auto view = makeView(kind);
    view->show();
    QCoreApplication::processEvents();
    QTEST(columnTexts(*view, colNum), "numbers");
    // The row kept is the first card in the archive, 09/03, even in the imminent view, where 08/03
    // would otherwise sort first.
    QCOMPARE(columnTexts(*view, colData), QStringList("09/03/2014"));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text, MsgElencoIncompleto);
    view->close();
}

void TestExport::ordering_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ordered");
    QTest::newRow("no row") << QStringList() << QStringList();
    QTest::newRow("one row") << QStringList{"b"} << QStringList{"b"};
    // A key that is a prefix of another comes before it: the date-only "20140315" goes ahead of
    // "201403150800".
    QTest::newRow("keys, a prefix first")
        << QStringList{"201403150930", "20140315", "201403150800", "201403010800"}
        << QStringList{"201403010800", "20140315", "201403150800", "201403150930"};
    // Case is ignored: "Ciliegia" follows "banana".
    QTest::newRow("case ignored") << QStringList{"banana", "Ciliegia", "avocado"}
                                  << QStringList{"avocado", "banana", "Ciliegia"};
    // Texts compare as text, not numbers, so "9" is last and the empty text first. Equal keys are
    // both kept.
    QTest::newRow("date-time keys, a shorter one among them")
        << QStringList{"201403101000", "2014031009", "9", "", "201403091200", "201403101000"}
        << QStringList{"", "201403091200", "2014031009", "201403101000", "201403101000", "9"};
    // Digits compare as characters, so "20" comes before "3". "1A" comes before "1b" because case
    // is ignored.
    QTest::newRow("digits and a letter") << QStringList{"20", "1b", "1A", "3"} << QStringList{"1A", "1b", "20", "3"};
    // An accented letter sorts with its base letter: "èra" falls between "Enna" and "zeta".
    QTest::newRow("accents with their letter") << QStringList{"zeta", "\u00e8ra", "Enna", "alba"}
                                               << QStringList{"alba", "Enna", "\u00e8ra", "zeta"};
}

void TestExport::ordering()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ordered);
    // A grid model on its own, with 15 columns and no view around it.
    ExportGridModel grid(15, {});
    const test::ModelTester tester(&grid);
    GridRows rows;
    for (const QString& text : texts) {
        // Each row starts blank and gets text in the Causale column only.
        rows.appendBlank();
        rows.setText(rows.size() - 1, colCausale, text);
    }
    grid.setRows(std::move(rows));
    // Sorts the model's rows by that column's text.
    OrdinaGriglia(grid, colCausale);
    QStringList result;
    for (int row = 0; row < grid.rowCount(); ++row)
        result << grid.text(row, colCausale);
    QCOMPARE(result, ordered);
}

void TestExport::settingACellKeepsTheOthers_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Column 1 is the first text column. The rows change the first, a middle and the last column,
    // growing, shrinking and emptying each.
    QTest::newRow("first, longer")  << 1                 << QStringLiteral("01/01/2020 e oltre");
    QTest::newRow("middle, emptied") << int(colContatto) << QString();
    QTest::newRow("middle, shorter") << int(colNote)     << QStringLiteral("n");
    QTest::newRow("last, longer")   << int(colCodice)    << QStringLiteral("202001011230 bis");
}

// A row holds its texts end to end: a cell set anew changes no other cell and
// no other row.
void TestExport::settingACellKeepsTheOthers()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    // Texts and arrays are 0-based, while a row's text columns are numbered from 1; hence the k -
    // 1 below.
    std::array<QString, GridRow::textColumns> texts;
    std::array<QStringView, GridRow::textColumns> views;
    for (int k = 0; k < GridRow::textColumns; ++k) {
        // Repeating k % 3 times makes every third text empty and the others of differing lengths,
        // so a change that spilled into a neighbour would show.
        texts[std::size_t(k)] = QStringLiteral("col%1").arg(k + 1).repeated(k % 3);
        views[std::size_t(k)] = texts[std::size_t(k)];
    }
    GridRows rows;
    rows.append(7, views);
    rows.append(8, views);
    // Only row 0's one cell changes.
    rows.setText(0, column, text);
    // Both rows keep their numbers.
    QCOMPARE(rows[0].number, 7);
    QCOMPARE(rows[1].number, 8);
    // Row 1 is compared with the texts as first given.
    for (int k = 1; k <= GridRow::textColumns; ++k)
        QCOMPARE(rows[1].text(k).toString(), texts[std::size_t(k - 1)]);
    // Row 0 must equal the original texts with just that column replaced.
    texts[std::size_t(column - 1)] = text;
    for (int k = 1; k <= GridRow::textColumns; ++k)
        QCOMPARE(rows[0].text(k).toString(), texts[std::size_t(k - 1)]);
}

// Every cell goes with its row, the number too; cards due at the same minute
// stay next to each other.
void TestExport::orderingMovesWholeRows()
{
    TSchedaScadenza first = cardAt("12/03/2014", "09", "00");
    first.Causale = QStringLiteral("Prima");
    TSchedaScadenza second = cardAt("11/03/2014", "09", "00");
    second.Causale = QStringLiteral("Seconda");
    TSchedaScadenza third = cardAt("12/03/2014", "09", "00");
    third.Causale = QStringLiteral("Terza");
    third.Tel = QStringLiteral("055 123");
    writeArchive(m_platform->archive(), {first, second, third});
    // The month view for March 2014 lists all three cards.
    TfrmExpMensili view(nullptr, QDate(2014, 3, 1));
    view.show();
    QCOMPARE(view.grid().rowCount(), 3);
    // The 11/03 card sorts first and carries its number, 2.
    QCOMPARE(view.grid().text(0, colCausale), QStringLiteral("Seconda"));
    QCOMPARE(view.grid().text(0, colNum), QStringLiteral("2"));
    // The two 12/03 09:00 cards share a key, and either may come first. Whichever it is, its
    // number and phone must be its own.
    for (int row = 1; row < 3; ++row) {
        const bool isThird = view.grid().text(row, colCausale) == QStringLiteral("Terza");
        QCOMPARE(view.grid().text(row, colNum), isThird ? QStringLiteral("3") : QStringLiteral("1"));
        QCOMPARE(view.grid().text(row, colTel), isThird ? QStringLiteral("055 123") : QString());
        QCOMPARE(view.grid().text(row, colCodice), QStringLiteral("201403120900"));
    }
    // The two tied rows are distinct cards, not one copied twice.
    QVERIFY(view.grid().text(1, colCausale) != view.grid().text(2, colCausale));
}

void TestExport::editableColumns_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QList<int>>("editable");
    // The whole archive edits Dettagli, Contatto and Tel. The imminent view has Cel in place of
    // Tel. Every view but the whole archive also edits the key column.
    QTest::newRow("whole archive") << ExportViewKind::Scadenzario << QList<int>{colDettagli, colContatto, colTel};
    QTest::newRow("imminent") << ExportViewKind::Imminenti
                              << QList<int>{colDettagli, colContatto, colCel, colCodice};
    QTest::newRow("day") << ExportViewKind::Giornaliere << QList<int>{colDettagli, colContatto, colTel, colCodice};
    QTest::newRow("month") << ExportViewKind::Mensili << QList<int>{colDettagli, colContatto, colTel, colCodice};
}

// Typing into each cell of a row: only the editable columns take the text.
void TestExport::editableColumns()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(QList<int>, editable);
    writeArchive(m_platform->archive(), {cardAt("10/03/2014", "09", "30")});
    auto view = makeView(kind, QDate(2014, 3, 10));
    const test::ModelTester tester(&view->grid());
    view->show();
    QCOMPARE(view->grid().rowCount(), 1);
    QList<int> typed;
    // Types into every column, N. included. A column counts as editable only when an editor opened
    // and its text became "Zeta".
    for (int column = 0; column < view->grid().columnCount(); ++column) {
        const QString before = view->grid().text(0, column);
        const bool opened = typeIntoCell(*view->grdRecords, 0, column, QStringLiteral("Zeta"));
        if (opened) {
            QCOMPARE(view->grid().text(0, column), QStringLiteral("Zeta"));
            typed << column;
        } else {
            // A column that opened no editor keeps its text.
            QCOMPARE(view->grid().text(0, column), before);
        }
    }
    // The columns that took the text, in column order, must match the list exactly.
    QCOMPARE(typed, editable);
}

// A typed text is written to the file; the archive keeps its own, and the
// next opening shows it again.
void TestExport::typedCellIsExported()
{
    TSchedaScadenza card = cardAt("10/03/2014", "09", "30");
    card.Dettagli = QStringLiteral("Originale");
    writeArchive(m_platform->archive(), {card});
    const QByteArray archiveBefore = readBytes(m_platform->archive());
    {
        TfrmExpScadenzario view;
        view.show();
        // The typed text has an accent and markup characters, to show them encoded and escaped in
        // the file.
        QVERIFY(typeIntoCell(*view.grdRecords, 0, colDettagli, QStringLiteral("Citt\u00e0 & <nuovo>")));
        QCOMPARE(view.grid().text(0, colDettagli), QStringLiteral("Citt\u00e0 & <nuovo>"));
        m_platform->messages.answers = {true, false};
        // The export writes the grid's text, not the archive's. The view is destroyed at the end
        // of the block.
        view.cmdEsporta->click();
    }
    const QByteArray written =
        readBytes(QDir(m_platform->directory()).filePath(QStringLiteral("Riepilogo_Scadenze.xls")));
    // à is written as 0xE0, and &, < and > are escaped.
    QVERIFY(written.contains("<td style=\"text-align: left;\">Citt\xe0 &amp; &lt;nuovo&gt;</td>"));
    QVERIFY(!written.contains("Originale"));
    // Typing in the grid leaves the archive's bytes unchanged.
    QCOMPARE(readBytes(m_platform->archive()), archiveBefore);
    TfrmExpScadenzario again;
    again.show();
    // A new view reloads from the archive, so the edit is gone.
    QCOMPARE(again.grid().text(0, colDettagli), QStringLiteral("Originale"));
}

void TestExport::window_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("columns");
    // The captions begin with a space. The whole-archive grid has 14 columns because it lacks the
    // key column; the others have 15.
    QTest::newRow("whole archive") << ExportViewKind::Scadenzario << "TfrmExpScadenzario"
                                   << " Esportazione archivio scadenze" << 14;
    QTest::newRow("imminent") << ExportViewKind::Imminenti << "TfrmExpImminenti" << " Scadenze imminenti" << 15;
    QTest::newRow("day") << ExportViewKind::Giornaliere << "TfrmExpGiornaliere" << " Scadenze del giorno" << 15;
    QTest::newRow("month") << ExportViewKind::Mensili << "TfrmExpMensili" << " Scadenze del mese" << 15;
}

void TestExport::window()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(int, columns);
    const QStringList headers = {"N.", "Data scadenza", "Ora", "Tipologia", "Causale", "Dettagli", "Persona o Ditta",
                                 "Telefono", "Cellulare", "E-mail", "Luogo", "Importo", "Impegno assolto", "Note",
                                 "Codice univoco"};
    // The on-screen width of each grid column, from N. to the key.
    const QList<int> widths = {60, 120, 100, 250, 300, 300, 250, 150, 150, 200, 250, 180, 150, 300, 150};
    writeArchive(m_platform->archive(), {cardAt("10/03/2014", "09", "30"), cardAt("10/03/2014", "10", "30")});
    auto view = makeView(kind, QDate(2014, 3, 10));
    QCOMPARE(view->objectName(), className);
    QCOMPARE(view->windowTitle(), caption);
    QCOMPARE(view->size(), QSize(862, 560));
    // The title bar has no close, minimize or maximize button; Esci is the way out.
    QVERIFY(!(view->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                      | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(view->panContainer->size(), QSize(837, 533));
    QCOMPARE(view->grdRecords->size(), QSize(821, 409));
    QCOMPARE(view->panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    QCOMPARE(view->panInfo->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(view->panInfo->font().pointSize(), 12);
    QVERIFY(!view->panInfo->wordWrap());
    QCOMPARE(view->grid().columnCount(), columns);
    for (int column = 0; column < columns; ++column) {
        // Header texts are checked up to the view's own column count.
        QCOMPARE(view->grid().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), headers[column]);
        QCOMPARE(view->grdRecords->columnWidth(column), widths[column]);
    }
    view->show();
    QCOMPARE(view->grid().rowCount(), 2);
    // Rows are 21 pixels high, checked once rows exist after showing.
    QCOMPARE(view->grdRecords->rowHeight(0), 21);
    QCOMPARE(view->grdRecords->rowHeight(1), 21);
    QVERIFY(view->grdRecords->alternatingRowColors());
    QCOMPARE(view->cmdEsci->accessibleName(), QStringLiteral("Esci"));
    QCOMPARE(view->cmdEsporta->accessibleDescription(),
             QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    // Esci hides the view.
    view->cmdEsci->click();
    QVERIFY(!view->isVisible());
}

void TestExport::informationLine()
{
    TfrmExpImminenti view;
    view.show();
    // A point of each widget where none of its children lies.
    const auto moveOver = [](QWidget* widget) {
        // (5,5) is used unless a child lies there, in which case (4,87) is tried. Either way the
        // point must be free of children, so the move reaches the widget itself.
        const QPointF point = widget->childAt(5, 5) ? QPointF(4, 87) : QPointF(5, 5);
        QVERIFY(!widget->childAt(point.toPoint()));
        // A plain mouse move with no buttons, the event the information line follows.
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    // Moving over a control shows its description, and moving over a background widget clears the
    // line.
    const QList<QPair<QWidget*, QString>> steps = {
        {view.cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
        {view.grdRecords->viewport(), QString()},
        {view.cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {view.shpSfondo, QString()},
        {view.cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro.")},
        {view.panContainer, QString()},
        {view.cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
        {view.imgLogo, QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},  // not one of the controls
        {view.shpInfo, QString()},
        {view.cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {&view, QString()},
    };
    // Each step is checked after its move, so the line must follow every change, back and forth.
    for (const auto& [widget, text] : steps) {
        moveOver(widget);
        QCOMPARE(view.panInfo->text(), text);
    }
}

void TestExport::helpTopic_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<HelpTopicId>("topic");
    // The whole-archive view opens the export topic; the other three open the viewing topic.
    QTest::newRow("whole archive") << ExportViewKind::Scadenzario
                                   << "Esportazione archivio scadenze in Microsoft Excel." << HelpTopicId::Esportazione;
    QTest::newRow("imminent") << ExportViewKind::Imminenti << "Visualizzazione scadenze."
                              << HelpTopicId::Visualizzazione;
    QTest::newRow("day") << ExportViewKind::Giornaliere << "Visualizzazione scadenze." << HelpTopicId::Visualizzazione;
    QTest::newRow("month") << ExportViewKind::Mensili << "Visualizzazione scadenze." << HelpTopicId::Visualizzazione;
}

void TestExport::helpTopic()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(QString, title);
    QFETCH(HelpTopicId, topic);
    auto view = makeView(kind, QDate(2014, 3, 10));
    view->show();
    QString shownTitle;
    QString shownText;
    // Runs while the help dialog is modal. It checks that the dialog belongs to the view and takes
    // its title and text.
    m_platform->modal.inside = [&](QDialog& dialog) {
        auto& help = dynamic_cast<TfrmGuida&>(dialog);
        QCOMPARE(help.parentWidget(), view.get());
        shownTitle = help.lblTitolo->text();
        shownText = help.txtGuida->toPlainText();
    };
    view->cmdGuida->click();
    QCOMPARE(shownTitle, title);
    QVERIFY(!shownText.isEmpty());
    // Carriage returns are stripped from both texts, so only the words and line order are
    // compared.
    QCOMPARE(shownText.remove(u'\r'), QString(memora::helpPage(topic).text).remove(u'\r'));
    // Closing the help leaves the view open.
    QVERIFY(view->isVisible());
}

void TestExport::openersShowTheirViews_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("dates");
    // btnExcel opens the imminent view, which lists the two March cards. btnGiorno takes
    // 15/07/2014 from the calendar. btnMese takes July 2014 and orders by key. The editor's button
    // opens the whole archive in archive order.
    QTest::newRow("home btnExcel") << "btnExcel" << "TfrmExpImminenti" << QStringList{"01/03/2014", "10/03/2014"};
    QTest::newRow("home btnGiorno") << "btnGiorno" << "TfrmExpGiornaliere" << QStringList{"15/07/2014"};
    QTest::newRow("home btnMese") << "btnMese" << "TfrmExpMensili" << QStringList{"02/07/2014", "15/07/2014"};
    QTest::newRow("editor cmdEsporta") << "cmdEsporta" << "TfrmExpScadenzario"
                                       << QStringList{"15/07/2014", "10/03/2014", "02/07/2014", "01/03/2014"};
}

// Each button opens its view, owned by its window, modally; the day and
// month views take the date selected in the home calendar.
void TestExport::openersShowTheirViews()
{
    QFETCH(QString, button);
    QFETCH(QString, className);
    QFETCH(QStringList, dates);
    writeArchive(m_platform->archive(), {cardAt("15/07/2014", "09", "30"), cardAt("10/03/2014", "09", "30"),
                                         cardAt("02/07/2014", "09", "30"), cardAt("01/03/2014", "09", "30")});
    TfrmAvvio home;
    home.show();
    // The day and month views must take this date from the calendar.
    home.calAppuntamenti->setSelectedDate(QDate(2014, 7, 15));
    TfrmArchivio_Scadenze editor;
    // Maps each button's name to the window that must own the view and to the button itself. The
    // editor's button is found by its object name.
    const QMap<QString, QPair<QWidget*, PictureButton*>> openers = {
        {"btnExcel", {&home, home.btnExcel}},
        {"btnGiorno", {&home, home.btnGiorno}},
        {"btnMese", {&home, home.btnMese}},
        {"cmdEsporta", {&editor, editor.findChild<PictureButton*>(QStringLiteral("cmdEsporta"))}},
    };
    QString shownClass;
    QStringList shownDates;
    // Runs while the view is modal, to check its class, its dates, its owner and that it is shown.
    m_platform->modal.inside = [&](QDialog& dialog) {
        auto& view = dynamic_cast<ExportView&>(dialog);
        shownClass = view.objectName();
        shownDates = columnTexts(view, colData);
        QCOMPARE(view.parentWidget(), openers[button].first);
        QVERIFY(view.isVisible());
    };
    openers[button].second->click();
    QCOMPARE(shownClass, className);
    QCOMPARE(shownDates, dates);
    // Once closed, the view no longer exists under its owner.
    QVERIFY(openers[button].first->findChildren<ExportView*>().isEmpty());  // destroyed when closed
    home.close();
}

// The four written files opened by LibreOffice and converted to CSV: every
// cell of each grid, header row included, in place and with its accents.
void TestExport::spreadsheetProgramReadsEveryCell()
{
    // Without an office program to read the files, this test is skipped.
    if (test::officeProgram().isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    // The cards carry accents, a euro sign, quotes, markup, a thousands separator and CSV
    // separators, all of which must survive the file and the conversion.
    TSchedaScadenza accented = cardAt("15/03/2014", "09", "30", "10");
    accented.Causale = QStringLiteral("Caff\u00e8 & pasticceria \"Al Duomo\"");
    accented.Contatto = QStringLiteral("<Banca & C.>");
    accented.Dettagli = QStringLiteral("Perch\u00e9 s\u00ec, citt\u00e0 \u20ac");
    accented.Importo = QStringLiteral("1.234,50");
    TSchedaScadenza fulfilled = cardAt("12/03/2014", "", "", "0", flagFulfilled);
    fulfilled.Email = QStringLiteral("nome@esempio.it");
    fulfilled.Note = QStringLiteral("Nota; con, segni");
    writeArchive(m_platform->archive(), {accented, fulfilled, cardAt("01/03/2014", "08", "00")});

    QStringList files;
    const QList<ExportViewKind> kinds = {ExportViewKind::Scadenzario, ExportViewKind::Imminenti,
                                         ExportViewKind::Giornaliere, ExportViewKind::Mensili};
    std::vector<std::unique_ptr<ExportView>> views;
    // Each view is shown, must have rows, and exports with Yes then No. The views are kept for
    // comparing afterwards.
    for (const ExportViewKind kind : kinds) {
        views.push_back(makeView(kind, QDate(2014, 3, 15)));
        views.back()->show();
        QVERIFY(views.back()->grid().rowCount() > 0);
        m_platform->messages.answers = {true, false};
        views.back()->cmdEsporta->click();
        files << QDir(m_platform->directory()).filePath(viewFile(kind).fileName);
    }
    QTemporaryDir work;
    // All four files are converted in one run, with the CSV filter options passed as given.
    QVERIFY(test::convertToCsv(work.path(), files, work.path(), QStringLiteral("44,34,76,1")));

    for (int i = 0; i < kinds.size(); ++i) {
        const ViewFile file = viewFile(kinds[i]);
        ExportView* view = views[std::size_t(i)].get();
        // Each CSV is named after its file's base name.
        const QList<QStringList> sheet = test::readCsv(
            QDir(work.path()).filePath(QFileInfo(file.fileName).completeBaseName() + QStringLiteral(".csv")));
        // The CSV has the header line plus one line per grid row.
        QCOMPARE(sheet.size(), view->grid().rowCount() + 1);
        // Grid column 1 is CSV column 0, since N. is not exported.
        for (int column = 1; column <= file.columns; ++column)
            QCOMPARE(sheet[0].value(column - 1), view->grid().headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < view->grid().rowCount(); ++row) {
            // Each line has exactly the exported column count, so nothing is split or merged.
            QCOMPARE(sheet[row + 1].size(), file.columns);
            for (int column = 1; column <= file.columns; ++column)
                QCOMPARE(sheet[row + 1][column - 1], view->grid().text(row, column));
        }
    }
}

void TestExport::tabLeavesTheGrid_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("focused");  // the control that has the focus after, or the cell "row,column"
    for (const auto& view : {std::pair{ExportViewKind::Scadenzario, "whole archive"},
                             std::pair{ExportViewKind::Imminenti, "imminent"},
                             std::pair{ExportViewKind::Giornaliere, "day"},
                             std::pair{ExportViewKind::Mensili, "month"}}) {
        // Named copies: a lambda cannot capture a structured binding before C++20.
        const ExportViewKind kind = view.first;
        const char* const name = view.second;
        // Adds a row named after the view and the case.
        const auto row = [name](const char* what) -> QTestData& { return QTest::addRow("%s, %s", name, what); };
        // Tab from the last cell of the last row leaves for the export button.
        row("Tab from the last cell") << kind << 1 << -1 << QKeyCombination(Qt::Key_Tab) << "cmdEsporta";
        // Tab inside a row moves one cell to the right.
        row("Tab inside") << kind << 0 << 1 << QKeyCombination(Qt::Key_Tab) << "0,2";
        // Tab from a row's last cell goes to the next row's first cell.
        row("Tab at a row's end") << kind << 0 << -1 << QKeyCombination(Qt::Key_Tab) << "1,0";
        // Shift+Tab arrives as Backtab with Shift. From the first cell it leaves for the exit
        // button.
        row("Shift+Tab from the first cell") << kind << 0 << 0 << (Qt::SHIFT | Qt::Key_Backtab) << "cmdEsci";
        // Shift+Tab from a row's first cell goes to the previous row's last cell.
        row("Shift+Tab inside") << kind << 1 << 0 << (Qt::SHIFT | Qt::Key_Backtab) << "0,-1";
        // Ctrl+Tab leaves forward from anywhere; Ctrl+Shift+Tab leaves backward from anywhere.
        row("Ctrl+Tab from any cell") << kind << 0 << 1 << (Qt::CTRL | Qt::Key_Tab) << "cmdEsporta";
        row("Ctrl+Shift+Tab from any cell")
            << kind << 1 << 2 << (Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab) << "cmdEsci";
    }
}

// Tab walks the cells and leaves the grid past its last one, Shift+Tab
// before its first; Ctrl+Tab leaves it from anywhere (column -1: the last).
void TestExport::tabLeavesTheGrid()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, focused);
    writeArchive(m_platform->archive(), {cardAt("10/03/2014", "09", "30"), cardAt("10/03/2014", "10", "30")});
    auto view = makeView(kind, QDate(2014, 3, 10));
    view->show();
    // The view must be the active window for focus to move between its widgets.
    QApplication::setActiveWindow(view.get());
    QCOMPARE(view->grid().rowCount(), 2);
    // The last column index differs between views: 13 for the whole archive, 14 for the others.
    const int last = view->grid().columnCount() - 1;
    QTableView* grid = view->grdRecords;
    grid->setFocus();
    grid->setCurrentIndex(view->grid().index(row, column < 0 ? last : column));
    QTest::keyClick(grid, keys.key(), keys.keyboardModifiers());
    // Two parts name a cell, with -1 meaning the last column; a single part names a button.
    const QStringList cell = focused.split(u',');
    if (cell.size() == 2) {
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex().row(), cell[0].toInt());
        QCOMPARE(grid->currentIndex().column(), cell[1].toInt() < 0 ? last : cell[1].toInt());
    } else {
        QWidget* expected = focused == QLatin1String("cmdEsporta") ? view->cmdEsporta : view->cmdEsci;
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    view->close();
}

// Reuses window_data's rows; only the kind column is fetched.
void TestExport::shortcutsAndNames_data() { window_data(); }

// Ctrl+E exports and F1 opens the help, from the grid too; the tooltips name
// the keys; "Esporta" is read with its format.
void TestExport::shortcutsAndNames()
{
    QFETCH(ExportViewKind, kind);
    writeArchive(m_platform->archive(), {cardAt("10/03/2014", "09", "30")});
    auto view = makeView(kind, QDate(2014, 3, 10));
    view->show();
    QApplication::setActiveWindow(view.get());
    QAccessibleInterface* esporta = QAccessible::queryAccessibleInterface(view->cmdEsporta);
    // The accessible name adds the format to the button's short text.
    QCOMPARE(esporta->text(QAccessible::Name), QStringLiteral("Esporta in formato .xls (Excel)"));
    QCOMPARE(view->cmdEsporta->text(), QStringLiteral("Esporta"));
    QVERIFY(view->cmdEsporta->toolTip().endsWith(QStringLiteral(" (Ctrl+E)")));
    QVERIFY(view->cmdGuida->toolTip().endsWith(QStringLiteral(" (F1)")));
    // Counts clicks, including those raised by the shortcut.
    QSignalSpy exports(view->cmdEsporta, &QAbstractButton::clicked);
    // From the grid and from the exit button in turn, Ctrl+E is answered No so no file is written,
    // and F1 opens the help.
    for (QWidget* from : {static_cast<QWidget*>(view->grdRecords), static_cast<QWidget*>(view->cmdEsci)}) {
        from->setFocus();
        m_platform->messages.answers = {false};
        QTest::keyClick(from, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(from, Qt::Key_F1);
    }
    // Two exports were started and two help dialogs shown, one of each from each widget.
    QCOMPARE(exports.size(), 2);
    QCOMPARE(m_platform->modal.shownTitles,
             QStringList(2, QStringLiteral(" Guida all'utilizzo del software")));
    QVERIFY(view->isVisible());
    view->close();
}

// Returns a new test object, which the caller owns.
QObject* makeExportTest() { return new TestExport; }

#include "tst_export.moc"
