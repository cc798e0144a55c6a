// The calendar reader over any bytes: it reads them or says why not, every
// card it gives has a due date and a reason, and a repeating event gives
// cards only within the twelve months from the day of the run. Read an
// event at a time or whole (a NUL after the text, which libical does not
// read past, sends it whole), the bytes give the same cards.
#include "import/calendar_reader.h"
#include "import_checks.h"

#include <QTimeZone>

#include <algorithm>

using namespace memora;

namespace {

// The cards and rows left out of the bytes, or the message that refused them.
struct Reading {
    CalendarCards read;
    QString refused;
};

Reading readCalendar(const QByteArray& bytes, const QTimeZone& zone)
{
    try {
        return {parseCalendar(bytes, QDate(2026, 1, 1), zone), {}};
    } catch (const ImportError& error) {
        return {{}, error.message()};
    }
}

bool sameCards(const CalendarCards& a, const CalendarCards& b)
{
    const auto sameCard = [](const ImportedCard& x, const ImportedCard& y) {
        return x.row == y.row && x.notes == y.notes && x.card == y.card;
    };
    const auto sameRow = [](const LeftOutRow& x, const LeftOutRow& y) { return x.row == y.row && x.reason == y.reason; };
    return std::equal(a.cards.begin(), a.cards.end(), b.cards.begin(), b.cards.end(), sameCard) &&
           std::equal(a.leftOut.begin(), a.leftOut.end(), b.leftOut.begin(), b.leftOut.end(), sameRow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTimeZone rome("Europe/Rome");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!bytes.contains('\0')) {
        const Reading byEvent = readCalendar(bytes, rome);
        const Reading whole = readCalendar(bytes + '\0', rome);
        fuzz::require(byEvent.refused == whole.refused && sameCards(byEvent.read, whole.read),
                      "an event at a time or whole, the same cards");
    }
    try {
        CalendarCards read = parseCalendar(bytes, QDate(2026, 1, 1), rome);
        fuzz::require(read.cards.size() <= std::size_t(importRowsMax), "no more cards than the limit");
        const std::size_t cards = read.cards.size();
        fuzz::checkImported(std::move(read.cards), read.leftOut.size(), cards + read.leftOut.size());
    } catch (const ImportError&) {
        // not a calendar, or past a limit: said, not imported
    }
    return 0;
}
