// The command line without any window: in this process for every view,
// format and failure, and the real executable run once with no display at
// all, which shows that it needs none.
#include "app/command_line.h"
#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "export/grid_loading.h"
#include "export/grid_model.h"
#include "export/grid_rows.h"
#include "export/spreadsheet_file.h"
#include "export/view_definitions.h"
#include "export/workbook_file.h"
#include "fake_platform.h"
#include "file_permissions.h"
#include "file_size_limit.h"
#include "list_limit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <dirent.h>
#include <sys/stat.h>

using namespace memora;
using memora::test::makeCard;
using memora::test::readBytes;
using memora::test::writeArchive;

// Registers ExportViewKind with Qt's meta-type system, so it can be a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(ExportViewKind)

namespace {

// Every in-process run takes this moment as now, so which cards are imminent does not depend on
// the real clock. With the Rome time zone set by the test program, 09:30 local on 10 March 2014 is
// 08:30 UTC, the DTSTAMP the calendar export is checked for.
const QDateTime runTime(QDate(2014, 3, 10), QTime(9, 30));

// Cards 1 to 4; today 10/03/2014 only cards 2 and 4 are imminent.
QList<TSchedaScadenza> fixtureCards()
{
    // Cards are numbered by their place in this list, 1 to 4. March holds cards 1, 2 and 4 and
    // April only card 3, the sets the month rows expect.
    return {makeCard("15/03/2014", "3"), makeCard("09/03/2014", "0"), makeCard("20/04/2014", "0"),
            makeCard("01/03/2014", "0")};
}

// The card numbers in a calendar's UIDs, in order.
QList<int> uidCards(const QByteArray& file)
{
    QList<int> cards;
    // The multiline option lets ^ match at every line start, so each event's UID line gives its
    // card number; the pattern is static, so it is compiled once.
    static const QRegularExpression uid(QStringLiteral("^UID:scheda-(\\d+)-"), QRegularExpression::MultilineOption);
    for (auto match = uid.globalMatch(QString::fromUtf8(file)); match.hasNext();)
        cards << match.next().captured(1).toInt();
    // Sorted, so the comparison does not depend on the order in which the events are written.
    std::sort(cards.begin(), cards.end());
    return cards;
}

// The names in a folder, sorted.
QStringList entries(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover temporary file beside the export
    // would show up in the comparisons.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// The names in a folder as the file system holds them, bytes, sorted.
QByteArrayList namesIn(const QString& folder)
{
    QByteArrayList names;
    // Reads the folder through POSIX calls rather than QDir. A name that is not valid UTF-8, such
    // as one with a single Latin-1 byte, is then compared exactly as stored and not as Qt decodes
    // it.
    DIR* listing = opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened gives an empty list.
    while (const dirent* entry = listing ? readdir(listing) : nullptr) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    if (listing)
        closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// QTest calls init before and cleanup after each test slot, and each _data slot fills the rows of
// the slot with the same name.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportsEachView_data();
    void exportsEachView();
    void replacesAnEarlierFile();
    void badArguments_data();
    void badArguments();
    void onlyTheProgramsOwnOptionsChooseIt_data();
    void onlyTheProgramsOwnOptionsChooseIt();
    void fileNameIsTheFileSystemsBytes_data();
    void fileNameIsTheFileSystemsBytes();
    void archiveUnreadable_data();
    void archiveUnreadable();
    void listOutOfMemoryWritesNothing();
    void fileNotWritable_data();
    void fileNotWritable();
    void helpAndVersion_data();
    void helpAndVersion();

    void importsCardsOnce();
    void importDryRunWritesNothing();
    void importsAFileWhoseNameStartsWithAColon();
    void importBadArguments_data();
    void importBadArguments();
    void importFailures_data();
    void importFailures();
    void importArchiveReadOnly();

    void executableRunsWithoutDisplay();
    void linkToTheArchiveIsRefused_data();
    void linkToTheArchiveIsRefused();
    void fullDiskIsOneLine_data();
    void fullDiskIsOneLine();

private:
    // Runs memora with the arguments in the program folder, from it.
    int run(const QStringList& arguments);
    // Calls runCommandLine in this process with the program's name in front as the first argument,
    // the current program folder, the fixed runTime, and streams that write into m_out and m_err.
    int run(const Arguments& arguments);
    QString inFolder(const QString& name) const { return QDir(m_folder->path()).filePath(name); }

    // Taken when the object is built, before any test changes the current folder.
    const QString m_startFolder = QDir::currentPath();
    // Replaced in init, which deletes the previous test's folder with all it holds.
    std::unique_ptr<QTemporaryDir> m_folder;
    QTemporaryDir m_scratch;  // files the tests write to compare with, outside the program folder
    QString m_out;
    QString m_err;
};

void TestCommandLine::init()
{
    // A new folder for each test, so nothing one test writes is seen by the next.
    m_folder = std::make_unique<QTemporaryDir>();
    // Relative file names in the arguments, such as Scadenze.ics, land in the program folder
    // because it is the current one.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    // Every test starts from the same four-card archive.
    writeArchive(archivePath(m_folder->path()), fixtureCards());
    m_out.clear();
    m_err.clear();
}

// Each test runs from its own program folder, which the next one deletes.
void TestCommandLine::cleanup() { QVERIFY(QDir::setCurrent(m_startFolder)); }

int TestCommandLine::run(const QStringList& arguments)
{
    Arguments bytes;
    // Each argument as UTF-8 bytes; tests that need other bytes call the Arguments overload
    // directly.
    for (const QString& argument : arguments)
        bytes << argument.toUtf8();
    return run(bytes);
}

int TestCommandLine::run(const Arguments& arguments)
{
    // QTextStream buffers its output and flushes it into the strings when it is destroyed at the
    // end of this call, so callers see the whole output once run returns.
    QTextStream out(&m_out);
    QTextStream err(&m_err);
    return runCommandLine(Arguments{"memora"} + arguments, {m_folder->path(), runTime, out, err});
}

void TestCommandLine::exportsEachView_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<ExportViewKind>("kind");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QList<int>>("cards");
    // Without --vista the view is the imminent one; with the run on 10/03/2014 that is cards 2 and
    // 4.
    QTest::newRow("imminent unless said, calendar") << QStringList{"--esporta", "Scadenze.ics"} << "Scadenze.ics"
                                                    << ExportViewKind::Imminenti << QDate() << QList<int>{2, 4};
    QTest::newRow("imminent, spreadsheet") << QStringList{"--vista", "imminenti", "--esporta", "Scadenze.xls"}
                                           << "Scadenze.xls" << ExportViewKind::Imminenti << QDate()
                                           << QList<int>{2, 4};
    QTest::newRow("whole archive, calendar") << QStringList{"--esporta", "Tutte.ics", "--vista", "archivio"}
                                             << "Tutte.ics" << ExportViewKind::Scadenzario << QDate()
                                             << QList<int>{1, 2, 3, 4};
    // Both options also take their value after =, in either order.
    QTest::newRow("whole archive, spreadsheet") << QStringList{"--esporta=Tutte.xls", "--vista=archivio"}
                                                << "Tutte.xls" << ExportViewKind::Scadenzario << QDate()
                                                << QList<int>{1, 2, 3, 4};
    // A day view lists the cards due that day: 15/03/2014 is card 1 alone.
    QTest::newRow("day, calendar") << QStringList{"--vista", "giorno", "15/03/2014", "--esporta", "Giorno.ics"}
                                   << "Giorno.ics" << ExportViewKind::Giornaliere << QDate(2014, 3, 15)
                                   << QList<int>{1};
    // Day and month without leading zeros are accepted: 9/3/2014 is 9 March 2014, which is card 2.
    QTest::newRow("day, spreadsheet") << QStringList{"--esporta", "Giorno.xls", "--vista", "giorno", "9/3/2014"}
                                      << "Giorno.xls" << ExportViewKind::Giornaliere << QDate(2014, 3, 9)
                                      << QList<int>{2};
    // The extension is matched whatever its case. A month view's day column holds the first of
    // that month.
    QTest::newRow("month, calendar, capital extension")
        << QStringList{"--esporta", "Marzo.ICS", "--vista", "mese", "03/2014"} << "Marzo.ICS"
        << ExportViewKind::Mensili << QDate(2014, 3, 1) << QList<int>{1, 2, 4};
    QTest::newRow("month, spreadsheet") << QStringList{"--esporta", "Aprile.xls", "--vista=mese", "04/2014"}
                                        << "Aprile.xls" << ExportViewKind::Mensili << QDate(2014, 4, 1)
                                        << QList<int>{3};
    QTest::newRow("imminent, workbook") << QStringList{"--esporta", "Scadenze.xlsx"} << "Scadenze.xlsx"
                                        << ExportViewKind::Imminenti << QDate() << QList<int>{2, 4};
    QTest::newRow("whole archive, workbook") << QStringList{"--esporta", "Tutte.xlsx", "--vista", "archivio"}
                                             << "Tutte.xlsx" << ExportViewKind::Scadenzario << QDate()
                                             << QList<int>{1, 2, 3, 4};
}

// The file holds the view's rows as its window writes them, and nothing is
// said on success.
void TestCommandLine::exportsEachView()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(ExportViewKind, kind);
    QFETCH(QDate, day);
    QFETCH(QList<int>, cards);
    // Status 0 and both streams empty.
    QCOMPARE(run(arguments), 0);
    QCOMPARE(m_err, QString());
    QCOMPARE(m_out, QString());
    const QByteArray written = readBytes(inFolder(file));
    const ExportViewDefinition& view = exportViewDefinition(kind);
    // The expected rows come from the grid loading the window uses, with the same fixed today and
    // the row's day, so the file is checked against that rather than against a list written here.
    ExportGridModel grid(view.gridColumns(), {});
    // The load must report itself complete, or the comparison would be against a partial grid.
    QVERIFY(loadExportView(grid, kind, archivePath(m_folder->path()), runTime.date(), day).complete);
    if (file.endsWith(QLatin1String("xlsx"))) {
        // The workbook's own reading is tested with its writer; here it is the
        // window's workbook of the same rows.
        const QString same = QDir(m_scratch.path()).filePath(QStringLiteral("same.xlsx"));
        QVERIFY(writeWorkbookFile(same, view.spreadsheetSheet(), grid, archivePath(m_folder->path())));
        QVERIFY(written.startsWith("PK\x03\x04"));
        QCOMPARE(written.size(), readBytes(same).size());
    } else if (file.endsWith(QLatin1String("xls"))) {
        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        // The spreadsheet is written again, by the same writer, into a memory buffer, and the two
        // must match byte for byte.
        QVERIFY(writeSpreadsheet(expected, view.spreadsheetSheet(), grid));
        QCOMPARE(written, expected.data());
        // One table row for each card plus the header row: the imminent view's two cards give
        // three <tr>.
        QCOMPARE(written.count("<tr>"), cards.size() + 1);
    } else {
        // Which cards the calendar holds is read from its UIDs.
        QCOMPARE(uidCards(written), cards);
        // Lines end in CRLF; the stamp is runTime in UTC.
        QVERIFY(written.contains("DTSTAMP:20140310T083000Z\r\n"));
        // Start times carry the Rome time zone id.
        QVERIFY(written.contains("DTSTART;TZID=Europe/Rome:"));
    }
    // Only the archive and the export remain, with no temporary or partial file beside them.
    QStringList expected = {archiveFileName, file};
    expected.sort();
    QCOMPARE(entries(m_folder->path()), expected);
}

