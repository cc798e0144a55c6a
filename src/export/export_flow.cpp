/*
 * Runs one export from a view: asks, writes the file beside the program through the caller's
 * write, then reports a failure or offers to open the file; EsportaGriglia is that run with the
 * spreadsheet's texts and writeSpreadsheetFile.
 */
#include "export/export_flow.h"

#include "info/misc.h"
#include "platform/platform.h"

#include <QDir>

namespace memora {

QString exportViewFile(QWidget* parent, const QString& fileName, const ExportTexts& texts,
                       const std::function<bool(const QString& path)>& write)
{
    Messages& messages = *platform().messages;
    if (!messages.ask(parent, texts.ask))
        return {};
    QString path = QDir(programDirectory()).filePath(fileName);
    if (!write(path)) {
        messages.show(parent, MessageKind::Plain, texts.failed);
        return {};
    }
    // Only a done text holding %1 is given the path, in the platform's separators;
    // spreadsheetTexts' done has none and is shown as it stands.
    const QString done = texts.done.contains(QLatin1String("%1")) ? texts.done.arg(QDir::toNativeSeparators(path))
                                                                  : texts.done;
    if (messages.ask(parent, done))
        TMisc::Open(path);
    return path;
}

QString EsportaGriglia(QWidget* parent, const SheetRows& grid, const SpreadsheetSheet& sheet)
{
    return exportViewFile(parent, sheet.fileName, spreadsheetTexts, [&](const QString& path) {
        return writeSpreadsheetFile(path, sheet, grid, archiveFile());
    });
}

}  // namespace memora
