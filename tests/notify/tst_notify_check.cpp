// memora --avvisa on a private session bus, against a small notification
// server of the test's own that records every call and closes each
// notification at once, choosing its default action when asked to.
#include "archive/archive_file.h"
#include "fake_platform.h"
#include "notify/announcement_memory.h"
#include "notify/notify_check.h"
#include "private_bus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

using namespace memora;
using memora::test::makeCard;
using memora::test::readBytes;
using memora::test::writeArchive;
using memora::test::writeBytes;

namespace {

// The bus name the fake server claims in init, gives up in stopServer, and whose owner the tests
// wait on from the client's side.
const QString notifications = QStringLiteral("org.freedesktop.Notifications");

// Stands in for the desktop's notification server on the private bus. It keeps each Notify call in
// order and never shows anything. After each call it closes the notification, first choosing its
// default action when chooseDefault is set.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // The arguments of one Notify call, kept for the tests to compare; urgency comes from the
    // hints.
    struct Call {
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        int urgency;
    };
    // In call order; a call's index plus one is the id Notify returned for it.
    QList<Call> calls;
    bool chooseDefault = false;  // the user clicks every notification

public slots:
    // Advertises body text and actions, both of which the announcements use.
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
    // The unnamed uint and int are the replaced id and the expiry timeout from the freedesktop
    // interface; the fake ignores both.
    uint Notify(const QString& appName, uint, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int)
    {
        // A call without an urgency hint records 0, since an absent map value converts to 0.
        calls.append({appName, icon, summary, body, actions, hints.value(QStringLiteral("urgency")).toInt()});
        // The first call gets id 1, the second 2, and so on, so no notification gets id 0.
        const uint id = uint(calls.size());
        // The zero timer runs after the slot has returned, so the reply carrying the id goes out
        // before the signals that name it.
        QTimer::singleShot(0, this, [this, id] {
            if (chooseDefault)
                emit ActionInvoked(id, QStringLiteral("default"));
            // Reason 2 is "dismissed by the user" in the freedesktop interface; it is sent after
            // any action so the client sees the click first.
            emit NotificationClosed(id, 2);
        });
        return id;
    }

signals:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString& action);
};

// Thursday 11/12/2026 at 09:00, the "now" of most checks; the cards' dates are chosen around it.
const QDateTime day1(QDate(2026, 12, 11), QTime(9, 0));

}  // namespace

// Each test gets a fresh program directory, a fresh state directory, a new server object and two
// new connections. The dbus-daemon is shared by all tests, since initTestCase starts it once.
class TestNotifyCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void announcesEachImminentCard();
    void nextDay();
    void editedDueDate();
    void manyAtOnce();
    void damagedMemory();
    void noServer_data();
    void noServer();
    void unreadableArchive();
    void defaultActionOpensTheCard();

private:
    // One check at now; its exit status.
    int check(const QDateTime& now, const QDBusConnection& bus);
    // Runs the check over the client connection, where the fake server is visible.
    int check(const QDateTime& now) { return check(now, m_client); }
    // Where the check keeps the announcement memory for this archive under the test's state
    // directory.
    QString memoryPath() const;
    void stopServer();
    QString started() const { return QDir(m_program->path()).filePath(QStringLiteral("started")); }

    std::unique_ptr<test::PrivateBus> m_bus;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_state;
    std::unique_ptr<FakeNotificationServer> m_server;
    // A default, unconnected connection until init connects it.
    QDBusConnection m_client = QDBusConnection(QString());
    QDBusConnection m_serverBus = QDBusConnection(QString());
    // Numbers the connection names: connection names are process-wide in Qt, so each test needs
    // new ones to get a fresh connection.
    int m_round = 0;
    // Collects what the check writes to its error stream; init empties it.
    QString m_err;
};

void TestNotifyCheck::initTestCase()
{
    m_bus = std::make_unique<test::PrivateBus>();
    // Every test needs the daemon, so without one the whole case is skipped rather than failed.
    if (m_bus->address().isEmpty())
        QSKIP("dbus-daemon could not be started");
}

void TestNotifyCheck::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_state = std::make_unique<QTemporaryDir>();
    // The stand-in of the executable the actions start: it writes down its arguments.
    const QString standIn = QDir(m_program->path()).filePath(QStringLiteral("memora"));
    // The script appends one line per launch; a launch with no arguments writes an empty line,
    // "\n".
    writeBytes(standIn, "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/started\"\n");
    // Only the owner's permissions are set, including execute, so the check can start the script.
    QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ++m_round;
    m_client = m_bus->connect(QStringLiteral("check%1").arg(m_round));
    m_serverBus = m_bus->connect(QStringLiteral("server%1").arg(m_round));
    m_server = std::make_unique<FakeNotificationServer>();
    // The object is exported before the name is claimed, so whoever sees the name can already call
    // Notify.
    QVERIFY(m_serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_server.get(),
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(m_serverBus.registerService(notifications));
    // Name ownership reaches the other connection asynchronously; the wait keeps the check from
    // finding no server.
    QTRY_VERIFY_WITH_TIMEOUT(test::hasOwner(m_client, notifications), 10000);
    m_err.clear();
}