void TestCommandLine::replacesAnEarlierFile()
{
    QFile earlier(inFolder(QStringLiteral("Scadenze.ics")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    // 100000 bytes, longer than the four-card calendar, so any part of the earlier file left past
    // the new end would still hold an x.
    earlier.write(QByteArray(100000, 'x'));
    earlier.close();
    QCOMPARE(run({QStringLiteral("--esporta"), QStringLiteral("Scadenze.ics")}), 0);
    const QByteArray written = readBytes(inFolder(QStringLiteral("Scadenze.ics")));
    QVERIFY(written.startsWith("BEGIN:VCALENDAR\r\n"));
    QVERIFY(written.endsWith("END:VCALENDAR\r\n"));
    // No x anywhere means the new file was written from empty, not over the start of the earlier
    // one.
    QVERIFY(!written.contains('x'));
}

void TestCommandLine::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");  // there before the run, and the same after it
    QTest::addColumn<QString>("message");
    // The shared ending of the messages for an unknown or missing extension.
    const QString formats = QStringLiteral("si pu\u00f2 esportare in .ics, .xls, .xlsx");
    // An unknown option is reported even when a valid export follows it, and nothing is written.
    QTest::newRow("unknown option") << QStringList{"--colore", "--esporta", "Scadenze.ics"} << "Scadenze.ics"
                                    << "opzione sconosciuta: --colore (memora --help mostra l'uso)";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "Scadenze.ics"
                                          << "opzione sconosciuta: -x (memora --help mostra l'uso)";
    // With one of the program's own options present, Qt's -session is reported as unknown, by its
    // whole name.
    QTest::newRow("an option of Qt's beside the program's, named whole")
        << QStringList{"-session", "1234", "--esporta", "Scadenze.ics"} << "Scadenze.ics"
        << "opzione sconosciuta: -session (memora --help mostra l'uso)";
    // An unknown option given as name=value is named without its value.
    QTest::newRow("an unknown option with a value") << QStringList{"--colore=rosso", "--esporta", "Scadenze.ics"}
                                                    << "Scadenze.ics"
                                                    << "opzione sconosciuta: --colore (memora --help mostra l'uso)";
    QTest::newRow("--esporta twice") << QStringList{"--esporta", "a.ics", "--esporta", "Scadenze.ics"}
                                     << "Scadenze.ics" << "l'opzione --esporta \u00e8 ripetuta";
    QTest::newRow("--vista twice") << QStringList{"--esporta", "Scadenze.ics", "--vista", "archivio", "--vista=imminenti"}
                                   << "Scadenze.ics" << "l'opzione --vista \u00e8 ripetuta";
    // -h and --help count as one option, so giving both is a repetition.
    QTest::newRow("--help by both its names") << QStringList{"-h", "--help"} << "Scadenze.ics"
                                              << "l'opzione --help \u00e8 ripetuta";
    QTest::newRow("an empty file name") << QStringList{"--esporta", ""} << "Scadenze.ics"
                                        << "valore vuoto dopo --esporta";
    QTest::newRow("an empty file name after =") << QStringList{"--esporta="} << "Scadenze.ics"
                                                << "valore vuoto dopo --esporta";
    QTest::newRow("an empty view") << QStringList{"--esporta", "Scadenze.ics", "--vista", ""} << "Scadenze.ics"
                                   << "valore vuoto dopo --vista";
    QTest::newRow("an empty argument") << QStringList{"--esporta", "Scadenze.ics", ""} << "Scadenze.ics"
                                       << "argomento vuoto: ogni argomento deve dire qualcosa";
    // A word that starts with -- is not taken as the value of the option before it.
    QTest::newRow("an option where the file should be") << QStringList{"--esporta", "--vista", "archivio"}
                                                        << "Scadenze.ics" << "manca il valore dopo --esporta";
    QTest::newRow("no file after --esporta") << QStringList{"--esporta"} << "Scadenze.ics"
                                             << "manca il valore dopo --esporta";
    QTest::newRow("no view after --vista") << QStringList{"--esporta", "Scadenze.ics", "--vista"} << "Scadenze.ics"
                                           << "manca il valore dopo --vista";
    QTest::newRow("a value to --help") << QStringList{"--help=si"} << "Scadenze.ics"
                                       << "--help non accetta valori";
    QTest::newRow("no --esporta") << QStringList{"--vista", "archivio"} << "Scadenze.ics"
                                  << "manca --esporta FILE; uso: memora --esporta FILE "
                                     "[--vista archivio|imminenti|giorno GG/MM/AAAA|mese MM/AAAA]";
    QTest::newRow("unknown view") << QStringList{"--esporta", "Scadenze.ics", "--vista", "settimana"}
                                  << "Scadenze.ics"
                                  << "vista sconosciuta: settimana (archivio, imminenti, giorno GG/MM/AAAA, "
                                     "mese MM/AAAA)";
    QTest::newRow("no date after giorno") << QStringList{"--esporta", "Scadenze.ics", "--vista", "giorno"}
                                          << "Scadenze.ics" << "la vista giorno richiede la data (GG/MM/AAAA)";
    QTest::newRow("a date that is none") << QStringList{"--esporta", "Scadenze.ics", "--vista", "giorno", "31/02/2014"}
                                         << "Scadenze.ics" << "data non valida: 31/02/2014 (GG/MM/AAAA)";
    QTest::newRow("no month after mese") << QStringList{"--esporta", "Scadenze.xls", "--vista", "mese"}
                                         << "Scadenze.xls" << "la vista mese richiede il mese (MM/AAAA)";
    QTest::newRow("month 13") << QStringList{"--esporta", "Scadenze.xls", "--vista", "mese", "13/2014"}
                              << "Scadenze.xls" << "mese non valido: 13/2014 (MM/AAAA)";
    QTest::newRow("a month with a dash") << QStringList{"--esporta", "Scadenze.xls", "--vista", "mese", "03-2014"}
                                         << "Scadenze.xls" << "mese non valido: 03-2014 (MM/AAAA)";
    // Only the giorno and mese views take a further argument; after any other view, the word is
    // unexpected.
    QTest::newRow("a date for a view that takes none")
        << QStringList{"--esporta", "Scadenze.ics", "--vista", "archivio", "15/03/2014"} << "Scadenze.ics"
        << "argomento non previsto: 15/03/2014";
    QTest::newRow("unknown extension") << QStringList{"--esporta", "Scadenze.pdf"} << "Scadenze.pdf"
                                       << "formato sconosciuto .pdf: " + formats;
    // The format comes from the extension; a name with none is refused, and the message names the
    // file.
    QTest::newRow("no extension") << QStringList{"--esporta", "Scadenze"} << "Scadenze"
                                  << "il file Scadenze non ha un'estensione: " + formats;
}

// One Italian line, status 2, and nothing written or left behind.
void TestCommandLine::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, message);
    // An earlier export is written at the name first, to show that a refused run leaves it as it
    // was.
    QFile earlier(inFolder(file));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier export");
    earlier.close();
    const QStringList before = entries(m_folder->path());
    // Status 2 is the one for bad arguments, against 1 for failures while running.
    QCOMPARE(run(arguments), 2);
    // Exactly one line on the error stream, prefixed with the program's name.
    QCOMPARE(m_err, "memora: " + message + '\n');
    QCOMPARE(m_out, QString());
    QCOMPARE(readBytes(inFolder(file)), QByteArray("earlier export"));
    // Nothing added to or removed from the folder.
    QCOMPARE(entries(m_folder->path()), before);
}

