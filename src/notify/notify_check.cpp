#include "notify/notify_check.h"

#include "archive/archive_file.h"
#include "notify/announcement_memory.h"
#include "notify/announcements.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTextStream>
#include <QTimer>

namespace memora {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

// Long enough for a server started by D-Bus activation to answer.
constexpr int callTimeoutMs = 25000;
// An action stays choosable while its notification is on screen; critical
// ones stay until the user closes them, so the wait has an end of its own.
constexpr int waitLimitMs = 5 * 60 * 1000;

Notification archiveFailure(const QString& archive)
{
    return {QStringLiteral("Archivio non leggibile"),
            QStringLiteral("Memora non riesce a leggere l'archivio %1: alcune scadenze potrebbero non essere "
                           "avvisate. Aprire Memora per controllarle.")
                .arg(archive),
            Urgency::Critical, 0};
}

// Sends notifications and starts Memora on their actions while they are open.
// Every call is waited for in an event loop, so a server in this very
// process (a test's) answers too.
class Notifier : public QObject {
    Q_OBJECT
public:
    Notifier(const QDBusConnection& bus, const QString& executable) : m_bus(bus), m_executable(executable)
    {
        m_bus.connect(QString(), objectPath, service, QStringLiteral("NotificationClosed"), this,
                      SLOT(closed(uint, uint)));
        m_bus.connect(QString(), objectPath, service, QStringLiteral("ActionInvoked"), this,
                      SLOT(actionInvoked(uint, QString)));
    }

    // Whether a notification server answers; asks what it can show.
    bool serverAnswers()
    {
        const QDBusMessage reply = call(QStringLiteral("GetCapabilities"), {});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return false;
        m_bodyMarkup = reply.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
        return true;
    }

    bool send(const Notification& notification)
    {
        const QVariantMap hints = {{QStringLiteral("urgency"), QVariant::fromValue(uchar(notification.urgency))},
                                   {QStringLiteral("desktop-entry"), QStringLiteral("memora")}};
        // A server that reads markup in the body would take a card's "&" or "<" for it.
        const QString body = m_bodyMarkup ? notification.body.toHtmlEscaped() : notification.body;
        const QDBusMessage reply = call(QStringLiteral("Notify"),
                                        {QStringLiteral("Memora"), 0u, QStringLiteral("memora"),
                                         notification.summary, body,
                                         QStringList{QStringLiteral("default"), QStringLiteral("Apri")}, hints,
                                         -1});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return false;
        // The server may close it, or the user choose it, before its number comes back.
        const uint id = reply.arguments().value(0).toUInt();
        if (m_chosen.remove(id))
            open(notification.cardNumber);
        if (!m_closed.contains(id))
            m_open.insert(id, notification.cardNumber);
        return true;
    }

    // Returns once every notification sent is closed, or after limitMs.
    void waitForClosing(int limitMs)
    {
        if (m_open.isEmpty())
            return;
        QTimer::singleShot(limitMs, &m_wait, &QEventLoop::quit);
        m_wait.exec();
    }

private slots:
    void closed(uint id, uint)
    {
        m_closed.insert(id);
        if (m_open.remove(id) && m_open.isEmpty())
            m_wait.quit();
    }

    void actionInvoked(uint id, const QString& action)
    {
        if (action != QLatin1String("default"))
            return;
        const auto found = m_open.constFind(id);
        if (found == m_open.constEnd())
            m_chosen.insert(id);
        else
            open(*found);
    }

private:
    QDBusMessage call(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, objectPath, service, method);
        message.setArguments(arguments);
        QDBusPendingCallWatcher watcher(m_bus.asyncCall(message, callTimeoutMs));
        QEventLoop loop;
        connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        if (!watcher.isFinished())
            loop.exec();
        return watcher.reply();
    }

    // Memora on the card, or on the home window for 0.
    void open(int cardNumber)
    {
        const QStringList arguments =
            cardNumber > 0 ? QStringList{QStringLiteral("--scheda"), QString::number(cardNumber)} : QStringList();
        QProcess::startDetached(m_executable, arguments, QFileInfo(m_executable).path());
    }

    QDBusConnection m_bus;
    QString m_executable;
    bool m_bodyMarkup = false;
    QHash<uint, int> m_open;  // the notifications on screen, and the card each opens
    QSet<uint> m_closed;      // every notification the server closed
    QSet<uint> m_chosen;      // default actions chosen on notifications not known yet
    QEventLoop m_wait;
};

void tell(const NotifyRun& run, const QString& line) { run.err << "memora: " << line << '\n' << Qt::flush; }

// Hands every notification to the server; the line that says why it could
// not, or nothing when all were delivered.
QString deliver(const NotifyRun& run, Notifier& notifier, const std::vector<Notification>& due)
{
    if (!run.bus.isConnected())
        return QStringLiteral("nessun bus di sessione: impossibile mostrare gli avvisi delle scadenze");
    if (!notifier.serverAnswers())
        return QStringLiteral("nessun servizio di notifica sul bus di sessione: impossibile mostrare gli avvisi "
                              "delle scadenze");
    for (const Notification& notification : due)
        if (!notifier.send(notification))
            return QStringLiteral("il servizio di notifica non ha accettato gli avvisi delle scadenze");
    return QString();
}

}  // namespace

int runNotifyCheck(const NotifyRun& run)
{
    const QString archive = archivePath(run.programDirectory);
    const QString memoryPath = announcementMemoryPath(run.memoryFolder, archive);
    const AnnouncementMemory before = readAnnouncementMemory(memoryPath);
    const CheckScan scan = checkArchive(archive, before, run.now.date());
    std::vector<Notification> due = notificationsFor(scan.check.cardsToAnnounce());
    if (!scan.complete)
        due.push_back(archiveFailure(archive));
    Notifier notifier(run.bus, QDir(run.programDirectory).filePath(QStringLiteral("memora")));
    if (!due.empty()) {
        const QString failure = deliver(run, notifier, due);
        if (!failure.isEmpty()) {
            tell(run, failure);  // the memory stays: the next check announces these
            return 1;
        }
    }
    if (scan.check.memoryAfter() != before && !writeAnnouncementMemory(memoryPath, scan.check.memoryAfter())) {
        tell(run, QStringLiteral("impossibile scrivere il file %1").arg(memoryPath));
        return 1;
    }
    notifier.waitForClosing(run.waitLimitMs);
    return scan.complete ? 0 : 1;
}

int notifyMain(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    return runNotifyCheck({QCoreApplication::applicationDirPath(), QDateTime::currentDateTime(),
                           announcementFolder(), QDBusConnection::sessionBus(), err, waitLimitMs});
}

}  // namespace memora

#include "notify_check.moc"
