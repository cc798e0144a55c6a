// memora --avvisa against dunst, a real notification server, on a private
// session bus and an Xvfb display of the test's own: what dunst received, read
// back with dunstctl history, and the calls as dbus-monitor recorded them (the
// urgency and the actions travel in the call, not in the history).
#include "archive/archive_file.h"
#include "fake_platform.h"
#include "notify/notify_check.h"
#include "private_bus.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>

using namespace memora;
using memora::test::makeCard;
using memora::test::writeArchive;
using memora::test::writeBytes;

namespace {

// The bus name a notification server owns; the setup waits for dunst to own it before any check
// runs.
const QString notifications = QStringLiteral("org.freedesktop.Notifications");

// One entry of dunst's history, reduced to the three texts the test compares.
struct Shown {
    QString appName;
    QString summary;
    QString body;
};

}  // namespace

class TestDunst : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void announcesOnARealServer();

private:
    // Every child gets the private bus's environment, so nothing reaches the user's own session or
    // display.
    bool startProcess(QProcess& process, const QString& program, const QStringList& arguments);
    // Runs dunstctl with arguments; its output.
    QByteArray dunstctl(const QStringList& arguments);
    // What dunst has shown and closed, oldest first.
    QList<Shown> history();

    std::unique_ptr<test::PrivateBus> m_bus;
    QTemporaryDir m_folder;
    QProcess m_display;
    QProcess m_dunst;
    QProcess m_monitor;
    QProcessEnvironment m_environment;
    // Unconnected until initTestCase assigns a connection to the private bus.
    QDBusConnection m_client = QDBusConnection(QString());
};

bool TestDunst::startProcess(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    return process.waitForStarted(10000);
}

