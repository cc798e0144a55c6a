// The three export files replace the file of their name whole or not at all:
// under every size limit and on a small disk, through links, over files of
// every kind and mode, and when the program is killed while it writes.
#include "archive/archive_file.h"
#include "archive_calendar.h"
#include "export/calendar_file.h"
#include "export/spreadsheet_file.h"
#include "export/workbook_file.h"
#include "export_fixtures.h"
#include "fake_platform.h"
#include "file_permissions.h"
#include "file_size_limit.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <numeric>

using namespace memora;
using memora::test::readBytes;
using memora::test::writeBytes;

namespace {

const QDateTime stamp(QDate(2014, 3, 10), QTime(9, 30), QTimeZone("Europe/Rome"));
const QByteArray earlier = QByteArrayLiteral("earlier export");
const QStringList formats = {QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ics")};

// Rows as many cards give, each of about a thousand bytes of XML in the
// workbook, with a date, a time and an amount where they belong.
class CardRows : public SheetRows {
public:
    explicit CardRows(int rows) : m_rows(rows) {}
    int sheetRowCount() const override { return m_rows; }
    QStringView sheetCell(int row, int column) const override
    {
        switch (column) {
        case 1: m_cell = QStringLiteral("15/03/2014"); break;
        case 2: m_cell = QStringLiteral("09:30"); break;
        case 11: m_cell = QStringLiteral("1.250,50"); break;
        default: m_cell = QStringLiteral("c%1r%2 testo della scheda, perch\u00e9 s\u00ec").arg(column).arg(row);
        }
        return m_cell;
    }

private:
    int m_rows;
    mutable QString m_cell;
};

constexpr int cardCount = 3000;

// Where a test's files go: a folder of its own, or a small disk mounted there.
class Tmpfs {
public:
    Tmpfs(const QString& folder, qint64 bytes)
        : m_folder(QFile::encodeName(folder)),
          m_mounted(::mount("tmpfs", m_folder.constData(), "tmpfs", 0,
                            QByteArray("size=" + QByteArray::number(bytes)).constData())
                    == 0)
    {
    }
    ~Tmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted;
};

qint64 freeBytes(const QString& folder)
{
    struct statvfs status {};
    return ::statvfs(QFile::encodeName(folder).constData(), &status) == 0
        ? qint64(status.f_bavail) * qint64(status.f_bsize)
        : -1;
}

// Every name in folder, hidden ones and dangling links included, in order.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

mode_t modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

}  // namespace

class TestFileReplacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sizeLimits_data();
    void sizeLimits();
    void smallDisk_data();
    void smallDisk();
    void targets_data();
    void targets();
    void killedExportLeavesNothing_data();
    void killedExportLeavesNothing();

private:
    bool write(const QString& format, const QString& path) const;
    // True when the file at path is the whole file of the format.
    bool isWhole(const QString& format, const QString& path) const;
    // Whether the file's of the format; what it is otherwise was left untouched.
    void checkOutcome(const QString& format, const QString& path, bool written, const QStringList& before);
    void addFormatRows(const QString& situation);

    std::unique_ptr<test::FakePlatform> m_platform;
    QString m_archive;
    CardRows m_rows {cardCount};
    QHash<QString, QByteArray> m_reference;  // each format's file, written without any limit
    qint64 m_sheetXml = 0;                   // the workbook's worksheet XML, in bytes
    QTemporaryDir m_scratch;
};

bool TestFileReplacement::write(const QString& format, const QString& path) const
{
    const SpreadsheetSheet sheet = {QString(), QStringLiteral("Riepilogo Scadenze"), 14};
    if (format == QLatin1String("xls"))
        return writeSpreadsheetFile(path, sheet, m_rows, m_archive);
    if (format == QLatin1String("xlsx"))
        return writeWorkbookFile(path, sheet, m_rows, m_archive);
    std::vector<int> cards(cardCount);
    std::iota(cards.begin(), cards.end(), 1);
    return test::writeArchiveCalendarFile(path, {m_archive, QTimeZone("Europe/Rome"), stamp}, cards);
}

// The spreadsheet and calendar files are the same bytes each time; a
// workbook carries the time it was written, so a reader of its own counts
// its rows instead.
bool TestFileReplacement::isWhole(const QString& format, const QString& path) const
{
    if (format != QLatin1String("xlsx"))
        return readBytes(path) == m_reference[format];
    const test::ToolRun run = test::runTool(QStringLiteral(PYTHON3), {QStringLiteral(WORKBOOK_ROWS), path});
    return run.ok && run.output.startsWith("xl/worksheets/sheet1.xml " + QByteArray::number(cardCount + 1) + ' ');
}

void TestFileReplacement::checkOutcome(const QString& format, const QString& path, bool written,
                                       const QStringList& before)
{
    if (written) {
        QVERIFY2(isWhole(format, path), "the export said it succeeded, but its file is not whole");
    } else {
        QCOMPARE(readBytes(path), earlier);
        QCOMPARE(filesIn(QFileInfo(path).path()), before);
    }
}

