// A session bus of the tests' own: a dbus-daemon that starts no service by
// activation, so a call to a name nobody owns fails at once, and that lets
// dbus-monitor record the calls.
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>

namespace memora::test {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the daemon did not start.
    QString address() const { return m_address; }
    // A new connection to the bus under name.
    QDBusConnection connect(const QString& name) const;
    // The environment of a process on this bus.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};

// Whether name has an owner on bus, asked of the bus itself: a call to the
// name would start a server by activation where the bus knows one.
bool hasOwner(const QDBusConnection& bus, const QString& name);

}  // namespace memora::test
