#include "app/command_line.h"

#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "export/calendar_file.h"
#include "export/export_grid.h"
#include "export/export_views.h"
#include "export/spreadsheet_file.h"
#include "export/workbook_file.h"
#include "import/card_import.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <optional>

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

bool writeCalendarOf(const QString& path, const LoadedView& view)
{
    return writeCalendarFile(path, view.calendar, view.grid.cardNumbers());
}

bool writeSheetOf(const QString& path, const LoadedView& view)
{
    return writeSpreadsheetFile(path, view.definition.spreadsheetSheet(), view.grid);
}

bool writeWorkbookOf(const QString& path, const LoadedView& view)
{
    return writeWorkbookFile(path, view.definition.spreadsheetSheet(), view.grid);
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
               "  -h, --help       mostra questo aiuto\n"
               "  -v, --version    mostra la versione\n"
               "\n"
               "Esempi:\n"
               "  memora --esporta ~/Scadenze.ics\n"
               "  memora --esporta Luglio.xls --vista mese 07/2014\n"
               "  memora --importa Scadenze.xlsx --prova\n"
               "\n"
               "Stato di uscita: 0 se il file \u00e8 stato scritto o importato, 1 se l'archivio o il file non\n"
               "si possono leggere o scrivere, 2 se gli argomenti non sono validi.\n")
        .arg(usage, writtenFormats(), importedFormats());
}

void parse(QCommandLineParser& parser, const QStringList& arguments)
{
    if (parser.parse(arguments))
        return;
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString dashes = unknown.first().size() > 1 ? QStringLiteral("--") : QStringLiteral("-");
        throw Failure{BadArguments, QStringLiteral("opzione sconosciuta: %1%2 (memora --help mostra l'uso)")
                                        .arg(dashes, unknown.first())};
    }
    // Qt names, between quotes, the option whose value is missing or unwanted.
    const QString option = parser.errorText().section(u'\'', 1, 1);
    const bool takesValue = option == QLatin1String("--esporta") || option == QLatin1String("--vista") ||
                            option == QLatin1String("--importa");
    throw Failure{BadArguments, takesValue ? QStringLiteral("manca il valore dopo %1").arg(option)
                                           : QStringLiteral("%1 non accetta valori").arg(option)};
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
    QString file;
    ExportViewKind view;
    QDate day;
};

Request requestOf(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("esporta")))
        throw Failure{BadArguments, QStringLiteral("manca --esporta FILE; uso: %1").arg(usage)};
    QStringList words = parser.positionalArguments();
    const ViewName& view = viewNamed(parser.value(QStringLiteral("vista")));
    QDate day;
    if (view.dayForm) {
        if (words.isEmpty())
            throw Failure{BadArguments, QStringLiteral("la vista %1 richiede %2 (%3)")
                                            .arg(QLatin1String(view.name), QLatin1String(view.dayWord),
                                                 QLatin1String(view.dayForm))};
        day = dayOf(view, words.takeFirst());
    }
    if (!words.isEmpty())
        throw Failure{BadArguments, QStringLiteral("argomento non previsto: %1").arg(words.first())};
    return {parser.value(QStringLiteral("esporta")), view.kind, day};
}

void exportView(const Request& request, const CommandLineRun& run)
{
    const ExportFormat& format = formatOf(request.file);
    const QString archive = archivePath(run.programDirectory);
    const ExportViewDefinition& definition = exportViewDefinition(request.view);
    ExportGridModel grid(definition.gridColumns(), {});
    // A file of part of the view's cards would be a silent gap in the user's calendar.
    if (!loadExportView(grid, request.view, archive, run.now.date(), request.day).complete)
        throw Failure{ExportFailed, QStringLiteral("impossibile leggere l'archivio %1").arg(archive)};
    const LoadedView view = {definition, grid, calendarSource(archive, run.now)};
    if (!format.write(request.file, view))
        throw Failure{ExportFailed, QStringLiteral("impossibile scrivere il file %1").arg(request.file)};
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

void importFile(const QCommandLineParser& parser, const CommandLineRun& run)
{
    const QString file = parser.value(QStringLiteral("importa"));
    if (parser.isSet(QStringLiteral("esporta")) || parser.isSet(QStringLiteral("vista")))
        throw Failure{BadArguments, QStringLiteral("--importa non va insieme a --esporta e --vista")};
    if (!parser.positionalArguments().isEmpty())
        throw Failure{BadArguments, QStringLiteral("argomento non previsto: %1").arg(parser.positionalArguments().first())};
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
    if (parser.isSet(QStringLiteral("prova"))) {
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

int runCommandLine(const QStringList& arguments, const CommandLineRun& run)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOptions({help, version,
                       {QStringLiteral("esporta"), QString(), QStringLiteral("FILE")},
                       {QStringLiteral("vista"), QString(), QStringLiteral("VISTA"), QStringLiteral("imminenti")}});
    parser.addOptions({{QStringLiteral("importa"), QString(), QStringLiteral("FILE")},
                       {QStringLiteral("prova"), QString()}});
    try {
        parse(parser, arguments);
        if (parser.isSet(help)) {
            run.out << helpText() << Qt::flush;
            return Success;
        }
        if (parser.isSet(version)) {
            run.out << "Memora " MEMORA_VERSION "\n" << Qt::flush;
            return Success;
        }
        if (parser.isSet(QStringLiteral("importa"))) {
            importFile(parser, run);
            return Success;
        }
        if (parser.isSet(QStringLiteral("prova")))
            throw Failure{BadArguments, QStringLiteral("--prova vale solo con --importa FILE")};
        exportView(requestOf(parser), run);
        return Success;
    } catch (const Failure& failure) {
        run.err << "memora: " << failure.message << '\n' << Qt::flush;
        return failure.status;
    }
}

int commandLineMain(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The views order their rows as the windows do, in Italian.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(QCoreApplication::arguments(),
                          {QCoreApplication::applicationDirPath(), QDateTime::currentDateTime(), out, err});
}

}  // namespace memora
