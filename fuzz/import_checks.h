// What every import fuzz target checks of the cards a file gives.
#pragma once

#include "archive/text_conventions.h"
#include "fuzz_text.h"
#include "import/card_import.h"

namespace memora::fuzz {

// Every card has a due date that reads and a reason, and stays a card once
// fitted to the archive; the rows given and left out are no more than the
// rows read.
inline void checkImported(std::vector<ImportedCard> cards, std::size_t leftOut, std::size_t rowsRead)
{
    require(cards.size() + leftOut <= rowsRead, "no more cards and rows left out than rows");
    for (ImportedCard& imported : cards) {
        require(parseDate(imported.card.Data).has_value(), "every card has a due date");
        require(!trimmed(imported.card.Causale).isEmpty(), "every card has a reason");
        fitToArchive(imported);
        require(parseDate(imported.card.Data).has_value(), "the due date survives the fit");
        require(!imported.card.Causale.isEmpty(), "the reason survives the fit");
    }
}

// The sheet's preview, when it has the columns an import needs.
inline void checkSheet(const SheetTable& table)
{
    try {
        ImportPreview preview = previewSheet(table);
        checkImported(std::move(preview.cards), preview.leftOut.size(), table.rows.size());
    } catch (const ImportError&) {
        // no header row, or no due-date or reason column: said, not imported
    }
}

}  // namespace memora::fuzz
