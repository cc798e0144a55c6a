// memora --avvisa: one check of the archive beside the executable, sent as
// desktop notifications to the freedesktop notification service on the
// session bus. The process stays while a notification's action can still be
// chosen, and its action starts Memora on the card (memora --scheda N) or on
// the home window.
//
// The exit status is 0 when every notification due was delivered; 1 when the
// archive could not be read in full (a critical notification says so too),
// or when no session bus or no notification service took them, which one
// Italian line on the error stream says, leaving the memory as it was so the
// next check announces them.
#pragma once

#include <QDBusConnection>
#include <QDateTime>
#include <QString>

class QTextStream;

namespace memora {

struct NotifyRun {
    QString programDirectory;  // holds the archive and the executable the actions start
    QDateTime now;
    QString memoryFolder;  // where the memory of what was said is kept
    QDBusConnection bus;
    QTextStream& err;
    int waitLimitMs;  // how long the process waits at most for the notifications to close
};

int runNotifyCheck(const NotifyRun& run);

// The check run by the scheduler: a core application, the session bus, the
// system clock, the user's state folder, a few minutes' wait.
int notifyMain(int argc, char* argv[]);

}  // namespace memora
