/*
 * Starts a dbus-daemon on a configuration written into a temporary folder and keeps the address
 * the daemon prints. connect() and environment() both point at that address. The destructor kills
 * the daemon, so connections made by connect() should be closed before it runs.
 */
#include "private_bus.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>

namespace memora::test {

namespace {

// %1 becomes the temporary folder, so the daemon's socket lives there; the policy lets any
// connection own any name and eavesdrop.
const QByteArray configuration = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

PrivateBus::PrivateBus()
{
    const QString config = QDir(m_folder.path()).filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    // On any failure here m_address stays empty, which is how address() reports a daemon that did
    // not start.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QString::fromUtf8(configuration).arg(m_folder.path()).toUtf8());
    file.close();
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                    QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!m_daemon.waitForStarted(10000) || !m_daemon.waitForReadyRead(10000))
        return;
    // With --print-address, the daemon's first output line is its address; trimming drops the
    // newline.
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    m_daemon.kill();
    m_daemon.waitForFinished(10000);
}

QDBusConnection PrivateBus::connect(const QString& name) const { return QDBusConnection::connectToBus(m_address, name); }

QProcessEnvironment PrivateBus::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return environment;
}

bool hasOwner(const QDBusConnection& bus, const QString& name)
{
    // A connection with no interface, as when the bus was never reached, counts as no owner.
    return bus.interface() && bus.interface()->isServiceRegistered(name).value();
}

}  // namespace memora::test
