#include "export/export_window.h"

#include "archive/archive_file.h"
#include "colours/colours.h"
#include "export/calendar_file.h"
#include "export/export_artwork.h"
#include "export/export_flow.h"
#include "export/grid_loading.h"
#include "export/grid_model.h"
#include "export/grid_rows.h"
#include "export/view_definitions.h"
#include "export/workbook_file.h"
#include "info/help_window.h"
#include "platform/platform.h"
#include "widgets/archive_failure.h"
#include "widgets/artwork.h"
#include "widgets/keys.h"
#include "widgets/picture.h"
#include "widgets/window_look.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTableView>


namespace memora {

// What sets one view's window apart from the others; what it lists and
// writes is its ExportViewDefinition (export/view_definitions.h).
struct ExportViewTraits {
    const char* className;
    QString caption;
    Artwork banner;
    std::vector<int> editableColumns;
    HelpTopicId helpTopic;
};

namespace {

const QString infoInitial = QStringLiteral("Esportazione archivio in Microsoft Excel.");
const QString infoEsporta = QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
// The workbook and calendar buttons' captions, which are their information lines too.
const QString captionEsportaXlsx = QStringLiteral("Esporta in formato .xlsx");
const QString captionEsportaCalendario = QStringLiteral("Esporta calendario (.ics)");
const QString infoGuida = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
const QString infoEsci = QStringLiteral("Esci da questo ambiente di lavoro.");
// After an export, so the user knows where to find the file.
const QString infoEsportato = QStringLiteral("File esportato: %1");

constexpr int rowHeight = 21;

// A grid that Tab walks cell by cell and leaves past its last cell, as
// Shift+Tab does before its first; Ctrl+Tab and Ctrl+Shift+Tab leave it from
// any cell. A grid that took every Tab would be a trap for the keyboard.
class CellGrid : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // Past either end there is no cell to move to: the view then hands the
    // Tab on to the window, which moves the focus to the next control.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = currentIndex();
        const bool first = current.row() == 0 && current.column() == 0;
        const bool last = current.row() == model()->rowCount() - 1 && current.column() == model()->columnCount() - 1;
        if (current.isValid() && ((action == MoveNext && last) || (action == MovePrevious && first)))
            return {};
        return QTableView::moveCursor(action, modifiers);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
            // The widget's own focus chain, past the view's move between cells.
            // NOLINTNEXTLINE(bugprone-parent-virtual-call): skipping the view's override is the point.
            QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

// Each view's row is found by its kind, as its definition is
// (exportViewDefinition): a kind without a row fails the build (-Wswitch), and
// no order of rows can give a view another's window.
const ExportViewTraits& traitsOf(ExportViewKind kind)
{
    switch (kind) {
    case ExportViewKind::Scadenzario: {
        static const ExportViewTraits view = {"TfrmExpScadenzario", QStringLiteral(" Esportazione archivio scadenze"),
                                              art::excelBanner(), {colDettagli, colContatto, colTel},
                                              HelpTopicId::Esportazione};
        return view;
    }
    case ExportViewKind::Imminenti: {
        static const ExportViewTraits view = {"TfrmExpImminenti", QStringLiteral(" Scadenze imminenti"),
                                              art::deadlinesBanner(QStringLiteral("Scadenze imminenti")),
                                              {colDettagli, colContatto, colCel, colCodice},
                                              HelpTopicId::Visualizzazione};
        return view;
    }
    case ExportViewKind::Giornaliere: {
        static const ExportViewTraits view = {"TfrmExpGiornaliere", QStringLiteral(" Scadenze del giorno"),
                                              art::deadlinesBanner(QStringLiteral("Scadenze del giorno")),
                                              {colDettagli, colContatto, colTel, colCodice},
                                              HelpTopicId::Visualizzazione};
        return view;
    }
    case ExportViewKind::Mensili: {
        static const ExportViewTraits view = {"TfrmExpMensili", QStringLiteral(" Scadenze del mese"),
                                              art::deadlinesBanner(QStringLiteral("Scadenze del mese")),
                                              {colDettagli, colContatto, colTel, colCodice},
                                              HelpTopicId::Visualizzazione};
        return view;
    }
    }
    qFatal("No export view of kind %d", int(kind));
}

// The calendar of the cards numbered numbers, read from the archive as it is
// written: an archive that cannot be read fails the export, as a full disk
// does, and the earlier file stays.
bool writeArchiveCalendar(const QString& path, const CalendarSource& source, std::vector<int> numbers)
{
    try {
        ArchiveFile archive(source.archivePath, ArchiveAccess::Read);
        const NumberedCards cards(archive, std::move(numbers));
        return writeCalendarFile(path, source, [&](const CalendarCardVisit& visit) { return cards.forEach(visit); });
    } catch (const ArchiveError&) {
        return false;
    }
}

}  // namespace

ExportView::ExportView(ExportViewKind kind, QWidget* owner, QDate day)
    : QDialog(owner), m_kind(kind), m_view(exportViewDefinition(kind)), m_traits(traitsOf(kind)), m_day(day)
{
    setObjectName(QString::fromLatin1(m_traits.className));
    setWindowTitle(m_traits.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedClientSize(this, 862, 560);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, lightGrey);
    setPalette(colours);
    setAutoFillBackground(true);
    m_grid = new ExportGridModel(m_view.gridColumns(), m_traits.editableColumns, this);
    createFrame();
    createButtons();
    createGrid();
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(panContainer),
                            static_cast<QWidget*>(shpInfo), static_cast<QWidget*>(shpSfondo),
                            static_cast<QWidget*>(grdRecords), grdRecords->viewport()})
        watchMouseMoves(widget);
    setTabChain({grdRecords, cmdEsporta, cmdEsportaXlsx, cmdEsportaCalendario, cmdGuida, cmdEsci});
    centreWindow(this);
}

