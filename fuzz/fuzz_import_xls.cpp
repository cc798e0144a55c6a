// The reader of Memora's .xls (an HTML table) over any bytes: it reads them
// or says why not, and every card it gives has a due date and a reason.
#include "import/xls_reader.h"
#include "import_checks.h"

using namespace memora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        fuzz::checkSheet(parseHtmlSheet(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                        QStringLiteral("fuzz.xls")));
    } catch (const ImportError&) {
        // binary, without a table, or past a limit: said, not imported
    }
    return 0;
}
