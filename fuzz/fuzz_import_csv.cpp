// The CSV reader over any bytes, in any encoding: it reads them or says why
// not, and every card it gives has a due date and a reason.
#include "import/csv_reader.h"
#include "import_checks.h"

using namespace memora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        fuzz::checkSheet(parseCsv(decodeCsvText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))));
    } catch (const ImportError&) {
        // past a limit: said, not imported
    }
    return 0;
}
