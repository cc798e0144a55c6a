/*
 * Builds and keeps the export grid's rows. For each row, the texts of columns 1 to 14 are copied
 * end to end into one arena allocation, and the row keeps a pointer plus each column's end offset.
 * append and appendBlank check the memory limit before adding a row. setText writes a whole row
 * anew, and reorder moves only the row records.
 */
#include "export/grid_rows.h"

#include "archive/text_conventions.h"
#include "memory/reorder.h"
#include "rules/summary_line.h"

#include <algorithm>

namespace memora {

namespace {

// The card field shown in each of the columns 1 to 13.
constexpr Field columnFields[] = {
    Field::Data, Field::Ora, Field::Tipologia, Field::Causale, Field::Dettagli, Field::Contatto, Field::Tel,
    Field::Cel, Field::Email, Field::Luogo, Field::Importo, Field::Assolto, Field::Note,
};
// Columns 1 to 13 come from card fields, and column 14 is filled separately from ChiaveDataOra.
static_assert(std::size(columnFields) == colNote);

}  // namespace

QStringView GridRow::text(int column) const
{
    // With ends {3, 8, ...}, column 1 is texts[0, 3) and column 2 is texts[3, 8), five characters.
    const int begin = column > 1 ? ends[std::size_t(column - 2)] : 0;
    return QStringView(texts + begin, ends[std::size_t(column - 1)] - begin);
}

GridRow GridRows::stored(int number, const std::array<QStringView, GridRow::textColumns>& texts)
{
    // The total is summed first so that the row takes a single arena allocation.
    std::size_t size = 0;
    for (const QStringView text : texts)
        size += std::size_t(text.size());
    GridRow row;
    row.number = number;
    char16_t* out = m_text.allocate(size);
    row.texts = out;
    for (int k = 0; k < GridRow::textColumns; ++k) {
        const QStringView text = texts[std::size_t(k)];
        out = std::copy(text.utf16(), text.utf16() + text.size(), out);
        // Each end is an offset from the row's own start, so it does not depend on where the arena
        // placed it.
        row.ends[std::size_t(k)] = int(out - row.texts);
    }
    return row;
}

void GridRows::append(int number, const std::array<QStringView, GridRow::textColumns>& texts)
{
    // The limit is checked before the row is added, so a throw leaves the rows as they were.
    requireListRoom(bytes());
    m_rows.push_back(stored(number, texts));
}

void GridRows::appendBlank()
{
    requireListRoom(bytes());
    m_rows.push_back({});
}

void GridRows::append(const TSchedaScadenza& card, int number, int cardNumber)
{
    std::array<QStringView, GridRow::textColumns> texts;
    for (std::size_t i = 0; i < std::size(columnFields); ++i)
        texts[i] = trimmedView(card[columnFields[i]]);
    // The key lives in a local QString so that the view stored in texts stays valid until append
    // has copied it.
    const QString key = ChiaveDataOra(card);
    texts[colCodice - 1] = key;
    append(number, texts);
    // stored leaves card at 0, so the card number is set afterwards.
    m_rows.back().card = cardNumber;
}

void GridRows::setText(std::size_t row, int column, QStringView text)
{
    std::array<QStringView, GridRow::textColumns> texts;
    for (int k = 1; k <= GridRow::textColumns; ++k)
        texts[std::size_t(k - 1)] = k == column ? text : m_rows[row].text(k);
    // The card is saved because stored returns a row with card 0.
    const int card = m_rows[row].card;
    m_rows[row] = stored(m_rows[row].number, texts);
    m_rows[row].card = card;
}

void GridRows::reorder(const std::vector<int>& order) { m_rows = gathered(m_rows, order); }

}  // namespace memora
