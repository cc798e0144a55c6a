// The calendar reader over any bytes: it reads them or says why not, every
// card it gives has a due date and a reason, and a repeating event gives
// cards only within the twelve months from the day of the run.
#include "import/calendar_reader.h"
#include "import_checks.h"

#include <QTimeZone>

using namespace memora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTimeZone rome("Europe/Rome");
    try {
        CalendarCards read =
            parseCalendar(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QDate(2026, 1, 1), rome);
        fuzz::require(read.cards.size() <= std::size_t(importRowsMax), "no more cards than the limit");
        const std::size_t cards = read.cards.size();
        fuzz::checkImported(std::move(read.cards), read.leftOut.size(), cards + read.leftOut.size());
    } catch (const ImportError&) {
        // not a calendar, or past a limit: said, not imported
    }
    return 0;
}