void TestNotifyCheck::cleanup()
{
    // stopServer returns early if noServer has already stopped the server, so cleanup can always
    // call it.
    stopServer();
    QDBusConnection::disconnectFromBus(m_client.name());
    m_client = QDBusConnection(QString());
    // The server object is deleted only after its connection is gone, so no exported object
    // outlives its registration.
    m_server.reset();
}

void TestNotifyCheck::stopServer()
{
    if (!m_serverBus.isConnected())
        return;
    m_serverBus.unregisterService(notifications);
    m_serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(m_serverBus.name());
    m_serverBus = QDBusConnection(QString());
}

int TestNotifyCheck::check(const QDateTime& now, const QDBusConnection& bus)
{
    // The stream writes into m_err and is flushed when it goes out of scope at the return, before
    // the caller reads m_err.
    QTextStream err(&m_err);
    return runNotifyCheck({m_program->path(), now, m_state->path(), bus, err, 30000});
}

QString TestNotifyCheck::memoryPath() const
{
    return announcementMemoryPath(m_state->path(), archivePath(m_program->path()));
}

// Of four cards, only the pending one due 15/12 and the overdue one are announced, in archive
// order. The overdue one is sent at urgency 2 instead of 1 and says "Scaduta" instead of "Scade".
// The amount "1250,50" is shown as "1.250,50 €".
void TestNotifyCheck::announcesEachImminentCard()
{
    TSchedaScadenza coming = makeCard("15/12/2026", "5", flagPending, QStringLiteral("Saldo IMU"));
    coming.Ora = QStringLiteral("09:30");
    coming.Tipologia = QStringLiteral("Tasse");
    coming.Importo = QStringLiteral("1250,50");
    TSchedaScadenza overdue = makeCard("09/12/2026", "0", flagPending, QStringLiteral("Bollo auto"));
    overdue.Ora = QStringLiteral("11:15");
    writeArchive(archivePath(m_program->path()), {makeCard("30/12/2026", "3"), coming,
                                                  makeCard("01/12/2026", "0", flagFulfilled), overdue});
    QCOMPARE(check(day1), 0);
    QCOMPARE(m_err, QString());
    QCOMPARE(m_server->calls.size(), 2);
    const FakeNotificationServer::Call& first = m_server->calls[0];
    QCOMPARE(first.appName, QStringLiteral("Memora"));
    QCOMPARE(first.icon, QStringLiteral("memora"));
    QCOMPARE(first.summary, QStringLiteral("Saldo IMU"));
    QCOMPARE(first.body, QStringLiteral("Scade il 15/12/2026 alle 09:30 \u00b7 Tasse \u00b7 1.250,50 \u20ac \u00b7 Banca"));
    QCOMPARE(first.urgency, 1);
    QCOMPARE(first.actions, QStringList({QStringLiteral("default"), QStringLiteral("Apri")}));
    QCOMPARE(m_server->calls[1].summary, QStringLiteral("Bollo auto"));
    QCOMPARE(m_server->calls[1].body, QStringLiteral("Scaduta il 09/12/2026 alle 11:15 \u00b7 Pagamento \u00b7 Banca"));
    QCOMPARE(m_server->calls[1].urgency, 2);
    QVERIFY(QFile::exists(memoryPath()));
    // The same day, later: nothing more.
    QCOMPARE(check(day1.addSecs(3600)), 0);
    QCOMPARE(m_server->calls.size(), 2);
    // chooseDefault is off, so no action ran and the program was never started.
    QVERIFY(!QFile::exists(started()));
}

// The next day only the overdue card is announced again; the one still coming was already
// announced and is not repeated. A later check that day adds nothing.
void TestNotifyCheck::nextDay()
{
    writeArchive(archivePath(m_program->path()),
                 {makeCard("15/12/2026", "5", flagPending, QStringLiteral("Presto")),
                  makeCard("10/12/2026", "0", flagPending, QStringLiteral("Scaduta"))});
    QCOMPARE(check(day1), 0);
    QCOMPARE(m_server->calls.size(), 2);
    QCOMPARE(check(day1.addDays(1)), 0);
    QCOMPARE(m_server->calls.size(), 3);
    QCOMPARE(m_server->calls[2].summary, QStringLiteral("Scaduta"));
    QCOMPARE(check(day1.addDays(1).addSecs(900)), 0);
    QCOMPARE(m_server->calls.size(), 3);
}

// A card whose due date changes counts as new: the same day, it is announced again with the new
// date.
void TestNotifyCheck::editedDueDate()
{
    const QString archive = archivePath(m_program->path());
    writeArchive(archive, {makeCard("15/12/2026", "5")});
    QCOMPARE(check(day1), 0);
    writeArchive(archive, {makeCard("14/12/2026", "5")});
    QCOMPARE(check(day1), 0);
    QCOMPARE(m_server->calls.size(), 2);
    QVERIFY(m_server->calls[1].body.startsWith(QStringLiteral("Scade il 14/12/2026 alle 09:30")));
}

