/*
 * Fills an export grid model from the archive, either with every record in archive order or with
 * the cards a filter keeps, ordered by their date-time key. loadExportView picks between the two
 * from the view's definition; each loader builds its rows under runScan and hands them to the
 * model with setRows even when the scan failed.
 */
#include "export/grid_loading.h"

#include "archive/archive_file.h"
#include "export/grid_model.h"
#include "export/grid_order.h"

namespace memora {

ScanResult loadWholeArchive(ExportGridModel& grid, const QString& path)
{
    GridRows rows;
    std::size_t count = 0;
    const CardFilter everyCard{{}, [](const TSchedaScadenza&) { return true; }};
    const ScanResult read = runScan([&] {
        ArchiveFile archive(path, ArchiveAccess::Read);
        count = std::size_t(archive.recordCount());
        rows.reserve(count);
        scanArchive(archive, everyCard, FieldSet::all(), [&rows](const TSchedaScadenza& card, int number) {
            rows.append(card, number, number);
        });
    });
    const ScanResult blanks = runScan([&] {
        while (rows.size() < count)
            rows.appendBlank();
    });
    grid.setRows(std::move(rows));
    // A failed read is reported before the result of the padding.
    return read.complete ? blanks : read;
}

ScanResult loadFilteredCards(ExportGridModel& grid, const QString& path, const CardFilter& filter)
{
    GridRows rows;
    const ScanResult result = runScan([&] {
        ArchiveFile archive(path, ArchiveAccess::Read);
        rows.reserve(std::size_t(archive.recordCount()));
        scanArchive(archive, filter, FieldSet::all(), [&rows](const TSchedaScadenza& card, int cardNumber) {
            rows.append(card, int(rows.size()) + 1, cardNumber);
        });
    });
    grid.setRows(std::move(rows));
    if (result.complete)
        OrdinaGriglia(grid, colCodice);
    return result;
}

ScanResult loadExportView(ExportGridModel& grid, ExportViewKind kind, const QString& path, QDate today,
                          QDate chosenDay)
{
    const ExportViewDefinition& view = exportViewDefinition(kind);
    // A view with no belongs rule lists the whole archive.
    if (!view.belongs)
        return loadWholeArchive(grid, path);
    const QDate day = view.ruleOnChosenDay ? chosenDay : today;
    const auto belongs = view.belongs;
    // belongs and day are copied into the filter, which tests each card against the day chosen
    // above.
    return loadFilteredCards(grid, path, {view.reads, [belongs, day](const TSchedaScadenza& card) { return belongs(card, day); }});
}

}  // namespace memora
