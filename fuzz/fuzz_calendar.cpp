// The calendar writer over a card of any texts, as an archive written by any
// program may hold: the file is lines of UTF-8 ending in CRLF, none longer
// than 75 bytes, with no control character; a calendar program reading it
// finds one event when the card's date reads and none otherwise, with the
// card's reason as its title, its place as its location and its type, split
// at commas and semicolons, as its categories, each trimmed, its line breaks
// kept and any other control character a blank.
#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "export/calendar_file.h"
#include "fuzz_text.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <libical/ical.h>

using namespace memora;
using memora::fuzz::consumeText;
using memora::fuzz::require;

namespace {

// What a text of the card reads as in a calendar program.
QString expectedText(QStringView text)
{
    QString expected = trimmed(text);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (QChar& c : expected)
        if ((c.unicode() < 0x20 && c != u'\n' && c != u'\t') || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            c = u' ';
    // As it went out: in UTF-8, a lone surrogate as a replacement character.
    return QString::fromUtf8(trimmed(expected).toUtf8());
}

QString expectedCategories(const QString& type)
{
    QStringList parts;
    for (const QString& part : QString(type).replace(u';', u',').split(u','))
        if (const QString text = expectedText(part); !text.isEmpty())
            parts << text;
    return parts.join(u',');
}

void checkLines(const QByteArray& document)
{
    const QList<QByteArray> lines = document.split('\n');
    require(lines.back().isEmpty(), "the file ends with a line end");
    for (qsizetype k = 0; k + 1 < lines.size(); ++k) {
        require(lines[k].endsWith('\r'), "every line ends in CRLF");
        const QByteArray text = lines[k].chopped(1);
        require(text.size() <= 75, "no line is longer than 75 bytes");
        for (const char byte : text)
            require(byte == '\t' || (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F),
                    "no control character within a line");
    }
}

// The texts of every property of that kind in component, unescaped, joined by commas.
QString textOf(icalcomponent* component, icalproperty_kind kind)
{
    QStringList values;
    for (icalproperty* p = icalcomponent_get_first_property(component, kind); p;
         p = icalcomponent_get_next_property(component, kind))
        values << QString::fromUtf8(icalvalue_get_text(icalproperty_get_value(p)));
    return values.join(u',');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    FuzzedDataProvider input(data, size);
    TSchedaScadenza written;
    for (int i = 0; i < fieldCount; ++i)
        written[Field(i)] = consumeText(input, std::size_t(fieldCapacity(Field(i))));
    const QString path = folder.filePath(archiveFileName);
    QFile::remove(path);
    ArchiveFile(path, ArchiveAccess::ReadWrite).append(written);
    const TSchedaScadenza card = readCard(path, 1);  // as the archive holds it

    QByteArray document;
    QBuffer out(&document);
    out.open(QIODevice::WriteOnly);
    const CalendarSource source = {path, QTimeZone(QByteArrayLiteral("Europe/Rome")),
                                   QDateTime(QDate(2026, 12, 10), QTime(9, 30), QTimeZone::utc())};
    ArchiveFile archive(path, ArchiveAccess::Read);
    const NumberedCards cards(archive, {1});
    require(writeCalendar(out, source, [&](const CalendarCardVisit& visit) { return cards.forEach(visit); }),
            "writing to memory succeeds");
    checkLines(document);
    require(QUtf8StringView(document).isValidUtf8(), "the file is UTF-8");

    icalcomponent* calendar = icalparser_parse_string(document.constData());
    require(calendar != nullptr, "the file reads as a calendar");
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    require((event != nullptr) == parseDate(card.Data).has_value(), "an event exactly when the date reads");
    if (event) {
        const bool fulfilled = trimmed(card.Assolto) == flagFulfilled;
        const QString reason = expectedText(card.Causale);
        require(textOf(event, ICAL_SUMMARY_PROPERTY) == (fulfilled ? QStringLiteral("\u2713 ") + reason : reason),
                "the title is the reason");
        require(textOf(event, ICAL_LOCATION_PROPERTY) == expectedText(card.Luogo), "the location is the place");
        require(textOf(event, ICAL_CATEGORIES_PROPERTY) == expectedCategories(card.Tipologia),
                "the categories are the type's parts");
        require(!icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), "one event for one card");
    }
    icalcomponent_free(calendar);
    return 0;
}
