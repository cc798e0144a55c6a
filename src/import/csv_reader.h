// CSV files as Italian spreadsheets save them: fields separated by
// semicolons (or commas, or tabs), quoted with double quotes where they hold a
// separator, a quote or a line break, in UTF-8 with or without its byte order
// mark or in Windows-1252.
#pragma once

#include "import/import_table.h"

#include <QByteArray>
#include <QString>

namespace memora {

// The text of the bytes: UTF-8 when they begin with its byte order mark or
// are valid UTF-8 throughout, otherwise Windows-1252, which reads any byte.
QString decodeCsvText(const QByteArray& bytes);

// The separator of the text: of semicolon, comma and tab, the one found most
// often outside quotes in its first line; the semicolon when none is.
QChar csvSeparator(QStringView text);

// The rows of the CSV text, every cell a text (empty cells as empty texts).
// Throws ImportError past the limits of rows and cells.
SheetTable parseCsv(QStringView text);

// The rows of the CSV file at path.
SheetTable readCsvFile(const QString& path);

}  // namespace memora
