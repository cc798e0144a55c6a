#include "app/command_line.h"

#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "export/calendar_file.h"
#include "export/grid_loading.h"
#include "export/grid_model.h"
#include "export/grid_rows.h"
#include "export/spreadsheet_file.h"
#include "export/view_definitions.h"
#include "export/workbook_file.h"
#include "import/card_import.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>

#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace memora {

namespace {

enum Status { Success = 0, ExportFailed = 1, BadArguments = 2 };

// A run that cannot go on: its exit status and the line that says why.
struct Failure {
    Status status;
    QString message;
};

const QString usage =
    QStringLiteral("memora --esporta FILE [--vista archivio|imminenti|giorno GG/MM/AAAA|mese MM/AAAA]");

struct ViewName {
    const char* name;
    ExportViewKind kind;
    const char* dayForm;  // the form of the word after the name; nullptr: none follows
    const char* dayWord;  // what that word is
};

constexpr ViewName viewNames[] = {
    {"archivio", ExportViewKind::Scadenzario, nullptr, nullptr},
    {"imminenti", ExportViewKind::Imminenti, nullptr, nullptr},
    {"giorno", ExportViewKind::Giornaliere, "GG/MM/AAAA", "la data"},
    {"mese", ExportViewKind::Mensili, "MM/AAAA", "il mese"},
};

// A view's rows, loaded, and what their files are written from.
struct LoadedView {
    const ExportViewDefinition& definition;
    const ExportGridModel& grid;
    CalendarSource calendar;
};

// Each writer puts its file in place only when whole: a failure leaves a file
// of that name as it was.
using FileWriter = bool (*)(const QString& path, const LoadedView& view);

// The calendar reads the view's cards from the archive as it writes them: an
// archive that cannot be read there fails the file, as a full disk does.
bool writeCalendarOf(const QString& path, const LoadedView& view)
{
    try {
        ArchiveFile archive(view.calendar.archivePath, ArchiveAccess::Read);
        const NumberedCards cards(archive, view.grid.cardNumbers());
        return writeCalendarFile(path, view.calendar,
                                 [&](const CalendarCardVisit& visit) { return cards.forEach(visit); });
    } catch (const ArchiveError&) {
        return false;
    }
}

bool writeSheetOf(const QString& path, const LoadedView& view)
{
    return writeSpreadsheetFile(path, view.definition.spreadsheetSheet(), view.grid, view.calendar.archivePath);
}

bool writeWorkbookOf(const QString& path, const LoadedView& view)
{
    return writeWorkbookFile(path, view.definition.spreadsheetSheet(), view.grid, view.calendar.archivePath);
}

// The formats a view can be written in, by the file's extension.
struct ExportFormat {
    const char* extension;
    FileWriter write;
};

constexpr ExportFormat formats[] = {
    {"ics", &writeCalendarOf},
    {"xls", &writeSheetOf},
    {"xlsx", &writeWorkbookOf},
};

QString writtenFormats()
{
    QStringList extensions;
    for (const ExportFormat& format : formats)
        extensions << QLatin1Char('.') + QLatin1String(format.extension);
    return extensions.join(QStringLiteral(", "));
}

const ExportFormat& formatOf(const QString& file)
{
    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension.isEmpty())
        throw Failure{BadArguments, QStringLiteral("il file %1 non ha un'estensione: si pu\u00f2 esportare in %2")
                                        .arg(file, writtenFormats())};
    for (const ExportFormat& format : formats)
        if (extension == QLatin1String(format.extension))
            return format;
    throw Failure{BadArguments, QStringLiteral("formato sconosciuto .%1: si pu\u00f2 esportare in %2")
                                    .arg(extension, writtenFormats())};
}