void TestCommandLine::onlyTheProgramsOwnOptionsChooseIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("command");
    // Rows marked false stay with the window: no argument, only Qt's own options, a bare word, or
    // an option that merely starts like one of the program's.
    QTest::newRow("no argument") << QStringList{} << false;
    QTest::newRow("a session manager's restart") << QStringList{"-session", "1234"} << false;
    QTest::newRow("Qt's style") << QStringList{"-style", "fusion"} << false;
    QTest::newRow("Qt's style with =") << QStringList{"-style=fusion"} << false;
    QTest::newRow("a word alone") << QStringList{"Scadenze.ics"} << false;
    // --esportazione begins with --esporta but is a different word, so it does not choose the
    // command line.
    QTest::newRow("an option the program does not have") << QStringList{"--esportazione", "a.ics"} << false;
    QTest::newRow("--esporta") << QStringList{"--esporta", "a.ics"} << true;
    QTest::newRow("--esporta=") << QStringList{"--esporta=a.ics"} << true;
    QTest::newRow("--vista alone") << QStringList{"--vista", "archivio"} << true;
    QTest::newRow("-h") << QStringList{"-h"} << true;
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-v") << QStringList{"-v"} << true;
    QTest::newRow("--version") << QStringList{"--version"} << true;
    // One program option is enough; the Qt option is then judged by the command line, which
    // refuses it, as badArguments shows.
    QTest::newRow("Qt's option beside the program's") << QStringList{"-style", "fusion", "--esporta", "a.ics"}
                                                      << true;
}

