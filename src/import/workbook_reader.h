// Workbooks (.xlsx) from Excel, LibreOffice and Memora: the first worksheet's
// cells as the file types them. A number in a date or time format is a date,
// a time or both, whatever its display; any other number is a number; a
// shared or inline string is text; a boolean is a bool.
//
// The ZIP container is opened by ZipArchive and each part read as a stream
// with QXmlStreamReader, never unpacked whole: a part that unpacks past
// importWorkbookPartBytesMax stops the reading (a ZIP bomb), and the XML
// reader expands no external entity and only a few kilobytes of internal
// ones (an entity bomb is an error).
#pragma once

#include "import/import_table.h"

#include <QString>

namespace memora {

// The first worksheet of the workbook at path. Throws ImportError when the
// file is not a workbook, cannot be read, or passes a limit.
SheetTable readWorkbookFile(const QString& path);

}  // namespace memora