void TestFileReplacement::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    m_platform = std::make_unique<test::FakePlatform>();
    QList<TSchedaScadenza> cards;
    for (int card = 1; card <= cardCount; ++card)
        cards << test::makeCard(QStringLiteral("15/03/2014"), QStringLiteral("3"), flagPending,
                                QStringLiteral("Rata %1 del mutuo della casa al mare").arg(card));
    m_archive = QDir(m_scratch.path()).filePath(archiveFileName);
    test::writeArchive(m_archive, cards);
    for (const QString& format : formats) {
        const QString path = QDir(m_scratch.path()).filePath(QStringLiteral("reference.") + format);
        QVERIFY(write(format, path));
        m_reference[format] = readBytes(path);
    }
    const test::ToolRun run = test::runTool(
        QStringLiteral(PYTHON3), {QStringLiteral(WORKBOOK_ROWS), QDir(m_scratch.path()).filePath("reference.xlsx")});
    QVERIFY(run.ok);
    m_sheetXml = run.output.split(' ').value(2).trimmed().toLongLong();
    QVERIFY(m_sheetXml > m_reference[QStringLiteral("xlsx")].size());
}

void TestFileReplacement::init() { m_platform = std::make_unique<test::FakePlatform>(); }

void TestFileReplacement::cleanup() { m_platform.reset(); }

void TestFileReplacement::sizeLimits_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<qint64>("limit");
    for (const QString& format : formats) {
        const qint64 size = m_reference[format].size();
        QList<qint64> limits = {16, 4096, size / 2, size - 4000, size - 100, size - 1, size, size + 4096};
        if (format == QLatin1String("xlsx")) {
            // The library's temporary copies of the worksheet are larger than
            // the workbook: a limit just under and between one and two times
            // their size lets the first copy through and cuts the second.
            limits << m_sheetXml - 1000 << m_sheetXml - 300 << m_sheetXml - 1 << m_sheetXml + 1
                   << m_sheetXml * 3 / 2 << m_sheetXml * 2 + 65536;
        }
        for (const qint64 limit : limits)
            QTest::addRow("%s under %lld bytes", qPrintable(format), limit) << format << limit;
    }
}

// Whatever the limit, the export either writes its whole file and says so,
// or fails and leaves the earlier file and the folder as they were; past the
// size of everything it writes, it succeeds.
void TestFileReplacement::sizeLimits()
{
    QFETCH(QString, format);
    QFETCH(qint64, limit);
    const QString path = QDir(m_platform->directory()).filePath(QStringLiteral("Riepilogo_Scadenze.") + format);
    writeBytes(path, earlier);
    const QStringList before = filesIn(m_platform->directory());
    bool written = false;
    {
        const test::FileSizeLimit fileSizeLimit{rlim_t(limit)};
        QVERIFY(fileSizeLimit.applied());
        written = write(format, path);
    }
    checkOutcome(format, path, written, before);
    const qint64 largest = format == QLatin1String("xlsx") ? m_sheetXml * 2 : m_reference[format].size();
    if (limit > largest)
        QVERIFY(written);
}

void TestFileReplacement::smallDisk_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<qint64>("room");
    for (const QString& format : formats) {
        const qint64 size = m_reference[format].size();
        QTest::addRow("%s, a full disk", qPrintable(format)) << format << qint64(0);
        QTest::addRow("%s, room for half the file", qPrintable(format)) << format << size / 2;
        QTest::addRow("%s, room for the file but its last bytes", qPrintable(format)) << format << size - 2048;
    }
    QTest::addRow("xlsx, room for one and a half times its worksheet") << QStringLiteral("xlsx") << m_sheetXml * 3 / 2;
}

// On a small disk of its own (a tmpfs, where the machine lets the tests mount
// one) with only so much room left, the same holds.
void TestFileReplacement::smallDisk()
{
    QFETCH(QString, format);
    QFETCH(qint64, room);
    QTemporaryDir mountPoint;
    const Tmpfs disk(mountPoint.path(), m_sheetXml * 4);
    if (!disk.mounted())
        QSKIP("this machine does not let the tests mount a tmpfs (it needs CAP_SYS_ADMIN)");
    const QString folder = mountPoint.path();
    const QString path = QDir(folder).filePath(QStringLiteral("Scadenze.") + format);
    writeBytes(path, earlier);
    const qint64 filler = freeBytes(folder) - room;
    QVERIFY(filler >= 0);
    {
        QFile fill(QDir(folder).filePath(QStringLiteral("riempitivo")));
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'x');
        for (qint64 left = filler; left > 0; left -= block.size())
            fill.write(block.constData(), std::min<qint64>(left, block.size()));
    }
    const QStringList before = filesIn(folder);
    checkOutcome(format, path, write(format, path), before);
}

void TestFileReplacement::addFormatRows(const QString& situation)
{
    for (const QString& format : formats)
        QTest::addRow("%s, %s", qPrintable(format), qPrintable(situation)) << format << situation;
}

