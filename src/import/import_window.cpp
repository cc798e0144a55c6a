/*
 * Runs the import dialog. importaSchede asks for a file and importFromFile reads it into an
 * ImportSource, then builds TfrmImporta and calls remake, which makes an ImportPreview from the
 * source and the column choices. showPreview then resets the two table models, which read that
 * preview by reference, and the counts are refreshed. Changing a column's field calls
 * columnChosen, which frees that field in any other column and remakes the preview. Importa writes
 * the preview's cards through importCards, and the count of cards added is returned to the caller.
 */
#include "import/import_window.h"

#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "colours/colours.h"
#include "import/column_match.h"
#include "platform/platform.h"
#include "widgets/archive_failure.h"
#include "widgets/artwork.h"
#include "widgets/picture.h"
#include "widgets/window_look.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace memora {

const QString importChoiceTitle = QStringLiteral("Importa schede");

// Each imported extension becomes a "*." pattern, joined by spaces: with csv and ics the filter
// reads "Fogli di calcolo e calendari (*.csv *.ics)".
QString importChoiceFilter()
{
    QStringList patterns;
    for (const QString& extension : importedExtensions())
        patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("Fogli di calcolo e calendari (%1)").arg(patterns.join(u' '));
}

// The parts are joined with commas and end in a full stop: 3 to add, 1 present and 2 rows left out
// of a sheet give "3 schede da importare, 1 già presente, 2 righe escluse." A calendar counts
// events instead of rows.
QString importCountText(const ImportPreview& preview, bool calendar)
{
    const int toAdd = preview.cardsToAdd();
    QStringList parts;
    if (toAdd == 0)
        parts << QStringLiteral("Nessuna scheda da importare");
    else if (toAdd == 1)
        parts << QStringLiteral("1 scheda da importare");
    else
        parts << QStringLiteral("%1 schede da importare").arg(toAdd);
    const int present = preview.cardsPresent();
    if (present > 0)
        parts << (present == 1 ? QStringLiteral("1 gi\u00e0 presente")
                               : QStringLiteral("%1 gi\u00e0 presenti").arg(present));
    const int leftOut = int(preview.leftOut.size());
    if (leftOut > 0) {
        if (calendar)
            parts << (leftOut == 1 ? QStringLiteral("1 evento escluso") : QStringLiteral("%1 eventi esclusi").arg(leftOut));
        else
            parts << (leftOut == 1 ? QStringLiteral("1 riga esclusa") : QStringLiteral("%1 righe escluse").arg(leftOut));
    }
    return parts.join(QStringLiteral(", ")) + u'.';
}

QString importDoneText(int added)
{
    return added == 1 ? QStringLiteral("\u00c8 stata aggiunta 1 scheda all'archivio.")
                      : QStringLiteral("Sono state aggiunte %1 schede all'archivio.").arg(added);
}

namespace {

// Shared by both grids' fixed row height and by the height of the left-out grid.
constexpr int rowHeight = 22;

// Shows the wait cursor while a file is read or a preview made: a large
// file takes seconds.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The columns of the cards' grid: the file's row, whether the card is
// added, the fields a user looks at first, what was changed to fit, then
// the other fields; on a screen 1366 pixels wide the first eight show whole.
struct CardColumn {
    const char* header;
    std::optional<Field> field;
    int width;
};

// Positions in cardColumns that have no field; notesColumn must stay the index of "Valori
// adattati".
enum { rowColumn, stateColumn, notesColumn = 7 };

// The first eight widths add up to 948 pixels, which fits the 1000-pixel starting width less the
// 24 pixels of margins.
constexpr CardColumn cardColumns[] = {
    {"Riga", std::nullopt, 56},
    {"Stato", std::nullopt, 100},
    {"Data", Field::Data, 88},
    {"Ora", Field::Ora, 52},
    {"Tipologia", Field::Tipologia, 110},
    {"Causale", Field::Causale, 210},
    {"Importo", Field::Importo, 92},
    {"Valori adattati", std::nullopt, 240},
    {"Persona / Ditta", Field::Contatto, 150},
    {"Impegno assolto", Field::Assolto, 120},
    {"Preavviso", Field::Avviso, 80},
    {"Dettagli", Field::Dettagli, 180},
    {"Telefono", Field::Tel, 110},
    {"Cellulare", Field::Cel, 110},
    {"E-mail", Field::Email, 160},
    {"Luogo", Field::Luogo, 160},
    {"Note", Field::Note, 180},
};

constexpr int cardColumnCount = int(std::size(cardColumns));
// text() dereferences the field of every column but these three, so each of them must have none.
static_assert(!cardColumns[rowColumn].field && !cardColumns[stateColumn].field && !cardColumns[notesColumn].field);

const QString presentText = QStringLiteral("gi\u00e0 presente");
const QString addedText = QStringLiteral("da importare");

}  // namespace

