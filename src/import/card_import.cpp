/*
 * Turns an import file into cards for the archive. readImportSource picks a reader by the file's
 * extension; for a sheet, sheetPreview finds the header row, gives each field to one column and
 * lets RowReader fill a blank card from each non-blank row, or give the reason the row is left
 * out. A calendar's cards come ready from the calendar reader. finishPreview then passes every
 * card through fitToArchive (a round trip through the record encoding, each change noted) and
 * markPresent (keys from the archive plus earlier cards), and importCards appends the cards not
 * marked present.
 */
#include "import/card_import.h"

#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "editor/field_rules.h"
#include "import/calendar_reader.h"
#include "import/column_match.h"
#include "import/csv_reader.h"
#include "import/sheet_values.h"
#include "import/workbook_reader.h"
#include "import/xls_reader.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace memora {

namespace {

using Fields = std::vector<std::optional<Field>>;

// Wraps the cell's trimmed text in « » so notes and reasons show exactly which value was meant,
// even when it is empty.
QString quoted(const SheetCell& cell) { return QStringLiteral("\u00ab%1\u00bb").arg(trimmed(textOfCell(cell))); }

// A new card's fields before the row's values go in: what a new card of
// the editor holds.
TSchedaScadenza blankCard()
{
    TSchedaScadenza card;
    card.OreApp = card.MinutiApp = QStringLiteral("00");
    card.Ora = QStringLiteral("00:00");
    card.Avviso = QStringLiteral("0");
    card.Importo = zeroAmount;
    card.Assolto = flagPending;
    return card;
}

// Keeps the three time fields in step: OreApp and MinutiApp two digits each and Ora built from
// them, so 9:05 gives "09", "05" and "09:05".
void setTime(TSchedaScadenza& card, QTime time)
{
    card.OreApp = time.toString(QStringLiteral("hh"));
    card.MinutiApp = time.toString(QStringLiteral("mm"));
    card.Ora = card.OreApp + u':' + card.MinutiApp;
}

// Reads a row's cells into a card, as the columns say.
class RowReader {
public:
    RowReader(Fields fields, DecimalMark mark) : m_fields(std::move(fields)), m_mark(mark) {}

    // The row's card, or the reason it gives none.
    std::optional<QString> read(const SheetRow& row, ImportedCard& imported) const
    {
        // Rebinds imported.card to a fresh blank card on every read, so values from an earlier row
        // never leak in; card is an alias of imported.card.
        TSchedaScadenza& card = imported.card = blankCard();
        const SheetCell* due = nullptr;
        bool timed = false;
        // Stops at the shorter of the header's columns and the row, so cells past the header are
        // ignored and a short row leaves the remaining fields at their blank defaults.
        for (std::size_t column = 0; column < m_fields.size() && column < row.size(); ++column) {
            if (!m_fields[column] || isBlankCell(row[column]))
                continue;
            if (*m_fields[column] == Field::Data)
                due = &row[column];
            else
                timed |= readValue(*m_fields[column], row[column], imported);
        }
        if (!due)
            return QStringLiteral("manca la data di scadenza");
        const std::optional<QDate> date = dateOfCell(*due);
        if (!date)
            return QStringLiteral("data di scadenza non leggibile: %1").arg(quoted(*due));
        card.Data = formatDate(*date);
        // The due cell's time of day is used only when no Ora cell was filled and the cell holds a
        // date-time; an Ora column wins even when unreadable, leaving 00:00 with a note.
        if (!timed && due->typeId() == QMetaType::QDateTime)
            setTime(card, due->toDateTime().time());
        // Checked after the date, so a row missing both is reported for the date; a reason of
        // spaces only counts as missing.
        if (trimmed(card.Causale).isEmpty())
            return QStringLiteral("manca la causale");
        return std::nullopt;
    }

private:
    // Reads a value that is not the due date; true when it was the time.
    bool readValue(Field field, const SheetCell& cell, ImportedCard& imported) const
    {
        TSchedaScadenza& card = imported.card;
        switch (field) {
        case Field::Ora:
            if (const std::optional<QTime> time = timeOfCell(cell))
                setTime(card, *time);
            else
                imported.notes << QStringLiteral("ora %1 non leggibile: 00:00").arg(quoted(cell));
            // True even when the time is unreadable, so read does not then take the time from a
            // date-time due cell.
            return true;
        case Field::Avviso:
            if (const std::optional<int> days = noticeOfCell(cell))
                card.Avviso = QString::number(*days);
            else
                imported.notes << QStringLiteral("preavviso %1 non leggibile: 0").arg(quoted(cell));
            return false;
        case Field::Importo: readAmount(cell, imported); return false;
        case Field::Assolto:
            if (const std::optional<bool> fulfilled = flagOfCell(cell))
                card.Assolto = *fulfilled ? flagFulfilled : flagPending;
            else
                imported.notes << QStringLiteral("impegno assolto %1 non leggibile: No").arg(quoted(cell));
            return false;
        // Any other field takes the cell's text as it is; trimming and fitting happen later in
        // fitToArchive.
        default: card[field] = textOfCell(cell); return false;
        }
    }

