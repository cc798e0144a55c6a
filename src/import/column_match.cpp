/*
 * Maps a sheet's header texts to card fields. Each header is reduced to a key of lowercase letters
 * and digits without accents and looked up in a fixed table of words per field, the first matching
 * entry winning. matchColumns applies this across a header row, giving each field to its first
 * column only. The same table supplies each field's caption for notes and, through importedFields,
 * the fields an import can fill.
 */
#include "import/column_match.h"

namespace memora {

namespace {

// caption is the name fieldCaption gives for the field in notes and messages.
struct FieldWords {
    Field field;
    const char* caption;
    // Header keys (see headerKey) that name the field.
    std::initializer_list<const char*> words;
};

// Memora's own headers (sheetColumns) come first in each list.
const FieldWords fieldWords[] = {
    {Field::Data, "Data scadenza",
     {"datascadenza", "data", "scadenza", "scadeil", "giorno", "date", "duedate", "due", "deadline"}},
    {Field::Ora, "Ora", {"ora", "orario", "time", "hour"}},
    {Field::Avviso, "Giorni di preavviso",
     {"giornidipreavviso", "preavviso", "avviso", "giorniavviso", "notice", "reminder", "noticedays"}},
    {Field::Tipologia, "Tipologia", {"tipologia", "tipo", "categoria", "type", "category"}},
    {Field::Causale, "Causale",
     {"causale", "descrizione", "oggetto", "titolo", "voce", "description", "subject", "title", "reason"}},
    {Field::Dettagli, "Dettagli", {"dettagli", "dettaglio", "details"}},
    {Field::Contatto, "Persona o Ditta",
     {"personaoditta", "persona", "ditta", "cliente", "fornitore", "contatto", "azienda", "nominativo", "customer",
      "contact", "company", "supplier"}},
    {Field::Tel, "Telefono", {"telefono", "tel", "phone", "telephone"}},
    {Field::Cel, "Cellulare", {"cellulare", "cell", "mobile", "cellphone"}},
    {Field::Email, "E-mail", {"email", "mail", "posta", "postaelettronica"}},
    {Field::Luogo, "Luogo", {"luogo", "indirizzo", "dove", "place", "location", "address"}},
    {Field::Importo, "Importo", {"importo", "euro", "eur", "totale", "amount", "total", "sum"}},
    {Field::Assolto, "Impegno assolto",
     {"impegnoassolto", "assolto", "pagato", "pagata", "saldato", "fatto", "completato", "paid", "done",
      "completed"}},
    {Field::Note, "Note", {"note", "nota", "annotazioni", "notes"}},
};

}  // namespace

QString headerKey(QStringView header)
{
    // Form D splits an accented letter into its base letter and a combining mark, which is not a
    // letter or number and is dropped: "Città" gives "citta", "E-mail" gives "email".
    const QString decomposed = header.toString().normalized(QString::NormalizationForm_D);
    QString key;
    for (const QChar c : decomposed)
        if (c.isLetterOrNumber())
            key += c.toLower();
    return key;
}

std::optional<Field> fieldOfHeader(QStringView header)
{
    const QString key = headerKey(header);
    // Scans the table in order and returns the first entry whose words hold the key.
    for (const FieldWords& entry : fieldWords)
        for (const char* word : entry.words)
            if (key == QLatin1String(word))
                return entry.field;
    return std::nullopt;
}

std::vector<std::optional<Field>> matchColumns(const SheetRow& header)
{
    std::vector<std::optional<Field>> fields;
    FieldSet taken;
    for (const SheetCell& cell : header) {
        // A numeric header cell is matched by its number text, which names no field.
        std::optional<Field> field = fieldOfHeader(cell.toString());
        // A field already taken is dropped, so a second "Data" column is left out.
        if (field && taken.contains(*field))
            field.reset();
        if (field)
            taken = taken | FieldSet{*field};
        fields.push_back(field);
    }
    return fields;
}

QString fieldCaption(Field field)
{
    for (const FieldWords& entry : fieldWords)
        if (entry.field == field)
            return QString::fromUtf8(entry.caption);
    // A field without a table entry gets an empty caption, which importedFields uses to leave it
    // out.
    return {};
}

std::vector<Field> importedFields()
{
    std::vector<Field> fields;
    // OreApp and MinutiApp are excluded by name; the result follows the fields' enum order.
    for (int f = 0; f < fieldCount; ++f)
        if (Field(f) != Field::OreApp && Field(f) != Field::MinutiApp && !fieldCaption(Field(f)).isEmpty())
            fields.push_back(Field(f));
    return fields;
}

}  // namespace memora
