// The calendar files' time zone in every machine set-up: the zone's name
// found however TZ or /etc/localtime gives it, the instant a wall-clock time
// stands for, and every event read back by two readers at the card's time in
// the system's zone. Each test sets TZ itself and puts back Rome's.
#include "archive_calendar.h"
#include "export/calendar_file.h"
#include "export/calendar_zone.h"
#include "export_fixtures.h"
#include "fake_platform.h"
#include "test_runner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

using namespace memora;
using memora::test::cardAt;
using memora::test::readBytes;
using memora::test::writeArchive;

namespace {

// Zone files are looked up under this folder, both to build paths for the TZ rows and as the
// database each ZoneSetting searches.
const QString database = QStringLiteral("/usr/share/zoneinfo");
// A POSIX TZ rule with Rome's offsets and change days but no zone name, so the rows that use it
// expect no TZID and no name.
const QByteArray romeRule = QByteArrayLiteral("CET-1CEST,M3.5.0,M10.5.0/3");
// A fixed UTC instant passed to calendarSource by both writing tests, so what they write does not
// depend on when they run.
const QDateTime stamp(QDate(2026, 12, 11), QTime(9, 30), QTimeZone::utc());

// Joins a zone name to the database folder, e.g. "Europe/Rome" gives
// "/usr/share/zoneinfo/Europe/Rome".
QString zoneFile(const char* name) { return QDir(database).filePath(QString::fromLatin1(name)); }

// Wall-clock times, as plain dates and times.
QDateTime wall(QDate date, QTime time) { return QDateTime(date, time, QTimeZone::utc()); }

// The cards' times for zone: noon and 07:05 twice a month in years libical
// described wrongly for some zones (2013 to 2015, 2038 to 2040), and the
// middle of the last hour skipped and of the last hour repeated before 2030.
QList<QDateTime> cardTimes(const QTimeZone& zone)
{
    // Each year gives 24 times (day 1 and day 15 of each month), so the six years give 144 before
    // the two change times.
    QList<QDateTime> times;
    // Every time is a UTC-labelled wall clock, so adding an offset to a UTC instant turns it into
    // a local wall time.
    for (int year : {2013, 2014, 2015, 2038, 2039, 2040})
        for (int month = 1; month <= 12; ++month)
            times << wall(QDate(year, month, 1), QTime(12, 0)) << wall(QDate(year, month, 15), QTime(7, 5));
    // Each pass overwrites these, so only the last skipped and the last repeated hour before 2030
    // are kept.
    QDateTime skipped, repeated;
    // A second on from each change: asked from its very instant, Qt 6.4 misses
    // the changes after the last one a zone file lists.
    for (QTimeZone::OffsetData change = zone.nextTransition(wall(QDate(2000, 1, 1), QTime(0, 0)));
         change.atUtc.isValid() && change.atUtc.date().year() < 2030;
         change = zone.nextTransition(change.atUtc.addSecs(1))) {
        // The offset one second before the change is the one in force before it.
        const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        // A positive shift means clocks go forward, so an hour is skipped. A negative shift means
        // an hour is repeated. Rome on 2026-03-29 at 01:00 UTC goes from 3600 to 7200, so shift is
        // 3600. Lord Howe's shift is only 1800.
        const int shift = change.offsetFromUtc - before;
        // Rome forward: 01:00 UTC + 3600 + 1800 gives wall 02:30, inside the skipped 02:00–03:00.
        // Rome back on 2026-10-25: 01:00 UTC + 3600 + 1800 gives wall 02:30, inside the repeated
        // hour.
        if (shift > 0)
            skipped = change.atUtc.addSecs(before + shift / 2);
        else if (shift < 0)
            repeated = change.atUtc.addSecs(change.offsetFromUtc - shift / 2);
    }
    // A zone with no change between 2000 and 2030, such as UTC, leaves both invalid and adds
    // nothing.
    for (const QDateTime& time : {skipped, repeated})
        if (time.isValid())
            times << time;
    return times;
}

// The card gets the date as dd/MM/yyyy plus the hour and minute as two-digit strings. Seconds are
// dropped, and every time built above falls on a whole minute.
TSchedaScadenza cardOf(const QDateTime& time)
{
    return cardAt(time.toString(QStringLiteral("dd/MM/yyyy")), time.toString(QStringLiteral("hh")),
                  time.toString(QStringLiteral("mm")));
}

// Gives 1 to count, e.g. 3 gives {1, 2, 3}, and 0 gives an empty list. These match the card
// numbers used in the failure messages.
std::vector<int> cardNumbers(qsizetype count)
{
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// icalendar takes a zone it knows by name from pytz, which knows no change of
// offset after 2037: its reading of a later time is pytz's fault, not the file's.
bool pytzPastItsEnd(const char* reader, const QDateTime& time)
{
    // Only icalendar's readings are excused, and only for years after 2037. vobject is held to
    // every time.
    return qstrcmp(reader, "icalendar") == 0 && time.date().year() > 2037;
}

// The years of the changes the file's zone description gives.
QList<int> describedYears(const QByteArray& file)
{
    // The slice runs from the start of the zone description up to, but not including, its end
    // line. Event lines never fall inside it.
    const qsizetype begin = file.indexOf("BEGIN:VTIMEZONE");
    const QString description = QString::fromUtf8(file.mid(begin, file.indexOf("END:VTIMEZONE") - begin));
    // Matches only lines that start with DTSTART: or RDATE: with no parameters and capture the
    // four-digit year. The regex is static, so it is compiled once across calls.
    static const QRegularExpression change(QStringLiteral("^(?:DTSTART|RDATE):(\\d{4})"),
                                           QRegularExpression::MultilineOption);
    QList<int> years;
    for (auto match = change.globalMatch(description); match.hasNext();)
        years << match.next().captured(1).toInt();
    return years;
}

}  // namespace

// Each slot pair is a data table plus its test. Qt Test calls init and cleanup around every row of
// every test.
class TestCalendarZone : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zoneNameOfSetting_data();
    void zoneNameOfSetting();
    void instantOfWallClock_data();
    void instantOfWallClock();
    void eventsAtTheCardsTime_data();
    void eventsAtTheCardsTime();
    void emptyCalendarReadable_data();
    void emptyCalendarReadable();

private:
    // The starts of the file's events as the readers find them, each card's
    // beside the instant its time stands for in zone.
    QJsonObject readTimes(const QString& file, const QByteArray& zone, const QList<QDateTime>& times);

