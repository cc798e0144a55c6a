// The program's command line: writes an export view's cards to a file
// without opening a window, so a scheduler can keep a calendar file current,
// and brings the cards of a spreadsheet or calendar in.
//
//   memora --esporta FILE [--vista archivio|imminenti|giorno GG/MM/AAAA|mese MM/AAAA]
//   memora --importa FILE [--prova]
//
// --esporta writes the view's rows (the imminent cards unless another view
// is named) to FILE in the format its extension names. --importa appends the
// cards of FILE that the archive does not hold yet, all or none, and lists
// the rows it leaves out; with --prova it lists every card and writes
// nothing. --help and --version say what they say. The exit status is 0 on
// success (an import with nothing to add included), 1 when the archive or
// FILE cannot be read or written, 2 when the arguments are not valid; every
// failure is one Italian line on the error stream.
//
// Only the program's own options make Memora a command; any other argument
// (a session manager's -session, Qt's -style) is for the window, which takes
// Qt's options as usual. main() decides with choosesCommandLine.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QTextStream;

namespace memora {

// What a run works with: the program folder, which holds the archive, the
// local date and time of the run, and its two output streams.
struct CommandLineRun {
    QString programDirectory;
    QDateTime now;
    QTextStream& out;
    QTextStream& err;
};

// The arguments as the system gave them, the program's name first: bytes,
// since a file's name is the file system's bytes, not a text.
using Arguments = QList<QByteArray>;

// Whether the arguments hold one of the program's own options.
bool choosesCommandLine(const Arguments& arguments);

// Runs the arguments and returns the exit status.
int runCommandLine(const Arguments& arguments, const CommandLineRun& run);

}  // namespace memora