// Seven cards due together become one notification: its summary gives the count and its body lists
// the causali one per line.
void TestNotifyCheck::manyAtOnce()
{
    QList<TSchedaScadenza> cards;
    for (int k = 1; k <= 7; ++k)
        cards << makeCard("13/12/2026", "5", flagPending, QStringLiteral("Causale %1").arg(k));
    writeArchive(archivePath(m_program->path()), cards);
    m_server->chooseDefault = true;
    QCOMPARE(check(day1), 0);
    QCOMPARE(m_server->calls.size(), 1);
    QCOMPARE(m_server->calls[0].summary, QStringLiteral("7 scadenze da ricordare"));
    QVERIFY(m_server->calls[0].body.startsWith(QStringLiteral("Causale 1\nCausale 2\n")));
    // Its action opens the home window: Memora with no arguments.
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(started()), QByteArray("\n"), 10000);
}

// A memory file with a valid header but damaged entries does not fail the check. The check treats
// the memory as empty, announces again and writes a sound memory, so a third check adds nothing.
void TestNotifyCheck::damagedMemory()
{
    writeArchive(archivePath(m_program->path()), {makeCard("15/12/2026", "5")});
    QCOMPARE(check(day1), 0);
    // The explicit length keeps the literal from being cut at its NUL byte.
    writeBytes(memoryPath(), QByteArray("memora-avvisi 1\n1\t15%2F12\x00\xff", 26));
    QCOMPARE(check(day1), 0);
    QCOMPARE(m_server->calls.size(), 2);
    QCOMPARE(check(day1), 0);
    QCOMPARE(m_server->calls.size(), 2);
}

// The same failure in two forms: a bus with no notification server, and no reachable bus at all.
void TestNotifyCheck::noServer_data()
{
    QTest::addColumn<bool>("bus");
    QTest::addColumn<QString>("message");
    QTest::newRow("no server on the bus")
        << true << "memora: nessun servizio di notifica sul bus di sessione: impossibile mostrare gli avvisi delle "
                   "scadenze\n";
    QTest::newRow("no bus") << false << "memora: nessun bus di sessione: impossibile mostrare gli avvisi delle "
                                        "scadenze\n";
}

// Exit 1, one line, and the memory as it was: the next check announces what
// this one could not.
void TestNotifyCheck::noServer()
{
    QFETCH(bool, bus);
    QFETCH(QString, message);
    const QString archive = archivePath(m_program->path());
    writeArchive(archive, {makeCard("15/12/2026", "5")});
    QCOMPARE(check(day1), 0);
    // Snapshot of the memory after the successful check, to prove the failed one leaves it
    // untouched.
    const QByteArray memory = readBytes(memoryPath());
    // Adds a card not yet announced, so the failing check has something it would otherwise record.
    writeArchive(archive, {makeCard("15/12/2026", "5"), makeCard("12/12/2026", "3")});
    stopServer();
    // Waits until the client itself no longer sees an owner, so the check cannot still reach the
    // old server.
    QTRY_VERIFY_WITH_TIMEOUT(!test::hasOwner(m_client, notifications), 10000);
    // Connecting to a socket path that doesn't exist leaves this connection unconnected, standing
    // for a session without a bus.
    const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                               QStringLiteral("none"));
    QCOMPARE(check(day1, bus ? m_client : none), 1);
    QCOMPARE(m_err, message);
    QCOMPARE(readBytes(memoryPath()), memory);
    // Only the notification from the first check reached the server.
    QCOMPARE(m_server->calls.size(), 1);
}

void TestNotifyCheck::unreadableArchive()
{
    // A directory with the archive's name makes the archive unreadable. The check exits 1, yet
    // still tells the user with an urgent notification naming the path.
    QVERIFY(QDir(m_program->path()).mkdir(archiveFileName));
    QCOMPARE(check(day1), 1);
    QCOMPARE(m_server->calls.size(), 1);
    QCOMPARE(m_server->calls[0].summary, QStringLiteral("Archivio non leggibile"));
    QVERIFY(m_server->calls[0].body.contains(archivePath(m_program->path())));
    QCOMPARE(m_server->calls[0].urgency, 2);
}

// Only the second card, due 15/12, is announced. Clicking it starts the program with that card's
// position in the archive, 2, not its place among the announcements.
void TestNotifyCheck::defaultActionOpensTheCard()
{
    writeArchive(archivePath(m_program->path()), {makeCard("30/12/2026", "3"), makeCard("15/12/2026", "5")});
    m_server->chooseDefault = true;
    QCOMPARE(check(day1), 0);
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(started()), QByteArray("--scheda 2\n"), 10000);
}

// The factory main passes to the test runner.
QObject* makeNotifyCheckTest() { return new TestNotifyCheck; }

#include "tst_notify_check.moc"
