// The workbook reader over any bytes as a .xlsx file: the ZIP container, its
// parts inflated and their XML. It reads them or says why not, and every card
// it gives has a due date and a reason.
#include "import/workbook_reader.h"
#include "import_checks.h"

#include <QTemporaryFile>

using namespace memora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryFile file(QStringLiteral("fuzz-XXXXXX.xlsx"));
    if (!file.isOpen() && !file.open())
        std::abort();
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();
    try {
        fuzz::checkSheet(readWorkbookFile(file.fileName()));
    } catch (const ImportError&) {
        // not a workbook, or past a limit: said, not imported
    }
    return 0;
}
