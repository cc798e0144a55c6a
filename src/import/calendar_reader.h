// Calendars (.ics): each event (VEVENT) and task (VTODO) as a card, read
// with libical.
//
// The start of an event, or the due time of a task (its start when it has
// none), gives the due date and time, in the machine's time zone (an all-day
// event is at 00:00); the title the reason (a "✓ " in front of it: a
// fulfilled card, as Memora exports one), the place, the categories the
// type, and the description the details, except for the "Etichetta: valore"
// lines that Memora's own calendar files carry for the other fields, which go
// back into them. The earliest reminder before the start gives the notice
// days, cut to whole days. A completed task is fulfilled, and so is a
// confirmed event of Memora's own calendar files (other programs confirm
// every event). A repeating event gives one card for each of its
// occurrences within twelve months from today.
#pragma once

#include "import/import_table.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTimeZone>

#include <vector>

namespace memora {

struct CalendarCards {
    std::vector<ImportedCard> cards;  // row: the number of the event or task in the file, from 1
    std::vector<LeftOutRow> leftOut;
};

// The cards of the calendar text in bytes; times are converted into zone.
// Throws ImportError when the bytes are not a calendar or pass the limits
// (importRowsMax events, or cards once the repeating events are counted).
CalendarCards parseCalendar(const QByteArray& bytes, QDate today, const QTimeZone& zone);

// The same for the file at path, in the machine's time zone.
CalendarCards readCalendarFile(const QString& path, QDate today);

}  // namespace memora
