// The four export views as data: which cards each lists, how its grid is
// ordered and which files it writes. What sets each view's window apart (its
// caption, banner, editable columns and help) is the window's own table
// (export_window.cpp); both are looked up by the view's kind, not by position.
#pragma once

#include "archive/card_record.h"
#include "export/spreadsheet_file.h"
#include "rules/card_scan.h"

#include <QDate>
#include <QString>

namespace memora {

enum class ExportViewKind { Scadenzario, Imminenti, Giornaliere, Mensili };

struct ExportViewDefinition {
    // The export files are this stem with their extension, beside the
    // executable: "Riepilogo_Scadenze" gives Riepilogo_Scadenze.xls.
    QString fileStem;
    QString worksheetName;
    int exportedColumns;                             // grid columns 1 to 13, or 1 to 14
    bool (*belongs)(const TSchedaScadenza&, QDate);  // nullptr: every card, in archive order
    FieldSet reads;                                  // the fields belongs reads
    bool ruleOnChosenDay;                            // else the rule takes today

    // The grid's columns: the row number and the exported ones.
    int gridColumns() const { return exportedColumns + 1; }
    QString fileName(const char* extension) const { return fileStem + QLatin1Char('.') + QLatin1String(extension); }
    // The .xls file the view writes.
    SpreadsheetSheet spreadsheetSheet() const { return {fileName("xls"), worksheetName, exportedColumns}; }
};

// The definition of the view of kind: one row of the table of views.
const ExportViewDefinition& exportViewDefinition(ExportViewKind kind);

}  // namespace memora