    void readAmount(const SheetCell& cell, ImportedCard& imported) const
    {
        const std::optional<double> amount = amountOfCell(cell, m_mark);
        // text stays empty when either the number cannot be read or amountText gives no text; the
        // card then keeps zeroAmount and gets a note.
        const std::optional<QString> text = amount ? amountText(*amount) : std::nullopt;
        if (!text) {
            imported.notes << QStringLiteral("importo %1 non leggibile: 0,00").arg(quoted(cell));
            return;
        }
        imported.card.Importo = *text;
        // Notes a value with more than two decimals: 12.345 gives 1234.5 against 1235, a gap of
        // 0.5. The 1e-6 tolerance absorbs binary error such as 0.29 * 100 giving
        // 28.999999999999996.
        if (std::abs(*amount * 100 - std::round(*amount * 100)) > 1e-6)
            imported.notes << QStringLiteral("importo %1 arrotondato: %2").arg(quoted(cell), *text);
    }

    // One entry per header column; empty entries are columns left out.
    Fields m_fields;
    DecimalMark m_mark;
};

// The first row with any non-blank cell; rows above it are skipped. A table with no rows, or only
// blank ones, throws.
std::size_t headerRow(const SheetTable& table)
{
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        for (const SheetCell& cell : table.rows[row])
            if (!isBlankCell(cell))
                return row;
    throw ImportError(QStringLiteral("Il file non contiene righe da importare."));
}

// Only called for Data and Causale: any other field would get the reason's wording.
void requireColumn(const Fields& fields, Field field, const char* examples)
{
    if (std::find(fields.begin(), fields.end(), std::optional<Field>(field)) == fields.end())
        throw ImportError(QStringLiteral("Nessuna colonna del file \u00e8 %1 (intestazioni come %2).")
                              .arg(field == Field::Data ? QStringLiteral("la data di scadenza")
                                                        : QStringLiteral("la causale"),
                                   QString::fromUtf8(examples)));
}

// Guesses the decimal mark only from text cells of the amount column below the header, since
// numeric cells carry no mark; with no amount column the mark is never used and Comma is returned.
DecimalMark amountMark(const SheetTable& table, std::size_t from, const Fields& fields)
{
    const auto column = std::find(fields.begin(), fields.end(), std::optional<Field>(Field::Importo));
    if (column == fields.end())
        return DecimalMark::Comma;
    const std::size_t index = std::size_t(column - fields.begin());
    std::vector<QString> texts;
    for (std::size_t row = from; row < table.rows.size(); ++row)
        if (index < table.rows[row].size() && table.rows[row][index].typeId() == QMetaType::QString)
            texts.push_back(table.rows[row][index].toString());
    return decimalMarkOf(texts);
}

// The fields of a card that tell it from another.
QString presenceKey(const TSchedaScadenza& card)
{
    // An unreadable hour or minute counts as 0. The time goes in as minutes, so "9" and "09"
    // match: 09:30 gives 570.
    const int hour = parseWholeNumber(card.OreApp).value_or(0);
    const int minute = parseWholeNumber(card.MinutiApp).value_or(0);
    return trimmed(card.Data) + u'\n' + QString::number(hour * 60 + minute) + u'\n' + trimmed(card.Causale) + u'\n' +
           amountOnLeave(trimmed(card.Importo));
}

QSet<QString> archiveKeys(const QString& archivePath)
{
    QSet<QString> keys;
    ArchiveFile archive(archivePath, ArchiveAccess::Read);
    const FieldSet fields = {Field::Data, Field::OreApp, Field::MinutiApp, Field::Causale, Field::Importo};
    TSchedaScadenza card;
    while (!archive.atEnd()) {
        // Records skipped by skipHole give no key.
        if (archive.skipHole() > 0)
            continue;
        // The one card object is reused; only the five key fields are decoded, as presenceKey
        // reads nothing else.
        decodeFieldsInto(archive.readNextBytes(), fields, card);
        keys.insert(presenceKey(card));
    }
    return keys;
}

SheetTable readSheet(const QString& path, const QString& extension)
{
    // The extension is already lowercased by the caller; an .xls is read as an HTML sheet, and
    // anything else, meaning csv here, goes to the CSV reader.
    if (extension == u"xlsx")
        return readWorkbookFile(path);
    if (extension == u"xls")
        return readHtmlSheetFile(path);
    return readCsvFile(path);
}

// The fields given, each to the first column that has it; as many as the
// header has columns.
Fields fieldsOfColumns(const ColumnFields& given, std::size_t columns)
{
    Fields fields(columns);
    FieldSet taken;
    for (std::size_t column = 0; column < columns && column < given.size(); ++column) {
        const std::optional<Field> field = given[column];
        if (!field || taken.contains(*field))
            continue;
        // taken grows as fields are given, so a later column with the same field stays empty;
        // columns past given stay empty too.
        taken = taken | FieldSet{*field};
        fields[column] = field;
    }
    return fields;
}

// The single list behind isImportable, importedExtensions and importedFormats; its order is the
// order shown to the user.
const char* const importExtensions[] = {"xlsx", "xls", "csv", "ics"};

}  // namespace

