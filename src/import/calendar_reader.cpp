#include "import/calendar_reader.h"

#include "archive/text_conventions.h"
#include "import/sheet_values.h"

#include <QDateTime>

#include <libical/ical.h>

#include <memory>
#include <optional>

namespace memora {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The iterations one repeating event may take to find its occurrences: an
// event that needs more repeats too often to be a deadline.
constexpr int recurrenceStepsMax = 100000;

const QString fulfilledMark = QStringLiteral("\u2713 ");

// The labels of the description lines that Memora's calendar files write
// for the fields that have no property of their own.
const std::pair<const char*, Field> descriptionLabels[] = {
    {"Dettagli:", Field::Dettagli}, {"Persona / Ditta:", Field::Contatto}, {"Telefono:", Field::Tel},
    {"Cellulare:", Field::Cel},     {"E-mail:", Field::Email},             {"Importo:", Field::Importo},
    {"Note:", Field::Note},
};

QString textOf(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// A due moment in the machine's zone: its date and time (00:00 for a day).
struct DueMoment {
    QDate date;
    QTime time;
};

// Where a date and time property's time lies: the calendar's own zone of its
// TZID, libical's or the system's zone of that name, or the floating time of
// the machine when it names none.
class ZoneReader {
public:
    ZoneReader(icalcomponent* calendar, const QTimeZone& machine) : m_calendar(calendar), m_machine(machine) {}

    DueMoment moment(icaltimetype time, icalproperty* property) const
    {
        const QDate date(time.year, time.month, time.day);
        if (time.is_date)
            return {date, QTime(0, 0)};
        const QTime clock(time.hour, time.minute, time.second);
        if (icaltime_is_utc(time))
            return local(QDateTime(date, clock, QTimeZone::utc()));
        icalparameter* tzidParameter = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
        const char* tzid = tzidParameter ? icalparameter_get_tzid(tzidParameter) : nullptr;
        if (!tzid)
            return {date, clock};
        icaltimezone* zone = icalcomponent_get_timezone(m_calendar, tzid);
        if (!zone)
            zone = icaltimezone_get_builtin_timezone(tzid);
        if (zone) {
            time.zone = nullptr;
            return local(QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(time, zone)), QTimeZone::utc()));
        }
        const QTimeZone named{QByteArray(tzid)};
        return named.isValid() ? local(QDateTime(date, clock, named)) : DueMoment{date, clock};
    }

private:
    DueMoment local(const QDateTime& moment) const
    {
        const QDateTime here = moment.toTimeZone(m_machine);
        return {here.date(), here.time()};
    }

    icalcomponent* m_calendar;
    QTimeZone m_machine;
};

// A moment a card can hold: its date of four digits of year (a time zone
// may carry the last day of 9999 past it).
bool isReadable(const DueMoment& due)
{
    return due.date.isValid() && due.time.isValid() && due.date.year() >= 1 && due.date.year() <= 9999;
}

// The property that gives the due moment: a task's due time, else the start.
icalproperty* dueProperty(icalcomponent* item)
{
    if (icalcomponent_isa(item) == ICAL_VTODO_COMPONENT)
        if (icalproperty* due = icalcomponent_get_first_property(item, ICAL_DUE_PROPERTY))
            return due;
    return icalcomponent_get_first_property(item, ICAL_DTSTART_PROPERTY);
}

// The description's lines into the card: Memora's labelled lines into their
// fields, every other line into the details, the lines joined by blanks.
void readDescription(const QString& description, TSchedaScadenza& card, QStringList& notes)
{
    std::optional<Field> current;
    for (const QString& line : description.split(u'\n')) {
        const QString text = trimmed(line);
        std::optional<Field> labelled;
        QString value = text;
        for (const auto& [label, field] : descriptionLabels) {
            if (text.startsWith(QLatin1String(label))) {
                labelled = field;
                value = trimmed(QStringView(text).mid(qsizetype(qstrlen(label))));
            }
        }
        const Field field = labelled ? *labelled : current.value_or(Field::Dettagli);
        current = field;
        if (value.isEmpty())
            continue;
        card[field] += card[field].isEmpty() ? value : QStringLiteral(" ") + value;
    }
    if (card.Importo.isEmpty()) {
        card.Importo = zeroAmount;
        return;
    }
    const std::optional<double> amount = amountOfCell(card.Importo, DecimalMark::Comma);
    const std::optional<QString> text = amount ? amountText(*amount) : std::nullopt;
    if (!text)
        notes << QStringLiteral("importo \u00ab%1\u00bb non leggibile: 0,00").arg(card.Importo);
    card.Importo = text.value_or(zeroAmount);
}

