// The command line over any arguments, in a program folder of its own that
// holds a real archive: the exit status is 0, 1 or 2; a success prints help or
// the version, or leaves exactly one new file; a failure prints only its line
// beginning "memora: " on the error stream and leaves no file; the archive is
// never changed. Every file name is one without "/", and the run works from
// the program folder, so whatever the arguments name is written there.
#include "app/command_line.h"
#include "archive/archive_file.h"
#include "fuzz_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace memora;
using memora::fuzz::consumeText;
using memora::fuzz::require;

namespace {

const char* const words[] = {"--esporta", "--vista", "archivio", "imminenti", "giorno",
                             "mese",      "--help",  "-h",       "--version", "-v"};
const char* const extensions[] = {".ics", ".xls", ".xlsx", ".XLSX", "", ".pdf"};

QString withoutSlashes(QString text) { return text.remove(u'/'); }

QString consumeFileName(FuzzedDataProvider& input)
{
    const QString name = withoutSlashes(consumeText(input, 16));
    return name + QLatin1String(extensions[input.ConsumeIntegralInRange<std::size_t>(0, std::size(extensions) - 1)]);
}

QString consumeArgument(FuzzedDataProvider& input)
{
    const std::size_t kind = input.ConsumeIntegralInRange<std::size_t>(0, std::size(words) + 4);
    if (kind < std::size(words))
        return QLatin1String(words[kind]);
    switch (kind - std::size(words)) {
    case 0: {
        const int day = input.ConsumeIntegralInRange(0, 39);
        const int month = input.ConsumeIntegralInRange(0, 19);
        return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'))
            .arg(input.ConsumeIntegralInRange(1890, 2110));
    }
    case 1: {
        const int month = input.ConsumeIntegralInRange(0, 19);
        return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(input.ConsumeIntegralInRange(1890, 2110));
    }
    case 2: return consumeFileName(input);
    case 3: return QStringLiteral("--esporta=") + consumeFileName(input);
    default: return withoutSlashes(consumeText(input, 24));
    }
}

// The program folder, holding a copy of a real archive.
const QTemporaryDir& programFolder()
{
    static const QTemporaryDir folder;
    static const bool ready = QFile::copy(QStringLiteral(FUZZ_ARCHIVE), archivePath(folder.path()));
    require(ready, "the program folder is ready");
    return folder;
}

// Runs the command line from the program folder, and comes back: libFuzzer
// names its own files relative to the folder it was started from.
int runFromFolder(const QStringList& arguments, const CommandLineRun& run)
{
    const QString started = QDir::currentPath();
    require(QDir::setCurrent(run.programDirectory), "the program folder is the working folder");
    Arguments bytes;
    for (const QString& argument : arguments)
        bytes << QFile::encodeName(argument);
    const int status = runCommandLine(bytes, run);
    require(QDir::setCurrent(started), "the working folder is back");
    return status;
}

QStringList filesBesideArchive(const QDir& folder)
{
    QStringList files = folder.entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    files.removeOne(archiveFileName);
    return files;
}

QByteArray archiveBytes(const QString& folder)
{
    QFile archive(archivePath(folder));
    require(archive.open(QIODevice::ReadOnly), "the archive is there");
    return archive.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QTemporaryDir& folder = programFolder();
    static const QByteArray archive = archiveBytes(folder.path());
    FuzzedDataProvider input(data, size);
    QStringList arguments{QStringLiteral("memora")};
    for (int count = input.ConsumeIntegralInRange(0, 6); count > 0; --count)
        arguments << consumeArgument(input);

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = runFromFolder(arguments, {folder.path(), QDateTime(QDate(2026, 12, 10), QTime(10, 0)), out, err});

    const QDir dir(folder.path());
    const QStringList left = filesBesideArchive(dir);
    require(status >= 0 && status <= 2, "the exit status is 0, 1 or 2");
    if (status == 0) {
        require(errText.isEmpty(), "a success says nothing on the error stream");
        require(outText.isEmpty() ? left.size() == 1 : left.isEmpty(), "a success prints or writes one file");
    } else {
        require(outText.isEmpty() && errText.startsWith(QStringLiteral("memora: ")) && errText.endsWith(u'\n'),
                "a failure prints its line on the error stream only");
        require(left.isEmpty(), "a failure leaves no file");
    }
    require(archiveBytes(folder.path()) == archive, "the archive is unchanged");
    // Joined by hand: QDir takes a name that starts with ':' for one of Qt's resources.
    for (const QString& name : left)
        require(QFile::remove(folder.path() + u'/' + name), "a file written can be removed");
    return 0;
}
