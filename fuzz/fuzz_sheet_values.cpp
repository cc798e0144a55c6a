// The workbook's readers of the values a grid shows as text, over any text a
// cell can hold: an amount, a time of day and a date each read exactly when
// the text has their plain form, and as the number, time or date it writes.
#include "archive/text_conventions.h"
#include "fuzz_text.h"

#include <QRegularExpression>

#include <cmath>

using namespace memora;
using memora::fuzz::require;

namespace {

// Blanks in the sense of the readers: every code up to 32, at either end.
QString withoutBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// An amount: a sign, digits plain or in dotted groups of three, decimals after
// a comma; fifteen digits at most, as many as a double holds exactly.
void checkAmount(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral("^(-?)([0-9]+|[0-9]{1,3}(?:\\.[0-9]{3})+)(?:,([0-9]+))?$"));
    const QRegularExpressionMatch match = shape.match(withoutBlanks(text));
    const QString whole = match.captured(2).remove(u'.');
    const QString decimals = match.captured(3);
    const bool readable = match.hasMatch() && whole.size() + decimals.size() <= 15;
    const std::optional<double> amount = parseItalianAmount(text);
    require(amount.has_value() == readable, "an amount reads exactly when it has an amount's form");
    if (!amount)
        return;
    const double magnitude = (whole + u'.' + decimals + u'0').toDouble();
    require(*amount == (match.captured(1).isEmpty() ? magnitude : -magnitude), "an amount reads as its number");
    require(!std::signbit(*amount) || *amount != 0, "no amount reads as minus zero");
}

// A time: one or two digits of hour, a colon, two of minutes.
void checkTime(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = shape.match(withoutBlanks(text));
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const bool readable = match.hasMatch() && hour < 24 && minute < 60;
    const std::optional<QTime> time = parseClockTime(text);
    require(time.has_value() == readable, "a time reads exactly when it is hh:mm of a day");
    if (time)
        require(*time == QTime(hour, minute), "a time reads as its hour and minutes");
}

// A date: day and month of one or two digits, a year of four, a day that
// exists, from 1 March 1900 on.
void checkDate(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const QRegularExpressionMatch match = shape.match(withoutBlanks(text));
    const QDate written(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    const bool readable = match.hasMatch() && written.isValid() && written >= QDate(1900, 3, 1);
    const std::optional<QDate> date = parseSheetDate(text);
    require(date.has_value() == readable, "a date reads exactly when it is a day from 01/03/1900 on");
    if (date)
        require(*date == written, "a date reads as its day");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString text = memora::fuzz::consumeText(input, 40);
    checkAmount(text);
    checkTime(text);
    checkDate(text);
    return 0;
}