void TestCommandLine::onlyTheProgramsOwnOptionsChooseIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, command);
    Arguments bytes{"memora"};
    for (const QString& argument : arguments)
        bytes << argument.toUtf8();
    // choosesCommandLine sees the arguments with the program name first, as in argv.
    QCOMPARE(choosesCommandLine(bytes), command);
}

void TestCommandLine::fileNameIsTheFileSystemsBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("before");  // what stands at the name before the run: nothing, a file, a folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    // The same name as UTF-8 and as Latin-1 bytes; the Latin-1 form is not valid UTF-8.
    const QByteArray utf8 = "scadenz\xc3\xa8.ics";
    const QByteArray latin1 = "scadenz\xe8.ics";
    QTest::newRow("UTF-8") << utf8 << "nothing" << 0 << QString();
    QTest::newRow("Latin-1") << latin1 << "nothing" << 0 << QString();
    QTest::newRow("Latin-1, an earlier file") << latin1 << "file" << 0 << QString();
    QTest::newRow("Latin-1, a spreadsheet over an earlier file") << QByteArray("scadenz\xe8.xls") << "file" << 0
                                                                 << QString();
    // A byte the error line cannot show as text appears as a backslash-x escape; status is 1, as
    // for any failure to write.
    QTest::newRow("Latin-1, a folder in the way")
        << latin1 << "folder" << 1 << QStringLiteral("memora: impossibile scrivere il file scadenz\\xe8.ics\n");
}

