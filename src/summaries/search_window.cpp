/*
 * Implements the search window. A start panel holds ten criteria fields and a Cerca button that
 * scans the archive for matching cards, and the results appear on the inherited result panel
 * (panContainer). The start panel panAvvio takes the result panel's geometry, and after a complete
 * scan the two swap. Event filters on the fields and on btnCerca drive field highlights, move to
 * the next field on Enter, and show the wait label on a press. The field pointers and the m_fields
 * and m_highlights arrays are set only in createCriteria, so every handler relies on the
 * constructor having run it.
 */
#include "search_window.h"

#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "colours/colours.h"
#include "platform/platform.h"
#include "rules/card_scan.h"
#include "summaries/card_search.h"
#include "summaries/summary_artwork.h"
#include "summaries/summary_panel.h"
#include "widgets/archive_failure.h"
#include "widgets/artwork.h"
#include "widgets/keys.h"
#include "widgets/summary_list.h"
#include "widgets/window_look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace memora {

namespace {

using Form = TfrmTrovaScadenze;

// The criteria in their order: Enter and Tab go from each to the next, and
// the layout fills two columns row by row.
struct CriterionRow {
    // Pointers to members let one loop set each named form member from its row.
    QLineEdit* Form::*field;
    QLabel* Form::*label;
    Picture* Form::*highlight;
    const char* caption;
    const char* name;
};

// The index of each row is the SearchCriteria slot its text fills in btnCercaClick, and also its
// place in the Enter order and the layout.
const std::array<CriterionRow, searchCriteriaCount> criterionRows = {{
    {&Form::txtData, &Form::lblCampo01, &Form::effCampo01, "Data scadenza (gg/mm/aaaa):", "txtData"},
    {&Form::txtOra, &Form::lblCampo02, &Form::effCampo02, "Ora (hh:mm):", "txtOra"},
    {&Form::txtTipologia, &Form::lblCampo09, &Form::effCampo09, "Tipologia:", "txtTipologia"},
    {&Form::txtCausale, &Form::lblCampo10, &Form::effCampo10, "Causale:", "txtCausale"},
    {&Form::txtDettagli, &Form::lblCampo05, &Form::effCampo05, "Dettagli:", "txtDettagli"},
    {&Form::txtContatto, &Form::lblCampo06, &Form::effCampo06, "Persona / Ditta:", "txtContatto"},
    {&Form::txtTel, &Form::lblCampo07, &Form::effCampo07, "Telefono:", "txtTel"},
    {&Form::txtCel, &Form::lblCampo08, &Form::effCampo08, "Cellulare:", "txtCel"},
    {&Form::txtLuogo, &Form::lblCampo03, &Form::effCampo03, "Luogo:", "txtLuogo"},
    {&Form::txtNote, &Form::lblCampo04, &Form::effCampo04, "Note:", "txtNote"},
}};

// Creates labels that only hold a value as text and are never shown.
QLabel* makeHiddenLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->hide();
    return label;
}

}  // namespace

TfrmTrovaScadenze::TfrmTrovaScadenze(QWidget* owner, CurrentCard* card)
    : SummaryWindow(owner, card, QStringLiteral(" Trova scadenze in archivio"),
                    QStringLiteral("RISULTATI DI RICERCA"), QStringLiteral("Riepilogo scadenze in archivio"))
{
    setObjectName(QStringLiteral("TfrmTrovaScadenze"));
    createCriteriaPanel();
    createResultExtras();
    // The result panel stays hidden until a search completes.
    panContainer->hide();
    // Sets the Tab order: the ten fields in row order, then the start panel's buttons, then the
    // result panel's controls.
    setTabChain({txtData, txtOra, txtTipologia, txtCausale, txtDettagli, txtContatto, txtTel, txtCel, txtLuogo,
                 txtNote, btnAnnulla, btnCerca, panContainer->txtTrova, panContainer->btnTrova,
                 panContainer->lstRecords, panContainer->btnStampa, panContainer->btnChiudi});
}

