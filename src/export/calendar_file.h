// The calendar file of a list of cards: one iCalendar (RFC 5545) event for
// each card, written with libical as the card stands in the archive, so a
// desktop or phone calendar shows every deadline on its day with its reminder.
//
// An event is the card's due date and time in the machine's time zone (a card
// at 00:00, or with no readable time, is an all-day event), its reason as the
// title, its place, its type as category and its other fields as the
// description. A card not fulfilled carries a reminder at the start of its
// notice period; a fulfilled one has none, and its title begins with "✓ ". A
// card's UID is its card number and a name of its archive, the same in every
// export of that archive, so a calendar that imports the file again updates
// its events instead of doubling them.
//
// The time zone is the machine's, from the system's zone database, written
// under its IANA name (TZID "Europe/Rome") with a description built from the
// database's changes of offset over the events' span, so that the file and
// the machine agree also for readers that do not know the name. A time the
// zone skips or repeats, a zone without offsets of its own (UTC) and one
// without a name (a POSIX rule in TZ) give times in UTC ("Z").
//
// The writer takes the cards it writes from its caller, which reads them (from
// the archive: NumberedCards, archive/archive_file.h) and catches what the
// reading throws; the writer knows no archive.
#pragma once

#include "archive/card_record.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>

class QIODevice;

namespace memora {

// A card and its number, handed to the writer; false stops the handing.
using CalendarCardVisit = std::function<bool(const TSchedaScadenza& card, int number)>;

// The cards of a calendar: called with a visit, it hands visit the cards one
// at a time in ascending order of number, and returns false as soon as visit
// does (true otherwise). The writer calls it twice, so it must hand the same
// cards each time. Whatever it throws goes through the writer to its caller.
using CalendarCardStream = std::function<bool(const CalendarCardVisit& visit)>;

// Whose cards a calendar holds and when it is written.
struct CalendarSource {
    QString archivePath;  // the archive the cards come from: its path names it in the UIDs
    QTimeZone timeZone;   // the zone of the cards' dates and times: the machine's
    QDateTime stamp;      // when the file is written (DTSTAMP)
};

// The source a calendar written now from the archive at archivePath has: the
// machine's time zone (machineTimeZone), and stamp from the program's clock,
// a local time.
CalendarSource calendarSource(const QString& archivePath, const QDateTime& stamp);

// Writes the calendar of cards to out, going over them twice (first for the
// span the zone's description covers), one event built, written and let go at
// a time, so no more than one card is ever held. A card whose date cannot be
// read gives no event. Returns false as soon as a write fails.
// REQUIRES: out is open for writing.
bool writeCalendar(QIODevice& out, const CalendarSource& source, const CalendarCardStream& cards);

// The same into the file at path, which it replaces whole or not at all, as
// replaceFile does (archive/file_replacement.h): a failure, or an exception
// from cards, leaves path as it was. The archive the cards come from is never
// the file replaced.
bool writeCalendarFile(const QString& path, const CalendarSource& source, const CalendarCardStream& cards);

}  // namespace memora