QString helpText()
{
    return QStringLiteral(
               "Uso: %1\n"
               "     memora --importa FILE [--prova]\n"
               "\n"
               "Senza argomenti Memora apre la sua finestra. Con --esporta scrive le schede di una vista\n"
               "nel file FILE, nel formato indicato dalla sua estensione, senza aprire finestre, ed esce.\n"
               "Con --importa aggiunge all'archivio le schede di un foglio di calcolo o di un calendario,\n"
               "tranne quelle che vi sono gi\u00e0.\n"
               "\n"
               "Opzioni:\n"
               "  --esporta FILE   scrive le schede in FILE; formati: %2\n"
               "  --vista VISTA    la vista da esportare: archivio (tutte le schede), imminenti (se non\n"
               "                   \u00e8 indicata), giorno GG/MM/AAAA, mese MM/AAAA\n"
               "  --importa FILE   aggiunge all'archivio le schede di FILE; formati: %3\n"
               "  --prova          con --importa, elenca le schede senza aggiungerle\n"
               "  --avvisa         avvisa delle scadenze imminenti con le notifiche del desktop\n"
               "  --scheda N       apre la finestra della scheda N\n"
               "  -h, --help       mostra questo aiuto\n"
               "  -v, --version    mostra la versione\n"
               "\n"
               "Esempi:\n"
               "  memora --esporta ~/Scadenze.ics\n"
               "  memora --esporta Luglio.xls --vista mese 07/2014\n"
               "  memora --importa Scadenze.xlsx --prova\n"
               "\n"
               "Stato di uscita: 0 se il file \u00e8 stato scritto o importato, 1 se l'archivio o il file non\n"
               "si possono leggere o scrivere, 2 se gli argomenti non sono validi.\n"
               "\n"
               "Con altri argomenti, come le opzioni delle librerie Qt (-style, -session), Memora apre la\n"
               "sua finestra.\n")
        .arg(usage, writtenFormats(), importedFormats());
}

// The program's own options, the only arguments that make Memora a command.
// One that takes a value takes the next argument, or what follows '='.
struct OwnOption {
    const char* name;
    const char* shortName;  // nullptr: none
    bool takesValue;
};

constexpr OwnOption ownOptions[] = {
    {"--esporta", nullptr, true},
    {"--vista", nullptr, true},
    {"--importa", nullptr, true},
    {"--prova", nullptr, false},
    {"--help", "-h", false},
    {"--version", "-v", false},
};

// An argument as the user typed it, for a message: the file system's bytes
// as text, and any byte that is no UTF-8 as \xNN.
QString typed(const QByteArray& argument)
{
    QString text = QFile::decodeName(argument);
    if (QFile::encodeName(text) == argument)
        return text;
    QString shown;
    for (const char byte : argument)
        shown += byte & 0x80 ? QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QLatin1Char('0'))
                             : QString(QLatin1Char(byte));
    return shown;
}

// The option an argument names: up to '=' for a long one, the whole of a short one.
QByteArray optionName(const QByteArray& argument)
{
    const qsizetype equals = argument.indexOf('=');
    return argument.startsWith("--") && equals > 0 ? argument.left(equals) : argument;
}

const OwnOption* ownOption(const QByteArray& name)
{
    for (const OwnOption& option : ownOptions)
        if (name == option.name || (option.shortName && name == option.shortName))
            return &option;
    return nullptr;
}

bool isOption(const QByteArray& argument) { return argument.size() > 1 && argument.startsWith('-'); }

// The arguments sorted out: each option given, by its long name, with its
// value, and the words that are no option, in order.
struct Parsed {
    QMap<QByteArray, QByteArray> options;
    QList<QByteArray> words;

    bool has(const char* name) const { return options.contains(name); }
    QString text(const char* name, const QString& otherwise = {}) const
    {
        return has(name) ? QString::fromUtf8(options.value(name)) : otherwise;
    }
};

// The value of option from argument (--name=value) or from the argument
// after it, which then is used up.
QByteArray valueOf(const OwnOption& option, const QByteArray& argument, const Arguments& arguments, qsizetype& k)
{
    const QByteArray name = optionName(argument);
    if (name != argument) {
        if (!option.takesValue)
            throw Failure{BadArguments, QStringLiteral("%1 non accetta valori").arg(QLatin1String(option.name))};
        return argument.mid(name.size() + 1);
    }
    if (!option.takesValue)
        return {};
    if (k + 1 == arguments.size() || ownOption(optionName(arguments[k + 1])))
        throw Failure{BadArguments, QStringLiteral("manca il valore dopo %1").arg(QLatin1String(option.name))};
    return arguments[++k];
}

Parsed parse(const Arguments& arguments)
{
    Parsed parsed;
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        const QByteArray& argument = arguments[k];
        if (argument.isEmpty())
            throw Failure{BadArguments, QStringLiteral("argomento vuoto: ogni argomento deve dire qualcosa")};
        if (!isOption(argument)) {
            parsed.words << argument;
            continue;
        }
        const OwnOption* option = ownOption(optionName(argument));
        if (!option)
            throw Failure{BadArguments, QStringLiteral("opzione sconosciuta: %1 (memora --help mostra l'uso)")
                                            .arg(typed(optionName(argument)))};
        if (parsed.has(option->name))
            throw Failure{BadArguments, QStringLiteral("l'opzione %1 \u00e8 ripetuta").arg(QLatin1String(option->name))};
        const QByteArray value = valueOf(*option, argument, arguments, k);
        if (option->takesValue && value.isEmpty())
            throw Failure{BadArguments, QStringLiteral("valore vuoto dopo %1").arg(QLatin1String(option->name))};
        parsed.options.insert(option->name, value);
    }
    return parsed;
}