void TfrmTrovaScadenze::createCriteriaPanel()
{
    panAvvio = new QWidget(this);
    // panContainer must already exist; the start panel takes its place and geometry so the two can
    // swap.
    panAvvio->setGeometry(panContainer->geometry());

    auto* box = new Picture(art::gradientBox(Qt::white, Qt::white, panelOutline), QString(), panAvvio);
    box->setGeometry(8, 8, 817, 86);
    auto* lens = new Picture(art::magnifier(lensFrame), QString(), panAvvio);
    lens->setGeometry(24, 17, 60, 68);
    const QFont hintFont(QStringLiteral("Verdana"), 9);
    lblRigo04 = makeLabel(QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle "
                                         "schede da trovare e premere il pulsante Cerca."),
                          hintFont, Qt::black, panAvvio);
    lblRigo05 = makeLabel(QStringLiteral("Lasciare in bianco tutti gli altri campi."), hintFont, Qt::black, panAvvio);
    lblRigo06 = makeLabel(QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."),
                          hintFont, Qt::black, panAvvio);
    lblRigo04->setWordWrap(true);
    lblRigo04->setGeometry(100, 12, 715, 34);
    lblRigo05->setGeometry(100, 48, 715, 18);
    lblRigo06->setGeometry(100, 68, 715, 18);

    auto* area = new Picture(art::gradientBox(QColor(200, 212, 230), Qt::white, panelOutline), QString(), panAvvio);
    area->setGeometry(8, 102, 817, 376);
    createCriteria(area);

    btnAnnulla = new WindowButton(QStringLiteral("Chiudi"), panAvvio);
    btnAnnulla->setGeometry(16, 491, 150, 30);
    btnCerca = new WindowButton(QStringLiteral("Cerca"), panAvvio);
    btnCerca->setGeometry(667, 491, 150, 30);
    // The filter catches the mouse press on btnCerca, before its click, to show the wait label.
    btnCerca->installEventFilter(this);
    lblAttendere = makeLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), hintFont, darkCyan, panAvvio);
    lblAttendere->setGeometry(176, 497, 481, 18);
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->hide();
    lblConta = makeHiddenLabel(QStringLiteral("0"), panAvvio);
    // Its text is compared with scadenzeTag in mayLoadIntoEditor.
    lblMemory = makeHiddenLabel(QStringLiteral("lblMemory"), panAvvio);

    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaScadenze::btnAnnullaClick);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaScadenze::btnCercaClick);
}

// The ten criteria on the area, with a white strip of pictures at its left.
void TfrmTrovaScadenze::createCriteria(QWidget* area)
{
    auto* strip = new Picture(art::gradientBox(Qt::white, Qt::white, panelOutline), QString(), area);
    // The strip takes the area's height, so the area's geometry must be set before createCriteria
    // runs.
    strip->setGeometry(0, 0, 72, area->height());
    const std::array<Artwork, 4> icons = {art::alarmClock(bannerRed), art::deskCalendar(),
                                          art::hourglass(hourglassSand, hourglassFrame),
                                          art::person(QColor(70, 110, 170))};
    for (std::size_t k = 0; k < icons.size(); ++k)
        (new Picture(icons[k], QString(), area))->setGeometry(12, 20 + int(k) * 90, 48, 56);

    for (int k = 0; k < searchCriteriaCount; ++k) {
        const CriterionRow& row = criterionRows[std::size_t(k)];
        // Worked example: k = 5 gives column x = 100 + 370 = 470 and row y = 10 + 2 × 72 = 154.
        // The last k = 9 puts its field at y 298 + 26 = 324, inside the 376-high area.
        const int x = 100 + (k % 2) * 370;
        const int y = 10 + (k / 2) * 72;
        Picture* highlight = new Picture(art::fieldHighlight(), QString(), area);
        // The highlight frames the field: 4 further left, 4 higher and 8 wider, shown only while
        // the field has focus.
        highlight->setGeometry(x - 4, y + 22, 328, 30);
        highlight->hide();
        QLabel* label =
            makeLabel(QString::fromUtf8(row.caption), QFont(QStringLiteral("Verdana"), 12), Qt::black, area);
        label->setGeometry(x, y, 320, 20);
        auto* field = new QLineEdit(area);
        field->setObjectName(QString::fromLatin1(row.name));
        field->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        field->setGeometry(x, y + 26, 320, 22);
        field->installEventFilter(this);
        label->setBuddy(field);
        // The caption doubles as the field's accessible name.
        field->setAccessibleName(label->text());
        this->*row.field = field;
        this->*row.label = label;
        this->*row.highlight = highlight;
        // These arrays, indexed like criterionRows, are what the event filter and btnCercaClick
        // walk.
        m_fields[std::size_t(k)] = field;
        m_highlights[std::size_t(k)] = highlight;
    }
}

