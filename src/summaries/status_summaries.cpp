/*
 * Builds three summary windows from one shared class. Each one differs only in a StatusSummary
 * record: caption, banner text, the fields it reads, a membership test and a print title.
 * StatusSummaryWindow passes the texts to SummaryWindow and keeps the field set and the test. When
 * the program shows the window, FormShow scans the archive with them and hands the matching lines
 * to the panel.
 */
#include "summaries/status_summaries.h"

#include "platform/platform.h"
#include "rules/card_rules.h"
#include "rules/card_scan.h"
#include "summaries/summary_panel.h"
#include "widgets/archive_failure.h"
#include "widgets/summary_list.h"
#include "widgets/window_look.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace memora {

namespace {

const StatusSummary confermati{
    QStringLiteral(" Riepilogo impegni da assolvere"),
    QStringLiteral("IMPEGNI DA ASSOLVERE"),
    DaAssolvereFields,
    [](const TSchedaScadenza& card, QDate) { return DaAssolvere(card); },
    QStringLiteral("Riepilogo impegni da assolvere"),
};

// Of the three tests, only this one uses the day it receives. The other two ignore it, so only
// this list can change with the date the window is opened.
const StatusSummary scaduti{
    QStringLiteral(" Riepilogo impegni scaduti e non assolti"),
    QStringLiteral("IMPEGNI SCADUTI E NON ASSOLTI"),
    ScadutaNonAssoltaFields,
    [](const TSchedaScadenza& card, QDate today) { return ScadutaNonAssolta(card, today); },
    QStringLiteral("Riepilogo impegni scaduti e non assolti"),
};

const StatusSummary assolti{
    QStringLiteral(" Riepilogo impegni assolti"),
    QStringLiteral("IMPEGNI ASSOLTI"),
    AssoltaFields,
    [](const TSchedaScadenza& card, QDate) { return Assolta(card); },
    QStringLiteral("Riepilogo impegni assolti"),
};

}  // namespace

StatusSummaryWindow::StatusSummaryWindow(QWidget* owner, CurrentCard* card, const StatusSummary& summary)
    : SummaryWindow(owner, card, summary.caption, summary.banner, summary.printTitle),
      m_reads(summary.reads),
      m_belongs(summary.belongs)
{
    // Tab order runs from the search box to the list, then Stampa, Trova and Chiudi, which is not
    // the order in which the panel creates them.
    setTabChain({panContainer->txtTrova, panContainer->lstRecords, panContainer->btnStampa, panContainer->btnTrova,
                 panContainer->btnChiudi});
}

void StatusSummaryWindow::showEvent(QShowEvent* event)
{
    SummaryWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only shows caused by the program reload the list, so restoring the window keeps
    // its list, selection and search text.
    if (!event->spontaneous())
        FormShow();
}

// Loads the list once per showing; a card that cannot be classified is left
// out and the cards after it are still listed. An archive not read to its end
// leaves the lines found before and is reported.
void StatusSummaryWindow::FormShow()
{
    panContainer->resetFind();
    // The day is read once, so every card in one scan is judged against the same date.
    const QDate day = today();
    // The filter captures the day by value and this by pointer, and calls the stored membership
    // test for each card.
    const CardFilter filter{m_reads, [this, day](const TSchedaScadenza& card) { return m_belongs(card, day); }};
    SummaryScan scan = summaryLines(archiveFile(), filter);
    panContainer->showEntries(std::move(scan.entries));
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
    // The scan result is reported only after the entries are on screen, so the lines read before a
    // failure stay listed under the message.
    reportIncompleteScan(this, scan);
}

TfrmConfermati::TfrmConfermati(QWidget* owner, CurrentCard* card)
    : StatusSummaryWindow(owner, card, confermati)
{
    setObjectName(QStringLiteral("TfrmConfermati"));
}

TfrmScaduti::TfrmScaduti(QWidget* owner, CurrentCard* card)
    : StatusSummaryWindow(owner, card, scaduti)
{
    setObjectName(QStringLiteral("TfrmScaduti"));
}

TfrmAssolti::TfrmAssolti(QWidget* owner, CurrentCard* card)
    : StatusSummaryWindow(owner, card, assolti)
{
    setObjectName(QStringLiteral("TfrmAssolti"));
}

}  // namespace memora
