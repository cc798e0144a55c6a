// The workbook file: an Office Open XML spreadsheet in which the cells carry
// their types, written row by row while the grid is read.
//
// The worksheet holds the same columns as the .xls file (grid columns 1 to 13
// or 14, headed as in sheetColumns). "Data scadenza" is a date shown
// dd/mm/yyyy, "Ora" a time shown hh:mm and "Importo" a number with two
// decimals and a thousands separator, whenever their text reads as one; every
// other cell, and a cell of those columns that does not read, is its text as
// the grid shows it, trimmed, so telephones keep their leading zeros. The
// header row is bold on a tinted fill, frozen, and carries an autofilter over
// every row. A view with more rows than one worksheet takes goes on in
// further worksheets with the same header, named "<name> (2)", "<name> (3)".
#pragma once

#include "export/spreadsheet_file.h"

#include <QString>

namespace memora {

// The rows one worksheet can take, its header row included.
constexpr int workbookSheetRowsMax = 1048576;

// Writes the workbook of the grid's rows, in the order shown, to path
// (sheet.fileName is not used: path is where it goes), named after
// sheet.worksheetName, with the program as its author. It replaces the file
// at path whole or not at all, as FileReplacement does
// (archive/file_replacement.h), and only once the finished workbook has been
// read back whole (export/workbook_check.h): on a failure the result is false
// and a file at path stays as it was. The archive at archivePath, through any
// link, is never replaced.
// REQUIRES: sheet.columns is 13 or 14.
bool writeWorkbookFile(const QString& path, const SpreadsheetSheet& sheet, const SheetRows& grid,
                       const QString& archivePath);

// The same with at most sheetRows rows a worksheet, its header included.
// REQUIRES: 2 <= sheetRows <= workbookSheetRowsMax.
bool writeWorkbookFile(const QString& path, const SpreadsheetSheet& sheet, const SheetRows& grid,
                       const QString& archivePath, int sheetRows);

}  // namespace memora