void TestDunst::initTestCase()
{
    // The whole test is skipped when any of these tools is missing.
    for (const char* tool : {"Xvfb", "dunst", "dunstctl", "dbus-monitor", "dbus-daemon"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    m_bus = std::make_unique<test::PrivateBus>();
    QVERIFY(!m_bus->address().isEmpty());
    m_environment = m_bus->environment();
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.path());  // no user's dunstrc
    // Xvfb writes the number of the display it found free.
    QVERIFY(startProcess(m_display, QStringLiteral("Xvfb"),
                         {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")}));
    // With -displayfd 1, Xvfb writes the display number it chose on standard output; a colon
    // before it makes the DISPLAY value.
    QVERIFY(m_display.waitForReadyRead(20000));
    m_environment.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(m_display.readLine()).trimmed());
    const QString config = QDir(m_folder.path()).filePath(QStringLiteral("dunstrc"));
    // markup = full makes dunst read the body as markup. history_length keeps the notifications so
    // that dunstctl can read them back.
    writeBytes(config, "[global]\n    markup = full\n    history_length = 100\n");
    QVERIFY(startProcess(m_dunst, QStringLiteral("dunst"), {QStringLiteral("-config"), config}));
    m_client = m_bus->connect(QStringLiteral("check"));
    // dunst owning the notifications name means the check's calls will reach it rather than fail.
    QTRY_VERIFY_WITH_TIMEOUT(test::hasOwner(m_client, notifications), 20000);
    // The match rule records only Notify calls on the notifications interface.
    QVERIFY(startProcess(m_monitor, QStringLiteral("dbus-monitor"),
                         {QStringLiteral("--address"), m_bus->address(),
                          QStringLiteral("interface='org.freedesktop.Notifications',member='Notify'")}));
    // It says it is listening before it records anything.
    QVERIFY(m_monitor.waitForReadyRead(10000));
}

void TestDunst::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("check"));
    // The monitor, dunst and Xvfb are stopped before the bus is reset, so the daemon goes last.
    for (QProcess* process : {&m_monitor, &m_dunst, &m_display}) {
        process->kill();
        process->waitForFinished(10000);
    }
    m_bus.reset();
}

QByteArray TestDunst::dunstctl(const QStringList& arguments)
{
    QProcess process;
    // A dunstctl that fails to start or finish yields empty output, which history() reads as no
    // entries.
    if (!startProcess(process, QStringLiteral("dunstctl"), arguments) || !process.waitForFinished(20000))
        return QByteArray();
    return process.readAllStandardOutput();
}

QList<Shown> TestDunst::history()
{
    QList<Shown> shown;
    // The entries sit in the first array under "data", and each field's text in its own "data";
    // prepending reverses the order dunstctl lists them in.
    const QJsonArray entries = QJsonDocument::fromJson(dunstctl({QStringLiteral("history")}))
                                   .object()
                                   .value(QStringLiteral("data"))
                                   .toArray()
                                   .at(0)
                                   .toArray();
    for (const QJsonValue& entry : entries) {
        const auto text = [&](const char* name) {
            return entry.toObject().value(QLatin1String(name)).toObject().value(QStringLiteral("data")).toString();
        };
        shown.prepend({text("appname"), text("summary"), text("body")});
    }
    return shown;
}

// The first check shows each imminent card with its texts and urgency; a
// second check the same day shows nothing more.
void TestDunst::announcesOnARealServer()
{
    QTemporaryDir program;
    QTemporaryDir state;
    TSchedaScadenza coming = makeCard("15/12/2026", "5", flagPending, QStringLiteral("Saldo IMU"));
    coming.Tipologia = QStringLiteral("Tasse");
    coming.Importo = QStringLiteral("1250,50");
    coming.Contatto = QStringLiteral("Rossi & Figli");
    const TSchedaScadenza overdue = makeCard("09/12/2026", "0", flagPending, QStringLiteral("Bollo auto"));
    writeArchive(archivePath(program.path()), {coming, makeCard("30/12/2026", "3"), overdue});
    QString err;
    QTextStream errStream(&err);
    const QDateTime now(QDate(2026, 12, 11), QTime(9, 0));
    // The check must return 0 and write nothing to errStream.
    QCOMPARE(runNotifyCheck({program.path(), now, state.path(), m_client, errStream, 0}), 0);
    QCOMPARE(err, QString());
    static const QRegularExpression notify(QStringLiteral("member=Notify"));
    QString recorded;
    // Output is read and added up until two Notify calls have been recorded, or ten seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT((recorded += QString::fromUtf8(m_monitor.readAll())).count(notify) == 2, 10000);
    static const QRegularExpression urgency(QStringLiteral("string \"urgency\"\\s+variant\\s+byte (\\d)"));
    QStringList urgencies;
    for (auto match = urgency.globalMatch(recorded); match.hasNext();)
        urgencies << match.next().captured(1);
    // The freedesktop urgency bytes follow the call order. The first is 1, normal, for the coming
    // card. The second is 2, critical, for the overdue one. The 30/12 card is outside its notice
    // and sends nothing.
    QCOMPARE(urgencies, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    QVERIFY(recorded.contains(QRegularExpression(QStringLiteral("string \"default\"\\s+string \"Apri\""))));
    QVERIFY(recorded.contains(QStringLiteral("string \"memora\"")));

    // close-all moves the shown notifications into dunst's history, which is all that history()
    // reads.
    dunstctl({QStringLiteral("close-all")});
    QList<Shown> shown;
    QTRY_COMPARE_WITH_TIMEOUT((shown = history()).size(), 2, 10000);
    // dunst keeps its own order (urgency first): by summary here.
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.summary < b.summary; });
    QCOMPARE(shown[0].appName, QStringLiteral("Memora"));
    QCOMPARE(shown[0].summary, QStringLiteral("Bollo auto"));
    // The overdue card's body carries makeCard's own time, type and contact.
    QCOMPARE(shown[0].body, QStringLiteral("Scaduta il 09/12/2026 alle 09:30 \u00b7 Pagamento \u00b7 Banca"));
    QCOMPARE(shown[1].appName, QStringLiteral("Memora"));
    QCOMPARE(shown[1].summary, QStringLiteral("Saldo IMU"));
    // dunst reads markup in the body, so the contact's "&" went as "&amp;", which it shows as "&".
    QCOMPARE(shown[1].body, QStringLiteral("Scade il 15/12/2026 alle 09:30 \u00b7 Tasse \u00b7 1.250,50 \u20ac \u00b7 "
                                           "Rossi &amp; Figli"));

    // Fifteen minutes later, with the same state folder, the memory holds both cards: the history
    // stays at two and the monitor records no new Notify call.
    QCOMPARE(runNotifyCheck({program.path(), now.addSecs(900), state.path(), m_client, errStream, 0}), 0);
    QCOMPARE(history().size(), 2);
    QCOMPARE(QString::fromUtf8(m_monitor.readAll()).count(notify), 0);
}

QObject* makeDunstTest() { return new TestDunst; }

#include "tst_dunst.moc"
