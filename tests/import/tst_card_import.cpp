// Whole imports: the rows a sheet gives and leaves out, values fitted as a
// save stores them, the cards already present, the append that is all or
// nothing, round trips of every file the export writes, and files saved by
// other programs (LibreOffice, Italian Excel's CSV).
#include "archive/archive_file.h"
#include "archive_calendar.h"
#include "export/calendar_file.h"
#include "export/grid_loading.h"
#include "export/grid_model.h"
#include "export/grid_rows.h"
#include "export/spreadsheet_file.h"
#include "export/view_definitions.h"
#include "export/workbook_file.h"
#include "export_fixtures.h"
#include "fake_platform.h"
#include "file_size_limit.h"
#include "import/card_import.h"
#include "test_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace memora;
using memora::test::makeCard;
using memora::test::readBytes;
using memora::test::writeArchive;
using memora::test::writeBytes;

// Registers ExportViewKind with Qt's meta-type system so roundTrips_data can make it a test data
// column and roundTrips can fetch it with QFETCH.
Q_DECLARE_METATYPE(ExportViewKind)

namespace {

const QDate runDay(2014, 3, 10);  // the day the imports and exports run

// Reads every record from the first to the end of the archive, in file order, so tests can index
// the cards an import appended after those already there.
QList<TSchedaScadenza> readArchive(const QString& path)
{
    QList<TSchedaScadenza> cards;
    ArchiveFile archive(path, ArchiveAccess::Read);
    while (!archive.atEnd())
        cards << archive.readNext();
    return cards;
}

// A card with every field, as the editor saves it.
TSchedaScadenza fullCard()
{
    // The values hold '&', '<', '>', accented letters and the euro sign, which each exported
    // format must carry back unchanged for roundTrips to pass.
    TSchedaScadenza card = makeCard(QStringLiteral("15/03/2014"), QStringLiteral("3"));
    card.Tipologia = QStringLiteral("Bollette");
    card.Causale = QStringLiteral("Luce & gas <casa>");
    card.Dettagli = QStringLiteral("Perch\u00e9 s\u00ec");
    card.Contatto = QStringLiteral("Caff\u00e8 & C.");
    card.Tel = QStringLiteral("055 123456");
    card.Cel = QStringLiteral("3331234567");
    card.Email = QStringLiteral("posta@esempio.it");
    card.Luogo = QStringLiteral("Via Roma 1, Firenze");
    card.Importo = QStringLiteral("1250,50");
    card.Note = QStringLiteral("Pagare \u20ac in contanti");
    return card;
}

// Cards 1 to 5 of the round trips: on 10/03/2014, cards 1, 2 and 4 are
// imminent; card 3 is fulfilled, card 5 at midnight.
QList<TSchedaScadenza> roundTripCards()
{
    // In a calendar this fulfilled card loses its reminder, so carried blanks its notice before
    // the fields are compared.
    TSchedaScadenza fulfilled = makeCard(QStringLiteral("20/03/2014"), QStringLiteral("2"), flagFulfilled,
                                         QStringLiteral("Assicurazione"));
    fulfilled.Importo = QStringLiteral("99,90");
    // Hour and minutes both "00" with Ora "00:00": a time at midnight must come back as a time,
    // not as a missing one.
    TSchedaScadenza midnight = makeCard(QStringLiteral("11/03/2014"), QStringLiteral("1"), flagPending,
                                        QStringLiteral("Bollo"));
    midnight.OreApp = midnight.MinutiApp = QStringLiteral("00");
    midnight.Ora = QStringLiteral("00:00");
    return {fullCard(), makeCard(QStringLiteral("12/03/2014"), QStringLiteral("5")), fulfilled,
            makeCard(QStringLiteral("09/03/2014"), QStringLiteral("0"), flagPending, QStringLiteral("Tassa")), midnight};
}

// The fields a format carries of a card, as one text each.
QStringList carried(const TSchedaScadenza& card, const QString& format)
{
    // One text per field, indexed 0 to fieldCount - 1, so two cards compare equal exactly when
    // every carried field matches.
    QStringList fields;
    for (int f = 0; f < fieldCount; ++f) {
        const Field field = Field(f);
        // The sheets have no notice; a calendar's fulfilled card has no reminder.
        const bool noNotice = format != u"ics" || card.Assolto == flagFulfilled;
        // For example, a pending card written as xlsx or xls gets an empty notice here, while the
        // same card written as ics keeps its own.
        fields << (field == Field::Avviso && noNotice ? QString() : card[field]);
    }
    return fields;
}

// Sorting the field lists makes the comparison blind to order, since a view and the archive an
// import fills may list the same cards differently.
QList<QStringList> carriedSorted(const QList<TSchedaScadenza>& cards, const QString& format)
{
    QList<QStringList> all;
    for (const TSchedaScadenza& card : cards)
        all << carried(card, format);
    std::sort(all.begin(), all.end());
    return all;
}

// Writes the view's file in format from the archive, as the command line does.
bool writeViewFile(const QString& file, ExportViewKind kind, const QString& archive, const QString& format)
{
    const ExportViewDefinition& definition = exportViewDefinition(kind);
    ExportGridModel grid(definition.gridColumns(), {});
    // The view is loaded for runDay up to 15/03/2014; a load that does not complete writes no file
    // and reports false.
    if (!loadExportView(grid, kind, archive, runDay, QDate(2014, 3, 15)).complete)
        return false;
    if (format == u"xls")
        return writeSpreadsheetFile(file, definition.spreadsheetSheet(), grid, archive);
    if (format == u"xlsx")
        return writeWorkbookFile(file, definition.spreadsheetSheet(), grid, archive);
    // Any format other than xls and xlsx is written as a calendar, stamped 09:00 on runDay, with
    // just the cards the view's grid lists.
    return test::writeArchiveCalendarFile(file, calendarSource(archive, QDateTime(runDay, QTime(9, 0))), grid.cardNumbers());
}

// The cards a view file should give back: the same load as writeViewFile, then each listed card
// read from the archive by its number. An incomplete load gives an empty list, which roundTrips
// rejects.
QList<TSchedaScadenza> viewCards(ExportViewKind kind, const QString& archive)
{
    const ExportViewDefinition& definition = exportViewDefinition(kind);
    ExportGridModel grid(definition.gridColumns(), {});
    if (!loadExportView(grid, kind, archive, runDay, QDate(2014, 3, 15)).complete)
        return {};
    QList<TSchedaScadenza> cards;
    for (const int number : grid.cardNumbers())
        cards << readCard(archive, number);
    return cards;
}

std::vector<TSchedaScadenza> manyCards(int count)
{
    // count identical cards due 01/04/2014, enough to need many records on disk.
    return std::vector<TSchedaScadenza>(std::size_t(count), makeCard(QStringLiteral("01/04/2014")));
}

}  // namespace