void TfrmTrovaScadenze::createResultExtras()
{
    lblTrovate = makeLabel(QString(), QFont(QStringLiteral("Verdana"), 9), darkCyan, panContainer);
    lblTrovate->setGeometry(176, 497, 481, 18);
    lblTrovate->setAlignment(Qt::AlignCenter);
}

void TfrmTrovaScadenze::showEvent(QShowEvent* event)
{
    SummaryWindow::showEvent(event);
    // Only shows the program itself requests run FormShow; shows from the window system do not.
    if (!event->spontaneous())
        FormShow();
}

void TfrmTrovaScadenze::FormShow()
{
    panContainer->resetFind();
    txtData->setFocus(Qt::OtherFocusReason);
}

bool TfrmTrovaScadenze::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress) {  // btnCercaMouseDown
        lblAttendere->show();
        // Returning false lets the button still receive the press and produce its click.
        return false;
    }
    // Any event of a criteria field goes to criterionEvent with that field's index.
    for (int k = 0; k < searchCriteriaCount; ++k)
        if (watched == m_fields[std::size_t(k)])
            return criterionEvent(k, event);
    return SummaryWindow::eventFilter(watched, event);
}

// txtDataEnter ... txtNoteEnter, the Exit and the KeyDown handlers.
bool TfrmTrovaScadenze::criterionEvent(int k, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: m_highlights[std::size_t(k)]->show(); return false;
    case QEvent::FocusOut: m_highlights[std::size_t(k)]->hide(); return false;
    case QEvent::KeyPress: {
        if (!isEnterKey(static_cast<QKeyEvent*>(event)->key()))
            return false;
        // Enter wraps around: on txtNote (k = 9) it moves to txtData (k = 0).
        m_fields[std::size_t((k + 1) % searchCriteriaCount)]->setFocus(Qt::TabFocusReason);
        // The Enter key is consumed, so the line edit never sees it.
        return true;
    }
    default: return false;
    }
}

void TfrmTrovaScadenze::btnCercaClick()
{
    SearchCriteria criteria;
    for (int k = 0; k < searchCriteriaCount; ++k)
        criteria[std::size_t(k)] = m_fields[std::size_t(k)]->text();
    const CardSearch search(criteria);
    // lblConta keeps search.given() as text.
    lblConta->setText(QString::number(search.given()));
    // The old results are cleared first, so an incomplete scan leaves the list empty.
    panContainer->lstRecords->lines().clear();
    SummaryScan scan = summaryLines(
        archiveFile(), {search.reads(), [&search](const TSchedaScadenza& card) { return search.matches(card); }});
    // On an incomplete scan the entries found are dropped with scan, and the start panel stays
    // shown.
    if (!scan.complete) {
        reportIncompleteScan(this, scan);
        return;
    }
    panContainer->showEntries(std::move(scan.entries));
    showResults();
}

void TfrmTrovaScadenze::showResults()
{
    // The count is read from the list after showEntries has filled it.
    const int count = panContainer->lstRecords->model()->rowCount();
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(count));
    panContainer->show();
    panAvvio->hide();
    panContainer->txtTrova->clear();
    // The find box starts empty and focused, ready to search within the results.
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaScadenze::btnAnnullaClick() { close(); }

bool TfrmTrovaScadenze::mayLoadIntoEditor() const { return trimmed(lblMemory->text()) == scadenzeTag; }

void TfrmTrovaScadenze::FormClose()
{
    SummaryWindow::FormClose();
    // The wait label shown on pressing Cerca is hidden here so it does not remain from the last
    // search.
    lblAttendere->hide();
}

}  // namespace memora
