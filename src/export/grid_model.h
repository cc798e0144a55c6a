// The export views' grid as a table model: the rows of a view (GridRows), shown,
// edited in the cells a view allows and put in order, so a grid of a hundred
// thousand rows fills, orders and paints at once; the spreadsheet writers read
// the same rows' texts in place (SheetRows).
#pragma once

#include "export/grid_rows.h"
#include "export/spreadsheet_file.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace memora {

class ExportGridModel : public QAbstractTableModel, public SheetRows {
    Q_OBJECT
public:
    // columns is 14 (whole archive) or 15 (filtered views); the cells of the
    // editable columns accept typing, every other cell is read-only.
    ExportGridModel(int columns, std::vector<int> editableColumns, QObject* parent = nullptr);

    void setRows(GridRows rows);
    // Puts the rows in the order given: row k becomes the old row order[k].
    // REQUIRES: order is a permutation of 0 .. rowCount() - 1.
    void reorderRows(const std::vector<int>& order);
    // The text of a cell, column 0 being the row number.
    QString text(int row, int column) const;
    // The numbers of the cards the rows show, in the rows' order.
    std::vector<int> cardNumbers() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int sheetRowCount() const override { return rowCount(); }
    QStringView sheetCell(int row, int column) const override;

private:
    // Whether index is one of the grid's cells.
    bool holds(const QModelIndex& index) const;

    int m_columns;
    std::vector<int> m_editable;
    GridRows m_rows;
};

}  // namespace memora