    // Rebuilt for every row, so archives and their folder never carry over between rows.
    std::unique_ptr<test::FakePlatform> m_platform;
    // Decided once for the whole run. When it is false, the reader-based checks are skipped after
    // the file's own checks have passed.
    bool m_readersInstalled = false;
};

void TestCalendarZone::initTestCase()
{
    // Both modules must be present, because every row compares the two readers.
    m_readersInstalled = test::pythonHas(QStringLiteral(PYTHON3), QStringLiteral("icalendar"))
                         && test::pythonHas(QStringLiteral(PYTHON3), QStringLiteral("vobject"));
}

void TestCalendarZone::init() { m_platform = std::make_unique<test::FakePlatform>(); }

void TestCalendarZone::cleanup()
{
    // Also runs when a QVERIFY returned early between a test's two useTimeZone calls, so the next
    // row still starts in Rome's zone.
    test::useTimeZone("Europe/Rome");
    m_platform.reset();
}

QJsonObject TestCalendarZone::readTimes(const QString& file, const QByteArray& zone, const QList<QDateTime>& times)
{
    // The script gets the file, the zone the expected instants are computed in, and one argument
    // per card time in minutes only.
    QStringList arguments = {QStringLiteral(CALENDAR_TIMES_READER), file, QString::fromLatin1(zone)};
    for (const QDateTime& time : times)
        arguments << time.toString(QStringLiteral("yyyy-MM-ddThh:mm"));
    const test::ToolRun reader = test::runTool(QStringLiteral(PYTHON3), arguments);
    // qFatal stops the whole run, not just this row, when the reader script reports failure.
    if (!reader.ok)
        qFatal("the calendar readers failed");
    // Output that is not a JSON object yields an empty object, which then fails the size
    // comparison in the caller.
    return QJsonDocument::fromJson(reader.output).object();
}

