// The export views' rows: one card per row, one field per column, plain texts
// that keep no link to the card they came from, held end to end so a grid of
// a million rows fills and lets go as a few blocks of memory.
#pragma once

#include "archive/card_record.h"
#include "memory/large_pages.h"
#include "memory/text_arena.h"

#include <QStringView>

#include <array>
#include <cstddef>
#include <vector>

namespace memora {

enum GridColumnId {
    colNum, colData, colOra, colTipologia, colCausale, colDettagli, colContatto, colTel,
    colCel, colEmail, colLuogo, colImporto, colOttemperata, colNote, colCodice,
};
constexpr int gridColumnCountMax = colCodice + 1;

// A grid column: its header and its width on screen.
struct GridColumn {
    const char* header;
    int width;
};

constexpr GridColumn gridColumns[gridColumnCountMax] = {
    {"N.", 60},         {"Data scadenza", 120}, {"Ora", 100},       {"Tipologia", 250}, {"Causale", 300},
    {"Dettagli", 300},  {"Persona o Ditta", 250}, {"Telefono", 150}, {"Cellulare", 150}, {"E-mail", 200},
    {"Luogo", 250},     {"Importo", 180},       {"Impegno assolto", 150}, {"Note", 300}, {"Codice univoco", 150},
};

// One grid row: the number shown in column 0 (0 for a blank row), the
// number of the card it shows (0 for none) and the texts of columns 1 to 14,
// held end to end in its grid's arena.
struct GridRow {
    static constexpr int textColumns = gridColumnCountMax - 1;

    // REQUIRES: 1 <= column <= textColumns.
    QStringView text(int column) const;

    int number = 0;
    int card = 0;
    const char16_t* texts = nullptr;
    std::array<int, textColumns> ends {};  // where each column's text ends in texts
};

// The rows of a grid. Their texts go end to end into one arena, so a grid of
// a million rows fills, and lets go, as a few blocks of memory rather than a
// million strings; and a grid in file order is read out in memory order.
//
// Adding a row throws std::bad_alloc when the rows have reached their memory
// limit (listMemoryLimit).
class GridRows {
public:
    // Room for count rows, or as many as the grid may hold (listRoom).
    void reserve(std::size_t count) { m_rows.reserve(listRoom<GridRow>(count)); }
    // texts[k] is the text of column k + 1.
    void append(int number, const std::array<QStringView, GridRow::textColumns>& texts);
    // A card's row: its trimmed fields in the columns' order and its ChiaveDataOra.
    void append(const TSchedaScadenza& card, int number, int cardNumber);
    void appendBlank();

    std::size_t size() const { return m_rows.size(); }
    const GridRow& operator[](std::size_t row) const { return m_rows[row]; }
    // The row's texts are written anew with this one in place of the cell's.
    void setText(std::size_t row, int column, QStringView text);
    // Row k becomes the old row order[k].
    // REQUIRES: order is a permutation of 0 .. size() - 1.
    void reorder(const std::vector<int>& order);

private:
    // A row of these texts, written into the arena.
    GridRow stored(int number, const std::array<QStringView, GridRow::textColumns>& texts);
    std::size_t bytes() const { return m_rows.size() * sizeof(GridRow) + m_text.bytes(); }

    TextArena m_text;
    LargeVector<GridRow> m_rows;
};

}  // namespace memora