// The cards of the preview, one row each, read from the preview as the view
// asks: a hundred thousand rows cost no more than the rows on screen.
class ImportedCardsModel : public QAbstractTableModel {
public:
    // Only a reference to the preview is kept; after the preview is replaced, reset must be called
    // before the view asks again.
    ImportedCardsModel(const ImportPreview& preview, QObject* parent) : QAbstractTableModel(parent), m_preview(preview)
    {
    }

    // Resetting between begin and end makes the view drop its cached row count and headers. The
    // flag only changes the first header from "Riga" to "Evento".
    void reset(bool calendar)
    {
        beginResetModel();
        m_calendar = calendar;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_preview.cards.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cardColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= cardColumnCount)
            return {};
        if (section == rowColumn && m_calendar)
            return QStringLiteral("Evento");
        return QString::fromUtf8(cardColumns[section].header);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Rejects indexes past the current row and column counts, so a view that asks late never
        // reads past the cards.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const ImportedCard& imported = m_preview.cards[std::size_t(index.row())];
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole: return text(imported, column);
        case Qt::ToolTipRole:
            // The tooltip lists the notes one per line, where the cell shows them on one line
            // separated by semicolons.
            if (column == notesColumn && !imported.notes.isEmpty())
                return imported.notes.join(u'\n');
            if (column == stateColumn && imported.alreadyPresent)
                return QStringLiteral("La scheda \u00e8 gi\u00e0 in archivio e non sar\u00e0 aggiunta.");
            return {};
        case Qt::ForegroundRole:
            if (imported.alreadyPresent)
                return QColor(midGrey.darker(130));
            return {};
        case Qt::BackgroundRole:
            if (column == notesColumn && !imported.notes.isEmpty())
                return noteYellow;
            return {};
        case Qt::TextAlignmentRole:
            // Row numbers and amounts are right-aligned so their digits line up; every other
            // column is left-aligned.
            if (column == rowColumn || cardColumns[column].field == Field::Importo)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return {};
        }
    }

private:
    static QString text(const ImportedCard& imported, int column)
    {
        switch (column) {
        case rowColumn: return QString::number(imported.row);
        case stateColumn: return imported.alreadyPresent ? presentText : addedText;
        case notesColumn: return imported.notes.join(QStringLiteral("; "));
        // Every column not handled above has a field, which the static_assert guarantees.
        default: return trimmed(imported.card[*cardColumns[column].field]);
        }
    }

    // The dialog owns the preview; the destructor deletes this model first so the reference never
    // outlives it.
    const ImportPreview& m_preview;
    bool m_calendar = false;
};

// The rows that give no card: their number and the reason.
class LeftOutRowsModel : public QAbstractTableModel {
public:
    // Like ImportedCardsModel, it reads the dialog's preview by reference and needs reset after
    // the preview is replaced.
    LeftOutRowsModel(const ImportPreview& preview, QObject* parent) : QAbstractTableModel(parent), m_preview(preview) {}