// The notice days of the earliest reminder at or before the start, with a
// note when it was cut to whole days.
int noticeDays(icalcomponent* item, const ZoneReader& zones, QDate due, QStringList& notes)
{
    int days = 0;
    bool cut = false;
    for (icalcomponent* alarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
        icalproperty* property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!property)
            continue;
        const icaltriggertype trigger = icalproperty_get_trigger(property);
        if (!icaltime_is_null_time(trigger.time)) {
            const qint64 before = zones.moment(trigger.time, property).date.daysTo(due);
            if (before >= 0 && before > days)
                days = int(std::min<qint64>(before, noticeDaysMax));
            continue;
        }
        icalparameter* related = icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
        if (related && icalparameter_get_related(related) == ICAL_RELATED_END)
            continue;
        const int seconds = -icaldurationtype_as_int(trigger.duration);
        if (seconds < 0)
            continue;
        if (seconds / 86400 >= days) {
            days = std::min(seconds / 86400, noticeDaysMax);
            cut = seconds % 86400 != 0;
        }
    }
    if (cut)
        notes << QStringLiteral("preavviso ridotto a giorni interi: %1").arg(days);
    return days;
}

bool isMemoraEvent(icalcomponent* item)
{
    return QByteArray(icalcomponent_get_uid(item) ? icalcomponent_get_uid(item) : "").endsWith("@memora");
}

bool isFulfilled(icalcomponent* item)
{
    const icalproperty_status status = icalcomponent_get_status(item);
    return status == ICAL_STATUS_COMPLETED || (status == ICAL_STATUS_CONFIRMED && isMemoraEvent(item));
}

QString categoriesOf(icalcomponent* item)
{
    QStringList categories;
    for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_CATEGORIES_PROPERTY))
        categories << trimmed(textOf(icalproperty_get_categories(p)));
    categories.removeAll(QString());
    return categories.join(u',');
}

// The card of an event or task, its due moment aside.
ImportedCard cardOf(icalcomponent* item, int number, const ZoneReader& zones, QDate due)
{
    ImportedCard imported;
    imported.row = number;
    TSchedaScadenza& card = imported.card;
    card.Causale = trimmed(textOf(icalcomponent_get_summary(item)));
    const bool marked = card.Causale.startsWith(fulfilledMark);
    if (marked)
        card.Causale = trimmed(QStringView(card.Causale).mid(fulfilledMark.size()));
    card.Assolto = marked || isFulfilled(item) ? flagFulfilled : flagPending;
    card.Luogo = trimmed(textOf(icalcomponent_get_location(item)));
    card.Tipologia = categoriesOf(item);
    readDescription(textOf(icalcomponent_get_description(item)), card, imported.notes);
    card.Avviso = QString::number(noticeDays(item, zones, due, imported.notes));
    return imported;
}

void setDue(TSchedaScadenza& card, const DueMoment& due)
{
    card.Data = formatDate(due.date);
    card.OreApp = due.time.toString(QStringLiteral("hh"));
    card.MinutiApp = due.time.toString(QStringLiteral("mm"));
    card.Ora = card.OreApp + u':' + card.MinutiApp;
}

std::vector<icaltimetype> exceptionDates(icalcomponent* item)
{
    std::vector<icaltimetype> dates;
    for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_EXDATE_PROPERTY))
        dates.push_back(icalproperty_get_exdate(p));
    return dates;
}

bool isException(icaltimetype occurrence, const std::vector<icaltimetype>& exceptions)
{
    for (const icaltimetype& exception : exceptions)
        if (exception.is_date ? icaltime_compare_date_only(occurrence, exception) == 0
                              : icaltime_compare(occurrence, exception) == 0)
            return true;
    return false;
}

class CalendarReading {
public:
    CalendarReading(QDate today, const QTimeZone& zone) : m_today(today), m_zone(zone) {}

    void readItem(icalcomponent* calendar, icalcomponent* item)
    {
        const int number = ++m_items;
        const ZoneReader zones(calendar, m_zone);
        icalproperty* dueAt = dueProperty(item);
        if (!dueAt) {
            m_result.leftOut.push_back({number, QStringLiteral("manca la data di scadenza")});
            return;
        }
        const icaltimetype start = icalproperty_get_datetime_with_component(dueAt, item);
        const DueMoment due = zones.moment(start, dueAt);
        if (icaltime_is_null_time(start) || !isReadable(due)) {
            m_result.leftOut.push_back({number, QStringLiteral("data di scadenza non leggibile")});
            return;
        }
        ImportedCard card = cardOf(item, number, zones, due.date);
        if (card.card.Causale.isEmpty()) {
            m_result.leftOut.push_back({number, QStringLiteral("manca la causale (il titolo dell'evento)")});
            return;
        }
        icalproperty* rule = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY);
        if (!rule) {
            setDue(card.card, due);
            add(std::move(card));
            return;
        }
        addOccurrences(card, icalproperty_get_rrule(rule), start, dueAt, zones, exceptionDates(item));
    }

    CalendarCards result() { return std::move(m_result); }

    // Room for the cards of that many items, so the list is never copied
    // as it grows (repeating events may still add to it).
    void reserve(std::size_t items) { m_result.cards.reserve(items); }

