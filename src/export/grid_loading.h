// How a grid is filled from the archive: every card, the cards a filter
// keeps, or the rows of one of the export views. The windows and the command
// line both load a view's rows from here, so they always hold the same rows.
#pragma once

#include "export/view_definitions.h"
#include "rules/card_scan.h"

#include <QDate>
#include <QString>

namespace memora {

class ExportGridModel;

// Every card of the archive at path in archive order, row i holding card
// i + 1. A failure to read ends the loading there, and the rows of the
// records not reached stay blank (as many as the grid can hold); a grid that
// cannot hold every card ends it too, with the rows it has.
ScanResult loadWholeArchive(ExportGridModel& grid, const QString& path);

// The cards of the archive at path that filter keeps, numbered 1, 2, ... in
// archive order, then ordered by ChiaveDataOra. A failure to open or read, or
// a grid that cannot hold every card, ends the loading there: the rows found
// stay, unordered.
ScanResult loadFilteredCards(ExportGridModel& grid, const QString& path, const CardFilter& filter);

// Fills grid with the view's rows from the archive at path. The imminent view
// takes today, the day and month views chosenDay; the whole-archive view
// takes neither. The result says whether the archive was read in full.
ScanResult loadExportView(ExportGridModel& grid, ExportViewKind kind, const QString& path, QDate today, QDate chosenDay);

}  // namespace memora