int ImportPreview::cardsToAdd() const
{
    return int(std::count_if(cards.begin(), cards.end(), [](const ImportedCard& card) { return !card.alreadyPresent; }));
}

std::vector<ColumnMatch> headerColumns(const SheetTable& table)
{
    // matchColumns gives one entry per header cell, so fields and header have the same size.
    const SheetRow& header = table.rows[headerRow(table)];
    const Fields fields = matchColumns(header);
    std::vector<ColumnMatch> columns;
    for (std::size_t column = 0; column < header.size(); ++column)
        columns.push_back({trimmed(textOfCell(header[column])), fields[column]});
    return columns;
}

namespace {

// The automatic match as ColumnFields, so the default path and a user's own matching both go
// through sheetPreview.
ColumnFields headerFields(const SheetTable& table)
{
    ColumnFields fields;
    for (const ColumnMatch& column : headerColumns(table))
        fields.push_back(column.field);
    return fields;
}

// The preview of a sheet; with spent, each row read is let go from it (the
// table then), so its rows and the cards made of them are not held at once.
ImportPreview sheetPreview(const SheetTable& table, const ColumnFields& given, SheetTable* spent)
{
    const std::size_t header = headerRow(table);
    // The field list takes the header's width: a column past given is left out.
    const Fields fields = fieldsOfColumns(given, table.rows[header].size());
    requireColumn(fields, Field::Data, "\u00abData scadenza\u00bb, \u00abData\u00bb o \u00abScadenza\u00bb");
    requireColumn(fields, Field::Causale, "\u00abCausale\u00bb, \u00abDescrizione\u00bb o \u00abOggetto\u00bb");
    ImportPreview preview;
    for (std::size_t column = 0; column < fields.size(); ++column)
        preview.columns.push_back({trimmed(textOfCell(table.rows[header][column])), fields[column]});
    // amountMark scans all data rows here, before the loop below may free them.
    const RowReader reader(fields, amountMark(table, header + 1, fields));
    // header is a valid row index, so the subtraction cannot go below zero.
    preview.cards.reserve(table.rows.size() - header - 1);  // never copied as it grows
    for (std::size_t row = header + 1; row < table.rows.size(); ++row) {
        const SheetRow& cells = table.rows[row];
        // A row blank in every cell is skipped without being listed among those left out.
        if (std::all_of(cells.begin(), cells.end(), isBlankCell))
            continue;
        ImportedCard imported;
        // Row numbers count from 1 over the whole table, rows above the header included.
        imported.row = int(row) + 1;
        if (const std::optional<QString> reason = reader.read(cells, imported))
            preview.leftOut.push_back({imported.row, *reason});
        else
            preview.cards.push_back(std::move(imported));
        if (spent)
            SheetRow().swap(spent->rows[row]);
    }
    return preview;
}

}  // namespace

ImportPreview previewSheet(const SheetTable& table) { return sheetPreview(table, headerFields(table), nullptr); }

ImportPreview previewSheet(const SheetTable& table, const ColumnFields& given)
{
    return sheetPreview(table, given, nullptr);
}