// A file name is the file system's bytes: the file is written under exactly
// those bytes, over an earlier file of that name, and nothing else is left
// in the folder; a folder in the way stays as it was.
void TestCommandLine::fileNameIsTheFileSystemsBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, before);
    QFETCH(int, status);
    QFETCH(QString, error);
    // The path is joined as bytes, so the name is never decoded and re-encoded on its way to the
    // file system.
    const QByteArray path = QFile::encodeName(m_folder->path()) + '/' + name;
    if (before == u"file") {
        QFile earlier;
        // fopen on the raw bytes creates the earlier file under exactly that name; with
        // AutoCloseHandle, closing the QFile also closes the FILE.
        QVERIFY(earlier.open(fopen(path.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        earlier.write("earlier export");
    } else if (before == u"folder") {
        // mkdir on the raw bytes, mode 0700, for the case of a folder in the way.
        QCOMPARE(mkdir(path.constData(), 0700), 0);
    }
    // The bytes go to runCommandLine unchanged, not through the UTF-8 conversion of the
    // QStringList overload.
    QCOMPARE(run(Arguments{"--esporta", name}), status);
    QCOMPARE(m_err, error);
    // Exactly the archive and the name itself: no copy under a decoded or re-encoded name, and no
    // temporary file.
    QCOMPARE(namesIn(m_folder->path()), QByteArrayList({QFile::encodeName(archiveFileName), name}));
    struct stat info {};
    QCOMPARE(stat(path.constData(), &info), 0);
    // A folder in the way is still a folder, and a file is still not one.
    QCOMPARE(S_ISDIR(info.st_mode), before == u"folder");
    // More than 100 bytes shows that the 14-byte earlier content was replaced by an export.
    if (status == 0)
        QVERIFY(info.st_size > 100);
}

void TestCommandLine::archiveUnreadable_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a folder in the archive's place") << "folder";
    QTest::newRow("a named pipe in the archive's place") << "pipe";
}

void TestCommandLine::archiveUnreadable()
{
    QFETCH(QString, fault);
    const QString archive = archivePath(m_folder->path());
    // The fixture archive is removed, so something else can take its path.
    QVERIFY(QFile::remove(archive));
    // A named pipe with no writer makes an ordinary open for reading wait; the run must still
    // return status 1.
    if (fault == u"folder")
        QVERIFY(QDir(m_folder->path()).mkdir(archiveFileName));
    else
        QCOMPARE(mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
    QCOMPARE(run({QStringLiteral("--esporta"), QStringLiteral("Scadenze.ics")}), 1);
    QCOMPARE(m_err, QStringLiteral("memora: impossibile leggere l'archivio %1\n").arg(archive));
    // Neither case leaves an export: the folder holds only the archive's name.
    QCOMPARE(entries(m_folder->path()), QStringList(archiveFileName));
}

// A view that does not fit in the memory a list may take is no file at all,
// and the line says why.
void TestCommandLine::listOutOfMemoryWritesNothing()
{
    // The guard lasts for the rest of the test; the whole-archive view, four cards, does not fit
    // under it.
    const test::ListMemoryLimit oneRow(1);
    QCOMPARE(run({QStringLiteral("--esporta"), QStringLiteral("Scadenze.ics"), QStringLiteral("--vista"),
                  QStringLiteral("archivio")}),
             1);
    QCOMPARE(m_err, QStringLiteral("memora: memoria esaurita: l'elenco delle schede \u00e8 incompleto, il file "
                                   "Scadenze.ics non \u00e8 stato scritto\n"));
    // No export, whole or partial.
    QCOMPARE(entries(m_folder->path()), QStringList(archiveFileName));
}

void TestCommandLine::fileNotWritable_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("calendar, the name taken by a folder") << "Scadenze.ics";
    QTest::newRow("spreadsheet, the name taken by a folder") << "Scadenze.xls";
    QTest::newRow("calendar, in a folder that does not exist") << "manca/Scadenze.ics";
    QTest::newRow("spreadsheet, in a folder that does not exist") << "manca/Scadenze.xls";
}

// Status 1 and its line; a folder in the way keeps what it holds, and no
// part of the file is left beside it.
void TestCommandLine::fileNotWritable()
{
    QFETCH(QString, file);
    // Names without a slash are first taken by a folder that holds an entry dentro, so the check
    // after the run shows the folder kept its content; names with a slash point into manca, which
    // is never made.
    if (!file.contains(u'/')) {
        QVERIFY(QDir(m_folder->path()).mkpath(file + QStringLiteral("/dentro")));
    }
    const QStringList before = entries(m_folder->path());
    // Status 1 for a file that cannot be written, whatever the reason.
    QCOMPARE(run({QStringLiteral("--esporta"), file}), 1);
    QCOMPARE(m_err, QStringLiteral("memora: impossibile scrivere il file %1\n").arg(file));
    // The same listing as before the run: no partial or temporary file beside the folder.
    QCOMPARE(entries(m_folder->path()), before);
    if (!file.contains(u'/'))
        QCOMPARE(entries(inFolder(file)), QStringList(QStringLiteral("dentro")));
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("firstLine");
    const QString usage = QStringLiteral(
        "Uso: memora --esporta FILE [--vista archivio|imminenti|giorno GG/MM/AAAA|mese MM/AAAA]");
    QTest::newRow("--help") << "--help" << usage;
    QTest::newRow("-h") << "-h" << usage;
    // MEMORA_VERSION must expand to a string literal, since it is joined to the literal before it.
    QTest::newRow("--version") << "--version" << "Memora " MEMORA_VERSION;
    QTest::newRow("-v") << "-v" << "Memora " MEMORA_VERSION;
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QString, firstLine);
    QCOMPARE(run({option}), 0);
    QCOMPARE(m_err, QString());
    QCOMPARE(m_out.section(u'\n', 0, 0), firstLine);
    // Only the help options contain an h; their text must also list every option, the formats and
    // an example.
    if (option.contains(u'h')) {
        for (const char* part : {"  --esporta FILE ", "  --vista VISTA ", "  -h, --help ", "  -v, --version ",
                                 "formati: .ics, .xls", "memora --esporta ~/Scadenze.ics"})
            QVERIFY2(m_out.contains(QLatin1String(part)), part);
    }
    // Help and version write no file.
    QCOMPARE(entries(m_folder->path()), QStringList(archiveFileName));
}

