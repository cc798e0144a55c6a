// A sheet's cells read as the values of card fields, whatever their type:
// dates, times, amounts, the notice days, the fulfilled flag and texts, each
// in the form the card editor stores.
#pragma once

#include "import/import_table.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>
#include <vector>

namespace memora {

// A due date: a date cell, a date and time, a serial number of days as
// spreadsheets count them, or a text "15/12/2026", "15-12-26", "15.12.2026",
// "2026-12-15" (a time after it is not read here). A two-digit year is a
// year of 2000 to 2099.
std::optional<QDate> dateOfCell(const SheetCell& cell);

// A time of day: a time cell, the time of a date and time, a fraction of a
// day, or a text "9:30", "09:30:00", "9.30".
std::optional<QTime> timeOfCell(const SheetCell& cell);

// The decimal mark of a column's amounts written as text: the comma unless
// most of the texts that show their decimals show them after a point
// ("1,250.50", "12.5").
enum class DecimalMark { Comma, Point };
DecimalMark decimalMarkOf(const std::vector<QString>& texts);

// An amount: a number cell, or a text with the decimal mark given, a
// currency sign or "EUR" and blanks around it allowed ("€ 1.250,50").
std::optional<double> amountOfCell(const SheetCell& cell, DecimalMark mark);

// The amount as the editor stores it: "1250,50". Nothing for an amount it
// cannot hold (below zero, or past its fifteen characters).
std::optional<QString> amountText(double amount);

// The fulfilled flag: a boolean, 1 or 0, or one of Sì, Si, X, vero, TRUE,
// yes (fulfilled) and No, falso, FALSE, an empty cell (not), in any case.
std::optional<bool> flagOfCell(const SheetCell& cell);

// The notice days as a whole number from 0 to 999; fractions are cut.
std::optional<int> noticeOfCell(const SheetCell& cell);
constexpr int noticeDaysMax = 999;

// The text a cell shows: a number with a decimal comma, a date dd/mm/yyyy,
// a time hh:mm, a flag Sì or No.
QString textOfCell(const SheetCell& cell);

// True for a cell with nothing in it but blanks.
bool isBlankCell(const SheetCell& cell);

}  // namespace memora