void TestFileReplacement::targets_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("situation");
    for (const char* situation : {"a link to a file", "a dangling link", "a link to the archive", "a link to a device",
                                  "a named pipe", "a folder", "a file of mode 600", "a file of mode 444, as a user",
                                  "a new file under umask 027"})
        addFormatRows(QLatin1String(situation));
}

// A link is written through and stays a link; what is not a regular file,
// the archive and a file the user may not write are refused and left alone;
// an existing file keeps its mode and a new one gets the umask's.
void TestFileReplacement::targets()
{
    QFETCH(QString, format);
    QFETCH(QString, situation);
    const QDir folder(m_platform->directory());
    const QString path = folder.filePath(QStringLiteral("Scadenze.") + format);
    const QString real = folder.filePath(QStringLiteral("vero.") + format);
    const QByteArray archiveBytes = readBytes(m_archive);
    std::optional<test::FilePermissionsBind> asUser;
    bool expected = true;
    QString written = path;  // where the new file goes when it is written
    mode_t mode = 0;         // the mode it must have there; 0: any
    if (situation == QLatin1String("a link to a file")) {
        writeBytes(real, earlier);
        QVERIFY(QFile::link(real, path));
        written = real;
    } else if (situation == QLatin1String("a dangling link")) {
        QVERIFY(QFile::link(QStringLiteral("vero.") + format, path));
        written = real;
    } else if (situation == QLatin1String("a link to the archive")) {
        QVERIFY(QFile::link(m_archive, path));
        expected = false;
    } else if (situation == QLatin1String("a link to a device")) {
        const QString device = folder.filePath(QStringLiteral("dispositivo"));
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("this machine does not let the tests make a device node");
        QVERIFY(QFile::link(device, path));
        expected = false;
    } else if (situation == QLatin1String("a named pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        expected = false;
    } else if (situation == QLatin1String("a folder")) {
        QVERIFY(folder.mkdir(QFileInfo(path).fileName()));
        writeBytes(path + QStringLiteral("/dentro.txt"), earlier);
        expected = false;
    } else if (situation == QLatin1String("a file of mode 600")) {
        writeBytes(path, earlier);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        mode = 0600;
    } else if (situation == QLatin1String("a file of mode 444, as a user")) {
        writeBytes(path, earlier);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        asUser.emplace();
        expected = false;
    } else {
        mode = 0640;
    }
    const mode_t kindBefore = modeOf(path) & S_IFMT;
    const QStringList before = filesIn(folder.path());
    const mode_t savedMask = ::umask(027);
    const bool result = write(format, path);
    ::umask(savedMask);
    asUser.reset();
    QCOMPARE(result, expected);
    QCOMPARE(modeOf(path) & S_IFMT, kindBefore ? kindBefore : S_IFREG);
    QCOMPARE(readBytes(m_archive), archiveBytes);
    if (!expected) {
        QCOMPARE(filesIn(folder.path()), before);
        if (situation == QLatin1String("a folder"))
            QCOMPARE(readBytes(path + QStringLiteral("/dentro.txt")), earlier);
        else if (situation == QLatin1String("a file of mode 444, as a user"))
            QCOMPARE(readBytes(path), earlier);
        return;
    }
    QVERIFY(isWhole(format, written));
    if (mode)
        QCOMPARE(modeOf(written) & 07777, mode);
    QStringList after = before;
    if (!after.contains(QFileInfo(written).fileName())) {
        after << QFileInfo(written).fileName();
        after.sort();
    }
    QCOMPARE(filesIn(folder.path()), after);
}

void TestFileReplacement::killedExportLeavesNothing_data()
{
    QTest::addColumn<QString>("format");
    for (const QString& format : formats)
        QTest::newRow(qPrintable(format)) << format;
}

// A program killed while it writes an export leaves the earlier file as it
// was and nothing beside it: the driver writes the export up to half its
// rows (the calendar: up to its end, before it takes the file's place),
// says so, and waits to be killed.
void TestFileReplacement::killedExportLeavesNothing()
{
    QFETCH(QString, format);
    const QString path = QDir(m_platform->directory()).filePath(QStringLiteral("Scadenze.") + format);
    writeBytes(path, earlier);
    const QStringList before = filesIn(m_platform->directory());
    QProcess driver;
    driver.start(QStringLiteral(EXPORT_DRIVER), {format, path, m_archive});
    QVERIFY(driver.waitForStarted());
    QVERIFY(driver.waitForReadyRead(60000));
    QCOMPARE(driver.readLine(), QByteArray("writing\n"));
    driver.kill();
    QVERIFY(driver.waitForFinished());
    QCOMPARE(driver.exitStatus(), QProcess::CrashExit);
    QCOMPARE(filesIn(m_platform->directory()), before);
    QCOMPARE(readBytes(path), earlier);
}

QObject* makeFileReplacementTest() { return new TestFileReplacement; }

#include "tst_file_replacement.moc"
