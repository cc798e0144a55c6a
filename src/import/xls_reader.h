// Memora's own .xls files: the HTML table with spreadsheet markup that the
// export writes, one line of Windows-1252. Every cell is a text, as written.
#pragma once

#include "import/import_table.h"

#include <QByteArray>
#include <QString>

namespace memora {

// The rows of the table in bytes. A file in Excel's binary format, or one
// that holds no table, throws ImportError with what to do instead.
SheetTable parseHtmlSheet(const QByteArray& bytes, const QString& path);

SheetTable readHtmlSheetFile(const QString& path);

}  // namespace memora