namespace {

// Two new cards, one that the fixture's card 1 holds already, a row without a
// date and one with an amount that does not read.
const QByteArray importedSheet = "Data;Ora;Causale;Importo\n"
                                 "15/03/2014;09:30;Rata mutuo;0\n"
                                 "01/05/2014;;Bollo auto;\"1.250,50\"\n"
                                 ";;Senza data;\n"
                                 "02/05/2014;8:00;Tassa;tanto\n";

}  // namespace

// The header is row 1, so the sheet's rows are 2 to 5. Row 2 matches card 1, row 4 has no date and
// is excluded, and rows 3 and 5 are added.
void TestCommandLine::importsCardsOnce()
{
    memora::test::writeBytes(inFolder(QStringLiteral("Schede.csv")), importedSheet);
    QCOMPARE(run({QStringLiteral("--importa"), QStringLiteral("Schede.csv")}), 0);
    QCOMPARE(m_err, QString());
    // Each excluded row gets a line, then the summary; outside a dry run the kept rows are not
    // listed.
    QCOMPARE(m_out, QStringLiteral("riga 4 esclusa: manca la data di scadenza\n"
                                   "Schede aggiunte: 2; gi\u00e0 presenti: 1; escluse: 1.\n"));
    const QString archive = archivePath(m_folder->path());
    // The four fixture cards plus the two added make six records; the new ones take numbers 5 and
    // 6 in sheet order.
    QCOMPARE(ArchiveFile(archive, ArchiveAccess::Read).recordCount(), 6);
    QCOMPARE(readCard(archive, 5).Causale, QStringLiteral("Bollo auto"));
    // The amount 1.250,50 is stored without its thousands dot.
    QCOMPARE(readCard(archive, 5).Importo, QStringLiteral("1250,50"));
    // An hour of one digit, 8:00, is stored padded to two.
    QCOMPARE(readCard(archive, 6).Ora, QStringLiteral("08:00"));
    // The archive's bytes after the first import, to show that the second changes nothing.
    const QByteArray after = readBytes(archive);
    m_out.clear();
    // The second import, with the file given after =, finds all three dated rows already present.
    QCOMPARE(run({QStringLiteral("--importa=Schede.csv")}), 0);
    QVERIFY(m_out.endsWith(QStringLiteral("Schede aggiunte: 0; gi\u00e0 presenti: 3; escluse: 1.\n")));
    // With nothing to add, the archive stays byte for byte as it was.
    QCOMPARE(readBytes(archive), after);
}

void TestCommandLine::importDryRunWritesNothing()
{
    memora::test::writeBytes(inFolder(QStringLiteral("Schede.csv")), importedSheet);
    const QByteArray before = readBytes(archivePath(m_folder->path()));
    QCOMPARE(run({QStringLiteral("--importa"), QStringLiteral("Schede.csv"), QStringLiteral("--prova")}), 0);
    QCOMPARE(m_err, QString());
    // Each kept row is listed in sheet order with its date, time, description and amount as they
    // would be stored: an empty time becomes 00:00, and an unreadable amount becomes 0,00 with a
    // note. The excluded row follows, and the summary counts what would be added.
    QCOMPARE(m_out, QStringLiteral(
                        "riga 2: gi\u00e0 presente, 15/03/2014 09:30 \u00abRata mutuo\u00bb 0,00\n"
                        "riga 3: 01/05/2014 00:00 \u00abBollo auto\u00bb 1250,50\n"
                        "riga 5: 02/05/2014 08:00 \u00abTassa\u00bb 0,00 (importo \u00abtanto\u00bb non leggibile: 0,00)\n"
                        "riga 4 esclusa: manca la data di scadenza\n"
                        "Schede da aggiungere: 2; gi\u00e0 presenti: 1; escluse: 1.\n"));
    // The archive is unchanged, and no other file appears.
    QCOMPARE(readBytes(archivePath(m_folder->path())), before);
    QCOMPARE(entries(m_folder->path()), (QStringList{archiveFileName, QStringLiteral("Schede.csv")}));
}

// A name that Qt alone would take for one of its resources is the user's file.
void TestCommandLine::importsAFileWhoseNameStartsWithAColon()
{
    // Written into the program folder under a name that starts with a colon.
    memora::test::writeBytes(m_folder->path() + QStringLiteral("/:Schede.csv"), importedSheet);
    // Passed as a relative name, it must be opened from the current folder.
    QCOMPARE(run({QStringLiteral("--importa"), QStringLiteral(":Schede.csv")}), 0);
    QCOMPARE(m_err, QString());
    QVERIFY(m_out.endsWith(QStringLiteral("Schede aggiunte: 2; gi\u00e0 presenti: 1; escluse: 1.\n")));
}

