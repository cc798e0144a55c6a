/*
 * Serves a grid of GridRows to Qt views and to the spreadsheet writers. Views read cells through
 * data, flags and headerData, while sheetCell hands the writers a view of a row's stored text with
 * no copy. setRows and reorderRows replace or permute every row inside a model reset. Edits go
 * through setData, which accepts only EditRole on listed editable columns, rewrites the row's
 * texts in GridRows and then announces the one changed cell.
 */
#include "export/grid_model.h"

#include <algorithm>

namespace memora {

ExportGridModel::ExportGridModel(int columns, std::vector<int> editableColumns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns), m_editable(std::move(editableColumns))
{
}

void ExportGridModel::setRows(GridRows rows)
{
    // The begin/end pair around the swap makes attached views drop every cached index; without it
    // a view could ask for a row that is gone.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ExportGridModel::reorderRows(const std::vector<int>& order)
{
    beginResetModel();
    m_rows.reorder(order);
    endResetModel();
}

QString ExportGridModel::text(int row, int column) const
{
    // The caller keeps row within 0 .. rowCount() - 1, since nothing is checked here.
    const GridRow& cells = m_rows[std::size_t(row)];
    // A blank row has number 0, so it shows an empty cell rather than "0".
    if (column == colNum)
        return cells.number > 0 ? QString::number(cells.number) : QString();
    return cells.text(column).toString();
}

std::vector<int> ExportGridModel::cardNumbers() const
{
    std::vector<int> numbers;
    numbers.reserve(m_rows.size());
    // Rows with card 0 are skipped, so the result can be shorter than the grid: cards 7, 0 and 3
    // give {7, 3}.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].card > 0)
            numbers.push_back(m_rows[row].card);
    return numbers;
}

QStringView ExportGridModel::sheetCell(int row, int column) const
{
    // Column must be 1 or more, because GridRow::text reads ends[column - 1] and has no column 0.
    return m_rows[std::size_t(row)].text(column);
}

// Views ask about the root index too, and it is no cell: the answer is
// nothing, quietly. A valid index of another model or beyond the rows is a
// caller's error, which checkIndex reports.
bool ExportGridModel::holds(const QModelIndex& index) const
{
    return index.isValid() && checkIndex(index, CheckIndexOption::IndexIsValid);
}

// A valid parent is a cell, and cells have no children, which keeps the model a flat table.
int ExportGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ExportGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant ExportGridModel::data(const QModelIndex& index, int role) const
{
    if (!holds(index))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return text(index.row(), index.column());
    return {};
}

bool ExportGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags already rejects an invalid index and read-only columns, so both cases return false
    // before the rows are touched.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_rows.setText(std::size_t(index.row()), index.column(), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex& index) const
{
    if (!holds(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags readable = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const bool editable = std::find(m_editable.begin(), m_editable.end(), index.column()) != m_editable.end();
    return editable ? readable | Qt::ItemIsEditable : readable;
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers are answered, and the bounds check keeps the gridColumns
    // read within the columns this grid shows.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns || role != Qt::DisplayRole)
        return {};
    return QString::fromUtf8(gridColumns[section].header);
}

}  // namespace memora
