// What the readers of the import hand on: a file's rows of typed cells, the
// limits every reader holds to, and the failure that stops an import.
#pragma once

#include "archive/card_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace memora {

// A file that cannot be imported: the message says why, in Italian.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The limits that keep a hostile or broken file from taking the machine:
// beyond any of them the import stops with a message and writes nothing.
constexpr std::int64_t importFileBytesMax = 128 * 1024 * 1024;       // a CSV, .xls or .ics file
constexpr std::int64_t importWorkbookPartBytesMax = 256 * 1024 * 1024;  // one part of a .xlsx, unpacked
constexpr int importRowsMax = 200000;    // rows of a sheet, or cards from a calendar
constexpr int importColumnsMax = 256;    // columns read from a sheet; cells past them are not read
constexpr std::int64_t importCellsMax = 4000000;  // cells of a sheet, or shared strings of a workbook

// One cell as its file types it: a QString, a double, a bool, a QDate, a
// QTime or a QDateTime; an empty cell is an invalid QVariant.
using SheetCell = QVariant;
using SheetRow = std::vector<SheetCell>;

// A sheet's rows in file order; rows[0] is the file's row 1. A row may be
// shorter than others: the cells missing are empty.
struct SheetTable {
    std::vector<SheetRow> rows;
};

// A card that a row of a file, or an event of a calendar, gives.
struct ImportedCard {
    int row = 0;              // the file's row (1 is the first), or the calendar's event (1 is the first)
    TSchedaScadenza card;     // as it will be stored
    QStringList notes;        // what was changed to fit, and where it came from, one Italian phrase each
    bool alreadyPresent = false;  // its due date, time, reason and amount are those of a card already there
};

// A row that gives no card, and why, in Italian.
struct LeftOutRow {
    int row = 0;
    QString reason;
};

// Adds a row to table, failing past importRowsMax rows (and a header row)
// or importCellsMax cells; cells counts the cells held so far and grows by
// the row's.
void addSheetRow(SheetTable& table, SheetRow row, std::int64_t& cells);

// The whole file at path, read at most importFileBytesMax bytes. Throws
// ImportError when it cannot be read or is larger.
QByteArray readImportFile(const QString& path);

// The messages the readers share.
QString unreadableFile(const QString& path);
QString tooManyRows();
QString fileTooLarge(const QString& path);

}  // namespace memora