void TestCommandLine::importBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // --prova counts only together with --importa.
    QTest::newRow("--prova alone") << QStringList{"--prova"} << "--prova vale solo con --importa FILE";
    QTest::newRow("no file after --importa") << QStringList{"--importa"} << "manca il valore dopo --importa";
    // Import takes other formats than export, among them .csv.
    QTest::newRow("unknown format") << QStringList{"--importa", "Schede.pdf"}
                                    << "formato sconosciuto: si possono importare file .xlsx, .xls, .csv, .ics";
    // Import and export cannot be combined in one run.
    QTest::newRow("with --esporta") << QStringList{"--importa", "Schede.csv", "--esporta", "Scadenze.ics"}
                                    << "--importa non va insieme a --esporta e --vista";
    QTest::newRow("with --vista") << QStringList{"--importa", "Schede.csv", "--vista", "archivio"}
                                  << "--importa non va insieme a --esporta e --vista";
    QTest::newRow("a word more") << QStringList{"--importa", "Schede.csv", "subito"} << "argomento non previsto: subito";
}

void TestCommandLine::importBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    memora::test::writeBytes(inFolder(QStringLiteral("Schede.csv")), importedSheet);
    const QByteArray before = readBytes(archivePath(m_folder->path()));
    // Status 2 and one line, as for the export's bad arguments, and the archive's bytes unchanged.
    QCOMPARE(run(arguments), 2);
    QCOMPARE(m_err, QStringLiteral("memora: %1\n").arg(message));
    QCOMPARE(m_out, QString());
    QCOMPARE(readBytes(archivePath(m_folder->path())), before);
}

void TestCommandLine::importFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("archiveIsFolder");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such file") << "Assente.csv" << false << "Impossibile leggere il file Assente.csv.";
    // Schede.xlsx holds the CSV text, so it has the right extension but is no workbook.
    QTest::newRow("not a workbook") << "Schede.xlsx" << false
                                    << "Il file Schede.xlsx non \u00e8 un foglio di calcolo .xlsx leggibile.";
    QTest::newRow("archive unreadable") << "Schede.csv" << true << "impossibile leggere l'archivio %1";
}

void TestCommandLine::importFailures()
{
    QFETCH(QString, file);
    QFETCH(bool, archiveIsFolder);
    QFETCH(QString, message);
    memora::test::writeBytes(inFolder(QStringLiteral("Schede.csv")), importedSheet);
    memora::test::writeBytes(inFolder(QStringLiteral("Schede.xlsx")), importedSheet);
    const QString archive = archivePath(m_folder->path());
    if (archiveIsFolder) {
        QVERIFY(QFile::remove(archive));
        QVERIFY(QDir(m_folder->path()).mkdir(archiveFileName));
    }
    QCOMPARE(run({QStringLiteral("--importa"), file}), 1);
    // Only a message with % takes the archive path; the others are used as they stand.
    QCOMPARE(m_err, QStringLiteral("memora: %1\n").arg(message.contains(u'%') ? message.arg(archive) : message));
    QCOMPARE(m_out, QString());
}

