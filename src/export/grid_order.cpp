#include "export/grid_order.h"

#include "export/grid_model.h"

#include <QCollator>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

namespace memora {

namespace {

// A text of up to sixteen digits as a number that orders as the text does:
// each digit plus one in four bits, from the top; nothing for any other text.
std::optional<std::uint64_t> digitsKey(QStringView text)
{
    if (text.size() > 16)
        return std::nullopt;
    std::uint64_t key = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        key |= std::uint64_t(c - u'0' + 1) << (60 - 4 * k);
    }
    return key;
}

// The order of the rows when every text of the column is digits alone, as the
// date-time keys the filtered views order by are: the collation orders such
// texts digit by digit, as these numbers do, and building and comparing them
// costs a fraction of the collation's keys. Empty when a text is not digits.
std::vector<int> digitsOrder(const ExportGridModel& grid, int column)
{
    std::vector<std::pair<std::uint64_t, int>> keys;
    keys.reserve(std::size_t(grid.rowCount()));
    for (int row = 0; row < grid.rowCount(); ++row) {
        const std::optional<std::uint64_t> key = digitsKey(grid.sheetCell(row, column));
        if (!key)
            return {};
        keys.emplace_back(*key, row);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto& key : keys)
        order.push_back(key.second);
    return order;
}

}  // namespace

void OrdinaGriglia(ExportGridModel& grid, int column)
{
    if (column != colNum && grid.rowCount() > 0) {
        std::vector<int> order = digitsOrder(grid, column);
        if (!order.empty()) {
            grid.reorderRows(order);
            return;
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int rows = grid.rowCount();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row)
        keys.push_back(collator.sortKey(grid.text(row, column)));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&keys](int a, int b) { return keys[std::size_t(a)].compare(keys[std::size_t(b)]) < 0; });
    grid.reorderRows(order);
}

}  // namespace memora
