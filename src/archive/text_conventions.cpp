/*
 * Reads and writes the program's text forms by hand over QStringView: dd/mm/yyyy dates, signed
 * whole numbers, Italian amounts and hh:mm times. Each parser first trims blanks with trimmedView,
 * then splits at its separators and reads each part with digitsValue or isDigits. Any malformed
 * part gives nothing rather than a partial value. formatDate and clockText build their text
 * directly, and formatDate falls back to QDate's own formatting only for dates it cannot write in
 * four year digits.
 */
#include "archive/text_conventions.h"

#include <algorithm>

namespace memora {

namespace {

// Blank means any code up to 32: the space and every control character.
bool isBlank(QChar c) { return c.unicode() <= 32; }

// The value of one to nine decimal digits, or -1 for any other text. Read
// by hand: every scan reads a date and a notice from each card.
int digitsValue(QStringView text)
{
    // Nine digits at most keep the value below 1,000,000,000, so value * 10 cannot overflow int;
    // "0" gives 0, which is not the -1 failure.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The digits of an amount's whole part, written with dots between groups of
// three digits or without them; empty when it is neither.
QString wholeDigits(QStringView whole)
{
    if (isDigits(whole))
        return whole.toString();
    // Example: "1.250" splits into "1" and "250" and gives "1250"; "1250.5" fails because its last
    // group has one digit, and "1234.567" fails because its first group has four.
    const QList<QStringView> groups = whole.split(u'.');
    if (groups.size() < 2 || groups.front().size() > 3 || !isDigits(groups.front()))
        return {};
    QString digits;
    for (qsizetype k = 0; k < groups.size(); ++k) {
        if (!isDigits(groups[k]) || (k > 0 && groups[k].size() != 3))
            return {};
        digits += groups[k];
    }
    return digits;
}

}  // namespace

QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString trimmed(QStringView text) { return trimmedView(text).toString(); }

QString foldAZ(QStringView text)
{
    QString folded = text.toString();
    for (QChar& c : folded)
        c = QChar(foldedChar(c.unicode()));
    return folded;
}

// Written digit by digit: the day and month views compare every card's date
// with the chosen day's.
QString formatDate(QDate date)
{
    int year, month, day;
    date.getDate(&year, &month, &day);
    // A year outside 1..9999 cannot be written in four digits, so such a date, like an invalid
    // one, goes to QDate::toString instead.
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Example: 5 March 2024 gives "05/03/2024"; year / 100 % 10 picks the hundreds digit, 2024 /
    // 100 = 20 and 20 % 10 = 0.
    const char16_t text[] = {
        char16_t(u'0' + day / 10),  char16_t(u'0' + day % 10),          u'/',
        char16_t(u'0' + month / 10), char16_t(u'0' + month % 10),        u'/',
        char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
        char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10),
    };
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString clockText(QStringView hours, QStringView minutes)
{
    QString text;
    text.reserve(hours.size() + 1 + minutes.size());
    text.append(hours).append(u':').append(minutes);
    return text;
}

std::optional<QDate> parseDate(QStringView text)
{
    const QStringView clean = trimmedView(text);
    const auto firstSlash = std::find(clean.begin(), clean.end(), u'/');
    // The second search starts one past the first slash, or at the end when there is none, so a
    // text with fewer than two slashes fails at the next check.
    const auto secondSlash = std::find(firstSlash + (firstSlash != clean.end()), clean.end(), u'/');
    if (secondSlash == clean.end())
        return std::nullopt;
    const qsizetype first = firstSlash - clean.begin();
    const qsizetype second = secondSlash - clean.begin();
    const QStringView day = clean.left(first);
    const QStringView month = clean.mid(first + 1, second - first - 1);
    const QStringView year = clean.mid(second + 1);
    // The sizes are checked before the digits, so "1/1/2024" passes and "001/1/2024" or "1/1/24"
    // does not.
    if (day.size() > 2 || month.size() > 2 || year.size() != 4)
        return std::nullopt;
    const int d = digitsValue(day);
    const int m = digitsValue(month);
    const int y = digitsValue(year);
    if (d < 0 || m < 0 || y < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<int> parseWholeNumber(QStringView text)
{
    const QStringView clean = trimmedView(text);
    const bool negative = clean.startsWith(u'-');
    const int value = digitsValue(negative || clean.startsWith(u'+') ? clean.mid(1) : clean);
    if (value < 0)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> parseItalianAmount(QStringView text)
{
    QStringView clean = trimmedView(text);
    const bool negative = clean.startsWith(u'-');
    if (negative)
        clean = clean.mid(1);
    const qsizetype comma = clean.indexOf(u',');
    const QStringView decimals = comma < 0 ? QStringView() : clean.mid(comma + 1);
    if (comma >= 0 && !isDigits(decimals))
        return std::nullopt;
    QString number = wholeDigits(comma < 0 ? clean : clean.left(comma));
    // Whole and decimal digits together count toward fifteen; a comma with nothing after it was
    // already refused because isDigits is false on empty text.
    if (number.isEmpty() || number.size() + decimals.size() > 15)
        return std::nullopt;
    if (comma >= 0)
        number += u'.' + decimals.toString();
    const double value = number.toDouble();
    // A zero amount is not negated, so "-0,00" yields 0 and not -0.
    return negative && value != 0 ? -value : value;
}

std::optional<QTime> parseClockTime(QStringView text)
{
    const QStringView clean = trimmedView(text);
    const qsizetype colon = clean.indexOf(u':');
    // The colon must be at index 1 or 2 with exactly two characters after it: "9:05" and "09:05"
    // pass, "9:5" and "123:45" do not.
    if (colon < 1 || colon > 2 || clean.size() != colon + 3)
        return std::nullopt;
    const QStringView hour = clean.left(colon);
    const QStringView minute = clean.mid(colon + 1);
    if (!isDigits(hour) || !isDigits(minute))
        return std::nullopt;
    // Both parts are one or two checked digits here, so parseWholeNumber always yields a value;
    // QTime then refuses hours over 23 and minutes over 59.
    const QTime time(*parseWholeNumber(hour), *parseWholeNumber(minute));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDate> parseSheetDate(QStringView text)
{
    const std::optional<QDate> date = parseDate(text);
    if (!date || *date < QDate(1900, 3, 1))
        return std::nullopt;
    return date;
}

}  // namespace memora