ExportView::~ExportView() = default;

void ExportView::createFrame()
{
    panContainer = new QFrame(this);
    panContainer->setGeometry(12, 13, 837, 533);
    panContainer->setFrameShape(QFrame::StyledPanel);

    shpSfondo = new QFrame(panContainer);
    shpSfondo->setGeometry(0, 0, 837, 84);
    shpSfondo->setStyleSheet(QStringLiteral("background: white;"));
    imgLogo = new Picture(m_traits.banner, m_traits.caption.trimmed(), panContainer);
    imgLogo->setGeometry(12, 8, 430, 68);

    shpInfo = new QFrame(panContainer);
    shpInfo->setGeometry(0, 503, 837, 30);
    shpInfo->setStyleSheet(QStringLiteral("background: %1;").arg(slateBlue.name()));
    panInfo = new QLabel(infoInitial, shpInfo);
    panInfo->setGeometry(10, 0, 817, 30);
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white;"));
    panInfo->setWordWrap(false);
    panInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ExportView::createButtons()
{
    icoHand = new Picture(art::pointingHand(), QString(), panContainer);
    icoHand->setGeometry(592, 24, 52, 36);

    cmdEsporta = new PictureButton(art::spreadsheetIcon(), QStringLiteral("Esporta"), panContainer);
    cmdEsporta->setGeometry(650, 12, 60, 60);
    cmdEsporta->setDescription(infoEsporta);
    cmdEsportaCalendario = new PictureButton(art::calendarFileIcon(), captionEsportaCalendario, panContainer);
    cmdEsportaCalendario->setGeometry(520, 12, 60, 60);
    cmdEsportaCalendario->setDescription(captionEsportaCalendario);
    cmdEsportaXlsx = new PictureButton(art::workbookIcon(), captionEsportaXlsx, panContainer);
    cmdEsportaXlsx->setGeometry(452, 12, 60, 60);
    cmdEsportaXlsx->setDescription(captionEsportaXlsx);
    cmdGuida = new PictureButton(art::roundIcon(QStringLiteral("?"), QColor(30, 90, 200)), QStringLiteral("Guida"),
                                 panContainer);
    cmdGuida->setGeometry(716, 14, 56, 56);
    cmdGuida->setDescription(infoGuida);
    cmdEsci = new PictureButton(art::exitDoor(), QStringLiteral("Esci"), panContainer);
    cmdEsci->setGeometry(776, 12, 56, 60);
    cmdEsci->setDescription(infoEsci);
    // The caption says no format beside the workbook's and the calendar's.
    cmdEsporta->setAccessibleName(QStringLiteral("Esporta in formato .xls (Excel)"));
    addShortcut(cmdEsporta, QKeySequence(Qt::CTRL | Qt::Key_E));
    addShortcut(cmdGuida, QKeySequence(Qt::Key_F1));

    connect(cmdEsporta, &QAbstractButton::clicked, this, &ExportView::cmdEsportaClick);
    connect(cmdEsportaXlsx, &QAbstractButton::clicked, this, &ExportView::cmdEsportaXlsxClick);
    connect(cmdEsportaCalendario, &QAbstractButton::clicked, this, &ExportView::cmdEsportaCalendarioClick);
    connect(cmdGuida, &QAbstractButton::clicked, this, &ExportView::cmdGuidaClick);
    connect(cmdEsci, &QAbstractButton::clicked, this, &ExportView::cmdEsciClick);
    connect(cmdEsporta, &PictureButton::hovered, this, &ExportView::cmdEsportaMouseMove);
    connect(cmdEsportaXlsx, &PictureButton::hovered, this, &ExportView::cmdEsportaXlsxMouseMove);
    connect(cmdEsportaCalendario, &PictureButton::hovered, this, &ExportView::cmdEsportaCalendarioMouseMove);
    connect(cmdGuida, &PictureButton::hovered, this, &ExportView::cmdGuidaMouseMove);
    connect(cmdEsci, &PictureButton::hovered, this, &ExportView::cmdEsciMouseMove);
}

void ExportView::createGrid()
{
    grdRecords = new CellGrid(panContainer);
    grdRecords->setGeometry(8, 90, 821, 409);
    grdRecords->setModel(m_grid);
    grdRecords->setAccessibleName(m_traits.caption.trimmed());
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdRecords->setWordWrap(false);
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setMinimumSectionSize(rowHeight);
    grdRecords->verticalHeader()->setDefaultSectionSize(rowHeight);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < m_view.gridColumns(); ++column)
        grdRecords->setColumnWidth(column, gridColumns[column].width);
}

