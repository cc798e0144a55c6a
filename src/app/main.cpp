// Memora: keeps a personal schedule of deadlines and warns at start-up of
// those whose notice period has begun.
#include "app/command_line.h"
#include "app/home_window.h"
#include "app/program.h"
#include "memory/large_pages.h"
#include "notify/notify_check.h"
#include "notify/notify_options.h"
#include "platform/platform.h"
#include "print/system_printing.h"
#include "widgets/focus_ring.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLocale>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// The standard error the command's own line goes to. The libraries the
// writers use print their own English errors there, on a full disk for one,
// and no option of theirs stops it: so the process's standard error becomes
// /dev/null and the line goes to the stream it was, kept aside. The command
// runs no other thread that could miss it.
FILE* errorStreamKeptAside()
{
    const int kept = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    FILE* stream = kept < 0 ? nullptr : ::fdopen(kept, "w");
    if (!stream || nowhere < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) {
        if (stream)
            std::fclose(stream);
        else if (kept >= 0)
            ::close(kept);
        stream = stderr;
    }
    if (nowhere >= 0)
        ::close(nowhere);
    return stream;
}

// The program run as a command: a core application, no window and no
// display, the executable's folder and the system clock.
int runCommand(int argc, char* argv[], const memora::Arguments& arguments)
{
    QCoreApplication application(argc, argv);
    // The views order their rows as the windows do, in Italian.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTextStream out(stdout);
    QTextStream err(errorStreamKeptAside());
    return memora::runCommandLine(arguments, {QCoreApplication::applicationDirPath(),
                                              QDateTime::currentDateTime(), out, err});
}

// What Qt says while the window system is being reached, held back: where
// no display can be reached Qt ends the program with its own English text
// and an abort, and the user reads one Italian line and status 1 instead.
QtMessageHandler systemHandler = nullptr;
QList<std::pair<QtMsgType, QString>> heldMessages;

void holdStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, message});
        return;
    }
    std::fputs("memora: impossibile aprire la finestra: nessuno schermo raggiungibile "
               "(memora --help mostra l'uso senza finestra)\n",
               stderr);
    std::_Exit(1);
}

// Once the window system is reached, what Qt said meanwhile goes out as usual.
void releaseStartMessages()
{
    qInstallMessageHandler(systemHandler);
    for (const auto& [type, message] : std::as_const(heldMessages)) {
        switch (type) {
        case QtDebugMsg: qDebug().noquote() << message; break;
        case QtInfoMsg: qInfo().noquote() << message; break;
        default: qWarning().noquote() << message; break;
        }
    }
    heldMessages.clear();
}

// The windows, with the card editor on card (when given) instead of the home window.
int runWindows(int argc, char* argv[], std::optional<int> card)
{
    // Draw with the software renderer rather than the graphics hardware.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    systemHandler = qInstallMessageHandler(holdStartMessage);
    QApplication application(argc, argv);
    releaseStartMessages();
    QApplication::setApplicationName(QStringLiteral("Memora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/memora.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("memora"));
    memora::useItalian();
    memora::showKeyboardFocus();

    const std::unique_ptr<memora::Platform> platform = memora::makeSystemPlatform();
    memora::installPlatform(platform.get());
    const std::unique_ptr<memora::Printing> printing = memora::makeSystemPrinting();
    memora::installPrinting(printing.get());

    memora::Program program;
    if (card)
        program.openCard(*card);
    else
        program.home().show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    memora::keepFreedMemoryForReuse();
    // The notification check, and the card a notification opens.
    if (memora::isNotifyCommand(argc, argv))
        return memora::notifyMain(argc, argv);
    const std::optional<int> card = memora::cardToOpen(argc, argv);
    // Taken before Qt sees them: the window's application takes its own
    // options out of argv.
    memora::Arguments arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QByteArray(argv[k]);
    // Only the program's own options make it a command, which needs no display.
    if (!card && memora::choosesCommandLine(arguments))
        return runCommand(argc, argv, arguments);
    return runWindows(argc, argv, card);
}
