/*
 * Turns one sheet cell, whatever type the reader gave it, into the value a card field takes. Each
 * reader switches on the cell's type: typed dates, times, booleans and numbers are taken as they
 * are, and text goes through the shared date, time and amount parsers. A number standing for a
 * date is read as spreadsheet serial days, and one standing for a time as a fraction of a day. The
 * decimal mark of a text column is judged once from all its texts with decimalMarkOf and then
 * passed to amountOfCell for each cell, so the caller gathers the column's texts first.
 */
#include "import/sheet_values.h"

#include "archive/card_record.h"
#include "archive/text_conventions.h"
#include "editor/field_rules.h"
#include "import/column_match.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace memora {

namespace {

// Spreadsheets count days from 30/12/1899 (from 1 March 1900 on).
const QDate serialEpoch(1899, 12, 30);
// dateOfCell refuses serials at or above this, so addDays never reaches a year past 9999.
constexpr double serialMax = 2958466;  // 01/01/10000

std::optional<QDate> dateOfText(QStringView text)
{
    const QStringView view = trimmedView(text);
    // Only the text before the first blank is read, so "15/12/2026 09:30" gives just the date.
    const QString first = view.left(view.indexOf(u' ') < 0 ? view.size() : view.indexOf(u' ')).toString();
    // ISO dates are matched first, and any part after T is ignored. An impossible day such as
    // 2026-02-30 gives nothing rather than falling through to the other forms.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(T.*)?$"));
    if (const QRegularExpressionMatch match = iso.match(first); match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    // Dashes and dots become slashes, so "15-12-26" reaches parseDate as "15/12/2026" after the
    // year step below. Text that does not split into exactly three parts is refused.
    QStringList parts = QString(first).replace(u'-', u'/').replace(u'.', u'/').split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    // Only a two-digit year gets "20" in front; a one- or three-digit year passes as written.
    if (parts[2].size() == 2)
        parts[2].prepend(QStringLiteral("20"));
    return parseDate(parts.join(u'/'));
}

std::optional<QTime> timeOfText(QStringView text)
{
    // Dots become colons, so "9.30" is tried as "9:30". When parseClockTime refuses the text, the
    // form with seconds is tried.
    const QString clean = trimmed(text).replace(u'.', u':');
    if (const std::optional<QTime> time = parseClockTime(clean))
        return time;
    const QTime withSeconds = QTime::fromString(clean, QStringLiteral("h:mm:ss"));
    return withSeconds.isValid() ? std::optional<QTime>(withSeconds) : std::nullopt;
}

// The text of an amount without its currency and blanks.
QString bareAmount(QStringView text)
{
    QString bare = text.toString();
    bare.remove(u'\u20AC').remove(QStringLiteral("EUR"), Qt::CaseInsensitive);
    bare.remove(u' ').remove(u'\u00A0').remove(u'\u202F');
    return bare;
}

}  // namespace

std::optional<QDate> dateOfCell(const SheetCell& cell)
{
    switch (cell.typeId()) {
    case QMetaType::QDate: return cell.toDate();
    case QMetaType::QDateTime: return cell.toDateTime().date();
    case QMetaType::Double: {
        const double serial = cell.toDouble();
        // Serials below 61 are refused. 61 is 30/12/1899 plus 61 days, which is 1 March 1900. A
        // fractional serial keeps only its day part.
        if (!std::isfinite(serial) || serial < 61 || serial >= serialMax)
            return std::nullopt;
        return serialEpoch.addDays(qint64(std::floor(serial)));
    }
    case QMetaType::QString: return dateOfText(cell.toString());
    default: return std::nullopt;
    }
}

std::optional<QTime> timeOfCell(const SheetCell& cell)
{
    switch (cell.typeId()) {
    case QMetaType::QTime: return cell.toTime();
    case QMetaType::QDateTime: return cell.toDateTime().time();
    case QMetaType::Double: {
        const double day = cell.toDouble();
        if (!std::isfinite(day) || day < 0 || day >= 1)
            return std::nullopt;
        // For example, 0.5 gives 43200 seconds, which is 12:00. The modulo turns a fraction that
        // rounds to a whole day into 00:00.
        return QTime(0, 0).addSecs(int(std::lround(day * 86400)) % 86400);
    }
    case QMetaType::QString: return timeOfText(cell.toString());
    default: return std::nullopt;
    }
}

DecimalMark decimalMarkOf(const std::vector<QString>& texts)
{
    // Each text votes once. With both marks, the later one is the decimal mark, so "1.250,50"
    // votes comma. With one mark, the text votes for that mark unless exactly three digits follow
    // it: "12.5" votes point, and "1.250" does not vote. A tie, or no votes at all, gives the
    // comma.
    int comma = 0, point = 0;
    for (const QString& text : texts) {
        const QString bare = bareAmount(text);
        const qsizetype lastComma = bare.lastIndexOf(u',');
        const qsizetype lastPoint = bare.lastIndexOf(u'.');
        if (lastComma >= 0 && lastPoint >= 0) {
            (lastComma > lastPoint ? comma : point) += 1;
            continue;
        }
        // A single mark before three digits may be a thousands separator of either way.
        const qsizetype mark = std::max(lastComma, lastPoint);
        if (mark < 0 || bare.size() - mark - 1 == 3)
            continue;
        (lastComma >= 0 ? comma : point) += 1;
    }
    return point > comma ? DecimalMark::Point : DecimalMark::Comma;
}

std::optional<double> amountOfCell(const SheetCell& cell, DecimalMark mark)
{
    if (cell.typeId() == QMetaType::Double)
        return std::isfinite(cell.toDouble()) ? std::optional<double>(cell.toDouble()) : std::nullopt;
    if (cell.typeId() != QMetaType::QString)
        return std::nullopt;
    QString bare = bareAmount(cell.toString());
    // With a point as the mark, commas are thousands separators and are removed, and the point
    // becomes the comma that parseItalianAmount reads. For example, "1,250.50" becomes "1250,50".
    // With the comma as the mark, the bare text goes through unchanged.
    if (mark == DecimalMark::Point)
        bare = bare.remove(u',').replace(u'.', u',');
    return parseItalianAmount(bare);
}

std::optional<QString> amountText(double amount)
{
    // "999999999999,99" fills the field's fifteen characters.
    if (!std::isfinite(amount) || amount < 0 || amount >= 1e12)
        return std::nullopt;
    // The text always has two decimals after a comma: 1250.5 becomes "1250,50" before
    // amountOnLeave.
    return amountOnLeave(QString::number(amount, 'f', 2).replace(u'.', u','));
}

std::optional<bool> flagOfCell(const SheetCell& cell)
{
    switch (cell.typeId()) {
    case QMetaType::Bool: return cell.toBool();
    case QMetaType::Double:
        // Only exactly 1 or 0 counts as a flag; a value such as 2 or 0.5 gives nothing.
        if (cell.toDouble() == 1 || cell.toDouble() == 0)
            return cell.toDouble() == 1;
        return std::nullopt;
    case QMetaType::QString: {
        static const QStringList yes = {QStringLiteral("si"), QStringLiteral("x"), QStringLiteral("vero"),
                                        QStringLiteral("true"), QStringLiteral("1"), QStringLiteral("yes")};
        static const QStringList no = {QString(), QStringLiteral("no"), QStringLiteral("falso"), QStringLiteral("false"),
                                       QStringLiteral("0")};
        // The text is reduced by headerKey before it is looked up in the two lists. A key found in
        // neither list gives nothing.
        const QString key = headerKey(cell.toString());
        if (yes.contains(key))
            return true;
        if (no.contains(key))
            return false;
        return std::nullopt;
    }
    // A cell with no value counts as not fulfilled. A date, time or other typed cell gives
    // nothing.
    default: return cell.isValid() ? std::nullopt : std::optional<bool>(false);
    }
}

std::optional<int> noticeOfCell(const SheetCell& cell)
{
    double days = 0;
    if (cell.typeId() == QMetaType::Double) {
        days = cell.toDouble();
    } else {
        bool ok = false;
        // A cell that is not a number is read through the text it shows, with a comma turned into
        // a point, so "7,5" reads as 7.5.
        days = trimmed(textOfCell(cell)).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (!std::isfinite(days) || days < 0 || days > noticeDaysMax)
        return std::nullopt;
    // The cast cuts the fraction: 7.9 days gives 7.
    return int(days);
}

QString textOfCell(const SheetCell& cell)
{
    switch (cell.typeId()) {
    case QMetaType::Double: {
        const double number = cell.toDouble();
        // A whole number below 1e15 prints without decimals, so 42.0 prints as "42". Other numbers
        // print with up to 15 significant digits and a decimal comma, so 1250.5 prints as
        // "1250,5".
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15).replace(u'.', u',');
    }
    case QMetaType::Bool: return cell.toBool() ? flagFulfilled : flagPending;
    case QMetaType::QDate: return formatDate(cell.toDate());
    case QMetaType::QTime: return cell.toTime().toString(QStringLiteral("hh:mm"));
    case QMetaType::QDateTime:
        return formatDate(cell.toDateTime().date()) + u' ' + cell.toDateTime().time().toString(QStringLiteral("hh:mm"));
    default: return cell.toString();
    }
}

// A cell holding only spaces counts as blank, just like an empty one.
bool isBlankCell(const SheetCell& cell) { return trimmedView(textOfCell(cell)).isEmpty(); }

}  // namespace memora