private:
    void add(ImportedCard card)
    {
        if (int(m_result.cards.size()) >= importRowsMax)
            throw ImportError(tooManyRows());
        m_result.cards.push_back(std::move(card));
    }

    void addOccurrences(const ImportedCard& card, icalrecurrencetype rule, icaltimetype start, icalproperty* dueAt,
                        const ZoneReader& zones, const std::vector<icaltimetype>& exceptions)
    {
        const QDate end = m_today.addMonths(12);
        const std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> dates(
            icalrecur_iterator_new(rule, start), icalrecur_iterator_free);
        if (!dates) {
            m_result.leftOut.push_back({card.row, QStringLiteral("regola di ripetizione non leggibile")});
            return;
        }
        // Without a count, the iteration may start at the window (a day early
        // for the zones), so an old daily event does not walk its years.
        if (rule.count == 0) {
            icaltimetype from = start;
            const QDate first = m_today.addDays(-1);
            from.year = first.year();
            from.month = first.month();
            from.day = first.day();
            if (icaltime_compare(from, start) > 0)
                icalrecur_iterator_set_start(dates.get(), from);
        }
        std::vector<ImportedCard> occurrences;
        for (int step = 0;; ++step) {
            const icaltimetype next = icalrecur_iterator_next(dates.get());
            if (icaltime_is_null_time(next))
                break;
            if (step == recurrenceStepsMax)
                throw ImportError(QStringLiteral("L'evento \u00ab%1\u00bb si ripete troppo spesso per farne schede.")
                                      .arg(card.card.Causale));
            const DueMoment due = zones.moment(next, dueAt);
            if (due.date >= end)
                break;
            if (!isReadable(due) || due.date < m_today || isException(next, exceptions))
                continue;
            ImportedCard occurrence = card;
            setDue(occurrence.card, due);
            occurrences.push_back(std::move(occurrence));
            if (int(occurrences.size() + m_result.cards.size()) > importRowsMax)
                break;
        }
        if (occurrences.empty()) {
            m_result.leftOut.push_back({card.row, QStringLiteral("evento ripetuto senza ricorrenze nei prossimi dodici mesi")});
            return;
        }
        const QString note = QStringLiteral("evento ripetuto: %1 ricorrenze nei prossimi dodici mesi").arg(occurrences.size());
        for (ImportedCard& occurrence : occurrences) {
            occurrence.notes << note;
            add(std::move(occurrence));
        }
    }

    QDate m_today;
    QTimeZone m_zone;
    CalendarCards m_result;
    int m_items = 0;
};

bool isItem(icalcomponent* component)
{
    const icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

// Events and tasks before anything is parsed: a file of more than the limit
// is refused before libical builds them.
int itemCount(const QByteArray& bytes)
{
    return int(std::min<qsizetype>(bytes.count("BEGIN:VEVENT") + bytes.count("BEGIN:VTODO"), importRowsMax + 1));
}

// The calendar as libical builds it whole: a root of one calendar or of
// several, each event read where it lies.
CalendarCards parseWhole(const QByteArray& bytes, QDate today, const QTimeZone& zone)
{
    Component root(icalparser_parse_string(bytes.constData()));
    if (!root || (icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT &&
                  icalcomponent_isa(root.get()) != ICAL_XROOT_COMPONENT))
        throw ImportError(QStringLiteral("Il file non \u00e8 un calendario iCalendar leggibile."));
    CalendarReading reading(today, zone);
    const auto readCalendar = [&](icalcomponent* calendar) {
        for (icalcomponent* item = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); item;
             item = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
            if (isItem(item))
                reading.readItem(calendar, item);
    };
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        readCalendar(root.get());
    } else {
        for (icalcomponent* calendar = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); calendar;
             calendar = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            readCalendar(calendar);
    }
    return reading.result();
}

// An event or task of the text: where its BEGIN line starts and its END
// line ends.
struct ItemSpan {
    qsizetype begin;
    qsizetype end;
};

