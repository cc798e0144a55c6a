// The program's text conventions: trimming, case folding, the date format,
// and the Italian way of writing amounts and times.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace memora {

// Removes every character with a code up to and including 32 from both ends.
QString trimmed(QStringView text);

// The same as a view into text, without copying.
QStringView trimmedView(QStringView text);

// c with the letters A to Z turned to a to z; no other character changes.
constexpr char16_t foldedChar(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The text with every character folded so.
QString foldAZ(QStringView text);

// "dd/mm/yyyy".
QString formatDate(QDate date);

// A card's time as it is written and shown, "hh:mm": its hours and minutes as
// they stand, with ":" between them. The card's Ora field holds this text.
QString clockText(QStringView hours, QStringView minutes);

// Reads a day/month/year date with "/" between the parts (one or two digits
// for day and month, four for the year), blanks around it allowed.
// Returns nothing when the text is not a valid date.
std::optional<QDate> parseDate(QStringView text);

// Reads a whole number of decimal digits with an optional sign, blanks around
// it allowed. Returns nothing when the text is not one.
std::optional<int> parseWholeNumber(QStringView text);

// An amount written the Italian way: digits, a comma before the decimals,
// dots between groups of three digits or none ("1.250,50" and "1250,50" are
// 1250.5), a minus sign allowed, blanks around it allowed. Nothing for any
// other text, and for more than fifteen digits, which a number in a
// spreadsheet does not hold exactly.
std::optional<double> parseItalianAmount(QStringView text);

// A time of day "hh:mm" (one or two digits for the hour), blanks around it
// allowed. Nothing when the text is not a valid time.
std::optional<QTime> parseClockTime(QStringView text);

// A date the workbook holds as a date: a valid dd/mm/yyyy text from
// 01/03/1900 on. Before it, spreadsheet programs disagree on the day a date
// number stands for (one of them counts a 29 February 1900), so such a date
// stays text.
std::optional<QDate> parseSheetDate(QStringView text);

}  // namespace memora
