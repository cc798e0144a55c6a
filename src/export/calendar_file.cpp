#include "export/calendar_file.h"

#include "archive/file_replacement.h"
#include "archive/text_conventions.h"
#include "export/calendar_zone.h"

#include <QByteArrayList>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QIODevice>

#include <libical/ical.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace memora {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

const char* const productId = "-//Memora//Memora " MEMORA_VERSION "//IT";
const QByteArray calendarEnd = QByteArrayLiteral("END:VCALENDAR\r\n");

// libical writes no date past this year (it writes zeros instead): the zone
// is not described past it, where thousands of changes would come to nothing.
const int lastWrittenYear = 3000;

// How the events' times are written: as local times of the zone named tzid,
// or in UTC when tzid is empty.
struct TimeForm {
    QTimeZone zone;
    QByteArray tzid;
};

// What every event of one file shares.
struct EventContext {
    const TimeForm& time;
    QByteArray archiveName;
    icaltimetype stamp;
};

// UTC under any of its names: no offset now, and no change of offset ever.
bool isUtc(const QTimeZone& zone)
{
    const QDateTime longAgo(QDate(1800, 1, 1), QTime(0, 0), QTimeZone::utc());
    return zone.offsetFromUtc(QDateTime::currentDateTimeUtc()) == 0 && !zone.nextTransition(longAgo).atUtc.isValid();
}

// A zone is named only under a name of the database, which readers that know
// it take from their own copy; any other zone's times go in UTC.
TimeForm timeForm(const QTimeZone& zone)
{
    if (!zone.isValid())
        return {QTimeZone::utc(), {}};
    if (isUtc(zone) || !isZoneName(zone.id(), zoneDatabaseFolder()))
        return {zone, {}};
    return {zone, zone.id()};
}

// A card's text as an event carries it: trimmed, its line breaks as line
// feeds (libical escapes them), any other control character as a blank, and
// trimmed again, since a calendar program drops a blank at either end.
QByteArray eventText(QStringView text)
{
    const QStringView view = trimmedView(text);
    QString clean;
    clean.reserve(view.size());
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t code = view[i].unicode();
        if (code == u'\r' && i + 1 < view.size() && view[i + 1] == u'\n')
            continue;
        if (code == u'\r')
            clean += u'\n';
        else if ((code < u' ' && code != u'\n' && code != u'\t') || (code >= 0x7F && code <= 0x9F))
            clean += u' ';
        else
            clean += view[i];
    }
    return trimmed(clean).toUtf8();
}

// The card's time, or nothing when it has none (00:00, the time of a card for
// which none was chosen) or it cannot be read.
std::optional<QTime> cardTime(const TSchedaScadenza& card)
{
    const std::optional<int> hour = parseWholeNumber(card.OreApp);
    const std::optional<int> minutes = parseWholeNumber(card.MinutiApp);
    if (!hour || !minutes)
        return std::nullopt;
    const QTime time(*hour, *minutes);
    if (!time.isValid() || time == QTime(0, 0))
        return std::nullopt;
    return time;
}

// A timed event's start: the instant it stands for, and whether it is written
// as a local time of the named zone. A time the zone skips or repeats is
// written as its instant in UTC, the one reading every calendar shares.
struct TimedStart {
    QTime time;
    WallClockInstant instant;
    bool local = false;
};

// The start of a card's event, or nothing for an all-day event.
std::optional<TimedStart> timedStart(const TSchedaScadenza& card, QDate due, const TimeForm& form)
{
    const std::optional<QTime> time = cardTime(card);
    if (!time)
        return std::nullopt;
    const WallClockInstant instant = wallClockInstant(form.zone, due, *time);
    return TimedStart{*time, instant, !form.tzid.isEmpty() && instant.single};
}

icaltimetype utcTime(qint64 utcSeconds)
{
    return icaltime_from_timet_with_zone(time_t(utcSeconds), 0, icaltimezone_get_utc_timezone());
}

// A date and time without a zone, as a zone's description and a named
// zone's events give them.
icaltimetype wallTime(QDate date, QTime time)
{
    icaltimetype wall = icaltime_null_time();
    wall.year = date.year();
    wall.month = date.month();
    wall.day = date.day();
    wall.hour = time.hour();
    wall.minute = time.minute();
    wall.second = time.second();
    return wall;
}

icalproperty* startOf(const TSchedaScadenza& card, QDate due, const TimeForm& form)
{
    const std::optional<TimedStart> timed = timedStart(card, due, form);
    if (!timed) {
        icaltimetype day = icaltime_null_date();
        day.year = due.year();
        day.month = due.month();
        day.day = due.day();
        return icalproperty_new_dtstart(day);
    }
    if (!timed->local)
        return icalproperty_new_dtstart(utcTime(timed->instant.utcSeconds));
    icalproperty* property = icalproperty_new_dtstart(wallTime(due, timed->time));
    icalproperty_add_parameter(property, icalparameter_new_tzid(form.tzid.constData()));
    return property;
}

