// The export buttons' whole operation, from the question before writing to
// the offer to open the written file; EsportaGriglia is the one of the .xls
// file, and every other file a view writes goes the same way, with the texts
// of its kind of file.
#pragma once

#include "export/spreadsheet_file.h"

#include <QString>

#include <functional>

class QWidget;

namespace memora {

inline const QString MsgEsportaAdesso = QStringLiteral(
    "L'esportazione dei dati in Excel pu\u00f2 richiedere diversi minuti a seconda del numero di schede presenti "
    "in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
inline const QString MsgApriFileExcel = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
inline const QString MsgEsportazioneImpossibile = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia "
    "gi\u00e0 aperto.");

// The workbook's success question, which names the file written (%1).
inline const QString MsgApriFileXlsx = QStringLiteral(
    "Le schede in archivio sono state esportate con successo nel file:\r\n%1\r\n\r\n"
    "Si vuole aprire il file di Excel?");

// The calendar file's texts; the success question names the file written (%1).
inline const QString MsgEsportaCalendarioAdesso = QStringLiteral(
    "L'esportazione delle scadenze nel file del calendario pu\u00f2 richiedere alcuni istanti a seconda del "
    "numero di schede presenti in archivio.\r\n\r\nSi vuole esportare il calendario adesso?");
inline const QString MsgApriFileCalendario = QStringLiteral(
    "Il calendario delle scadenze \u00e8 stato salvato nel file:\r\n%1\r\n\r\n"
    "Si vuole aprire il file del calendario?");
inline const QString MsgCalendarioImpossibile = QStringLiteral(
    "Attenzione: il sistema non permette di salvare il file del calendario.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// What an export says: the question before writing, the success question
// (where it holds %1, the written file's full path takes its place) and the
// failure message.
struct ExportTexts {
    QString ask;
    QString done;
    QString failed;
};

inline const ExportTexts spreadsheetTexts = {MsgEsportaAdesso, MsgApriFileExcel, MsgEsportazioneImpossibile};
inline const ExportTexts workbookTexts = {MsgEsportaAdesso, MsgApriFileXlsx, MsgEsportazioneImpossibile};
inline const ExportTexts calendarTexts = {MsgEsportaCalendarioAdesso, MsgApriFileCalendario,
                                          MsgCalendarioImpossibile};

// Asks whether to export; writes the file fileName beside the executable
// with write, which is given its path and returns false when it failed; on a
// failure shows the message and stops; otherwise offers to open the file with
// the desktop's program for it. Returns the full path of the file written,
// or an empty text when nothing was.
QString exportViewFile(QWidget* parent, const QString& fileName, const ExportTexts& texts,
                       const std::function<bool(const QString& path)>& write);

// Asks whether to export; writes the grid's rows, in the order shown, to the
// sheet's file beside the executable; on a failure shows the message and
// stops; otherwise offers to open the file with the desktop's program for it.
// Returns the path written, as exportViewFile does.
QString EsportaGriglia(QWidget* parent, const SheetRows& grid, const SpreadsheetSheet& sheet);

}  // namespace memora
