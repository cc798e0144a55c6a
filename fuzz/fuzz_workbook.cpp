// The workbook writer over grids of any texts, as cards read from any archive
// or cells typed in an editable grid give them, through every kind of cell
// (dates, times, amounts and plain text) and over several worksheets: the
// write succeeds, leaves one file that is a zip package under its own name and
// nothing else beside it.
#include "export/spreadsheet_file.h"
#include "export/workbook_file.h"
#include "fuzz_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace memora;
using memora::fuzz::consumeText;
using memora::fuzz::require;

namespace {

class Grid : public SheetRows {
public:
    explicit Grid(int columns) : m_columns(columns) {}
    int sheetRowCount() const override { return int(m_cells.size()) / m_columns; }
    QStringView sheetCell(int row, int column) const override { return m_cells[std::size_t(row * m_columns + column - 1)]; }
    void append(QString text) { m_cells.push_back(std::move(text)); }

private:
    int m_columns;
    std::vector<QString> m_cells;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    FuzzedDataProvider input(data, size);
    const SpreadsheetSheet sheet = {QStringLiteral("Scadenze.xlsx"), QStringLiteral("Scadenze"),
                                    input.ConsumeBool() ? 14 : 13};
    const int sheetRows = input.ConsumeIntegralInRange(2, 4);
    const int rows = input.ConsumeIntegralInRange(0, 6);
    Grid grid(sheet.columns);
    for (int cell = 0; cell < rows * sheet.columns; ++cell)
        grid.append(input.ConsumeBool() ? consumeText(input, 40) : QString());

    const QString path = folder.filePath(sheet.fileName);
    require(writeWorkbookFile(path, sheet, grid, QString(), sheetRows), "the workbook is written");
    QFile file(path);
    require(file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("PK\x03\x04"), "the file is a zip package");
    require(QDir(folder.path()).entryList(QDir::Files) == QStringList{sheet.fileName}, "nothing else is left beside it");
    return 0;
}