// The type as categories: libical writes a category list as given, so a
// comma or semicolon in the type separates categories.
QByteArray categoriesOf(const TSchedaScadenza& card)
{
    QByteArrayList parts;
    for (const QString& part : QString(card.Tipologia).replace(u';', u',').split(u',', Qt::SkipEmptyParts)) {
        // Each category as a calendar program reads it back: trimmed once its
        // control characters are blanks.
        QByteArray text = eventText(part);
        if (!text.isEmpty())
            parts << std::move(text);
    }
    return parts.join(',');
}

QByteArray descriptionOf(const TSchedaScadenza& card)
{
    const std::pair<const char*, const QString*> lines[] = {
        {"Dettagli:", &card.Dettagli}, {"Persona / Ditta:", &card.Contatto}, {"Telefono:", &card.Tel},
        {"Cellulare:", &card.Cel},     {"E-mail:", &card.Email},             {"Importo:", &card.Importo},
        {"Note:", &card.Note},
    };
    QString description;
    for (const auto& [label, text] : lines) {
        const QStringView value = trimmedView(*text);
        if (value.isEmpty() || (text == &card.Importo && value == zeroAmount))
            continue;
        if (!description.isEmpty())
            description += u'\n';
        description += QLatin1String(label);
        description += u' ';
        description += value;
    }
    return eventText(description);
}

// A reminder shown notice days before the start, at the start itself for 0.
icalcomponent* reminder(int notice, const QByteArray& reason)
{
    icaldurationtype before = icaldurationtype_null_duration();
    before.is_neg = notice > 0 ? 1 : 0;
    before.days = unsigned(std::abs(notice));
    icaltriggertype trigger = {icaltime_null_time(), before};
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(reason.isEmpty() ? "Scadenza" : reason.constData()));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    return alarm;
}

QByteArray uidOf(int cardNumber, const QByteArray& archiveName)
{
    return "scheda-" + QByteArray::number(cardNumber) + '-' + archiveName + "@memora";
}

void addText(icalcomponent* event, icalproperty* (*make)(const char*), const QByteArray& text)
{
    if (!text.isEmpty())
        icalcomponent_add_property(event, make(text.constData()));
}