void TestCalendarZone::zoneNameOfSetting_data()
{
    QTest::addColumn<bool>("tzSet");
    QTest::addColumn<QByteArray>("tz");
    // A symbolic link made with QFile::link in the temporary folder.
    QTest::addColumn<QString>("localtimeLink");  // where /etc/localtime leads, "" for none
    QTest::addColumn<QString>("localtimeCopy");  // the file /etc/localtime is a copy of, "" for none
    QTest::addColumn<QByteArray>("timezoneFile");
    QTest::addColumn<QByteArray>("name");
    const QString rome = zoneFile("Europe/Rome");
    // A timezone file naming a different zone. Rows that expect another name show it is passed
    // over when TZ, a link or a matching copy answers first.
    const QByteArray stale = "Etc/UTC\n";
    QTest::newRow("TZ a name") << true << QByteArray("Europe/Rome") << "" << "" << stale << QByteArray("Europe/Rome");
    QTest::newRow("TZ a path") << true << QByteArray("/usr/share/zoneinfo/America/New_York") << "" << "" << stale
                               << QByteArray("America/New_York");
    QTest::newRow("TZ :path") << true << QByteArray(":/usr/share/zoneinfo/Australia/Lord_Howe") << "" << "" << stale
                              << QByteArray("Australia/Lord_Howe");
    QTest::newRow("TZ :name") << true << QByteArray(":Asia/Kolkata") << "" << "" << stale
                              << QByteArray("Asia/Kolkata");
    QTest::newRow("TZ a path through the posix copy")
        << true << QByteArray("/usr/share/zoneinfo/posix/America/St_Johns") << "" << "" << stale
        << QByteArray("America/St_Johns");
    QTest::newRow("TZ a path with dots") << true << QByteArray("/usr/share/zoneinfo/Europe/../America/Sao_Paulo") << ""
                                         << "" << stale << QByteArray("America/Sao_Paulo");
    // "ETC/" becomes the temporary folder, so TZ points at a Sao Paulo copy with no zone path in
    // its name. The name must come from the file's contents.
    QTest::newRow("TZ a path to a copy outside the database")
        << true << QByteArray("ETC/localtime") << "" << zoneFile("America/Sao_Paulo") << QByteArray()
        << QByteArray("America/Sao_Paulo");
    // A rule with no path or name in it gives an empty name.
    QTest::newRow("TZ a POSIX rule: no name") << true << romeRule << "" << "" << stale << QByteArray();
    // TZ set but empty gives UTC, even though /etc/localtime links to Rome.
    QTest::newRow("TZ empty: UTC") << true << QByteArray() << rome << "" << stale << QByteArray("UTC");
    // A lone colon falls back to /etc/localtime.
    QTest::newRow("TZ a colon alone: /etc/localtime") << true << QByteArray(":") << rome << "" << stale
                                                       << QByteArray("Europe/Rome");
    QTest::newRow("/etc/localtime a link") << false << QByteArray() << zoneFile("America/St_Johns") << "" << stale
                                           << QByteArray("America/St_Johns");
    QTest::newRow("/etc/localtime a link to the posix copy")
        << false << QByteArray() << zoneFile("posix/Asia/Kolkata") << "" << stale << QByteArray("Asia/Kolkata");
    // The copy is Rome's file, and the timezone file's Etc/UTC does not match it, so Rome is
    // expected.
    QTest::newRow("/etc/localtime a copy, /etc/timezone stale") << false << QByteArray() << "" << rome << stale
                                                                << QByteArray("Europe/Rome");
    // Europe/Vatican is expected over Europe/Rome when /etc/timezone names it and /etc/localtime
    // is a copy of Rome's file.
    QTest::newRow("/etc/localtime a copy, /etc/timezone another name of it")
        << false << QByteArray() << "" << rome << QByteArray("Europe/Vatican\n") << QByteArray("Europe/Vatican");
    QTest::newRow("/etc/localtime a copy of New York, no /etc/timezone")
        << false << QByteArray() << "" << zoneFile("America/New_York") << QByteArray()
        << QByteArray("America/New_York");
    // No link and no copy: /etc/localtime does not exist, and the result is UTC.
    QTest::newRow("no /etc/localtime: UTC") << false << QByteArray() << "" << "" << stale << QByteArray("UTC");
    // /etc/localtime is a copy of the reader script, which is not a zone file, so no name is
    // expected.
    QTest::newRow("/etc/localtime no zone file: no name")
        << false << QByteArray() << "" << QString::fromLatin1(CALENDAR_TIMES_READER) << stale << QByteArray();
}

// The name from a folder of the test's own standing for /etc ("ETC/" in TZ);
// where TZ leads to /etc/localtime, the folder's.
void TestCalendarZone::zoneNameOfSetting()
{
    QFETCH(bool, tzSet);
    QFETCH(QByteArray, tz);
    QFETCH(QString, localtimeLink);
    QFETCH(QString, localtimeCopy);
    QFETCH(QByteArray, timezoneFile);
    QFETCH(QByteArray, name);
    // A new folder for each row, removed when the row ends.
    QTemporaryDir etc;
    // Only the "TZ a path to a copy outside the database" row contains "ETC/".
    tz.replace("ETC/", QFile::encodeName(etc.path()) + '/');
    // nullopt stands for TZ unset, which differs from a TZ set to an empty value.
    const ZoneSetting setting = {tzSet ? std::optional<QByteArray>(tz) : std::nullopt, etc.filePath("localtime"),
                                 etc.filePath("timezone"), database};
    if (!localtimeLink.isEmpty())
        QVERIFY(QFile::link(localtimeLink, setting.localtime));
    if (!localtimeCopy.isEmpty())
        QVERIFY(QFile::copy(localtimeCopy, setting.localtime));
    // The timezone file is written in every row. An empty QByteArray leaves it empty.
    QFile stated(setting.timezoneFile);
    QVERIFY(stated.open(QIODevice::WriteOnly));
    stated.write(timezoneFile);
    stated.close();
    QCOMPARE(zoneName(setting), name);
}

