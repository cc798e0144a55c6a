// An import of cards from a file: what its rows or events give as the cards
// will be stored, the rows it leaves out and why, which cards the archive
// holds already, and the append of the others.
//
// Nothing is guessed silently: a value changed to fit (cut, a character the
// archive's code page lacks, an unreadable time or amount set to its
// default) is noted on its card, and a row that gives no card is listed with
// its reason.
#pragma once

#include "archive/card_record.h"
#include "import/calendar_reader.h"
#include "import/import_table.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace memora {

// A column of a sheet and the field it goes into (nothing: left out).
struct ColumnMatch {
    QString header;
    std::optional<Field> field;
};

struct ImportPreview {
    std::vector<ColumnMatch> columns;  // a sheet's columns; none for a calendar
    std::vector<ImportedCard> cards;   // in the file's order
    std::vector<LeftOutRow> leftOut;   // in the file's order

    // Cards that an import adds: those not already present.
    int cardsToAdd() const;
    int cardsPresent() const { return int(cards.size()) - cardsToAdd(); }
};

// The field of each column of a sheet; nothing: the column is left out.
using ColumnFields = std::vector<std::optional<Field>>;

// The columns of a sheet's header row (its first row with anything in it)
// and the fields their headers name. Throws ImportError when the sheet has
// no row.
std::vector<ColumnMatch> headerColumns(const SheetTable& table);

// The cards of a sheet, its columns matched by the header row. Throws
// ImportError when no column is the due date or none the reason.
ImportPreview previewSheet(const SheetTable& table);

// The cards of a sheet with its columns matched as fields says, the header
// row left as the headers (a column past the end of fields is left out, and
// a field given to more than one column goes to the first). Throws as
// previewSheet.
ImportPreview previewSheet(const SheetTable& table, const ColumnFields& fields);

// A file read for an import and kept, so its columns can be matched again
// without reading it again: a sheet's rows, or a calendar's cards.
struct ImportSource {
    bool calendar = false;
    SheetTable sheet;            // a sheet's rows
    CalendarCards events;        // a calendar's cards, as read
};

// Reads the file at path by its extension; today bounds the occurrences of
// repeating events. Throws ImportError.
ImportSource readImportSource(const QString& path, QDate today);

// The preview of a file read, a sheet's columns matched as fields says (by
// its header row when fields is null), its cards fitted and marked against
// the archive at archivePath. Throws ImportError for the sheet's columns,
// ArchiveError for the archive.
ImportPreview previewSource(const ImportSource& source, const QString& archivePath,
                            const ColumnFields* fields = nullptr);

// Each field of the card as a save stores it: trimmed, cut to its room,
// a character the archive's code page lacks as "?"; every change is noted.
void fitToArchive(ImportedCard& imported);

// Marks the cards whose due date, time, reason and amount equal those of a
// card of the archive at archivePath, or of a card earlier in the preview,
// as already present. Throws ArchiveError when the archive cannot be read.
void markPresent(ImportPreview& preview, const QString& archivePath);

// The preview of the file at path read by its extension (.xlsx, .xls, .csv,
// .ics), its cards fitted and marked against the archive at archivePath;
// today bounds the occurrences of repeating events. Throws ImportError for
// the file, ArchiveError for the archive.
ImportPreview previewImport(const QString& path, const QString& archivePath, QDate today);

// Appends the cards of the preview not already present to the archive in
// one locked append, all or none; returns how many. Nothing to add opens
// nothing. Throws ArchiveError, the archive then as it was.
int importCards(const QString& archivePath, const ImportPreview& preview);

// The extensions an import reads, as ".xlsx, .xls, .csv, .ics" and as
// {"xlsx", "xls", "csv", "ics"}, and whether path has one of them.
QString importedFormats();
QStringList importedExtensions();
bool isImportable(const QString& path);

}  // namespace memora