// Each test works in its own temporary directory, made again before every test function.
class TestCardImport : public QObject {
    Q_OBJECT

private slots:
    void init();

    void sheetRows();
    void missingColumn_data();
    void missingColumn();
    void columnsMatchedAgain();
    void sourceReadOnce();
    void fittedAsASaveStores();
    void cardsAlreadyPresent();
    void appendAllAfterTheLastCard();
    void appendAllFailureLeavesTheArchive_data();
    void appendAllFailureLeavesTheArchive();
    void archiveUnreadable();
    void roundTrips_data();
    void roundTrips();
    void italianExcelCsv();
    void libreOfficeWorkbook();

private:
    // Valid only after init has made the directory.
    QString path(const QString& name) const { return QDir(m_dir->path()).filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QTest calls init before each test function; replacing the pointer removes the previous directory
// and its files.
void TestCardImport::init() { m_dir = std::make_unique<QTemporaryDir>(); }

void TestCardImport::sheetRows()
{
    SheetTable table;
    // Row indexes here are 0-based, while the preview reports 1-based sheet rows: the empty first
    // row is skipped, the second is the header, and the card rows are 3, 8 and 9.
    table.rows = {
        {},
        {QStringLiteral("Scadenza"), QStringLiteral("Descrizione"), QStringLiteral("Ora"), QStringLiteral("Euro"),
         QStringLiteral("Pagato"), QStringLiteral("Colore")},
        {QDate(2014, 3, 15), QStringLiteral("Rata"), QStringLiteral("9:30"), 1250.5, true, QStringLiteral("rosso")},
        {QString(), QStringLiteral("Senza data")},
        {QStringLiteral("31/02/2014"), QStringLiteral("Data errata")},
        {QStringLiteral("16/03/2014"), QStringLiteral("  ")},
        {QString(), QString(), QString()},
        {QDateTime(QDate(2014, 3, 17), QTime(8, 15)), QStringLiteral("Con ora nella data"), QString(),
         QStringLiteral("tanto"), QStringLiteral("forse")},
        {45658.0, QStringLiteral("Seriale"), QStringLiteral("25:00"), QStringLiteral("3,14159")},
    };
    const ImportPreview preview = previewSheet(table);
    // Six columns from the header; "Colore" matches no field and is kept without one.
    QCOMPARE(preview.columns.size(), std::size_t(6));
    QCOMPARE(preview.columns[1].header, QStringLiteral("Descrizione"));
    QCOMPARE(preview.columns[1].field, std::optional<Field>(Field::Causale));
    QCOMPARE(preview.columns[5].field, std::optional<Field>());
    QCOMPARE(preview.cards.size(), std::size_t(3));
    const TSchedaScadenza& first = preview.cards[0].card;
    QCOMPARE(preview.cards[0].row, 3);
    QCOMPARE(first.Data, QStringLiteral("15/03/2014"));
    // The cell "9:30" is split into hours "09" and minutes "30" and rebuilt as Ora "09:30".
    QCOMPARE(first.OreApp + first.MinutiApp + first.Ora, QStringLiteral("093009:30"));
    // The number 1250.5 is written as an amount with a decimal comma and two decimals.
    QCOMPARE(first.Importo, QStringLiteral("1250,50"));
    QCOMPARE(first.Assolto, flagFulfilled);
    // No column gives the notice, so the card gets "0".
    QCOMPARE(first.Avviso, QStringLiteral("0"));
    QVERIFY(preview.cards[0].notes.isEmpty());
    const ImportedCard& timed = preview.cards[1];
    // The date cell's own time gives Ora 08:15, as the Ora cell is empty.
    QCOMPARE(timed.row, 8);
    QCOMPARE(timed.card.Ora, QStringLiteral("08:15"));
    QCOMPARE(timed.card.Importo, zeroAmount);
    QCOMPARE(timed.card.Assolto, flagPending);
    // Unreadable amount and fulfilled values do not drop the row: each takes a default and adds a
    // note naming the text and the value used.
    QCOMPARE(timed.notes, (QStringList{QStringLiteral("importo \u00abtanto\u00bb non leggibile: 0,00"),
                                       QStringLiteral("impegno assolto \u00abforse\u00bb non leggibile: No")}));
    const ImportedCard& serial = preview.cards[2];
    QCOMPARE(serial.card.Data, QStringLiteral("01/01/2025"));
    QCOMPARE(serial.card.Ora, QStringLiteral("00:00"));
    QCOMPARE(serial.card.Importo, QStringLiteral("3,14"));
    // An impossible time falls back to 00:00, and an amount with more than two decimals is rounded
    // to 3,14 with a note.
    QCOMPARE(serial.notes, (QStringList{QStringLiteral("ora \u00ab25:00\u00bb non leggibile: 00:00"),
                                        QStringLiteral("importo \u00ab3,14159\u00bb arrotondato: 3,14")}));
    // Rows with no date, a date that does not exist or a blank reason are left out with a reason;
    // the all-empty row 7 is neither a card nor left out.
    QCOMPARE(preview.leftOut.size(), std::size_t(3));
    const std::pair<int, const char*> leftOut[] = {
        {4, "manca la data di scadenza"},
        {5, "data di scadenza non leggibile: \u00ab31/02/2014\u00bb"},
        {6, "manca la causale"},
    };
    for (std::size_t i = 0; i < std::size(leftOut); ++i) {
        QCOMPARE(preview.leftOut[i].row, leftOut[i].first);
        QCOMPARE(preview.leftOut[i].reason, QString::fromUtf8(leftOut[i].second));
    }
}

void TestCardImport::missingColumn_data()
{
    QTest::addColumn<SheetRow>("header");
    QTest::addColumn<QString>("message");
    // Each case lacks one required column; "nothing" has no header at all and becomes an empty
    // table.
    QTest::newRow("no due date") << SheetRow{QStringLiteral("Causale"), QStringLiteral("Importo")}
                                 << "Nessuna colonna del file \u00e8 la data di scadenza (intestazioni come "
                                    "\u00abData scadenza\u00bb, \u00abData\u00bb o \u00abScadenza\u00bb).";
    QTest::newRow("no reason") << SheetRow{QStringLiteral("Data"), QStringLiteral("Importo")}
                               << "Nessuna colonna del file \u00e8 la causale (intestazioni come \u00abCausale\u00bb, "
                                  "\u00abDescrizione\u00bb o \u00abOggetto\u00bb).";
    QTest::newRow("nothing") << SheetRow{} << "Il file non contiene righe da importare.";
}

void TestCardImport::missingColumn()
{
    QFETCH(SheetRow, header);
    QFETCH(QString, message);
    SheetTable table;
    // The header is followed by a valid row, so the header alone decides whether the preview
    // fails.
    table.rows = {header, {QStringLiteral("15/03/2014"), QStringLiteral("Rata")}};
    if (header.empty())
        table.rows = {};
    try {
        previewSheet(table);
        // Reached only if previewSheet returns instead of throwing ImportError.
        QFAIL("read");
    } catch (const ImportError& error) {
        QCOMPARE(error.message(), message);
    }
}

// The user's matches replace the headers': a column may be left out, a
// field given to another column, and a field given twice goes to the first.
void TestCardImport::columnsMatchedAgain()
{
    SheetTable table;
    table.rows = {
        {QStringLiteral("Quando"), QStringLiteral("Causale"), QStringLiteral("Importo"), QStringLiteral("Chi")},
        {QStringLiteral("15/03/2014"), QStringLiteral("Rata"), QStringLiteral("12,5"), QStringLiteral("Banca")},
        {QStringLiteral("16/03/2014"), QStringLiteral("Bollo"), QStringLiteral("7"), QStringLiteral("ACI")},
    };
    // headerColumns gives the automatic matches from the header row alone; "Quando" is not
    // recognized and gets no field.
    const std::vector<ColumnMatch> headers = headerColumns(table);
    QCOMPARE(headers.size(), std::size_t(4));
    QCOMPARE(headers[0].header, QStringLiteral("Quando"));
    QCOMPARE(headers[0].field, std::optional<Field>());
    QCOMPARE(headers[2].field, std::optional<Field>(Field::Importo));
    // Without the user's matches the header matches alone are refused.
    QVERIFY_THROWS_EXCEPTION(ImportError, previewSheet(table));

    const ImportPreview matched =
        previewSheet(table, {Field::Data, Field::Causale, std::nullopt, Field::Contatto});
    QCOMPARE(matched.columns[0].header, QStringLiteral("Quando"));
    QCOMPARE(matched.columns[0].field, std::optional<Field>(Field::Data));
    QCOMPARE(matched.columns[2].field, std::optional<Field>());
    QCOMPARE(matched.cards.size(), std::size_t(2));
    QCOMPARE(matched.cards[1].card.Data, QStringLiteral("16/03/2014"));
    // The amount column was left out, so its "7" is ignored and the card takes the zero amount.
    QCOMPARE(matched.cards[1].card.Importo, zeroAmount);
    QCOMPARE(matched.cards[1].card.Contatto, QStringLiteral("ACI"));

    // The reason from the fourth column, the second given the reason too.
    const ImportPreview swapped =
        previewSheet(table, {Field::Data, Field::Note, Field::Importo, Field::Causale, Field::Causale});
    QCOMPARE(swapped.cards[0].card.Causale, QStringLiteral("Banca"));
    QCOMPARE(swapped.cards[0].card.Note, QStringLiteral("Rata"));
    // "12,5" is fitted to two decimals.
    QCOMPARE(swapped.cards[0].card.Importo, QStringLiteral("12,50"));
    const ImportPreview twice = previewSheet(table, {Field::Data, Field::Causale, Field::Importo, Field::Causale});
    QCOMPARE(twice.cards[0].card.Causale, QStringLiteral("Rata"));
    // The field given twice stays with the first column; the later column is reported with no
    // field.
    QCOMPARE(twice.columns[3].field, std::optional<Field>());
    // Fewer fields than columns: the others are left out.
    QCOMPARE(previewSheet(table, {Field::Data, Field::Causale}).cards[0].card.Importo, zeroAmount);

    try {
        // Without a column for the reason the preview fails, whatever the other matches.
        previewSheet(table, {Field::Data, std::nullopt, Field::Importo});
        QFAIL("previewed without a reason");
    } catch (const ImportError& error) {
        QVERIFY(error.message().startsWith(QStringLiteral("Nessuna colonna del file \u00e8 la causale")));
    }
}

// A file read once gives its preview again, matched anew, marked against
// the archive as it is then, with the file gone meanwhile.
void TestCardImport::sourceReadOnce()
{
    const QString archive = path(QStringLiteral("archivio.pro"));
    writeArchive(archive, {makeCard(QStringLiteral("15/03/2014"))});
    const QString file = path(QStringLiteral("schede.csv"));
    writeBytes(file, "Data;Ora;Causale;Chi\n15/03/2014;9:30;Rata mutuo;Banca\n16/03/2014;;Bollo;ACI\n");
    // The source holds the file's content, so removing the file below proves previews no longer
    // read it.
    const ImportSource source = readImportSource(file, runDay);
    QVERIFY(!source.calendar);
    QVERIFY(QFile::remove(file));
    const ImportPreview byHeaders = previewSource(source, archive);
    // The first row matches the card already in the archive, so only the second is counted as to
    // add.
    QCOMPARE(byHeaders.cardsToAdd(), 1);
    QVERIFY(byHeaders.cards[0].alreadyPresent);
    const ColumnFields fields = {Field::Data, Field::Ora, Field::Causale, Field::Note};
    // The user's matches send "Chi" to the notes, leaving the contact empty.
    const ImportPreview byChoice = previewSource(source, archive, &fields);
    QCOMPARE(byChoice.cards[1].card.Note, QStringLiteral("ACI"));
    QCOMPARE(byChoice.cards[1].card.Contatto, QString());
    QVERIFY(byChoice.cards[0].alreadyPresent);

    writeBytes(file, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//prova//IT\r\nBEGIN:VEVENT\r\nUID:1@prova\r\n"
                     "DTSTAMP:20140301T000000Z\r\nDTSTART:20140320T090000\r\nSUMMARY:Dentista\r\nEND:VEVENT\r\n"
                     "END:VCALENDAR\r\n");
    // The calendar bytes are written under the .csv name and then renamed, so the reader's choice
    // follows the .ics extension.
    QVERIFY(QFile::rename(file, path(QStringLiteral("eventi.ics"))));
    const ImportSource calendar = readImportSource(path(QStringLiteral("eventi.ics")), runDay);
    QVERIFY(calendar.calendar);
    const ImportPreview events = previewSource(calendar, archive);
    // A calendar has no columns to match; each event becomes one card.
    QVERIFY(events.columns.empty());
    QCOMPARE(events.cards.size(), std::size_t(1));
    QCOMPARE(events.cards[0].card.Causale, QStringLiteral("Dentista"));
    QCOMPARE(events.cards[0].card.Ora, QStringLiteral("09:00"));

    try {
        // An extension outside .xlsx, .xls, .csv and .ics is refused before any content is read.
        readImportSource(path(QStringLiteral("schede.txt")), runDay);
        QFAIL("read a file of no known format");
    } catch (const ImportError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Formato sconosciuto: si possono importare file .xlsx, .xls, .csv, .ics."));
    }
}

void TestCardImport::fittedAsASaveStores()
{
    ImportedCard imported;
    imported.card = makeCard(QStringLiteral("15/03/2014"));
    imported.card.Causale = QStringLiteral("  ") + QStringLiteral("x").repeated(300);
    imported.card.Luogo = QStringLiteral("\u0141\u00f3d\u017a");
    imported.card.Note = QStringLiteral(" Caff\u00e8 \u20ac ");
    // fitToArchive trims spaces, cuts the reason to 250 characters and writes characters the
    // archive cannot hold as '?'.
    fitToArchive(imported);
    QCOMPARE(imported.card.Causale, QStringLiteral("x").repeated(250));
    QCOMPARE(imported.card.Luogo, QStringLiteral("?\u00f3d?"));
    QCOMPARE(imported.card.Note, QStringLiteral("Caff\u00e8 \u20ac"));
    // Only the cut and the replaced characters are noted; the trimmed spaces of the notes leave no
    // note.
    QCOMPARE(imported.notes, (QStringList{QStringLiteral("Causale accorciato a 250 caratteri"),
                                          QStringLiteral("Luogo: caratteri non disponibili scritti come \u00ab?\u00bb")}));
}

void TestCardImport::cardsAlreadyPresent()
{
    const QString archive = path(QStringLiteral("archivio.pro"));
    writeArchive(archive, {makeCard(QStringLiteral("15/03/2014"))});
    const QString file = path(QStringLiteral("schede.csv"));
    // Rows 1 and 4 repeat a card already present: row 1 the archive's card, row 4 row 3 with
    // "0,00" for the empty amount. A different amount or hour makes rows 2 and 3 new.
    writeBytes(file, "Data;Ora;Causale;Importo;Note\n"
                     "15/03/2014;9:30;Rata mutuo;0;gi\xE0 in archivio\n"
                     "15/03/2014;9:30;Rata mutuo;5;altro importo\n"
                     "15/03/2014;10:30;Rata mutuo;;altra ora\n"
                     "15/03/2014;10:30;Rata mutuo;0,00;di nuovo\n");
    const ImportPreview preview = previewImport(file, archive, runDay);
    QCOMPARE(preview.cards.size(), std::size_t(4));
    const bool present[] = {true, false, false, true};
    for (std::size_t i = 0; i < std::size(present); ++i)
        QCOMPARE(preview.cards[i].alreadyPresent, present[i]);
    QCOMPARE(preview.cardsToAdd(), 2);
    QCOMPARE(importCards(archive, preview), 2);
    const QList<TSchedaScadenza> cards = readArchive(archive);
    // The archive's own card plus the two new ones, appended in file order.
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards[1].Note, QStringLiteral("altro importo"));
    QCOMPARE(cards[2].Note, QStringLiteral("altra ora"));
    const QByteArray after = readBytes(archive);
    QCOMPARE(previewImport(file, archive, runDay).cardsToAdd(), 0);
    QCOMPARE(importCards(archive, previewImport(file, archive, runDay)), 0);
    // A second import of the same file finds every card present and leaves the archive byte for
    // byte unchanged.
    QCOMPARE(readBytes(archive), after);
}

// The cards go after the last whole card, over a fragment left there.
void TestCardImport::appendAllAfterTheLastCard()
{
    const QString archive = path(QStringLiteral("archivio.pro"));
    writeArchive(archive, {makeCard(QStringLiteral("01/03/2014")), makeCard(QStringLiteral("02/03/2014"))});
    QByteArray bytes = readBytes(archive);
    // 100 stray bytes after the last whole record, less than one card.
    writeBytes(archive, bytes + QByteArray(100, 'x'));
    std::vector<TSchedaScadenza> cards = manyCards(600);
    cards.back().Causale = QStringLiteral("Ultima");
    // The 3 is one past the two whole cards, the number the first new card takes, as card 602 is
    // the last.
    QCOMPARE(ArchiveFile(archive, ArchiveAccess::ReadWrite).appendAll(cards), 3);
    // The fragment is written over: exactly 602 whole records, with no stray bytes left.
    QCOMPARE(QFileInfo(archive).size(), qint64(602) * recordSize);
    QCOMPARE(readBytes(archive).left(bytes.size()), bytes);
    QCOMPARE(readCard(archive, 602).Causale, QStringLiteral("Ultima"));
}

void TestCardImport::appendAllFailureLeavesTheArchive_data()
{
    QTest::addColumn<QByteArray>("fragment");
    // Three cases: half a record, 300 records beyond a fragment (too few for the 1000 cards
    // appended), and no room at all.
    QTest::addColumn<int>("room");  // bytes the disk takes past the archive
    QTest::newRow("no fragment, room for part of a card") << QByteArray() << recordSize / 2;
    QTest::newRow("fragment, room for 300 cards") << QByteArray(100, 'x') << 300 * recordSize;
    QTest::newRow("no room at all") << QByteArray() << 0;
}

void TestCardImport::appendAllFailureLeavesTheArchive()
{
    QFETCH(QByteArray, fragment);
    QFETCH(int, room);
    const QString archive = path(QStringLiteral("archivio.pro"));
    writeArchive(archive, {makeCard(QStringLiteral("01/03/2014")), makeCard(QStringLiteral("02/03/2014"))});
    writeBytes(archive, readBytes(archive) + fragment);
    const QByteArray before = readBytes(archive);
    ArchiveFile file(archive, ArchiveAccess::ReadWrite);
    {
        // The process may write no file past the archive's size plus room, so appendAll fails
        // partway through the 1000 cards.
        const test::FileSizeLimit limit(rlim_t(before.size() + room));
        QVERIFY(limit.applied());
        // The limit is lifted when the block ends, before the archive is read back.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.appendAll(manyCards(1000)));
    }
    // After the failure the archive, fragment included, is as it was: no partial cards are left.
    QCOMPARE(readBytes(archive), before);
}

void TestCardImport::archiveUnreadable()
{
    const QString archive = path(QStringLiteral("archivio.pro"));
    // A directory where the archive should be: it cannot be read as an archive.
    QVERIFY(QDir().mkdir(archive));
    const QString file = path(QStringLiteral("schede.csv"));
    writeBytes(file, "Data;Causale\n15/03/2014;Rata\n");
    // The preview checks each card against the archive, so an unreadable archive fails the preview
    // itself.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, previewImport(file, archive, runDay));
    ImportPreview preview;
    // A card at row 2, with no notes and not present, so importCards has something to write.
    preview.cards.push_back({2, makeCard(QStringLiteral("15/03/2014")), {}, false});
    QVERIFY_THROWS_EXCEPTION(ArchiveError, importCards(archive, preview));
}

void TestCardImport::roundTrips_data()
{
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QString>("format");
    const std::pair<const char*, ExportViewKind> views[] = {
        {"archive", ExportViewKind::Scadenzario},
        {"imminent", ExportViewKind::Imminenti},
        {"day", ExportViewKind::Giornaliere},
        {"month", ExportViewKind::Mensili},
    };
    // Four views in three formats: twelve rows, named as in "archive, xlsx".
    for (const auto& [name, kind] : views)
        for (const char* format : {"xlsx", "xls", "ics"})
            QTest::addRow("%s, %s", name, format) << kind << QString::fromLatin1(format);
}

// Each file the export writes gives its cards back into an empty archive
// field for field, the fields it carries, and adds nothing to its own.
void TestCardImport::roundTrips()
{
    QFETCH(ExportViewKind, kind);
    QFETCH(QString, format);
    const QString archive = path(QStringLiteral("archivio.pro"));
    writeArchive(archive, roundTripCards());
    // The file is named after its format, as writing and reading go by the extension.
    const QString file = path(QStringLiteral("vista.") + format);
    QVERIFY(writeViewFile(file, kind, archive, format));
    const QList<TSchedaScadenza> expected = viewCards(kind, archive);
    QVERIFY(!expected.isEmpty());

    const QString empty = path(QStringLiteral("vuoto.pro"));
    // vuoto.pro does not exist yet: previewing against a missing archive finds no card present.
    const ImportPreview preview = previewImport(file, empty, runDay);
    QVERIFY(preview.leftOut.empty());
    for (const ImportedCard& imported : preview.cards)
        QVERIFY2(imported.notes.isEmpty(), qPrintable(imported.notes.join(u';')));
    QCOMPARE(importCards(empty, preview), int(expected.size()));
    // Compared through carried, so fields a format does not carry are left out of the comparison.
    QCOMPARE(carriedSorted(readArchive(empty), format), carriedSorted(expected, format));

    const QByteArray before = readBytes(archive);
    // Importing the file back into the archive it was written from adds nothing and changes no
    // byte.
    const ImportPreview again = previewImport(file, archive, runDay);
    QCOMPARE(again.cardsToAdd(), 0);
    QCOMPARE(importCards(archive, again), 0);
    QCOMPARE(readBytes(archive), before);
}

// A CSV as Italian Excel saves it: semicolons, Windows-1252, amounts with
// thousands dots, a "Pagato" column.
void TestCardImport::italianExcelCsv()
{
    const QString file = path(QStringLiteral("excel.csv"));
    // CRLF line ends, a quoted amount with a thousands dot, and a quoted contact holding the
    // separator.
    writeBytes(file, "Data scadenza;Descrizione;Importo;Pagato;Ditta\r\n"
                     "15/12/2026;Caff\xE8 e t\xE8;\"1.250,50\";S\xEC;\"Rossi; Bianchi\"\r\n"
                     "16/12/26;Rata \x80;\x80 12,00;No;\r\n");
    const QString archive = path(QStringLiteral("archivio.pro"));
    const ImportPreview preview = previewImport(file, archive, runDay);
    QCOMPARE(preview.cards.size(), std::size_t(2));
    QCOMPARE(preview.cards[0].card.Causale, QStringLiteral("Caff\u00e8 e t\u00e8"));
    QCOMPARE(preview.cards[0].card.Importo, QStringLiteral("1250,50"));
    QCOMPARE(preview.cards[0].card.Assolto, flagFulfilled);
    QCOMPARE(preview.cards[0].card.Contatto, QStringLiteral("Rossi; Bianchi"));
    // The two-digit year "26" is read as 2026.
    QCOMPARE(preview.cards[1].card.Data, QStringLiteral("16/12/2026"));
    QCOMPARE(preview.cards[1].card.Causale, QStringLiteral("Rata \u20ac"));
    // The amount's currency sign is dropped, leaving 12,00.
    QCOMPARE(preview.cards[1].card.Importo, QStringLiteral("12,00"));
    // The archive did not exist; the import creates it with both cards.
    QCOMPARE(importCards(archive, preview), 2);
    QCOMPARE(readArchive(archive).size(), 2);
}

// A workbook saved by LibreOffice (headless, in Italian) from a CSV: its
// dates, amounts and times come typed, and become the same cards.
void TestCardImport::libreOfficeWorkbook()
{
    if (test::officeProgram().isEmpty())
        QSKIP("LibreOffice is not installed");
    const QString csv = path(QStringLiteral("scadenze.csv"));
    writeBytes(csv, QStringLiteral("Data;Descrizione;Importo;Pagato;Ora\n"
                                   "15/12/2026;Rata mutuo;1.250,50;S\u00ec;09:30\n"
                                   "20/01/2027;Bollo auto;120;No;\n")
                        .toUtf8());
    // A profile inside the temporary directory, so the headless conversion runs with its own
    // settings.
    const QString profile = QStringLiteral("-env:UserInstallation=file://%1/profile").arg(m_dir->path());
    QVERIFY(test::runTool(test::officeProgram(),
                          {profile, QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("--infilter=CSV:59,34,76,1,,1040"), QStringLiteral("--convert-to"),
                           QStringLiteral("xlsx:Calc MS Excel 2007 XML"), QStringLiteral("--outdir"), m_dir->path(), csv})
                .ok);
    // The converted workbook lands in the temporary directory under the CSV's name; a.pro does not
    // exist, so no card is present.
    const ImportPreview preview = previewImport(path(QStringLiteral("scadenze.xlsx")), path(QStringLiteral("a.pro")), runDay);
    QVERIFY(preview.leftOut.empty());
    QCOMPARE(preview.cards.size(), std::size_t(2));
    const TSchedaScadenza& rate = preview.cards[0].card;
    // Date, time, amount and paid flag come typed from the workbook and must read as the text a
    // CSV would give.
    QCOMPARE(rate.Data + u' ' + rate.Ora + u' ' + rate.Importo + u' ' + rate.Assolto,
             QStringLiteral("15/12/2026 09:30 1250,50 S\u00ec"));
    const TSchedaScadenza& tax = preview.cards[1].card;
    // The empty time becomes 00:00 and the whole amount 120 is fitted to 120,00.
    QCOMPARE(tax.Data + u' ' + tax.Ora + u' ' + tax.Importo + u' ' + tax.Assolto,
             QStringLiteral("20/01/2027 00:00 120,00 No"));
}

// Gives the runner a new instance of this test class.
QObject* makeCardImportTest() { return memora::test::makeTest<TestCardImport>(); }

#include "tst_card_import.moc"