    void reset(bool calendar)
    {
        beginResetModel();
        m_calendar = calendar;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_preview.leftOut.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        if (section == 0)
            return m_calendar ? QStringLiteral("Evento") : QStringLiteral("Riga");
        // Only the reason column has a header past the first.
        return section == 1 ? QVariant(QStringLiteral("Motivo")) : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const LeftOutRow& row = m_preview.leftOut[std::size_t(index.row())];
        // The reason is also the tooltip, so a reason cut off by the column width can still be
        // read whole.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return index.column() == 0 ? QString::number(row.row) : row.reason;
        if (role == Qt::TextAlignmentRole)
            return int((index.column() == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }

private:
    const ImportPreview& m_preview;
    bool m_calendar = false;
};

namespace {

// A grid of a model with rows of one height, so it scrolls through a
// hundred thousand of them as through ten.
QTableView* makeGrid(QAbstractItemModel* model, const QString& name, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setAccessibleName(name);
    grid->setAlternatingRowColors(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false);  // Tab goes on to the next control
    grid->verticalHeader()->hide();
    // A fixed default height lets the view find rows by arithmetic instead of measuring each one.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

QLabel* makeCaption(const QString& text, QWidget* parent)
{
    return makeLabel(text, QFont(QStringLiteral("Verdana"), 9, QFont::Bold), darkBlue, parent);
}

// The accessible name of a choice: header "Importo" at index 2 gives "Colonna «Importo»"; an empty
// header there gives "Colonna 3".
QString columnName(const ColumnMatch& column, int index)
{
    return column.header.isEmpty() ? QStringLiteral("Colonna %1").arg(index + 1)
                                   : QStringLiteral("Colonna \u00ab%1\u00bb").arg(column.header);
}

}  // namespace

TfrmImporta::TfrmImporta(QWidget* owner, const QString& path, ImportSource source)
    : QDialog(owner), m_path(path), m_source(std::move(source))
{
    setObjectName(QStringLiteral("TfrmImporta"));
    setWindowTitle(QStringLiteral(" Memora - Importa schede"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, lightGrey);
    setPalette(colours);
    setAutoFillBackground(true);
    // The models must exist before createControls, which hands them to the grids.
    m_cards = new ImportedCardsModel(m_preview, this);
    m_leftOut = new LeftOutRowsModel(m_preview, this);
    createControls();
    resize(1000, 640);
    setMinimumSize(720, 480);
    // The grids stay empty until importFromFile calls remake.
    centreWindow(this);
}

// The models read the preview, which goes before the window's children do:
// they go first, and the grids are left with no model to ask.
TfrmImporta::~TfrmImporta()
{
    delete m_cards;
    delete m_leftOut;
}

void TfrmImporta::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    const QString heading = QStringLiteral("Importa schede");
    // The title banner sits on a white band above the grey window.
    imgTitolo = new Picture(art::banner(QStringLiteral("+"), steelBlue, heading), heading, this);
    imgTitolo->setObjectName(QStringLiteral("imgTitolo"));
    imgTitolo->setFixedHeight(56);
    imgTitolo->setAutoFillBackground(true);
    QPalette white = imgTitolo->palette();
    white.setColor(QPalette::Window, Qt::white);
    imgTitolo->setPalette(white);
    layout->addWidget(imgTitolo);

    const QFileInfo file(m_path);
    lblFile = new QLabel(QStringLiteral("File: %1").arg(file.fileName()), this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    // The label shows only the file name; the tooltip gives the full path with the platform's
    // separators.
    lblFile->setToolTip(QDir::toNativeSeparators(file.absoluteFilePath()));
    lblFile->setFont(QFont(QStringLiteral("Verdana"), 9));
    layout->addWidget(lblFile);

    // Creates lblColonne and panColonne, so it must come before they are added to the layout.
    createColumnChoices(this);
    layout->addWidget(lblColonne);
    layout->addWidget(panColonne);

    // Hidden until showPreview has a problem to report.
    lblAvviso = makeLabel(QString(), QFont(QStringLiteral("Verdana"), 9, QFont::Bold), alarmRed, this);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setWordWrap(true);
    lblAvviso->hide();
    layout->addWidget(lblAvviso);

    const QString cardsName = QStringLiteral("Schede del file");
    lblSchede = makeCaption(cardsName + u':', this);
    grdSchede = makeGrid(m_cards, cardsName, this);
    grdSchede->setObjectName(QStringLiteral("grdSchede"));
    for (int column = 0; column < cardColumnCount; ++column)
        grdSchede->setColumnWidth(column, cardColumns[column].width);
    lblSchede->setBuddy(grdSchede);
    layout->addWidget(lblSchede);
    layout->addWidget(grdSchede, 1);

    // The caption and the grid's accessible name say rows or events by the kind of source, fixed
    // for the life of the window.
    const QString leftOutName = m_source.calendar ? QStringLiteral("Eventi esclusi") : QStringLiteral("Righe escluse");
    lblEscluse = makeCaption(leftOutName + u':', this);
    grdEscluse = makeGrid(m_leftOut, leftOutName, this);
    grdEscluse->setObjectName(QStringLiteral("grdEscluse"));
    grdEscluse->setColumnWidth(0, 70);
    grdEscluse->horizontalHeader()->setStretchLastSection(true);
    // Four rows plus 8 pixels for the header and frame: 22 * 4 + 8 = 96 pixels, whatever the
    // number of rows left out.
    grdEscluse->setFixedHeight(rowHeight * 4 + 8);
    lblEscluse->setBuddy(grdEscluse);
    layout->addWidget(lblEscluse);
    layout->addWidget(grdEscluse);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    lblConteggio = makeCaption(QString(), this);
    lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    bottom->addWidget(lblConteggio, 1);
    btnImporta = new QPushButton(QStringLiteral("Importa"), this);
    btnImporta->setObjectName(QStringLiteral("btnImporta"));
    btnImporta->setDefault(true);
    btnImporta->setMinimumSize(110, 30);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setMinimumSize(110, 30);
    bottom->addWidget(btnImporta);
    bottom->addWidget(btnAnnulla);
    layout->addLayout(bottom);

    connect(btnImporta, &QPushButton::clicked, this, &TfrmImporta::btnImportaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmImporta::btnAnnullaClick);

    // Tab goes through the column choices left to right, then the grids and buttons; a calendar
    // has no choices, so the chain starts at the cards' grid.
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (QComboBox* combo : cboColonne)
        chain(combo);
    for (QWidget* widget : {static_cast<QWidget*>(grdSchede), static_cast<QWidget*>(grdEscluse),
                            static_cast<QWidget*>(btnImporta), static_cast<QWidget*>(btnAnnulla)})
        chain(widget);
}

// One choice per column of a sheet, under its header: every field a column
// can go into, and "Non importare".
void TfrmImporta::createColumnChoices(QWidget* parent)
{
    lblColonne = makeCaption(QStringLiteral("Campo di ogni colonna del file:"), parent);
    panColonne = new QScrollArea(parent);
    panColonne->setObjectName(QStringLiteral("panColonne"));
    panColonne->setFrameShape(QFrame::NoFrame);
    panColonne->setFocusPolicy(Qt::NoFocus);  // Tab goes to the choices inside
    panColonne->setWidgetResizable(true);
    panColonne->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Parentless until setWidget hands it to the scroll area.
    auto* inside = new QWidget;
    inside->setAutoFillBackground(false);
    auto* grid = new QGridLayout(inside);
    // Room for the focus ring around each choice.
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    // A calendar has no columns, so it gets no choices and both captions stay hidden.
    const std::vector<ColumnMatch> headers =
        m_source.calendar ? std::vector<ColumnMatch>() : headerColumns(m_source.sheet);
    for (std::size_t column = 0; column < headers.size(); ++column) {
        const int index = int(column);
        const QString header = headers[column].header.isEmpty() ? QStringLiteral("(senza intestazione)")
                                                                : headers[column].header;
        auto* label = new QLabel(header, inside);
        label->setFont(QFont(QStringLiteral("Verdana"), 9));
        label->setMaximumWidth(180);
        auto* combo = new QComboBox(inside);
        combo->setObjectName(QStringLiteral("cboColonna%1").arg(index + 1));
        combo->setAccessibleName(columnName(headers[column], index));
        combo->setMinimumWidth(150);
        // The item data is the field as an int, and -1 for "Non importare"; chosenFields and
        // columnChosen read it back.
        combo->addItem(QStringLiteral("Non importare"), -1);
        for (const Field field : importedFields())
            combo->addItem(fieldCaption(field), int(field));
        // The field matched from the header is preselected; a column with no match stays on "Non
        // importare".
        if (headers[column].field)
            combo->setCurrentIndex(combo->findData(int(*headers[column].field)));
        label->setBuddy(combo);
        grid->addWidget(label, 0, index);
        grid->addWidget(combo, 1, index);
        // Connected after the preselection, so building the choices does not remake the preview
        // once per column.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, index] { columnChosen(index); });
        cboColonne.append(combo);
    }
    // A stretching column after the last choice keeps the choices packed to the left.
    grid->setColumnStretch(int(headers.size()), 1);
    grid->setRowStretch(2, 1);  // the choices stay at the top, however few
    panColonne->setWidget(inside);
    // Fixed to the choices' height plus room for the horizontal scroll bar, so a wide sheet
    // scrolls sideways instead of taking height from the grids.
    panColonne->setFixedHeight(inside->sizeHint().height() + 18);  // and the scroll bar
    lblColonne->setVisible(!cboColonne.isEmpty());
    panColonne->setVisible(!cboColonne.isEmpty());
}

// A field goes into one column: the column that had it before lets it go.
void TfrmImporta::columnChosen(int column)
{
    const QVariant field = cboColonne[column]->currentData();
    // Choosing "Non importare" frees nothing, so several columns can share it.
    if (field.toInt() >= 0) {
        for (int other = 0; other < cboColonne.size(); ++other) {
            // Example: when column 3 takes Importo, which column 1 held, column 1 goes back to
            // "Non importare". Its signals are blocked, so it does not remake the preview a second
            // time.
            if (other != column && cboColonne[other]->currentData() == field) {
                const QSignalBlocker quiet(cboColonne[other]);
                cboColonne[other]->setCurrentIndex(0);
            }
        }
    }
    // An archive failure is reported here, while the dialog stays open.
    if (!remake())
        reportArchiveFailure(this, MessageKind::Plain);
}

ColumnFields TfrmImporta::chosenFields() const
{
    ColumnFields fields;
    for (const QComboBox* combo : cboColonne) {
        const int field = combo->currentData().toInt();
        // One entry per choice, in column order, with nothing where the column is not imported.
        fields.push_back(field < 0 ? std::nullopt : std::optional<Field>(Field(field)));
    }
    return fields;
}

bool TfrmImporta::remake()
{
    // An ImportError leaves its message in problem and the window open; an ArchiveError makes
    // remake return false.
    QString problem;
    bool read = true;
    {
        // The wait cursor lives in this inner block, so it is restored before showPreview and
        // before any failure is reported.
        const WaitCursor wait;
        const ColumnFields fields = chosenFields();
        try {
            // The new preview is built aside and only moved in once complete. A calendar passes no
            // column fields.
            ImportPreview made = previewSource(m_source, archiveFile(), m_source.calendar ? nullptr : &fields);
            m_preview = std::move(made);
        } catch (const ImportError& error) {
            // On failure the preview is emptied, so the grids and counts show nothing stale.
            m_preview = ImportPreview();
            problem = error.message();
        } catch (const ArchiveError&) {
            m_preview = ImportPreview();
            read = false;
        }
    }
    showPreview(problem);
    return read;
}

void TfrmImporta::showPreview(const QString& problem)
{
    // Both models must be reset after m_preview is replaced, before any other step asks the grids
    // to draw.
    m_cards->reset(m_source.calendar);
    m_leftOut->reset(m_source.calendar);
    // The sheet's message names the field missing; the choices above give it.
    lblAvviso->setText(problem.isEmpty() ? problem
                                         : problem + QStringLiteral(" Sceglierla per una delle colonne qui sopra."));
    lblAvviso->setVisible(!problem.isEmpty());
    lblEscluse->setVisible(!m_preview.leftOut.empty());
    grdEscluse->setVisible(!m_preview.leftOut.empty());
    // The count is blank while a problem is shown.
    lblConteggio->setText(problem.isEmpty() ? importCountText(m_preview, m_source.calendar) : QString());
    // Importa is enabled only when at least one card would be added, so a preview of cards that
    // are all present cannot be imported.
    btnImporta->setEnabled(m_preview.cardsToAdd() > 0);
}

void TfrmImporta::btnImportaClick()
{
    // Guards a click that arrives while no card would be added.
    if (m_preview.cardsToAdd() == 0)
        return;
    try {
        // Declared inside the try, the wait cursor is gone before the catch reports a failure.
        const WaitCursor wait;
        m_added = importCards(archiveFile(), m_preview);
    } catch (const ArchiveError&) {
        m_added = 0;
        reportArchiveFailure(this, MessageKind::Plain);
        return;
    }
    // m_added is read back through added() once the modal run returns.
    accept();
}

void TfrmImporta::btnAnnullaClick() { reject(); }

int importFromFile(QWidget* owner, const QString& path)
{
    // Optional because the source can only be made inside the try.
    std::optional<ImportSource> source;
    try {
        const WaitCursor wait;
        source = readImportSource(path, today());
        if (!source->calendar)
            headerColumns(source->sheet);  // a sheet with no row at all is no sheet to preview
    } catch (const ImportError& error) {
        // A file that cannot be read gives a warning and 0, before any window is made.
        platform().messages->show(owner, MessageKind::Warning, error.message());
        return 0;
    }
    // The source moves into the window, which uses it for every remake.
    TfrmImporta window(owner, path, std::move(*source));
    // The first preview is made before the window is shown; an archive failure then shows an error
    // and returns 0 without showing the window.
    if (!window.remake()) {
        reportArchiveFailure(owner, MessageKind::Error);
        return 0;
    }
    platform().modal->run(window);
    // The confirmation appears only when cards were added; a cancelled dialog is silent.
    if (window.added() > 0)
        platform().messages->show(owner, MessageKind::Information, importDoneText(window.added()));
    return window.added();
}

int importaSchede(QWidget* owner)
{
    const QString path = platform().files->openFile(owner, importChoiceTitle, importChoiceFilter());
    // An empty path returns 0 without reading any file.
    return path.isEmpty() ? 0 : importFromFile(owner, path);
}

}  // namespace memora
