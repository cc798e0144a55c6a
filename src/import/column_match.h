// Which card field a column of a sheet holds, by its header: Memora's own
// headers and the usual Italian and English words for each field, read
// without regard to case, accents, blanks and punctuation.
#pragma once

#include "archive/card_record.h"
#include "import/import_table.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace memora {

// A header reduced to its lower-case letters and digits, accents removed:
// "Data  Scadenza" and "data_scadenza" are both "datascadenza".
QString headerKey(QStringView header);

// The field a header names, or nothing. The hour and minute fields are
// never named alone: a time column ("Ora") is Field::Ora.
std::optional<Field> fieldOfHeader(QStringView header);

// The field of each column of the header row; a field goes to the first
// column that names it, and a later column naming it again is left out.
std::vector<std::optional<Field>> matchColumns(const SheetRow& header);

// The field's name as the preview shows it ("Data scadenza", "Importo").
QString fieldCaption(Field field);

// The fields a column can go into, in the card's order: every field of the
// card but the hour and minute, which come from the time (Field::Ora).
std::vector<Field> importedFields();

}  // namespace memora