// The cards are read, the archive cannot take them: one line, and nothing added.
void TestCommandLine::importArchiveReadOnly()
{
    memora::test::writeBytes(inFolder(QStringLiteral("Schede.csv")), importedSheet);
    const QString archive = archivePath(m_folder->path());
    const QByteArray before = readBytes(archive);
    const memora::test::FilePermissionsBind bind;
    // Read permission only, for owner, group and others, so the archive can be read but not
    // written.
    QVERIFY(QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QCOMPARE(run({QStringLiteral("--importa"), QStringLiteral("Schede.csv")}), 1);
    QCOMPARE(m_err, QStringLiteral("memora: impossibile scrivere nell'archivio %1: nessuna scheda aggiunta\n").arg(archive));
    QCOMPARE(m_out, QString());
    // The cards were read, but none was written.
    QCOMPARE(readBytes(archive), before);
}

// The executable itself, copied with an archive into a folder of its own, run
// with no display and no platform named: it writes the imminent cards of the
// system clock's today, and says what is wrong on its error stream.
void TestCommandLine::executableRunsWithoutDisplay()
{
    const QString executable = inFolder(QStringLiteral("memora"));
    // The built executable, at the path MEMORA_EXECUTABLE gives, is copied beside the archive and
    // run from that folder.
    QVERIFY(QFile::copy(QStringLiteral(MEMORA_EXECUTABLE), executable));
    // This run goes by the real clock, not runTime, so the cards are placed from today: one two
    // days ahead, one twenty days ahead.
    const QDate today = QDate::currentDate();
    TSchedaScadenza due = makeCard(formatDate(today.addDays(2)), QStringLiteral("3"));
    TSchedaScadenza later = makeCard(formatDate(today.addDays(20)), QStringLiteral("3"));
    // Written in the order later, due, so due is card 2 and is the only card the export must hold.
    writeArchive(archivePath(m_folder->path()), {later, due});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these three removed, Qt has neither an X11 nor a Wayland display nor a platform name to
    // use.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Runs the copy from the program folder with that environment. It returns the exit code, or -1
    // if the run does not finish within 60 seconds or ends abnormally, so a hang or a crash cannot
    // pass for a status.
    const auto runExecutable = [&](const QStringList& arguments, QByteArray* out, QByteArray* err) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_folder->path());
        process.start(executable, arguments);
        // On a timeout, out and err keep what the previous call left in them.
        if (!process.waitForFinished(60000))
            return -1;
        *out = process.readAllStandardOutput();
        *err = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    QByteArray out;
    QByteArray err;
    QCOMPARE(runExecutable({QStringLiteral("--esporta"), QStringLiteral("Scadenze.ics")}, &out, &err), 0);
    QCOMPARE(err, QByteArray());
    QCOMPARE(uidCards(readBytes(inFolder(QStringLiteral("Scadenze.ics")))), QList<int>{2});
    // Bad arguments give status 2 from the real executable too.
    QCOMPARE(runExecutable({QStringLiteral("--esporta"), QStringLiteral("Scadenze.pdf")}, &out, &err), 2);
    QCOMPARE(QString::fromUtf8(err),
             QStringLiteral("memora: formato sconosciuto .pdf: si pu\u00f2 esportare in .ics, .xls, .xlsx\n"));
    QCOMPARE(runExecutable({QStringLiteral("--help")}, &out, &err), 0);
    QVERIFY(out.startsWith("Uso: memora --esporta FILE"));

    // Anything but the program's own options is for the window, which needs
    // a display: one Italian line and status 1, not Qt's abort.
    const QByteArray noDisplay = "memora: impossibile aprire la finestra: nessuno schermo raggiungibile "
                                 "(memora --help mostra l'uso senza finestra)\n";
    // No arguments, a session restart and a style option all go to the window.
    for (const QStringList& window : {QStringList{}, QStringList{"-session", "1234"}, QStringList{"-style", "fusion"}}) {
        QCOMPARE(runExecutable(window, &out, &err), 1);
        QCOMPARE(err, noDisplay);
    }

    // A named pipe in the archive's place: the run ends at once.
    QVERIFY(QFile::remove(archivePath(m_folder->path())));
    // Mode 0600; a blocked open would run past runExecutable's 60 seconds and show as -1.
    QCOMPARE(mkfifo(QFile::encodeName(archivePath(m_folder->path())).constData(), 0600), 0);
    QCOMPARE(runExecutable({QStringLiteral("--esporta"), QStringLiteral("Scadenze.ics")}, &out, &err), 1);
    QCOMPARE(QString::fromUtf8(err),
             QStringLiteral("memora: impossibile leggere l'archivio %1\n").arg(archivePath(m_folder->path())));
}

void TestCommandLine::linkToTheArchiveIsRefused_data()
{
    QTest::addColumn<QString>("file");
    // One row for each export format, each named after its file.
    for (const char* file : {"c.ics", "c.xls", "c.xlsx"})
        QTest::newRow(file) << file;
}

// A file named for an export that is a link to the program's archive: the
// archive is not replaced, the link stays, status 1 and its line.
void TestCommandLine::linkToTheArchiveIsRefused()
{
    QFETCH(QString, file);
    const QString archive = archivePath(m_folder->path());
    const QByteArray cards = readBytes(archive);
    // A symbolic link at the export's name that points at the archive.
    QVERIFY(QFile::link(archive, inFolder(file)));
    QCOMPARE(run({QStringLiteral("--esporta"), file, QStringLiteral("--vista"), QStringLiteral("archivio")}), 1);
    QCOMPARE(m_err, QStringLiteral("memora: impossibile scrivere il file %1\n").arg(file));
    // The archive keeps its bytes, and the link is still a link, not replaced by a file.
    QCOMPARE(readBytes(archive), cards);
    QVERIFY(QFileInfo(inFolder(file)).isSymLink());
}

void TestCommandLine::fullDiskIsOneLine_data()
{
    QTest::addColumn<QString>("file");
    for (const char* file : {"Scadenze.ics", "Scadenze.xls", "Scadenze.xlsx"})
        QTest::newRow(file) << file;
}

// The executable, writing a file larger than it may (as on a full disk),
// says so in its one Italian line and nothing else: no library's own error
// reaches the terminal.
void TestCommandLine::fullDiskIsOneLine()
{
    QFETCH(QString, file);
    const QString executable = inFolder(QStringLiteral("memora"));
    QVERIFY(QFile::copy(QStringLiteral(MEMORA_EXECUTABLE), executable));
    QList<TSchedaScadenza> cards;
    // 3000 cards with different descriptions make each export larger than the limit set below.
    for (int card = 0; card < 3000; ++card)
        cards << makeCard(QStringLiteral("15/03/2014"), QStringLiteral("3"), flagPending,
                          QStringLiteral("Rata %1 del mutuo").arg(card));
    writeArchive(archivePath(m_folder->path()), cards);
    QProcess process;
    process.setWorkingDirectory(m_folder->path());
    {
        // The limit and the ignored signal pass to the executable.
        const test::FileSizeLimit limit(4096);
        // The block ends the guard right after the start, so only the executable runs under the
        // limit, not the rest of the test.
        QVERIFY(limit.applied());
        process.start(executable, {QStringLiteral("--esporta"), file, QStringLiteral("--vista"),
                                   QStringLiteral("archivio")});
        QVERIFY(process.waitForStarted());
    }
    // A normal exit with status 1 shows that the executable was not killed for going over the
    // limit.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("memora: impossibile scrivere il file %1\n").arg(file));
    // No partial file is left under the export's name.
    QVERIFY(!QFile::exists(inFolder(file)));
}

// The factory that the test program's main passes to runTests.
QObject* makeCommandLineTest() { return new TestCommandLine; }

#include "tst_command_line.moc"
