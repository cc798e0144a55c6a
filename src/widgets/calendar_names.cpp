/*
 * Gives a QCalendarWidget's parts spoken names for assistive tools. nameCalendarParts names the
 * month arrows, names the day grid after the month and year shown, and renames the grid whenever
 * the page changes. It also installs an accessibility factory, once per process. The factory
 * answers for the calendar's internal table view with a table interface whose children are cell
 * interfaces, made on first request and kept by cell index. Each cell's name is a whole date,
 * which dayName rebuilds on every read from the shown month, the cell's day number and its week
 * row through dateOfDayCell.
 */
#include "widgets/calendar_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

namespace memora {

namespace {

// Object name by which the calendar's internal table view is recognised, both by the factory and
// when nameCalendarParts looks the grid up.
const QString gridName = QStringLiteral("qt_calendar_calendarview");

// The cells of the grid that hold days, after the row of weekday names and
// the column of week numbers when the calendar shows them.
struct DayArea {
    int firstRow = 0;
    int firstColumn = 0;
};

// A horizontal header takes row 0 and ISO week numbers take column 0, so each moves the first day
// cell by one: with both shown, the first day cell is (1, 1).
DayArea dayArea(const QCalendarWidget* calendar)
{
    return {calendar->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader ? 1 : 0,
            calendar->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers ? 1 : 0};
}

QString dayName(const QCalendarWidget* calendar, const QModelIndex& index)
{
    QString shown = index.data(Qt::DisplayRole).toString();
    const DayArea area = dayArea(calendar);
    // Weekday and week-number cells keep the text they show, and so does a cell with no text.
    if (index.row() < area.firstRow || index.column() < area.firstColumn || shown.isEmpty())
        return shown;
    // The week row is counted from the first day row. With a weekday header, a cell in model row 1
    // showing 28 is week row 0, so it is read as a day of the month before.
    const QDate date =
        dateOfDayCell(calendar->yearShown(), calendar->monthShown(), shown.toInt(), index.row() - area.firstRow);
    // Day, the locale's month name in the form used inside a date (not the standalone form of the
    // grid's name), then the year.
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(calendar->locale().monthName(date.month())).arg(date.year());
}

// One cell of the day grid, read by its whole date.
class DayCellAccessible : public QAccessibleInterface {
public:
    // Holds only the view, the calendar and the cell's coordinates; the model index is rebuilt on
    // each call, so the name follows whatever month is shown when it is read.
    DayCellAccessible(QTableView* view, QCalendarWidget* calendar, int row, int column)
        : m_view(view), m_calendar(calendar), m_row(row), m_column(column)
    {
    }

    // The QPointer fields turn null when their widget is destroyed; the cell is then invalid and
    // its name is empty.
    bool isValid() const override { return m_view && m_calendar; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? dayName(m_calendar, index()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // visualRect is in viewport coordinates; mapping its corner to the screen gives the global
        // rectangle that assistive tools work in.
        const QRect cell = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = state.selectable = true;
        // A cell is focused only while the view itself has the focus and this cell is its current
        // index.
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
        return state;
    }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, m_column); }

    QPointer<QTableView> m_view;
    QPointer<QCalendarWidget> m_calendar;
    int m_row;
    int m_column;
};

// The day grid, its cells in rows as the grid shows them: the view reports
// the focus on a cell by that order.
class DayGridAccessible : public QAccessibleWidget {
public:
    // Made by the factory for a grid that has a calendar above it, so widget() is the table view.
    DayGridAccessible(QTableView* view, QCalendarWidget* calendar)
        : QAccessibleWidget(view, QAccessible::Table), m_calendar(calendar)
    {
    }
    // The cell interfaces are registered with QAccessible's registry; the grid deletes those it
    // made when it is destroyed.
    ~DayGridAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Every model cell is a child, including the header row and the week-number column, numbered
    // row by row as row × columns + column.
    int childCount() const override { return model()->rowCount() * model()->columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Cells are made on first request and their ids kept, so later requests for the same index
        // give back the same interface.
        if (!m_cells.contains(index)) {
            const int columns = model()->columnCount();
            // With eight columns, index 10 is row 1, column 2.
            m_cells.insert(index, QAccessible::registerAccessibleInterface(
                                      new DayCellAccessible(view(), m_calendar, index / columns, index % columns)));
        }
        return QAccessible::accessibleInterface(m_cells.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        // A reverse lookup of the id; an interface not made by this grid gives -1.
        return m_cells.key(id, -1);
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? cellOf(current) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Screen point to viewport coordinates, the inverse of a cell's rect().
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? cellOf(at) : nullptr;
    }

private:
    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }
    QAccessibleInterface* cellOf(const QModelIndex& index) const
    {
        return child(index.row() * model()->columnCount() + index.column());
    }

    QPointer<QCalendarWidget> m_calendar;
    mutable QHash<int, QAccessible::Id> m_cells;
};

// QAccessible asks this factory for objects that need an interface. It returns null for anything
// but a table view with the grid's name and a QCalendarWidget among its ancestors, which leaves
// every other object to the default interfaces.
QAccessibleInterface* dayGridInterface(const QString&, QObject* object)
{
    auto* view = qobject_cast<QTableView*>(object);
    if (!view || view->objectName() != gridName)
        return nullptr;
    for (QObject* above = view->parent(); above; above = above->parent())
        if (auto* calendar = qobject_cast<QCalendarWidget*>(above))
            return new DayGridAccessible(view, calendar);
    return nullptr;
}

void nameShownMonth(QCalendarWidget* calendar, QTableView* grid)
{
    // The standalone month name is the form of the month on its own, as it stands after the words
    // before it.
    grid->setAccessibleName(QStringLiteral("Giorni di %1 %2")
                                .arg(calendar->locale().standaloneMonthName(calendar->monthShown()))
                                .arg(calendar->yearShown()));
}

}  // namespace

QDate dateOfDayCell(int shownYear, int shownMonth, int day, int weekRow)
{
    // A day above 20 in week rows 0 and 1 is taken as the month before, and a day below 15 in rows
    // 4 and 5 as the month after; any other cell is in the shown month. For March 2014, day 24 in
    // row 0 is 24 February 2014 and day 3 in row 5 is 3 April 2014.
    const QDate first(shownYear, shownMonth, 1);
    QDate month = first;
    if (weekRow < 2 && day > 20)
        month = first.addMonths(-1);
    else if (weekRow > 3 && day < 15)
        month = first.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

void nameCalendarParts(QCalendarWidget* calendar)
{
    // A function-local static runs its initialiser once per process, so the factory is installed
    // once however many calendars are named.
    static const bool installed = [] {
        QAccessible::installFactory(dayGridInterface);
        return true;
    }();
    Q_UNUSED(installed);
    calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))
        ->setAccessibleName(QStringLiteral("Mese precedente"));
    calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))
        ->setAccessibleName(QStringLiteral("Mese successivo"));
    auto* grid = calendar->findChild<QTableView*>(gridName);
    nameShownMonth(calendar, grid);
    // With the grid as the connection's context, the connection ends when the grid is destroyed;
    // the grid is renamed on each change of the shown month or year.
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, grid,
                     [calendar, grid] { nameShownMonth(calendar, grid); });
}

}  // namespace memora