const ViewName& viewNamed(const QString& name)
{
    for (const ViewName& view : viewNames)
        if (name == QLatin1String(view.name))
            return view;
    throw Failure{BadArguments,
                  QStringLiteral("vista sconosciuta: %1 (archivio, imminenti, giorno GG/MM/AAAA, mese MM/AAAA)")
                      .arg(name)};
}

// The day a day view lists, or the first day of the month a month view lists.
QDate dayOf(const ViewName& view, const QString& word)
{
    const bool month = view.kind == ExportViewKind::Mensili;
    const std::optional<QDate> day = parseDate(month ? QStringLiteral("01/") + word : word);
    if (!day)
        throw Failure{BadArguments, (month ? QStringLiteral("mese non valido: %1 (%2)")
                                           : QStringLiteral("data non valida: %1 (%2)"))
                                        .arg(word, QLatin1String(view.dayForm))};
    return *day;
}

struct Request {
    QByteArray file;  // the file system's bytes
    ExportViewKind view;
    QDate day;
};

Request requestOf(const Parsed& parsed)
{
    if (!parsed.has("--esporta"))
        throw Failure{BadArguments, QStringLiteral("manca --esporta FILE; uso: %1").arg(usage)};
    QList<QByteArray> words = parsed.words;
    const ViewName& view = viewNamed(parsed.text("--vista", QStringLiteral("imminenti")));
    QDate day;
    if (view.dayForm) {
        if (words.isEmpty())
            throw Failure{BadArguments, QStringLiteral("la vista %1 richiede %2 (%3)")
                                            .arg(QLatin1String(view.name), QLatin1String(view.dayWord),
                                                 QLatin1String(view.dayForm))};
        day = dayOf(view, typed(words.takeFirst()));
    }
    if (!words.isEmpty())
        throw Failure{BadArguments, QStringLiteral("argomento non previsto: %1").arg(typed(words.first()))};
    return {parsed.options.value("--esporta"), view.kind, day};
}

