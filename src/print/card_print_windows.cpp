/*
 * Builds the small fixed dialog, shared by print and preview, that asks before the current card is
 * printed. The constructor sizes and paints the window, lays out pictures made from the given
 * texts and two buttons, and centres it. Annulla rejects. The confirm button fills the card report
 * template from the current card's controls, today and the clock's time, lays it out, hands it to
 * deliver, then accepts. TfrmStampaScadenza delivers to the printer and TfrmStartup to a preview,
 * each with its own texts.
 */
#include "print/card_print_windows.h"

#include "colours/colours.h"
#include "current_card/current_card.h"
#include "platform/platform.h"
#include "print/print_artwork.h"
#include "print/printing.h"
#include "print/report_layout.h"
#include "widgets/artwork.h"
#include "widgets/window_look.h"

#include <QPushButton>

namespace memora {

CardPrintWindow::CardPrintWindow(QWidget* owner, const CurrentCard* card, const Texts& texts)
    : QDialog(owner), m_card(card)
{
    setWindowTitle(texts.caption);
    // The title bar shows only what these flags list, so there is no close button and the window
    // ends by its buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The client area is fixed at 364 by 287, and every geometry below fits inside it: the buttons
    // end at y 272, the person picture at 276.
    setFixedClientSize(this, 364, 287);
    setGradientBackground(this, steelBlue, Qt::white);
    createPictures(texts);
    createButtons(texts.confirm);
    centreWindow(this);
}

void CardPrintWindow::createPictures(const Texts& texts)
{
    auto* heading = new Picture(art::heading(texts.heading, texts.line), texts.heading + QLatin1Char('\n') + texts.line,
                                this);
    heading->setGeometry(16, 12, 332, 96);
    auto* icon = new Picture(art::printer(texts.magnifier), QString(), this);
    icon->setGeometry(16, 124, 72, 72);
    auto* instruction = new Picture(art::note(texts.instruction, noteYellow), texts.instruction, this);
    instruction->setGeometry(100, 120, 248, 82);
    auto* person = new Picture(art::person(steelBlue.darker(130)), QString(), this);
    person->setGeometry(160, 212, 44, 64);
}

void CardPrintWindow::createButtons(const QString& confirm)
{
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(16, 240, 130, 32);
    btnStampa = new QPushButton(confirm, this);
    btnStampa->setGeometry(218, 240, 130, 32);
    // The confirm button is the default and starts with focus, so Enter prints or opens the
    // preview.
    btnStampa->setDefault(true);
    btnStampa->setFocus();
    connect(btnAnnulla, &QPushButton::clicked, this, &CardPrintWindow::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &CardPrintWindow::btnStampaClick);
}

void CardPrintWindow::btnAnnullaClick() { reject(); }

void CardPrintWindow::btnStampaClick()
{
    // The day is read once and used both to fill the template and to lay it out, so both parts
    // agree even across midnight.
    const QDate day = today();
    ReportTemplate page = cardTemplate();
    // With no current card the template is filled from empty controls.
    fillCardTemplate(page, m_card ? m_card->cardControls() : CardControls(), day, platform().clock->now());
    deliver(layoutReport(page, day));
    // accept comes only after deliver returns, so the dialog closes once the page has gone to the
    // printer or the preview.
    accept();
}

TfrmStampaScadenza::TfrmStampaScadenza(QWidget* owner, const CurrentCard* card)
    : CardPrintWindow(owner, card,
                      {QStringLiteral(" Stampa scheda"), QStringLiteral("Stampa"), QStringLiteral("Stampa scheda"),
                       QStringLiteral("Questa operazione provveder\u00e0 a stampare la scheda corrente su carta con i "
                                      "dati immessi dall'utente."),
                       QStringLiteral("Premere il pulsante Stampa per dare avvio alla stampa oppure premere Annulla "
                                      "per annullare l'operazione."),
                       false})
{
    setObjectName(QStringLiteral("TfrmStampaScadenza"));
}

void TfrmStampaScadenza::deliver(const ReportDocument& page) { printing().print(this, page); }

TfrmStartup::TfrmStartup(QWidget* owner, const CurrentCard* card)
    : CardPrintWindow(owner, card,
                      {QStringLiteral(" Anteprima di stampa"), QStringLiteral("Mostra anteprima"),
                       QStringLiteral("Anteprima di stampa"),
                       QStringLiteral("Questa operazione consente di visualizzare in anteprima i dati che appariranno "
                                      "in stampa."),
                       QStringLiteral("Fare clic su Mostra anteprima per visualizzare il documento sullo schermo "
                                      "prima di eseguire la stampa su carta."),
                       true})
{
    setObjectName(QStringLiteral("TfrmStartup"));
}

void TfrmStartup::deliver(const ReportDocument& page) { printing().preview(this, page); }

}  // namespace memora
