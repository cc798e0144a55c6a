/*
 * Writes an export file named by the caller into the program directory, between two questions:
 * whether to export now and whether to open the written file.
 */
#include "export/grid_export.h"

#include "info/misc.h"
#include "platform/platform.h"

#include <QDir>

namespace memora {

void exportViewFile(QWidget* parent, const QString& fileName, const std::function<bool(const QString& path)>& write)
{
    Messages& messages = *platform().messages;
    if (!messages.ask(parent, MsgEsportaAdesso))
        return;
    const QString path = QDir(programDirectory()).filePath(fileName);
    // A failed write shows a message and skips the offer to open the file.
    if (!write(path)) {
        messages.show(parent, MessageKind::Plain, MsgEsportazioneImpossibile);
        return;
    }
    if (!messages.ask(parent, MsgApriFileExcel))
        return;
    TMisc::Open(path);
}

void EsportaGriglia(QWidget* parent, const SheetRows& grid, const SpreadsheetSheet& sheet)
{
    exportViewFile(parent, sheet.fileName,
                   [&](const QString& path) { return writeSpreadsheetFile(path, sheet, grid, archiveFile()); });
}

}  // namespace memora