void fitToArchive(ImportedCard& imported)
{
    TSchedaScadenza& card = imported.card;
    for (int f = 0; f < fieldCount; ++f)
        card[Field(f)] = trimmed(card[Field(f)]);
    // The encode and decode round trip gives exactly what a save stores.
    const TSchedaScadenza stored = decodeRecord(encodeRecord(card).constData());
    for (int f = 0; f < fieldCount; ++f) {
        const Field field = Field(f);
        if (stored[field] == card[field])
            continue;
        // A field longer than its room is reported as cut; any other difference is taken as
        // characters the code page lacks.
        imported.notes << (card[field].size() > fieldCapacity(field)
                               ? QStringLiteral("%1 accorciato a %2 caratteri").arg(fieldCaption(field)).arg(fieldCapacity(field))
                               : QStringLiteral("%1: caratteri non disponibili scritti come \u00ab?\u00bb")
                                     .arg(fieldCaption(field)));
    }
    // The card becomes its stored form, so the preview shows what will be saved and presence keys
    // compare like with like.
    card = stored;
}

void markPresent(ImportPreview& preview, const QString& archivePath)
{
    // Keys of accepted cards are added as the loop goes, so of two equal cards in one file the
    // first is added and the second marked present.
    QSet<QString> keys = archiveKeys(archivePath);
    for (ImportedCard& imported : preview.cards) {
        const QString key = presenceKey(imported.card);
        imported.alreadyPresent = keys.contains(key);
        keys.insert(key);
    }
}

ImportSource readImportSource(const QString& path, QDate today)
{
    // Lowercased so a file ending in .ICS is still read as a calendar.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (!isImportable(path))
        throw ImportError(QStringLiteral("Formato sconosciuto: si possono importare file %1.").arg(importedFormats()));
    ImportSource source;
    source.calendar = extension == u"ics";
    if (source.calendar)
        source.events = readCalendarFile(path, today);
    else
        source.sheet = readSheet(path, extension);
    return source;
}

namespace {

// Fits the cards of a preview to the archive and marks those present.
void finishPreview(ImportPreview& preview, const QString& archivePath)
{
    for (ImportedCard& imported : preview.cards)
        fitToArchive(imported);
    markPresent(preview, archivePath);
}

}  // namespace

ImportPreview previewSource(const ImportSource& source, const QString& archivePath, const ColumnFields* fields)
{
    ImportPreview preview;
    if (source.calendar) {
        // Copied, not moved: the source is const and kept so its columns can be matched again.
        preview.cards = source.events.cards;
        preview.leftOut = source.events.leftOut;
    } else {
        preview = fields ? previewSheet(source.sheet, *fields) : previewSheet(source.sheet);
    }
    // Fitting must come before marking, so keys are built from the stored forms.
    finishPreview(preview, archivePath);
    return preview;
}

ImportPreview previewImport(const QString& path, const QString& archivePath, QDate today)
{
    // The file read is let go as its cards are made: a calendar's cards are
    // moved, not copied, and a sheet's rows are freed as they are read.
    ImportPreview preview;
    {
        // Scoped so the file's data is released before the archive is read in finishPreview.
        ImportSource source = readImportSource(path, today);
        if (source.calendar) {
            preview.cards = std::move(source.events.cards);
            preview.leftOut = std::move(source.events.leftOut);
        } else {
            // The table and spent are the same object, so each row is freed right after it becomes
            // a card.
            preview = sheetPreview(source.sheet, headerFields(source.sheet), &source.sheet);
        }
    }
    finishPreview(preview, archivePath);
    return preview;
}

int importCards(const QString& archivePath, const ImportPreview& preview)
{
    // Pointers into preview.cards: the preview must outlive the append.
    std::vector<const TSchedaScadenza*> cards;
    cards.reserve(std::size_t(preview.cardsToAdd()));
    for (const ImportedCard& imported : preview.cards)
        if (!imported.alreadyPresent)
            cards.push_back(&imported.card);
    // Returns before the archive is opened when every card is already present.
    if (cards.empty())
        return 0;
    ArchiveFile(archivePath, ArchiveAccess::ReadWrite).appendAll(cards);
    return int(cards.size());
}

bool isImportable(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    // QFileInfo::suffix takes the text after the last dot, so "a.tar.csv" counts as csv.
    return std::any_of(std::begin(importExtensions), std::end(importExtensions),
                       [&](const char* known) { return extension == QLatin1String(known); });
}

QStringList importedExtensions()
{
    QStringList extensions;
    for (const char* extension : importExtensions)
        extensions << QLatin1String(extension);
    return extensions;
}

QString importedFormats()
{
    QStringList extensions;
    for (const QString& extension : importedExtensions())
        extensions << QLatin1Char('.') + extension;
    return extensions.join(QStringLiteral(", "));
}

}  // namespace memora