// The text's lines that begin and end events and tasks, and the rest of
// the text without them (the calendar, its properties and time zones).
// False when the text is not one calendar whose events and tasks are each
// a whole block of such lines right inside it, for parseWhole to read.
bool splitItems(const QByteArray& bytes, std::vector<ItemSpan>& items, QByteArray& rest)
{
    // Names as libical reads them, in any case.
    const auto lineIs = [](QByteArrayView line, const char* text) {
        return line.size() == qsizetype(qstrlen(text)) && qstrnicmp(line.data(), text, line.size()) == 0;
    };
    const auto lineStarts = [](QByteArrayView line, const char* text) {
        return line.size() >= qsizetype(qstrlen(text)) && qstrnicmp(line.data(), text, qstrlen(text)) == 0;
    };
    const char* const begins[] = {"BEGIN:VEVENT", "BEGIN:VTODO"};
    const char* const ends[] = {"END:VEVENT", "END:VTODO"};
    int open = -1;  // the kind of the item being read, or -1
    int depth = 0;  // of the components around the line, outside items
    int inner = 0;  // of the components open in the item being read
    bool calendar = false;
    qsizetype start = 0;
    qsizetype restFrom = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype next = bytes.indexOf('\n', at);
        next = next < 0 ? bytes.size() : next + 1;
        QByteArrayView line = QByteArrayView(bytes).sliced(at, next - at);
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (open >= 0) {
            // libical closes whatever component is open at an END line,
            // whatever it names: the item ends at the END of its own BEGIN.
            if (lineIs(line, begins[0]) || lineIs(line, begins[1]))
                return false;
            if (lineStarts(line, "BEGIN:")) {
                ++inner;
            } else if (lineStarts(line, "END:") && inner > 0) {
                --inner;
            } else if (lineStarts(line, "END:")) {
                if (!lineIs(line, ends[open]))
                    return false;
                open = -1;
                items.push_back({start, next});
                rest.append(QByteArrayView(bytes).sliced(restFrom, start - restFrom));
                restFrom = next;
            }
        } else if (lineIs(line, begins[0]) || lineIs(line, begins[1])) {
            if (depth != 1 || !calendar)
                return false;
            open = lineIs(line, begins[0]) ? 0 : 1;
            start = at;
        } else if (lineStarts(line, "BEGIN:")) {
            if (lineIs(line, "BEGIN:VCALENDAR")) {
                if (calendar || depth != 0)
                    return false;
                calendar = true;
            }
            ++depth;
        } else if (lineStarts(line, "END:")) {
            if (--depth < 0)
                return false;
        }
        at = next;
    }
    rest.append(QByteArrayView(bytes).sliced(restFrom));
    return open < 0;
}

// The calendar read an event at a time: libical builds the calendar without
// its events and tasks, then each of them alone, put into the calendar (its
// time zones are there) while it is read and freed after, so the memory
// holds one event's components rather than the whole file's. Nothing when
// the text is not a single calendar of whole items, for parseWhole to read
// as before.
std::optional<CalendarCards> parseByItem(const QByteArray& bytes, QDate today, const QTimeZone& zone)
{
    std::vector<ItemSpan> items;
    QByteArray rest;
    // libical reads a text up to its first NUL; parseWhole does so too.
    if (bytes.contains('\0') || !splitItems(bytes, items, rest))
        return std::nullopt;
    const Component calendar(icalparser_parse_string(rest.constData()));
    if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT ||
        icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT) ||
        icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT))
        return std::nullopt;
    // An item that libical does not read alone as one event or task sends
    // the whole file to parseWhole, which reads it again from the start.
    CalendarReading reading(today, zone);
    reading.reserve(items.size());
    QByteArray text;
    for (const ItemSpan& span : items) {
        text = bytes.mid(span.begin, span.end - span.begin);
        Component item(icalparser_parse_string(text.constData()));
        if (!item || !isItem(item.get()))
            return std::nullopt;
        icalcomponent_add_component(calendar.get(), item.get());
        try {
            reading.readItem(calendar.get(), item.get());
        } catch (...) {
            icalcomponent_remove_component(calendar.get(), item.get());
            throw;
        }
        icalcomponent_remove_component(calendar.get(), item.get());
    }
    return reading.result();
}

}  // namespace

CalendarCards parseCalendar(const QByteArray& bytes, QDate today, const QTimeZone& zone)
{
    if (itemCount(bytes) > importRowsMax)
        throw ImportError(tooManyRows());
    if (std::optional<CalendarCards> cards = parseByItem(bytes, today, zone))
        return std::move(*cards);
    return parseWhole(bytes, today, zone);
}

CalendarCards readCalendarFile(const QString& path, QDate today)
{
    return parseCalendar(readImportFile(path), today, QTimeZone::systemTimeZone());
}

}  // namespace memora