// Writes the file named by bytes that no text of the program can hold (a
// Latin-1 name on a UTF-8 system; the writers, as all of Qt, take a file's
// name as a text): write makes it under a temporary name in the same folder,
// which is renamed to the file's own name only when whole. An earlier file of
// that name is first linked under the temporary name too, so the writer
// replaces it as it replaces any file (a link followed, its permissions
// kept, a folder refused), and it stays under its own name until the rename.
bool writeUnderBytes(const QByteArray& name, const std::function<bool(const QString& path)>& write)
{
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = name.left(slash + 1);  // empty: the working folder
    const QByteArray temporary = folder + ".memora-" + QByteArray::number(getpid()) + '.'
                                 + QFileInfo(QFile::decodeName(name)).suffix().toUtf8();
    if (QFile::encodeName(QFile::decodeName(temporary)) != temporary)
        return false;  // the folder's own name is no text either
    if (linkat(AT_FDCWD, name.constData(), AT_FDCWD, temporary.constData(), 0) == -1 && errno != ENOENT)
        return false;
    if (write(QFile::decodeName(temporary)) && ::rename(temporary.constData(), name.constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

void exportView(const Request& request, const CommandLineRun& run)
{
    const QString file = typed(request.file);
    const ExportFormat& format = formatOf(file);
    const QString archive = archivePath(run.programDirectory);
    const ExportViewDefinition& definition = exportViewDefinition(request.view);
    ExportGridModel grid(definition.gridColumns(), {});
    // A file of part of the view's cards would be a silent gap in the user's calendar.
    const ScanResult read = loadExportView(grid, request.view, archive, run.now.date(), request.day);
    if (read.outOfMemory)
        throw Failure{ExportFailed, QStringLiteral("memoria esaurita: l'elenco delle schede \u00e8 incompleto, "
                                                   "il file %1 non \u00e8 stato scritto")
                                        .arg(file)};
    if (!read.complete)
        throw Failure{ExportFailed, QStringLiteral("impossibile leggere l'archivio %1").arg(archive)};
    const LoadedView view = {definition, grid, calendarSource(archive, run.now)};
    const auto writeView = [&](const QString& path) { return format.write(path, view); };
    const QString text = QFile::decodeName(request.file);
    const bool written = QFile::encodeName(text) == request.file ? writeView(text)
                                                                 : writeUnderBytes(request.file, writeView);
    if (!written)
        throw Failure{ExportFailed, QStringLiteral("impossibile scrivere il file %1").arg(file)};
}

// ---- Importing cards: --importa FILE [--prova]

QString importedCardLine(const ImportedCard& imported, const QString& unit)
{
    const TSchedaScadenza& card = imported.card;
    QString line = QStringLiteral("%1 %2: %3%4 %5 \u00ab%6\u00bb %7")
                       .arg(unit)
                       .arg(imported.row)
                       .arg(imported.alreadyPresent ? QStringLiteral("gi\u00e0 presente, ") : QString(), card.Data,
                            card.Ora, card.Causale, card.Importo);
    if (!imported.notes.isEmpty())
        line += QStringLiteral(" (%1)").arg(imported.notes.join(QStringLiteral("; ")));
    return line;
}

void printLeftOut(const ImportPreview& preview, const QString& unit, QTextStream& out)
{
    for (const LeftOutRow& row : preview.leftOut)
        out << unit << ' ' << row.row << " esclusa: " << row.reason << '\n';
}

QString importCounts(const ImportPreview& preview, const QString& added, int count)
{
    return QStringLiteral("%1: %2; gi\u00e0 presenti: %3; escluse: %4.\n")
        .arg(added)
        .arg(count)
        .arg(preview.cardsPresent())
        .arg(preview.leftOut.size());
}

void importFile(const Parsed& parsed, const CommandLineRun& run)
{
    QString file = typed(parsed.options.value("--importa"));
    // Qt reads a name that starts with ':' as one of its own resources.
    if (file.startsWith(u':'))
        file.prepend(QStringLiteral("./"));
    if (parsed.has("--esporta") || parsed.has("--vista"))
        throw Failure{BadArguments, QStringLiteral("--importa non va insieme a --esporta e --vista")};
    if (!parsed.words.isEmpty())
        throw Failure{BadArguments, QStringLiteral("argomento non previsto: %1").arg(typed(parsed.words.first()))};
    if (!isImportable(file))
        throw Failure{BadArguments, QStringLiteral("formato sconosciuto: si possono importare file %1").arg(importedFormats())};
    const QString archive = archivePath(run.programDirectory);
    ImportPreview preview;
    try {
        preview = previewImport(file, archive, run.now.date());
    } catch (const ImportError& error) {
        throw Failure{ExportFailed, error.message()};
    } catch (const ArchiveError&) {
        throw Failure{ExportFailed, QStringLiteral("impossibile leggere l'archivio %1").arg(archive)};
    }
    // A calendar gives a card for each event; a sheet for each row.
    const QString unit = preview.columns.empty() ? QStringLiteral("evento") : QStringLiteral("riga");
    if (parsed.has("--prova")) {
        for (const ImportedCard& imported : preview.cards)
            run.out << importedCardLine(imported, unit) << '\n';
        printLeftOut(preview, unit, run.out);
        run.out << importCounts(preview, QStringLiteral("Schede da aggiungere"), preview.cardsToAdd()) << Qt::flush;
        return;
    }
    int added = 0;
    try {
        added = importCards(archive, preview);
    } catch (const ArchiveError&) {
        throw Failure{ExportFailed,
                      QStringLiteral("impossibile scrivere nell'archivio %1: nessuna scheda aggiunta").arg(archive)};
    }
    printLeftOut(preview, unit, run.out);
    run.out << importCounts(preview, QStringLiteral("Schede aggiunte"), added) << Qt::flush;
}

}  // namespace

bool choosesCommandLine(const Arguments& arguments)
{
    for (qsizetype k = 1; k < arguments.size(); ++k)
        if (isOption(arguments[k]) && ownOption(optionName(arguments[k])))
            return true;
    return false;
}

int runCommandLine(const Arguments& arguments, const CommandLineRun& run)
{
    try {
        const Parsed parsed = parse(arguments);
        if (parsed.has("--help")) {
            run.out << helpText() << Qt::flush;
            return Success;
        }
        if (parsed.has("--version")) {
            run.out << "Memora " MEMORA_VERSION "\n" << Qt::flush;
            return Success;
        }
        if (parsed.has("--importa")) {
            importFile(parsed, run);
            return Success;
        }
        if (parsed.has("--prova"))
            throw Failure{BadArguments, QStringLiteral("--prova vale solo con --importa FILE")};
        exportView(requestOf(parsed), run);
        return Success;
    } catch (const Failure& failure) {
        run.err << "memora: " << failure.message << '\n' << Qt::flush;
        return failure.status;
    }
}

}  // namespace memora
