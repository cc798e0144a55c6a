/*
 * Holds what the import readers share: addSheetRow grows a table while enforcing the row and cell
 * limits, readImportFile reads a file within the byte limit, and the message builders phrase the
 * Italian errors. Every failure is thrown as ImportError, carrying the message.
 */
#include "import/import_table.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace memora {

namespace {

// Italian grouping puts dots between thousands: 200000 shows as "200.000".
QString withDots(std::int64_t number) { return QLocale(QLocale::Italian, QLocale::Italy).toString(qlonglong(number)); }

}  // namespace

void addSheetRow(SheetTable& table, SheetRow row, std::int64_t& cells)
{
    // The check comes before the push, so a table may hold importRowsMax + 1 rows, 200001,
    // counting the header; the next row throws.
    if (int(table.rows.size()) >= importRowsMax + 1)  // the header row comes on top of the rows
        throw ImportError(tooManyRows());
    // cells grows before the check and is not rolled back when it throws, since the import stops
    // there.
    cells += std::int64_t(row.size());
    if (cells > importCellsMax)
        throw ImportError(QStringLiteral("Il file ha pi\u00f9 di %1 celle: si possono importare al massimo "
                                         "%1 celle per volta.")
                              .arg(withDots(importCellsMax)));
    table.rows.push_back(std::move(row));
}

QByteArray readImportFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw ImportError(unreadableFile(path));
    if (file.size() > importFileBytesMax)
        throw ImportError(fileTooLarge(path));
    // A file that grows while it is read stops at the limit all the same.
    QByteArray bytes = file.read(importFileBytesMax + 1);
    // Reading one byte past the limit tells a file that reached exactly the limit from one that
    // kept growing.
    if (bytes.size() > importFileBytesMax)
        throw ImportError(fileTooLarge(path));
    if (file.error() != QFileDevice::NoError)
        throw ImportError(unreadableFile(path));
    return bytes;
}

QString unreadableFile(const QString& path)
{
    return QStringLiteral("Impossibile leggere il file %1.").arg(QFileInfo(path).fileName());
}

QString tooManyRows()
{
    return QStringLiteral("Il file d\u00e0 pi\u00f9 di %1 schede: se ne possono importare al massimo %1 per volta.")
        .arg(withDots(importRowsMax));
}

QString fileTooLarge(const QString& path)
{
    return QStringLiteral("Il file %1 \u00e8 troppo grande: si possono importare file fino a %2 MB.")
        .arg(QFileInfo(path).fileName())
        .arg(importFileBytesMax / (1024 * 1024));
}

}  // namespace memora
