/*
 * Builds the card editor window and ties its controls to the archive. CaricaScheda and the
 * navigation commands fill the controls from a card, and cardFromControls reads them back into a
 * card for saving. keepShownCard records the card as last loaded, cleared, duplicated or saved,
 * and mayLeaveCard compares the controls with that record before any step that would replace them,
 * offering to save. Key presses and focus loss on the fields pass through eventFilter, which
 * applies the field rules; storeCard applies them again before reading, so text set without keys
 * is held to them too. The other commands open modal windows on the current card or the archive.
 */
#include "editor/card_editor.h"

#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "editor/card_store.h"
#include "editor/date_picker.h"
#include "editor/editor_accessibility.h"
#include "editor/email_link.h"
#include "editor/field_rules.h"
#include "export/export_window.h"
#include "import/import_window.h"
#include "info/help_window.h"
#include "info/misc.h"
#include "platform/platform.h"
#include "print/card_print_windows.h"
#include "summaries/search_window.h"
#include "summaries/status_summaries.h"
#include "colours/colours.h"
#include "widgets/archive_failure.h"
#include "widgets/keys.h"
#include "widgets/picture.h"
#include "widgets/window_look.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

namespace memora {

namespace {

const QString readyText = QStringLiteral("Pronto per archiviare una nuova scheda...");
const QString emptyArchiveText = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString cardInsertedText = QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.");
const QString changesSavedText =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString duplicateRefusedText = QStringLiteral(
    "Attenzione: la duplicazione di una scheda pu\u00f2 avvenire soltanto dopo che questa \u00e8 stata inserita "
    "in archivio.");
const QString unsavedChangesText = QStringLiteral("La scheda \u00e8 stata modificata. Salvare le modifiche?");
const QString duplicatedText = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");

// The fields whose text the controls hold, in record order.
constexpr Field textFields[] = {
    Field::Data, Field::OreApp, Field::MinutiApp, Field::Ora, Field::Avviso, Field::Tipologia, Field::Causale,
    Field::Dettagli, Field::Contatto, Field::Tel, Field::Cel, Field::Email, Field::Luogo, Field::Importo, Field::Note,
};

// Rewrites a field only when the text differs, so a field that stands as
// it is keeps its cursor.
void setTextIfOther(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// Puts text in a field to be read from its first character. A field keeps
// the scroll of its previous text until it is painted, and a scroll beyond
// the end of the new text would show that end: the field painted empty
// forgets it.
void showFromStart(QLineEdit* edit, const QString& text)
{
    edit->setText(QString());
    edit->grab();
    edit->setText(text);
    edit->home(false);
}

// Empties a label that assistive tools read by its text: QLabel announces a
// new text given by setText, but not the emptying by clear.
void emptyLabel(QLabel* label) { label->setText(QString()); }

// A control that takes input: moving the mouse over it leaves the status line as it is.
bool takesInput(const QWidget* widget)
{
    // Walking up the parents makes a child of a control, such as a combo box's inner line edit,
    // count as that control.
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
            || qobject_cast<const QAbstractButton*>(widget))
            return true;
    return false;
}

// Opens a window that works on the current card: owned by the editor, which
// is its card, shown modally and destroyed when it closes.
template <typename Window>
void openOnTheCard(TfrmArchivio_Scadenze& editor)
{
    // The window is a local, so it is destroyed as soon as the modal run returns.
    Window window(&editor, &editor);
    platform().modal->run(window);
}

}  // namespace

TfrmArchivio_Scadenze::TfrmArchivio_Scadenze() : QWidget(nullptr)
{
    installEditorAccessibility();
    setObjectName(QStringLiteral("TfrmArchivio_Scadenze"));
    setWindowTitle(QStringLiteral(" Memora - Archivio Scadenze"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedClientSize(this, 988, 660);
    setGradientBackground(this, steelBlue, Qt::white);
    setMouseTracking(true);
    // The areas are built before connectControls, which wires the buttons and fields they create,
    // and before FormCreate, which writes to the status line they hold.
    createCardArea();
    createCommands();
    createNavigation();
    createStatusLine();
    connectControls();
    FormCreate();
    centreWindow(this);
}

void TfrmArchivio_Scadenze::describe(PictureButton* button, const QString& description)
{
    button->setDescription(description);
    // The description is captured by value, so each button puts its own text on the status line
    // while hovered.
    connect(button, &PictureButton::hovered, this, [this, description] { panInfo->setText(description); });
}

void TfrmArchivio_Scadenze::connectControls()
{
    const std::pair<PictureButton*, const char*> descriptions[] = {
        {cmdNuovo, "Prepara la schermata per la registrazione di una nuova scheda."},
        {cmdDuplica, "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {cmdSalva, "Salva la scheda corrente in archivio."},
        {cmdTrova, "Trova una scheda in archivio."},
        {cmdAnteprima, "Visualizza l'anteprima di stampa della scheda corrente."},
        {cmdStampa, "Stampa la scheda corrente."},
        {cmdAssolti, "Visualizza il riepilogo degli impegni assolti."},
        {cmdDaAssolvere, "Visualizza il riepilogo degli impegni da assolvere, sia scaduti che non."},
        {cmdScaduti, "Visualizza il riepilogo degli impegni scaduti e non assolti."},
        {cmdEsporta, "Esporta l'archivio in un file di Excel."},
        {cmdImporta, "Importa in archivio le schede di un foglio di calcolo o di un calendario."},
        {cmdGuida, "Visualizza la guida in linea."},
        {cmdEsci, "Esci da questa schermata di lavoro."},
        {cmdPrimo, "Visualizza la prima scheda in archivio."},
        {cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {impData, "Importa la data dal calendario."},
        {btnEmail, "Invia una e-mail all'indirizzo indicato."},
    };
    for (const auto& [button, description] : descriptions)
        describe(button, QString::fromUtf8(description));
    // The keys a user of any desktop program tries first; each is a window
    // shortcut, so it works from every field before the field's own key
    // rules see a key.
    const std::pair<PictureButton*, QKeySequence> shortcuts[] = {
        {cmdNuovo, QKeySequence(Qt::CTRL | Qt::Key_N)},     {cmdDuplica, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {cmdSalva, QKeySequence(Qt::CTRL | Qt::Key_S)},     {cmdTrova, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {cmdStampa, QKeySequence(Qt::CTRL | Qt::Key_P)},    {cmdGuida, QKeySequence(Qt::Key_F1)},
        {cmdEsci, QKeySequence(Qt::Key_Escape)},            {cmdPrimo, QKeySequence(Qt::ALT | Qt::Key_Home)},
        {cmdIndietro, QKeySequence(Qt::ALT | Qt::Key_Left)}, {cmdAvanti, QKeySequence(Qt::ALT | Qt::Key_Right)},
        {cmdUltimo, QKeySequence(Qt::ALT | Qt::Key_End)},
    };
    for (const auto& [button, keys] : shortcuts)
        addShortcut(button, keys);
    const QString tickDescription =
        QStringLiteral("Spunta questa casella per indicare che l'impegno \u00e8 stato assolto.");
    chkOttemperata->setToolTip(tickDescription);
    chkOttemperata->setAccessibleDescription(tickDescription);
    // Mouse tracking makes the tick box report moves with no button held; eventFilter turns them
    // into its description on the status line.
    chkOttemperata->setMouseTracking(true);
    chkOttemperata->installEventFilter(this);

    connect(cmdNuovo, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdNuovoClick);
    connect(cmdDuplica, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdDuplicaClick);
    connect(cmdSalva, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdSalvaClick);
    connect(cmdEsci, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdEsciClick);
    connect(cmdPrimo, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdPrimoClick);
    connect(cmdIndietro, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdIndietroClick);
    connect(cmdAvanti, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdAvantiClick);
    connect(cmdUltimo, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdUltimoClick);
    connect(impData, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::impDataClick);
    connect(btnEmail, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::btnEmailClick);
    connect(cmdGuida, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdGuidaClick);
    connect(cmdAnteprima, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdAnteprimaClick);
    connect(cmdStampa, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdStampaClick);
    connect(cmdEsporta, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdEsportaClick);
    connect(cmdImporta, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdImportaClick);
    connect(cmdTrova, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdTrovaClick);
    connect(cmdAssolti, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdAssoltiClick);
    connect(cmdDaAssolvere, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdDaAssolvereClick);
    connect(cmdScaduti, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::cmdScadutiClick);
    connect(txtEmail, &QLineEdit::textEdited, this, &TfrmArchivio_Scadenze::txtEmailTyping);
    // Ora is the label that shows the composed time and is never typed into, so it gets no key or
    // leave rules.
    for (Field field : textFields)
        if (field != Field::Ora)
            control(field)->installEventFilter(this);

    setTabChain({txtData, txtOreApp, txtMinutiApp, txtAvviso, txtTipologia, txtCausale, txtDettagli, txtContatto,
                 txtTel, txtCel, txtEmail, txtLuogo, txtImporto, chkOttemperata, txtNote, cmdNuovo, cmdDuplica,
                 cmdSalva, cmdTrova, cmdAnteprima, cmdStampa, cmdAssolti, cmdDaAssolvere, cmdScaduti, cmdEsporta,
                 cmdImporta, cmdGuida, cmdEsci, cmdPrimo, cmdIndietro, cmdAvanti, cmdUltimo, impData, btnEmail});
}

void TfrmArchivio_Scadenze::FormCreate() { panInfo->setText(readyText); }

void TfrmArchivio_Scadenze::FormShow()
{
    // The home window hands over to the editor: it takes the keyboard, so
    // the focus moves between the fields and their leave rules run.
    activateWindow();
    // Each show by the program starts the editor on an empty card.
    clearCard();
}

void TfrmArchivio_Scadenze::FormClose()
{
    // Closing the editor brings back the home window that opened it, when there is one.
    if (m_home)
        m_home->show();
}

void TfrmArchivio_Scadenze::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only a
    // show the program asks for clears the card.
    if (!event->spontaneous())
        FormShow();
}

void TfrmArchivio_Scadenze::closeEvent(QCloseEvent* event)
{
    // Ignoring the close keeps the editor open when the user cancels or the save that was asked
    // for fails.
    if (!mayLeaveCard())
        return event->ignore();
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmArchivio_Scadenze::mouseMoveEvent(QMouseEvent* event)
{
    // Moving over empty space in the window clears the status line; over an input control the last
    // description stays.
    if (!takesInput(childAt(event->position().toPoint())))
        FormMouseMove();
    QWidget::mouseMoveEvent(event);
}

void TfrmArchivio_Scadenze::FormMouseMove() { emptyLabel(panInfo); }

// ---- The fields as the record names them

QWidget* TfrmArchivio_Scadenze::control(Field field) const
{
    switch (field) {
    case Field::Data: return txtData;
    case Field::OreApp: return txtOreApp;
    case Field::MinutiApp: return txtMinutiApp;
    case Field::Ora: return lblOra;
    case Field::Avviso: return txtAvviso;
    case Field::Tipologia: return txtTipologia;
    case Field::Causale: return txtCausale;
    case Field::Dettagli: return txtDettagli;
    case Field::Contatto: return txtContatto;
    case Field::Tel: return txtTel;
    case Field::Cel: return txtCel;
    case Field::Email: return txtEmail;
    case Field::Luogo: return txtLuogo;
    case Field::Importo: return txtImporto;
    case Field::Note: return txtNote;
    case Field::Assolto: return chkOttemperata;
    }
    return nullptr;
}

QString TfrmArchivio_Scadenze::fieldText(Field field) const
{
    const QWidget* widget = control(field);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    // The fallback reads the Ora label, the one control in textFields that is neither a line edit
    // nor a combo box.
    return lblOra->text();
}

void TfrmArchivio_Scadenze::setFieldText(Field field, const QString& text)
{
    QWidget* widget = control(field);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        showFromStart(edit, text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(text);
    else
        lblOra->setText(text);
}

std::optional<Field> TfrmArchivio_Scadenze::fieldOf(const QObject* object) const
{
    for (Field field : textFields)
        if (object && (control(field) == object || control(field) == object->parent()))
            return field;
    return std::nullopt;
}

void TfrmArchivio_Scadenze::CaricaScheda(const TSchedaScadenza& card, int cardNumber)
{
    // Loading replaces every control, so unsaved changes are offered for saving first; a cancel
    // leaves the shown card as it is.
    if (mayLeaveCard())
        loadCard(card, cardNumber);
}

void TfrmArchivio_Scadenze::loadCard(const TSchedaScadenza& card, int cardNumber)
{
    for (Field field : textFields)
        setFieldText(field, trimmed(card[field]));
    const QString flag = trimmed(card.Assolto);
    // A flag that is neither value leaves the tick box as it was.
    if (flag == flagFulfilled)
        chkOttemperata->setChecked(true);
    else if (flag == flagPending)
        chkOttemperata->setChecked(false);
    lblPosizione->setText(QString::number(cardNumber));
    // The loaded card becomes the reference for mayLeaveCard, so a freshly loaded card counts as
    // unchanged.
    keepShownCard();
}

CardControls TfrmArchivio_Scadenze::cardControls() const
{
    CardControls card;
    card.txtData = txtData->text();
    // Hour and minute are combo boxes, so their current text is read rather than a list index.
    card.txtOreApp = txtOreApp->currentText();
    card.txtMinutiApp = txtMinutiApp->currentText();
    card.txtTipologia = txtTipologia->text();
    card.txtCausale = txtCausale->text();
    card.txtDettagli = txtDettagli->text();
    card.txtContatto = txtContatto->text();
    card.txtTel = txtTel->text();
    card.txtCel = txtCel->text();
    card.txtEmail = txtEmail->text();
    card.txtLuogo = txtLuogo->text();
    card.txtImporto = txtImporto->text();
    card.txtNote = txtNote->text();
    card.chkOttemperata = chkOttemperata->isChecked();
    return card;
}

void TfrmArchivio_Scadenze::setDueDate(const QString& date) { txtData->setText(date); }

TSchedaScadenza TfrmArchivio_Scadenze::cardFromControls() const
{
    TSchedaScadenza card;
    for (Field field : textFields)
        card[field] = trimmed(fieldText(field));
    card.Assolto = chkOttemperata->isChecked() ? flagFulfilled : flagPending;
    return card;
}

// ---- Clearing, saving, duplicating

void TfrmArchivio_Scadenze::resetTime()
{
    for (QComboBox* combo : {txtOreApp, txtMinutiApp}) {
        // Index -1 deselects any list entry, so the edit text "00" stands on its own and not an
        // entry's text.
        combo->setCurrentIndex(-1);
        combo->setEditText(QStringLiteral("00"));
    }
}

void TfrmArchivio_Scadenze::clearCard()
{
    resetTime();
    txtData->clear();
    txtAvviso->setText(QStringLiteral("0"));
    for (QLineEdit* edit : {txtTipologia, txtCausale, txtDettagli, txtContatto, txtTel, txtCel, txtEmail, txtLuogo})
        edit->clear();
    txtImporto->setText(zeroAmount);
    txtNote->clear();
    chkOttemperata->setChecked(false);
    emptyLabel(lblPosizione);
    // Recording the cleared card means that closing or navigating straight away asks nothing.
    keepShownCard();
    txtData->setFocus();
}

void TfrmArchivio_Scadenze::keepShownCard() { m_keptCard = cardAsSaved(cardFromControls()); }

bool TfrmArchivio_Scadenze::mayLeaveCard()
{
    // Both sides pass through cardAsSaved, so a card left as loaded compares equal to what
    // keepShownCard recorded.
    if (cardAsSaved(cardFromControls()) == m_keptCard)
        return true;
    switch (platform().messages->askOrCancel(this, unsavedChangesText)) {
    // Yes leaves the card only when the save succeeds; a failed save keeps the user on it.
    case Answer::Yes: return storeCard();
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    return false;
}

void TfrmArchivio_Scadenze::cmdNuovoClick()
{
    if (mayLeaveCard())
        clearCard();
}

bool TfrmArchivio_Scadenze::requiredFieldsPresent()
{
    const std::pair<QLineEdit*, const char*> required[] = {
        {txtData, "Attenzione: per salvare la scheda è necessario indicare la data della scadenza."},
        {txtAvviso, "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso rispetto alla "
                    "data della scadenza."},
        {txtTipologia, "Attenzione: per salvare la scheda è necessario indicare la tipologia di scadenza."},
        {txtCausale, "Attenzione: per salvare la scheda è necessario indicare la causale della scadenza."},
    };
    for (const auto& [field, warning] : required) {
        // Blanks alone count as empty; the first missing field gets the warning and the focus, and
        // the fields after it are not checked.
        if (trimmed(field->text()).isEmpty()) {
            platform().messages->show(this, MessageKind::Warning, QString::fromUtf8(warning));
            field->setFocus();
            return false;
        }
    }
    return true;
}

void TfrmArchivio_Scadenze::showArchiveFailure() { reportArchiveFailure(this, MessageKind::Error); }

void TfrmArchivio_Scadenze::holdFieldsToRules()
{
    // The notice is brought to its saved form here, since fieldLeft has no leave rule for it.
    setTextIfOther(txtAvviso, noticeOnSave(txtAvviso->text()));
    for (Field field : {Field::OreApp, Field::MinutiApp, Field::Importo})
        fieldLeft(field);
}

void TfrmArchivio_Scadenze::cmdSalvaClick() { storeCard(); }

bool TfrmArchivio_Scadenze::storeCard()
{
    // Leaving the field being edited applies its leave rule before anything
    // is read. Text can also arrive without keys or focus (an assistive tool
    // sets it, or the window is in the background), so the notice, time and
    // amount rules are applied here to whatever the fields hold.
    btnFocus->setFocus(Qt::OtherFocusReason);
    holdFieldsToRules();

    if (!requiredFieldsPresent())
        return false;
    // The Ora label is composed from the trimmed hour and minute before cardFromControls reads it,
    // e.g. "09" and "30" give "09:30".
    lblOra->setText(trimmed(txtOreApp->currentText()) + u':' + trimmed(txtMinutiApp->currentText()));

    const QString number = trimmed(lblPosizione->text());
    // An empty position means a new card to append; a position that is not a number is reported as
    // an archive failure and nothing is written.
    const std::optional<int> stored = number.isEmpty() ? std::nullopt : parseWholeNumber(number);
    if (!number.isEmpty() && !stored) {
        showArchiveFailure();
        return false;
    }
    try {
        // The position saveCard returns goes into the label, so a later save of this card passes
        // it as the stored position.
        lblPosizione->setText(QString::number(saveCard(archiveFile(), cardFromControls(), stored)));
    } catch (const ArchiveError&) {
        showArchiveFailure();
        return false;
    }
    // Only a completed save updates the kept card; after a failure the edits still count as
    // unsaved.
    keepShownCard();
    platform().messages->show(this, MessageKind::Information, stored ? changesSavedText : cardInsertedText);
    return true;
}

void TfrmArchivio_Scadenze::cmdDuplicaClick()
{
    // A card with no position has not been stored, so duplicating it is refused.
    if (trimmed(lblPosizione->text()).isEmpty()) {
        platform().messages->show(this, MessageKind::Warning, duplicateRefusedText);
        return;
    }
    // With the position emptied, the next save appends a new card instead of overwriting the one
    // copied from.
    emptyLabel(lblPosizione);
    try {
        // Opening the archive for reading and letting it close at once checks that it can be
        // reached before the card becomes a copy.
        ArchiveFile archive(archiveFile(), ArchiveAccess::Read);
    } catch (const ArchiveError&) {
        return showArchiveFailure();
    }
    resetTime();
    txtData->clear();
    // The copy is a deadline still to meet, even when the card it comes from
    // was met: a ticked copy would never be announced.
    chkOttemperata->setChecked(false);
    // Keeping the copy as the reference means leaving it untouched asks nothing; only edits made
    // after duplicating prompt a save.
    keepShownCard();
    txtData->setFocus();
    platform().messages->show(this, MessageKind::Information, duplicatedText);
}

void TfrmArchivio_Scadenze::cmdEsciClick() { close(); }

// ---- Navigation

void TfrmArchivio_Scadenze::runNavigation(NavigationCommand command)
{
    Navigation result;
    try {
        // navigate works from the position text as the label holds it and reads the archive at
        // each step.
        result = navigate(archiveFile(), command, lblPosizione->text());
    } catch (const ArchiveError&) {
        return showArchiveFailure();
    }
    switch (result.step.kind) {
    // CaricaScheda asks about unsaved changes first, so moving off an edited card can be
    // cancelled.
    case NavigationStep::Kind::ShowCard: CaricaScheda(result.card, result.step.card); break;
    case NavigationStep::Kind::EmptyArchive:
        // Whether the position is emptied is decided by the navigation and carried in the step.
        if (result.step.emptiesNumber)
            emptyLabel(lblPosizione);
        platform().messages->show(this, MessageKind::Information, emptyArchiveText);
        break;
    case NavigationStep::Kind::BadNumber: showArchiveFailure(); break;
    case NavigationStep::Kind::Nothing: break;
    }
}

void TfrmArchivio_Scadenze::cmdPrimoClick() { runNavigation(NavigationCommand::Primo); }
void TfrmArchivio_Scadenze::cmdIndietroClick() { runNavigation(NavigationCommand::Indietro); }
void TfrmArchivio_Scadenze::cmdAvantiClick() { runNavigation(NavigationCommand::Avanti); }
void TfrmArchivio_Scadenze::cmdUltimoClick() { runNavigation(NavigationCommand::Ultimo); }

// ---- The field rules

void TfrmArchivio_Scadenze::impDataClick()
{
    TfrmCalendario picker(this, this);
    // The tag in the picker's memory label tells it where it was opened from, as the search is
    // told in cmdTrovaClick.
    picker.lblMemory->setText(dateTarget);
    platform().modal->run(picker);
    activateWindow();  // back to the field that had the focus, even where no window manager does it
}

bool TfrmArchivio_Scadenze::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chkOttemperata && event->type() == QEvent::MouseMove) {
        panInfo->setText(chkOttemperata->toolTip());
        // The move is consumed only when no button is held, so a press or drag over the box still
        // reaches it.
        return static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
    }
    const std::optional<Field> field = fieldOf(watched);
    if (!field)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return fieldKeyPress(*field, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A drop-down list opening or another window coming to the front does
        // not leave the field.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            fieldLeft(*field);
    }
    return QWidget::eventFilter(watched, event);
}

// True when the key is discarded.
bool TfrmArchivio_Scadenze::fieldKeyPress(Field field, QKeyEvent* event)
{
    const int key = event->key();
    // Tab keys always reach the field, so the focus moves as usual.
    if (isTabKey(key))
        return false;
    if (field == Field::Data) {
        // Keys that empty the field or open the picker are consumed; keys the date rule leaves
        // alone pass on to the field.
        const DateFieldKey action = dateFieldKey(key);
        if (action == DateFieldKey::Empties)
            txtData->clear();
        else if (action == DateFieldKey::OpensPicker)
            openPickerAfterTheKey();
        return action != DateFieldKey::Ignored;
    }
    if (isEnterKey(key)) {
        // As Tab does, so the text of the next field is selected and typing replaces it.
        control(enterChainNext(field).value())->setFocus(Qt::TabFocusReason);
        return true;
    }
    switch (field) {
    case Field::OreApp:
    // Only the keys that open the drop-down reach the hour and minute boxes; every other key is
    // consumed.
    case Field::MinutiApp: return !opensDropDown(key, event->modifiers());
    case Field::Avviso: return !noticeKeyAccepted(key, event->text());
    case Field::Importo: return !amountKeyAccepted(key, event->text());
    default: return false;
    }
}

// The picker's modal loop runs once the key has been dispatched, not inside
// the dispatch; keys that come before it opens open no second picker.
void TfrmArchivio_Scadenze::openPickerAfterTheKey()
{
    if (m_pickerPosted)
        return;
    // The flag is cleared inside the queued call before the picker runs, so a key after the picker
    // closes can open it again.
    m_pickerPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pickerPosted = false;
            impDataClick();
        },
        Qt::QueuedConnection);
}

void TfrmArchivio_Scadenze::fieldLeft(Field field)
{
    if (field == Field::OreApp)
        setTextIfOther(txtOreApp->lineEdit(), timeOnLeave(txtOreApp->currentText(), hourEntries));
    else if (field == Field::MinutiApp)
        setTextIfOther(txtMinutiApp->lineEdit(), timeOnLeave(txtMinutiApp->currentText(), minuteEntries));
    else if (field == Field::Importo)
        setTextIfOther(txtImporto, amountOnLeave(txtImporto->text()));
}

void TfrmArchivio_Scadenze::txtEmailTyping()
{
    const QString typed = txtEmail->text();
    const QString kept = emailAfterTyping(typed);
    if (kept == typed)
        return;
    // leading is where the kept text starts within the typed text, e.g. typed " a@b" and kept
    // "a@b" give 1; the cursor moves left by it and is clamped into the new text.
    const qsizetype leading = typed.indexOf(kept);
    const int cursor = txtEmail->cursorPosition();
    txtEmail->setText(kept);
    txtEmail->setCursorPosition(int(qBound<qsizetype>(0, cursor - leading, kept.size())));
}

void TfrmArchivio_Scadenze::btnEmailClick()
{
    // The link is built from the field's text as it stands when the button is clicked.
    TMisc::Open(mailtoLink(txtEmail->text()));
}

void TfrmArchivio_Scadenze::cmdGuidaClick() { MostraGuida(this, HelpTopicId::Archivio); }

void TfrmArchivio_Scadenze::cmdAnteprimaClick() { openOnTheCard<TfrmStartup>(*this); }
void TfrmArchivio_Scadenze::cmdStampaClick() { openOnTheCard<TfrmStampaScadenza>(*this); }

void TfrmArchivio_Scadenze::cmdEsportaClick()
{
    TfrmExpScadenzario view(this);
    platform().modal->run(view);
}

// The cards are appended after the last one; the card shown stays, and the
// navigation, which reads the archive at each step, reaches the new ones.
void TfrmArchivio_Scadenze::cmdImportaClick()
{
    importaSchede(this);
    activateWindow();  // back to the field that had the focus, as after the picker
}

// The search, told by its opener tag that it was opened by the editor.
void TfrmArchivio_Scadenze::cmdTrovaClick()
{
    TfrmTrovaScadenze search(this, this);
    search.lblMemory->setText(scadenzeTag);
    platform().modal->run(search);
}

void TfrmArchivio_Scadenze::cmdAssoltiClick() { openOnTheCard<TfrmAssolti>(*this); }
void TfrmArchivio_Scadenze::cmdDaAssolvereClick() { openOnTheCard<TfrmConfermati>(*this); }
void TfrmArchivio_Scadenze::cmdScadutiClick() { openOnTheCard<TfrmScaduti>(*this); }

}  // namespace memora