void TestCalendarZone::instantOfWallClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<bool>("single");
    // Builds the expected instants directly in UTC.
    const auto utc = [](int year, int month, int day, int hour, int minute) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
    };
    // Summer in Rome is UTC+2: 07:05 is 05:05 UTC.
    QTest::newRow("Rome, summer") << QByteArray("Europe/Rome") << utc(2026, 7, 15, 7, 5) << utc(2026, 7, 15, 5, 5)
                                  << true;
    // The repeated 02:30 is taken at its first occurrence, under UTC+2, which gives 00:30 UTC.
    // single is false.
    QTest::newRow("Rome, repeated: the first") << QByteArray("Europe/Rome") << utc(2026, 10, 25, 2, 30)
                                               << utc(2026, 10, 25, 0, 30) << false;
    // A skipped 02:30 is read with the winter offset of +1, which gives 01:30 UTC.
    QTest::newRow("Rome, skipped: the offset before") << QByteArray("Europe/Rome") << utc(2026, 3, 29, 2, 30)
                                                      << utc(2026, 3, 29, 1, 30) << false;
    QTest::newRow("Rome's POSIX rule, repeated: the first")
        << romeRule << utc(2026, 10, 25, 2, 30) << utc(2026, 10, 25, 0, 30) << false;
    QTest::newRow("Rome's POSIX rule, skipped") << romeRule << utc(2026, 3, 29, 2, 30) << utc(2026, 3, 29, 1, 30)
                                                << false;
    // Lord Howe repeats only half an hour. 01:45 at its first occurrence, under +11, is 14:45 UTC
    // the day before.
    QTest::newRow("Lord Howe, half an hour repeated") << QByteArray("Australia/Lord_Howe") << utc(2026, 4, 5, 1, 45)
                                                      << utc(2026, 4, 4, 14, 45) << false;
    // Kolkata is +05:30 with no changes, so 02:30 is 21:00 UTC the day before.
    QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata") << utc(2026, 10, 25, 2, 30) << utc(2026, 10, 24, 21, 0)
                             << true;
    QTest::newRow("a fixed offset") << QByteArray("UTC+01:00") << utc(2026, 10, 25, 2, 30)
                                    << utc(2026, 10, 25, 1, 30) << true;
}

void TestCalendarZone::instantOfWallClock()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, time);
    QFETCH(QDateTime, instant);
    QFETCH(bool, single);
    // A zone Qt cannot build fails here, before wallClockInstant is reached.
    QVERIFY(QTimeZone(zone).isValid());
    const WallClockInstant found = wallClockInstant(QTimeZone(zone), time.date(), time.time());
    // utcSeconds is compared as an instant, so a mismatch prints both times readably.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(found.utcSeconds, QTimeZone::utc()), instant);
    QCOMPARE(found.single, single);
}

void TestCalendarZone::eventsAtTheCardsTime_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("named");
    // These zones cover whole-hour, half-hour and 30-minute-shift offsets, southern-hemisphere
    // summers and no changes at all.
    for (const char* zone : {"Europe/Rome", "America/New_York", "America/St_Johns", "America/Sao_Paulo",
                             "Australia/Lord_Howe", "Asia/Kolkata", "UTC"}) {
        const QByteArray path = QFile::encodeName(zoneFile(zone));
        // Only UTC is written without a TZID and a zone description.
        const bool named = qstrcmp(zone, "UTC") != 0;
        QTest::addRow("%s as a name", zone) << QByteArray(zone) << QByteArray(zone) << named;
        QTest::addRow("%s as a path", zone) << path << QByteArray(zone) << named;
        // Each zone is given as a name, a full path and a path after a colon. All three must give
        // the same file.
        QTest::addRow("%s as :path", zone) << ':' + path << QByteArray(zone) << named;
    }
    // The card times come from Rome's zone, but the rule has no name, so the events carry no TZID.
    QTest::newRow("Rome's POSIX rule") << romeRule << QByteArray("Europe/Rome") << false;
}

