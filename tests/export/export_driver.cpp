// Writes an export and stops halfway, as a program the user kills would.
// Usage: export_driver xls|xlsx|ics FILE ARCHIVE
// The spreadsheet and the workbook stop when half their rows are written,
// the calendar when it is written but not yet in the file's place; each
// then prints "writing" and waits for its standard input to close.
#include "archive/archive_file.h"
#include "archive/file_replacement.h"
#include "export/calendar_file.h"
#include "export/spreadsheet_file.h"
#include "export/workbook_file.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <numeric>

namespace {

constexpr int rowCount = 4000;

void sayWritingAndWait()
{
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
}

// Rows of a few cells each; the row in the middle waits when it is asked for
// the time given: the workbook's writer reads every cell once before it
// writes, to size the file.
class WaitingRows : public memora::SheetRows {
public:
    explicit WaitingRows(int waitAtTime) : m_waitAtTime(waitAtTime) {}
    int sheetRowCount() const override { return rowCount; }
    QStringView sheetCell(int row, int column) const override
    {
        if (row == rowCount / 2 && column == 1 && ++m_timesAsked == m_waitAtTime)
            sayWritingAndWait();
        m_cell = QStringLiteral("c%1r%2").arg(column).arg(row);
        return m_cell;
    }

private:
    int m_waitAtTime;
    mutable int m_timesAsked = 0;
    mutable QString m_cell;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    const QString& path = args[2];
    const QString& archive = args[3];
    const memora::SpreadsheetSheet sheet = {QString(), QStringLiteral("Scadenze"), 14};
    if (args[1] == QLatin1String("xls"))
        return memora::writeSpreadsheetFile(path, sheet, WaitingRows(1), archive) ? 0 : 1;
    if (args[1] == QLatin1String("xlsx"))
        return memora::writeWorkbookFile(path, sheet, WaitingRows(2), archive) ? 0 : 1;
    std::vector<int> cards(rowCount);
    std::iota(cards.begin(), cards.end(), 1);
    const memora::CalendarSource source = memora::calendarSource(archive, QDateTime::currentDateTime());
    memora::ArchiveFile archiveFile(archive, memora::ArchiveAccess::Read);
    const memora::NumberedCards numbered(archiveFile, cards);
    return memora::replaceFile(path, archive,
                               [&](QIODevice& out) {
                                   const bool written = memora::writeCalendar(
                                       out, source,
                                       [&](const memora::CalendarCardVisit& visit) { return numbered.forEach(visit); });
                                   sayWritingAndWait();
                                   return written;
                               })
        ? 0
        : 1;
}
