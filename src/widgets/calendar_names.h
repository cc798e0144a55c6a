// The names a month calendar gives assistive tools: its month arrows, its day
// grid by the month and year it shows, each day by its whole date.
#pragma once

#include <QDate>

class QCalendarWidget;

namespace memora {

// Names calendar's arrows "Mese precedente" and "Mese successivo" and its day
// grid "Giorni di dicembre 2026" (the month and year shown, renamed as they
// change); from then on each day of the grid is read as "14 dicembre 2026".
void nameCalendarParts(QCalendarWidget* calendar);

// The date of a day cell of a month's grid of six weeks, the cell showing
// day in week row (0 to 5): the first rows end the month before, the last
// rows begin the month after.
QDate dateOfDayCell(int shownYear, int shownMonth, int day, int weekRow);

}  // namespace memora