void ExportView::watchMouseMoves(QWidget* widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

// A move reaches the watched widget also when a child under the pointer
// passed it on; only a move over the widget itself empties the line.
bool ExportView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (!widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            FormMouseMove();
    }
    return QDialog::eventFilter(watched, event);
}

void ExportView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void ExportView::FormShow()
{
    reportIncompleteScan(this, loadExportView(*m_grid, m_kind, archiveFile(), today(), m_day));
}

void ExportView::showExported(const QString& path)
{
    if (!path.isEmpty())
        panInfo->setText(infoEsportato.arg(QDir::toNativeSeparators(path)));
}

void ExportView::cmdEsportaClick() { showExported(EsportaGriglia(this, *m_grid, m_view.spreadsheetSheet())); }

// The calendar holds the rows' cards as the archive has them, not the texts
// typed into the grid.
void ExportView::cmdEsportaCalendarioClick()
{
    const CalendarSource source = calendarSource(archiveFile(), QDateTime(today(), platform().clock->now()));
    showExported(exportViewFile(this, m_view.fileName("ics"), calendarTexts, [&](const QString& path) {
        return writeArchiveCalendar(path, source, m_grid->cardNumbers());
    }));
}

// The workbook of the same rows and columns, beside the .xls file.
void ExportView::cmdEsportaXlsxClick()
{
    const SpreadsheetSheet sheet = m_view.spreadsheetSheet();
    showExported(exportViewFile(this, m_view.fileName("xlsx"), workbookTexts, [&](const QString& path) {
        return writeWorkbookFile(path, sheet, *m_grid, archiveFile());
    }));
}

void ExportView::cmdGuidaClick() { MostraGuida(this, m_traits.helpTopic); }

void ExportView::cmdEsciClick() { close(); }

void ExportView::cmdEsportaMouseMove() { panInfo->setText(infoEsporta); }

void ExportView::cmdEsportaXlsxMouseMove() { panInfo->setText(captionEsportaXlsx); }

void ExportView::cmdEsportaCalendarioMouseMove() { panInfo->setText(captionEsportaCalendario); }

void ExportView::cmdGuidaMouseMove() { panInfo->setText(infoGuida); }

void ExportView::cmdEsciMouseMove() { panInfo->setText(infoEsci); }

void ExportView::FormMouseMove() { panInfo->clear(); }

TfrmExpScadenzario::TfrmExpScadenzario(QWidget* owner) : ExportView(ExportViewKind::Scadenzario, owner, {}) {}

TfrmExpImminenti::TfrmExpImminenti(QWidget* owner) : ExportView(ExportViewKind::Imminenti, owner, {}) {}

TfrmExpGiornaliere::TfrmExpGiornaliere(QWidget* owner, QDate day) : ExportView(ExportViewKind::Giornaliere, owner, day)
{
}

TfrmExpMensili::TfrmExpMensili(QWidget* owner, QDate day) : ExportView(ExportViewKind::Mensili, owner, day) {}

}  // namespace memora