// The writer run as the program runs it, in the zone TZ gives: every card's
// event, read by icalendar and by vobject, starts at the instant the card's
// wall-clock time stands for in the system's zone; the zone is named and
// described from the change in force at the first card on, not its history.
void TestCalendarZone::eventsAtTheCardsTime()
{
    QFETCH(QByteArray, tz);
    QFETCH(QByteArray, zone);
    QFETCH(bool, named);
    // Cards are placed at wall times of the expected zone, so the skipped and repeated hours are
    // that zone's own.
    const QList<QDateTime> times = cardTimes(QTimeZone(zone));
    QList<TSchedaScadenza> cards;
    for (const QDateTime& time : times)
        cards << cardOf(time);
    writeArchive(m_platform->archive(), cards);
    const QString path = QDir(m_platform->directory()).filePath(QStringLiteral("Scadenze.ics"));
    // The writer reads TZ only between these two calls. Rome is restored before the checks, so a
    // failed check still leaves the next row in a known zone; cleanup covers an early return.
    test::useTimeZone(tz.constData());
    QVERIFY(test::writeArchiveCalendarFile(path, calendarSource(m_platform->archive(), stamp), cardNumbers(cards.size())));
    test::useTimeZone("Europe/Rome");

    const QByteArray file = readBytes(path);
    // Events name the zone exactly when a name is expected.
    QCOMPARE(file.contains("DTSTART;TZID=" + zone + ':'), named);
    // Unnamed files carry no TZID anywhere, neither on events nor in a description.
    QCOMPARE(file.contains("TZID"), named);
    const QList<int> years = describedYears(file);
    // A description exists exactly when the zone is named.
    QCOMPARE(years.isEmpty(), !named);
    // At most one change before the first card's year may be described: the one in force on
    // 2013-01-01.
    QVERIFY(std::count_if(years.begin(), years.end(), [](int year) { return year < 2013; }) <= 1);
    if (!m_readersInstalled)
        QSKIP("Python's icalendar or vobject is not installed: the file's zone was checked");
    // The readers compute the expected instants in zone, and they are given the same times the
    // cards were built from.
    const QJsonArray read = readTimes(path, zone, times)[QLatin1String("cards")].toArray();
    QCOMPARE(read.size(), times.size());
    QStringList wrong;
    // Every mismatch is collected, so one failing row lists all wrong cards. A card's number is k
    // + 1, as given by cardNumbers.
    for (qsizetype k = 0; k < times.size(); ++k) {
        const QString expected = read[k][QLatin1String("expected")].toString();
        for (const char* reader : {"icalendar", "vobject"})
            if (read[k][QLatin1String(reader)].toString() != expected && !pytzPastItsEnd(reader, times[k]))
                wrong << QStringLiteral("%1 (card %2): %3 reads %4, not %5")
                             .arg(times[k].toString(Qt::ISODate))
                             .arg(k + 1)
                             .arg(QLatin1String(reader), read[k][QLatin1String(reader)].toString(), expected);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestCalendarZone::emptyCalendarReadable_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("Rome") << QByteArray("Europe/Rome");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("a POSIX rule") << romeRule;
}

// RFC 5545 wants a calendar to hold a component: a calendar without events
// holds the zone, and both readers read it.
void TestCalendarZone::emptyCalendarReadable()
{
    QFETCH(QByteArray, tz);
    writeArchive(m_platform->archive(), {});
    const QString path = QDir(m_platform->directory()).filePath(QStringLiteral("Scadenze.ics"));
    test::useTimeZone(tz.constData());
    QVERIFY(test::writeArchiveCalendarFile(path, calendarSource(m_platform->archive(), stamp), {}));
    test::useTimeZone("Europe/Rome");
    const QByteArray file = readBytes(path);
    // Exactly one description is written even for UTC and a POSIX rule, which carry none when
    // there are events.
    QCOMPARE(file.count("BEGIN:VTIMEZONE"), 1);
    QVERIFY(!file.contains("BEGIN:VEVENT"));
    if (!m_readersInstalled)
        QSKIP("Python's icalendar or vobject is not installed: the file's component was checked");
    // No times are passed, so the zone argument only satisfies the script. An empty "errors"
    // object means both readers parsed the file.
    const QJsonObject errors = readTimes(path, "UTC", {})[QLatin1String("errors")].toObject();
    QCOMPARE(errors, QJsonObject());
}

// Returns a new test object that the caller owns.
QObject* makeCalendarZoneTest() { return new TestCalendarZone; }

#include "tst_calendar_zone.moc"