Component cardEvent(const TSchedaScadenza& card, int cardNumber, QDate due, const EventContext& context)
{
    Component event(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    icalcomponent* e = event.get();
    const bool fulfilled = trimmedView(card.Assolto) == flagFulfilled;
    const QByteArray reason = eventText(card.Causale);
    icalcomponent_add_property(e, icalproperty_new_uid(uidOf(cardNumber, context.archiveName).constData()));
    icalcomponent_add_property(e, icalproperty_new_dtstamp(context.stamp));
    icalcomponent_add_property(e, startOf(card, due, context.time));
    icalcomponent_add_property(e, icalproperty_new_summary((fulfilled ? "\u2713 " + reason : reason).constData()));
    addText(e, icalproperty_new_location, eventText(card.Luogo));
    addText(e, icalproperty_new_categories, categoriesOf(card));
    addText(e, icalproperty_new_description, descriptionOf(card));
    if (fulfilled) {
        icalcomponent_add_property(e, icalproperty_new_status(ICAL_STATUS_CONFIRMED));
        return event;
    }
    if (const std::optional<int> notice = parseWholeNumber(card.Avviso))
        icalcomponent_add_component(e, reminder(*notice, reason));
    return event;
}

// Writes the component's text; libical escapes and folds it. libical 3.0
// folds a line that ends exactly at its length limit between the line's CR
// and LF ("\r" "\r\n " "\n"), leaving a bare CR inside a line and an empty
// continuation line; that fold is taken out again. No raw CR can stand
// anywhere else in the text: a card's line breaks go out escaped.
bool writeComponent(QIODevice& out, icalcomponent* component, qsizetype dropAtEnd = 0)
{
    char* raw = icalcomponent_as_ical_string_r(component);
    QByteArray text(raw, qsizetype(std::strlen(raw)) - dropAtEnd);
    icalmemory_free_buffer(raw);
    text.replace(QByteArrayLiteral("\r\r\n \n"), QByteArrayLiteral("\r\n"));
    return out.write(text) == text.size();
}

// The zone's description under tzid, as its observances from firstUtc to lastUtc.
Component zoneComponent(const QTimeZone& zone, const QByteArray& tzid, qint64 firstUtc, qint64 lastUtc)
{
    Component description(icalcomponent_new(ICAL_VTIMEZONE_COMPONENT));
    icalcomponent_add_property(description.get(), icalproperty_new_tzid(tzid.constData()));
    for (const ZoneObservance& observance : zoneObservances(zone, firstUtc, lastUtc)) {
        icalcomponent* part =
            icalcomponent_new(observance.daylight ? ICAL_XDAYLIGHT_COMPONENT : ICAL_XSTANDARD_COMPONENT);
        const QDateTime& start = observance.onsets.front();
        icalcomponent_add_property(part, icalproperty_new_dtstart(wallTime(start.date(), start.time())));
        for (auto onset = observance.onsets.begin() + 1; onset != observance.onsets.end(); ++onset)
            icalcomponent_add_property(
                part, icalproperty_new_rdate({wallTime(onset->date(), onset->time()), icalperiodtype_null_period()}));
        icalcomponent_add_property(part, icalproperty_new_tzoffsetfrom(observance.offsetFrom));
        icalcomponent_add_property(part, icalproperty_new_tzoffsetto(observance.offsetTo));
        if (!observance.abbreviation.isEmpty())
            icalcomponent_add_property(part, icalproperty_new_tzname(observance.abbreviation.toUtf8().constData()));
        icalcomponent_add_component(description.get(), part);
    }
    return description;
}

// The instants of the events written as local times: what the zone's
// description must cover.
struct EventSpan {
    bool anyEvent = false;
    std::optional<qint64> first;
    std::optional<qint64> last;
};

// Hands the cards that give events, in the order cards hands them, to
// visit(card, number, due date); stops when visit returns false.
template <typename Visit>
bool forEachEventCard(const CalendarCardStream& cards, Visit visit)
{
    return cards([&](const TSchedaScadenza& card, int number) {
        const std::optional<QDate> due = parseDate(card.Data);
        return !due || visit(card, number, *due);
    });
}

EventSpan eventSpan(const CalendarCardStream& cards, const TimeForm& form)
{
    EventSpan span;
    forEachEventCard(cards, [&](const TSchedaScadenza& card, int, QDate due) {
        span.anyEvent = true;
        const std::optional<TimedStart> timed = timedStart(card, due, form);
        if (timed && timed->local && due.year() <= lastWrittenYear) {
            span.first = std::min(span.first.value_or(timed->instant.utcSeconds), timed->instant.utcSeconds);
            span.last = std::max(span.last.value_or(timed->instant.utcSeconds), timed->instant.utcSeconds);
        }
        return true;
    });
    return span;
}

// The named zone over the events' span. A calendar without events holds its
// zone as it stands at the stamp (UTC for times in UTC): RFC 5545 wants a
// calendar to hold one component at least, and strict readers check it.
Component zoneDescription(const TimeForm& form, const EventSpan& span, qint64 stamp)
{
    if (span.first)
        return zoneComponent(form.zone, form.tzid, *span.first, *span.last);
    if (span.anyEvent)
        return nullptr;
    if (form.tzid.isEmpty())
        return zoneComponent(QTimeZone::utc(), QByteArrayLiteral("UTC"), stamp, stamp);
    return zoneComponent(form.zone, form.tzid, stamp, stamp);
}

// The calendar's start: its version, producer and time zone, without its end.
bool writeHead(QIODevice& out, Component zone)
{
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(productId));
    if (zone)
        icalcomponent_add_component(calendar.get(), zone.release());
    return writeComponent(out, calendar.get(), calendarEnd.size());
}

// The archive's name in the UIDs: a hash of its absolute path.
QByteArray archiveNameOf(const QString& archivePath)
{
    const QFileInfo file(archivePath);
    const QString path = file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    return QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
}

}  // namespace

CalendarSource calendarSource(const QString& archivePath, const QDateTime& stamp)
{
    return {archivePath, machineTimeZone(systemZoneSetting()), stamp};
}

bool writeCalendar(QIODevice& out, const CalendarSource& source, const CalendarCardStream& cards)
{
    const TimeForm form = timeForm(source.timeZone);
    const EventSpan span = eventSpan(cards, form);
    if (!writeHead(out, zoneDescription(form, span, source.stamp.toSecsSinceEpoch())))
        return false;
    const EventContext context = {form, archiveNameOf(source.archivePath), utcTime(source.stamp.toSecsSinceEpoch())};
    const auto writeEvent = [&](const TSchedaScadenza& card, int number, QDate due) {
        return writeComponent(out, cardEvent(card, number, due, context).get());
    };
    if (!forEachEventCard(cards, writeEvent))
        return false;
    return out.write(calendarEnd) == calendarEnd.size();
}

bool writeCalendarFile(const QString& path, const CalendarSource& source, const CalendarCardStream& cards)
{
    return replaceFile(path, source.archivePath, [&](QIODevice& out) { return writeCalendar(out, source, cards); });
}

}  // namespace memora
