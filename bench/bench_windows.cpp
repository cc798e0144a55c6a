#include "bench_windows.h"

#include "app/home_window.h"
#include "app/program.h"
#include "archive/archive_file.h"
#include "export/calendar_file.h"
#include "export/export_window.h"
#include "export/grid_model.h"
#include "export/spreadsheet_file.h"
#include "export/view_definitions.h"
#include "export/workbook_file.h"
#include "import/card_import.h"
#include "platform/platform.h"
#include "print/list_template.h"
#include "print/report_layout.h"
#include "print/report_painter.h"
#include "rules/card_rules.h"
#include "rules/card_scan.h"
#include "summaries/search_window.h"
#include "summaries/status_summaries.h"
#include "summaries/summary_panel.h"
#include "widgets/summary_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <numeric>

namespace memora::bench {

namespace {

// Shows a window and paints it once, as the first frame on screen.
void showAndPaint(QWidget& window)
{
    window.show();
    const QPixmap frame = window.grab();
    if (frame.isNull())
        qFatal("nothing painted");
}

// Scrolls a window's list from its top to its last line and paints the
// window: a list of any length shows its end at once.
void scrollToEndAndPaint(QWidget& window, QAbstractItemView& list)
{
    list.scrollToTop();
    list.scrollToBottom();
    if (window.grab().isNull())
        qFatal("nothing painted");
}

// Opens an export view on today's date: loaded (and ordered) and painted.
template <typename View>
void openExportView()
{
    View view(nullptr, today());
    showAndPaint(view);
}

// Opens a summary: its list loaded, sorted and painted.
template <typename Summary>
void openSummary()
{
    Summary summary;
    showAndPaint(summary);
}

// Runs a search with one Causale criterion (empty: every card) and paints
// the results; then Trova looks through every line for a text none holds.
void searchAndFind(const QString& causale)
{
    TfrmTrovaScadenze search;
    search.show();
    search.txtCausale->setText(causale);
    search.btnCerca->click();
    showAndPaint(search);
    search.panContainer->txtTrova->setText(QStringLiteral("testo assente"));
    search.panContainer->btnTrova->click();
}

// Lays the lines out as the list report and paints its first page, as the
// preview shows it first.
void layOutListReport(const QStringList& lines)
{
    ReportTemplate report = listTemplate();
    fillListTemplate(report, QStringLiteral("Riepilogo scadenze imminenti"), lines);
    const ReportDocument document = layoutReport(report, today());
    QImage page(1123, 794, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    paintPage(document.pages.front(), painter, 4.0, QPointF(40, 40));
}

// The home window's list, whose Stampa prints the list report.
QStringList imminentLines()
{
    const QDate day = today();
    return summaryLines(archiveFile(), {ImminenteFields, [day](const TSchedaScadenza& card) {
                                            return Imminente(card, day);
                                        }})
        .entries.texts();
}

// The whole archive as the export writes it: the workbook through the
// whole-archive view, the calendar with every card.
QString workbookPath()
{
    return QDir(programDirectory())
        .filePath(exportViewDefinition(ExportViewKind::Scadenzario).fileName("xlsx"));
}

QString calendarPath() { return QDir(programDirectory()).filePath(QStringLiteral("Riepilogo_Scadenze.ics")); }

void writeWorkbook(TfrmExpScadenzario& view)
{
    const ExportViewDefinition& definition = exportViewDefinition(ExportViewKind::Scadenzario);
    if (!writeWorkbookFile(workbookPath(), definition.spreadsheetSheet(), view.grid(), archiveFile()))
        qFatal("the workbook export failed");
}

std::vector<int> everyCard()
{
    std::vector<int> cards(std::size_t(ArchiveFile(archiveFile(), ArchiveAccess::Read).recordCount()));
    std::iota(cards.begin(), cards.end(), 1);
    return cards;
}

void writeCalendar(std::vector<int> numbers)
{
    const CalendarSource source = calendarSource(archiveFile(), QDateTime::currentDateTime());
    ArchiveFile archive(source.archivePath, ArchiveAccess::Read);
    const NumberedCards cards(archive, std::move(numbers));
    if (!writeCalendarFile(calendarPath(), source,
                           [&](const CalendarCardVisit& visit) { return cards.forEach(visit); }))
        qFatal("the calendar export failed");
}

// The files the import measures read: written by the export measures of the
// same archive, or before the first import measure when those did not run.
struct ExportedFiles {
    qint64 workbookOf = -1;  // the size of the archive the files were written from
    qint64 calendarOf = -1;
};

qint64 archiveSize() { return QFileInfo(archiveFile()).size(); }

void requireWorkbook(ExportedFiles& files)
{
    if (files.workbookOf == archiveSize())
        return;
    TfrmExpScadenzario view;
    view.show();
    writeWorkbook(view);
    files.workbookOf = archiveSize();
}

void requireCalendar(ExportedFiles& files)
{
    if (files.calendarOf == archiveSize())
        return;
    writeCalendar(everyCard());
    files.calendarOf = archiveSize();
}

// The archive an import goes into: a new, empty one beside the program's.
QString importedArchive() { return QDir(programDirectory()).filePath(QStringLiteral("Importate.dat")); }

// An import of the file into an empty archive, as `memora --importa` runs
// it: the preview (read, columns matched, cards fitted and marked against
// the archive) and, when append, the cards appended.
void importInto(const QString& file, bool append)
{
    QFile::remove(importedArchive());
    const ImportPreview preview = previewImport(file, importedArchive(), today());
    if (preview.cards.empty() || !preview.leftOut.empty())
        qFatal("the import read %d cards and left out %d rows", int(preview.cards.size()), int(preview.leftOut.size()));
    if (append && importCards(importedArchive(), preview) != preview.cardsToAdd())
        qFatal("the import did not append its cards");
}

}  // namespace

std::vector<WindowMeasure> windowMeasures()
{
    // The whole-archive view that the export measures write out and scroll,
    // loaded before each of them and let go after it, so that each one runs
    // alone too and on the archive of its size.
    auto exportSource = std::make_shared<std::unique_ptr<TfrmExpScadenzario>>();
    // The card numbers of the whole-archive view, as its grid gives them.
    auto calendarCards = std::make_shared<std::vector<int>>();
    auto files = std::make_shared<ExportedFiles>();
    const QString workbookExport = QStringLiteral("workbook (.xlsx) written, whole archive");
    const QString calendarExport = QStringLiteral("calendar file written, whole archive");
    const auto loadExportSource = [exportSource] {
        *exportSource = std::make_unique<TfrmExpScadenzario>();
        (*exportSource)->show();
    };
    const auto dropExportSource = [exportSource] { exportSource->reset(); };
    auto reportLines = std::make_shared<QStringList>();
    auto openList = std::make_shared<std::unique_ptr<TfrmConfermati>>();
    return {
        {QStringLiteral("start: every window made, home painted"), [] {
             Program program;
             showAndPaint(program.home());
         }},
        {QStringLiteral("home window: created, filled, painted"), [] {
             TfrmAvvio home;
             showAndPaint(home);
         }},
        {QStringLiteral("export view, whole archive"), [] {
             TfrmExpScadenzario view;
             showAndPaint(view);
         }},
        {QStringLiteral("export view, imminent (ordered)"), [] {
             TfrmExpImminenti view;
             showAndPaint(view);
         }},
        {QStringLiteral("export view, day (ordered)"), [] { openExportView<TfrmExpGiornaliere>(); }},
        {QStringLiteral("export view, month (ordered)"), [] { openExportView<TfrmExpMensili>(); }},
        {QStringLiteral("export file written, whole archive"),
         [exportSource] {
             const QString path = QDir(programDirectory()).filePath(QStringLiteral("Riepilogo_Scadenze.xls"));
             const SpreadsheetSheet sheet = {QStringLiteral("Riepilogo_Scadenze.xls"),
                                             QStringLiteral("Riepilogo Scadenze"), 13};
             if (!writeSpreadsheetFile(path, sheet, (*exportSource)->grid(), archiveFile()))
                 qFatal("the export failed");
         },
         loadExportSource, dropExportSource},
        {workbookExport,
         [exportSource] { writeWorkbook(**exportSource); }, loadExportSource,
         [dropExportSource, files] {
             dropExportSource();
             files->workbookOf = archiveSize();
         }},
        {calendarExport,
         [calendarCards] { writeCalendar(*calendarCards); },
         [calendarCards] { *calendarCards = everyCard(); },
         [calendarCards, files] {
             calendarCards->clear();
             files->calendarOf = archiveSize();
         }},
        {QStringLiteral("whole archive: last row shown, painted"),
         [exportSource] { scrollToEndAndPaint(**exportSource, *(*exportSource)->grdRecords); }, loadExportSource,
         dropExportSource},
        {QStringLiteral("to fulfil: loaded, sorted, painted"), [] { openSummary<TfrmConfermati>(); }},
        {QStringLiteral("to fulfil: last line shown, painted"),
         [openList] { scrollToEndAndPaint(**openList, *(*openList)->panContainer->lstRecords); },
         [openList] {
             *openList = std::make_unique<TfrmConfermati>();
             (*openList)->show();
         },
         [openList] { openList->reset(); }},
        {QStringLiteral("expired: loaded, sorted, painted"), [] { openSummary<TfrmScaduti>(); }},
        {QStringLiteral("fulfilled: loaded, sorted, painted"), [] { openSummary<TfrmAssolti>(); }},
        {QStringLiteral("search, all cards, and a Trova"), [] { searchAndFind(QString()); }},
        {QStringLiteral("search by Causale, and a Trova"), [] { searchAndFind(QStringLiteral("RATA")); }},
        {QStringLiteral("list report of the home list laid out"), [reportLines] { layOutListReport(*reportLines); },
         [reportLines] { *reportLines = imminentLines(); }, [reportLines] { reportLines->clear(); }},
        // Last: an import leaves the heap larger than it found it.
        {QStringLiteral("import .xlsx: preview"), [] { importInto(workbookPath(), false); },
         [files] { requireWorkbook(*files); }, {}, importRowsMax, workbookExport},
        {QStringLiteral("import .xlsx: preview and append"), [] { importInto(workbookPath(), true); },
         [files] { requireWorkbook(*files); }, {}, importRowsMax, workbookExport},
        {QStringLiteral("import .ics: preview"), [] { importInto(calendarPath(), false); },
         [files] { requireCalendar(*files); }, {}, importRowsMax, calendarExport},
        {QStringLiteral("import .ics: preview and append"), [] { importInto(calendarPath(), true); },
         [files] { requireCalendar(*files); }, [] { QFile::remove(importedArchive()); }, importRowsMax,
         calendarExport},
    };
}

}  // namespace memora::bench
