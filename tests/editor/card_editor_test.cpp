// The card editor, headless: clearing, showing, navigating, saving,
// duplicating, the field rules at work in the window, and the date picker.
#include "app/home_window.h"
#include "app/program.h"
#include "archive/archive_file.h"
#include "archive/card_record.h"
#include "editor/card_editor.h"
#include "editor/date_picker.h"
#include "editor_controls.h"
#include "fake_current_card.h"
#include "fake_platform.h"
#include "file_permissions.h"
#include "info/help_window.h"
#include "widgets/picture.h"
#include "widgets/summary_list.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QTest>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace memora;
using memora::test::makeCard;
using memora::test::readBytes;
using memora::test::writeArchive;

namespace {

// The information message the navigation tests expect when the archive holds no card: the rows
// with N = 0, and the Ultimo press that finds no archive file.
const QString emptyArchiveText = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Expected after a save with no card number, which appends the card and then shows the new card's
// number.
const QString insertedText = QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.");
// Expected after a save while a card number is shown, which overwrites that card's record in place
// and leaves the file's size as it was.
const QString changedText =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// The text Duplica shows. QCOMPARE checks it character for character, so its "\n\r\n\r" separators
// must match the editor's text exactly.
const QString duplicatedText = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");
// A sentinel reason that the navigation tests write into txtCausale before a command. If it is
// still there afterwards, the command did not replace the shown card.
const QString beingEdited = QStringLiteral("In modifica");

// Card k of the fixture archives: its reason names it.
TSchedaScadenza fixtureCard(int k)
{
    // Zero-pads k to two digits, so k = 7 gives the date "07/04/2014" and "7" as makeCard's second
    // argument. Each fixture card therefore differs by date as well as by reason.
    TSchedaScadenza card = makeCard(QStringLiteral("%1/04/2014").arg(k, 2, 10, QChar(u'0')), QString::number(k));
    // The reason "Scheda k" lets a test tell which archive position is on screen just by reading
    // txtCausale.
    card.Causale = QStringLiteral("Scheda %1").arg(k);
    return card;
}

// Builds cards 1 to count in order, so position k of an archive written from this list holds
// fixtureCard(k). A count of 0 gives an empty list, which the navigation rows use for an archive
// with no cards.
QList<TSchedaScadenza> fixtureCards(int count)
{
    QList<TSchedaScadenza> cards;
    // Starts at 1, not 0, to match the card numbers the editor shows in lblPosizione.
    for (int k = 1; k <= count; ++k)
        cards << fixtureCard(k);
    return cards;
}

// Card numbers are 1-based, so card 3 starts at byte 2 * recordSize. For a card past the end,
// QByteArray::mid returns a shorter array or an empty one.
QByteArray recordBytes(const QByteArray& file, int card) { return file.mid((card - 1) * recordSize, recordSize); }

// The bytes of the archive file at path, or nothing when no file of its own
// stands there (none, a directory, a link to a device).
std::optional<QByteArray> archiveBytes(const QString& path)
{
    // QFileInfo::isFile follows links, so a link to a regular file would pass it. The extra
    // isSymLink test sends links, such as one to /dev/full, to std::nullopt, together with
    // directories and absent files.
    const QFileInfo file(path);
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    // Only a plain file is read. A failed save can then compare before and after, even when the
    // archive's place holds something that cannot or must not be read.
    return readBytes(path);
}

// Puts something in the way of the save: what stands at the archive's place,
// or the rights on it.
using ArchiveFault = std::function<void(const test::FakePlatform&)>;

// A field as the record stores it: its length byte, then its characters.
QByteArray storedField(const QByteArray& characters) { return char(characters.size()) + characters; }

// The text a field shows, an edit field's or a time combo's.
QString shownText(const QWidget* field)
{
    // Chooses the property by the widget's class: an editable combo reports currentText, and a
    // QLineEdit reports text.
    return field->property(qobject_cast<const QComboBox*>(field) ? "currentText" : "text").toString();
}

// Writes into an editable combo's edit text rather than selecting an item, so currentIndex stays
// as it was. Any widget that is not a combo is taken to be a QLineEdit.
void setShownText(QWidget* field, const QString& text)
{
    // setEditText changes only the shown text. A value that matches a list entry is still not
    // selected by this call.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setEditText(text);
    else
        qobject_cast<QLineEdit*>(field)->setText(text);
}

// Returns the text an assistive tool would read for the object. The interface is used without a
// null check, so the object must have an accessible interface.
QString accessibleText(QObject* object, QAccessible::Text text)
{
    // QAccessible::Name and QAccessible::Description are the two kinds these tests read: the shown
    // text, and a fixed description.
    return QAccessible::queryAccessibleInterface(object)->text(text);
}

// Pairs a message's kind with its text, so lists of shown messages compare on both. Any other
// details the platform records are left out.
struct Message {
    MessageKind kind;
    QString text;
    // Both members must match. A right text with the wrong kind, such as a warning instead of an
    // error, fails the comparison.
    bool operator==(const Message& other) const { return kind == other.kind && text == other.text; }
};

}  // namespace

// These registrations let the types be used as QTest data columns and be fetched with QFETCH in
// the data-driven tests below.
Q_DECLARE_METATYPE(Message)
Q_DECLARE_METATYPE(memora::Answer)
Q_DECLARE_METATYPE(QKeyCombination)
Q_DECLARE_METATYPE(ArchiveFault)
Q_DECLARE_METATYPE(QList<Message>)

namespace QTest {
// Lets QCOMPARE print a mismatching Message as "kind: text", with the kind as its integer value.
// The string is allocated with qstrdup because QTest releases it with delete[].
template <>
char* toString(const Message& message)
{
    return qstrdup(qPrintable(QStringLiteral("%1: %2").arg(int(message.kind)).arg(message.text)));
}
}  // namespace QTest

// Qt Test runs each private slot as a test, with init before it and cleanup after it. A slot named
// X_data supplies the rows for X, and the test runs once per row.
class TestCardEditor : public QObject {
    Q_OBJECT

private slots:
    // A fresh fake platform for each test, so the archive directory, the recorded messages and the
    // modal hooks start empty. The editor is not built here; editor() builds it on first use.
    void init();
    // Releases the controls first, because EditorControls was built from the editor and refers to
    // its children. Then the editor and the platform go. Last, it checks that no window is still
    // shown, so a test that leaves a picker, a guide or the home window visible fails here.
    void cleanup();

    void windowAtCreation();
    void typingStopsAtCapacity_data();
    void typingStopsAtCapacity();
    void statusLine_data();
    void statusLine();
    void clearing();
    void homeAndEditorTakeTurns();
    void caricaScheda_data();
    void caricaScheda();
    void shownCardReadsFromItsStart_data();
    void shownCardReadsFromItsStart();
    void cardNumberAndStatusAreRead();
    void focusButtonIsLeftOutOfTheTree();

    void navigation_data();
    void navigation();
    void navigationCreatesMissingArchive();

    void saveAppendsThenOverwrites();
    void saveOfCard2ChangesOnlyItsBytes();
    void requiredFields_data();
    void requiredFields();
    void saveStoresWhatTheFieldsShow_data();
    void saveStoresWhatTheFieldsShow();
    void textArrivedWithoutKeysIsSavedByTheRules_data();
    void textArrivedWithoutKeysIsSavedByTheRules();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void readOnlyArchiveIsBrowsedNotChanged_data();
    void readOnlyArchiveIsBrowsedNotChanged();
    void fullDiskLeavesNoPartialCard();

    void duplicateCard7Of9();
    void duplicateNewCardIsRefused();

    void leavingTheCard_data();
    void leavingTheCard();

    void enterChain_data();
    void enterChain();
    void keyFilters_data();
    void keyFilters();
    void timeListByKeyboard();
    void pasting_data();
    void pasting();
    void editingTextBeyondCapacity();
    void pictureClickLeavesTheFocus_data();
    void pictureClickLeavesTheFocus();
    void dateFieldKeys_data();
    void dateFieldKeys();
    void pickerOpensAfterTheKey();
    void leaveRules_data();
    void leaveRules();
    void emailTyping();
    void emailButton_data();
    void emailButton();
    void guideOnTheEditorsTopic();
    void shortcuts_data();
    void shortcuts();
    void timeFieldsAreNamed();
    void pickerCalendarIsNamed();

    void pickerImportsChosenDate();
    void pickerCancelKeepsDate();
    void pickerImportsOnEnterAndDoubleClick_data();
    void pickerImportsOnEnterAndDoubleClick();
    void pickerActsOnlyForTheDueDate();

    void cardFromKeyboardReachesHomeList();

private:
    // Builds the editor on the first call, then shows it and makes it the active window. Focus
    // changes and key clicks only reach its fields that way, with no real display. A test that
    // never calls this or ui() has no m_editor.
    TfrmArchivio_Scadenze& editor();
    // The controls of editor().
    const test::EditorControls& ui();
    template <typename T = QWidget>
    T* control(const QString& name) const;
    QList<Message> messages() const;
    void fillRequired(const QString& reason = QStringLiteral("Rata mutuo"));
    // The texts of the card controls but the due date, the time and the number.
    QStringList keptFields() const;
    // Answers the next date picker by choosing day and pressing Importa.
    void pickDate(QDate day);

    std::unique_ptr<test::FakePlatform> m_platform;
    std::unique_ptr<TfrmArchivio_Scadenze> m_editor;
    std::unique_ptr<test::EditorControls> m_ui;
};

void TestCardEditor::init() { m_platform = std::make_unique<test::FakePlatform>(); }

void TestCardEditor::cleanup()
{
    // m_ui is reset before m_editor, because its control pointers would dangle once the editor is
    // destroyed.
    m_ui.reset();
    m_editor.reset();
    m_platform.reset();
    // Runs after the resets, so a window that outlives its owner is caught.
    QVERIFY(!test::anyWindowShown());
}

// The editor as the home window shows it: visible and the active window.
TfrmArchivio_Scadenze& TestCardEditor::editor()
{
    // Later calls return the same editor, so every helper in one test acts on one window and one
    // set of controls.
    if (!m_editor) {
        m_editor = std::make_unique<TfrmArchivio_Scadenze>();
        m_ui = std::make_unique<test::EditorControls>(*m_editor);
        m_editor->show();
        QApplication::setActiveWindow(m_editor.get());
    }
    return *m_editor;
}

// Calls editor() only to make sure the editor and m_ui exist before the controls are handed out.
const test::EditorControls& TestCardEditor::ui()
{
    editor();
    return *m_ui;
}

// Finds a descendant of the editor by objectName. It reads m_editor without creating it, so
// editor() or ui() must already have run in the test.
template <typename T>
T* TestCardEditor::control(const QString& name) const
{
    // findChild searches all descendants, not only direct children, and returns the first widget
    // of type T with that name.
    T* widget = m_editor->findChild<T*>(name);
    // A misspelled name in a data row stops the whole run with the name printed, rather than
    // failing later on a null pointer.
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// Copies every message the fake platform recorded as shown, in order, keeping only kind and text
// so tests can compare whole lists.
QList<Message> TestCardEditor::messages() const
{
    QList<Message> shown;
    for (const test::ShownMessage& message : m_platform->messages.shown)
        shown.append({message.kind, message.text});
    return shown;
}

// Fills the four fields a save requires, as checked in requiredFields. setText is used rather than
// keys, so no key filter runs. The due date can be written this way although txtData is read-only,
// because read-only blocks only the user's typing.
void TestCardEditor::fillRequired(const QString& reason)
{
    ui().txtData->setText(QStringLiteral("12/03/2014"));
    ui().txtAvviso->setText(QStringLiteral("2"));
    ui().txtTipologia->setText(QStringLiteral("Pagamento"));
    ui().txtCausale->setText(reason);
}

// Reads the fields that Duplica keeps, in a fixed order, with the check box last as "checked" or
// "unchecked". duplicateCard7Of9 relies on that order when it rewrites the last entry.
QStringList TestCardEditor::keptFields() const
{
    QStringList texts;
    for (QLineEdit* edit : {m_ui->txtAvviso, m_ui->txtTipologia, m_ui->txtCausale, m_ui->txtDettagli,
                            m_ui->txtContatto, m_ui->txtTel, m_ui->txtCel, m_ui->txtEmail,
                            m_ui->txtLuogo, m_ui->txtImporto, m_ui->txtNote})
        texts << edit->text();
    // The check box becomes a string so the whole state compares as one QStringList.
    texts << (m_ui->chkOttemperata->isChecked() ? "checked" : "unchecked");
    return texts;
}

// Installs a hook that the fake platform runs on the next modal dialog. It must be set before the
// command that opens the picker. The hook checks the dialog is the date picker, selects the day,
// presses Importa, and checks the picker has closed.
void TestCardEditor::pickDate(QDate day)
{
    // The day is captured by value, so the hook stays valid after pickDate returns.
    m_platform->modal.inside = [day](QDialog& dialog) {
        auto* picker = qobject_cast<TfrmCalendario*>(&dialog);
        QVERIFY(picker);
        picker->calAppuntamenti->setSelectedDate(day);
        picker->btnImportaData->click();
        // Importa must close the picker itself. A failed QVERIFY here only leaves the lambda, but
        // the failure is still recorded for the test.
        QVERIFY(!picker->isVisible());
    };
}

// ---- The window

void TestCardEditor::windowAtCreation()
{
    // Built on the stack and not through editor(), so it is never shown and m_editor stays empty.
    // The check that the archive file does not exist shows that construction reads no archive.
    TfrmArchivio_Scadenze window;
    const test::EditorControls form(window);
    // The leading blank is part of the expected title and is compared as it stands.
    QCOMPARE(window.windowTitle(), QStringLiteral(" Memora - Archivio Scadenze"));
    QCOMPARE(window.size(), QSize(988, 660));
    QVERIFY(!window.isVisible());
    QCOMPARE(form.panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // The constructor must not touch the archive. Only a command may create or read it.
    QVERIFY(!QFile::exists(m_platform->archive()));  // nothing is read before a command

    // The command column, top to bottom, each announced by its caption.
    const QList<PictureButton*> column = {form.cmdNuovo, form.cmdDuplica, form.cmdSalva, form.cmdTrova,
                                          form.cmdAnteprima, form.cmdStampa, form.cmdAssolti,
                                          form.cmdDaAssolvere, form.cmdScaduti, form.cmdEsporta,
                                          form.cmdImporta, form.cmdGuida, form.cmdEsci};
    // Parallel to column: captions[i] is the accessible name of column[i].
    const QStringList captions = {"Nuovo", "Duplica", "Salva", "Trova", "Anteprima", "Stampa", "Assolti",
                                  "Da assolvere", "Scaduti", "Esporta archivio", "Importa schede", "Guida", "Esci"};
    // For each button this checks its caption, its size, that it lies inside the window, that it
    // is lower than the previous one without overlap, and that Tab goes from the previous one to
    // it.
    for (int i = 0; i < column.size(); ++i) {
        QCOMPARE(column[i]->accessibleName(), captions[i]);
        QCOMPARE(column[i]->size(), QSize(114, 42));
        QVERIFY(QRect(QPoint(0, 0), window.size()).contains(column[i]->geometry()));
        if (i > 0) {
            QVERIFY(column[i]->y() > column[i - 1]->y());
            QVERIFY(!column[i]->geometry().intersects(column[i - 1]->geometry()));
        }
        // Tab goes down the column.
        if (i > 0)
            QCOMPARE(column[i - 1]->nextInFocusChain(), column[i]);
    }
    // The navigation bar, left to right around the card number.
    const QList<QWidget*> bar = {form.cmdPrimo, form.cmdIndietro, form.lblPosizione, form.cmdAvanti,
                                 form.cmdUltimo};
    // Starts at 1 because each element is compared with the one to its left.
    for (int i = 1; i < bar.size(); ++i)
        QVERIFY(bar[i]->x() > bar[i - 1]->x());
    // The time label exists but is hidden. Other tests still read its text to see what the combos
    // produced.
    QVERIFY(!form.lblOra->isVisibleTo(&window));
    // The zero-size button is where the focus goes after a save: it holds the focus yet shows
    // nothing (see focusButtonIsLeftOutOfTheTree).
    QCOMPARE(form.btnFocus->size(), QSize(0, 0));
    QCOMPARE(form.imgTitolo->accessibleName(), QStringLiteral("ARCHIVIO SCADENZE"));
    QVERIFY(form.imgPromemoria->accessibleName().startsWith(
        QStringLiteral("Ricordarsi di spuntare la casella Impegno assolto nel momento in cui si \u00e8 ottemperato")));
    // The arrow picture must stand to the left of the check box.
    QVERIFY(form.imgFreccia->x() < form.chkOttemperata->x());
    QCOMPARE(form.chkOttemperata->text(), QStringLiteral("Impegno assolto"));
    // The due date is read-only, so only the date picker, Backspace or Delete change it (see
    // dateFieldKeys).
    QVERIFY(form.txtData->isReadOnly());
    QCOMPARE(form.txtImporto->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // 24 hour entries, and 60 minute entries whose last item, at index 59, reads "59".
    QCOMPARE(form.txtOreApp->count(), 24);
    QCOMPARE(form.txtMinutiApp->itemText(59), QStringLiteral("59"));
}

// Capacity is how many characters each field's record slot holds. Label is the caption that must
// be the field's buddy.
void TestCardEditor::typingStopsAtCapacity_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("label");
    QTest::newRow("txtAvviso") << "txtAvviso" << 3 << "Giorni di preavviso:";
    QTest::newRow("txtTipologia") << "txtTipologia" << 50 << "Tipologia:";
    QTest::newRow("txtCausale") << "txtCausale" << 250 << "Causale:";
    QTest::newRow("txtDettagli") << "txtDettagli" << 250 << "Dettagli:";
    QTest::newRow("txtContatto") << "txtContatto" << 50 << "Persona / Ditta:";
    QTest::newRow("txtTel") << "txtTel" << 30 << "Telefono:";
    QTest::newRow("txtCel") << "txtCel" << 30 << "Cellulare:";
    QTest::newRow("txtEmail") << "txtEmail" << 50 << "E-mail:";
    QTest::newRow("txtLuogo") << "txtLuogo" << 250 << "Luogo:";
    QTest::newRow("txtImporto") << "txtImporto" << 15 << "Importo:";
    QTest::newRow("txtNote") << "txtNote" << 250 << "Note:";
}

// Each field takes as many characters as its record field holds, and is
// named by the label above it.
void TestCardEditor::typingStopsAtCapacity()
{
    // Types four characters more than the capacity and expects exactly capacity of them. For
    // txtAvviso, seven '7's leave "777". The digit '7' gets past the notice and amount key
    // filters, so only the length limit stops it.
    QFETCH(QString, name);
    QFETCH(int, capacity);
    QFETCH(QString, label);
    editor();
    auto* field = control<QLineEdit>(name);
    field->clear();
    field->setFocus();
    // The field is cleared and focused first, so the characters go in from an empty text.
    QTest::keyClicks(field, QString(capacity + 4, u'7'));
    QCOMPARE(field->text(), QString(capacity, u'7'));
    // The label is found by its text among all labels, and must have the field as its buddy. Tools
    // and mnemonics reach the field through that link.
    const QList<QLabel*> labels = m_editor->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [&](QLabel* l) { return l->text() == label && l->buddy() == field; }));
}

// One row per command picture, plus the date-picker picture, the e-mail button and the check box.
// Each row has the status-line text its hover must show.
void TestCardEditor::statusLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("cmdNuovo") << "cmdNuovo" << "Prepara la schermata per la registrazione di una nuova scheda.";
    QTest::newRow("cmdDuplica") << "cmdDuplica"
                                << "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati "
                                   "correnti.";
    QTest::newRow("cmdSalva") << "cmdSalva" << "Salva la scheda corrente in archivio.";
    QTest::newRow("cmdTrova") << "cmdTrova" << "Trova una scheda in archivio.";
    QTest::newRow("cmdAnteprima") << "cmdAnteprima" << "Visualizza l'anteprima di stampa della scheda corrente.";
    QTest::newRow("cmdStampa") << "cmdStampa" << "Stampa la scheda corrente.";
    QTest::newRow("cmdAssolti") << "cmdAssolti" << "Visualizza il riepilogo degli impegni assolti.";
    QTest::newRow("cmdDaAssolvere") << "cmdDaAssolvere"
                                    << "Visualizza il riepilogo degli impegni da assolvere, sia scaduti che non.";
    QTest::newRow("cmdScaduti") << "cmdScaduti" << "Visualizza il riepilogo degli impegni scaduti e non assolti.";
    QTest::newRow("cmdEsporta") << "cmdEsporta" << "Esporta l'archivio in un file di Excel.";
    QTest::newRow("cmdImporta") << "cmdImporta"
                                << "Importa in archivio le schede di un foglio di calcolo o di un calendario.";
    QTest::newRow("cmdGuida") << "cmdGuida" << "Visualizza la guida in linea.";
    QTest::newRow("cmdEsci") << "cmdEsci" << "Esci da questa schermata di lavoro.";
    QTest::newRow("cmdPrimo") << "cmdPrimo" << "Visualizza la prima scheda in archivio.";
    QTest::newRow("cmdIndietro") << "cmdIndietro" << "Visualizza la scheda precedente in archivio.";
    QTest::newRow("cmdAvanti") << "cmdAvanti" << "Visualizza la scheda successiva in archivio.";
    QTest::newRow("cmdUltimo") << "cmdUltimo" << "Visualizza l'ultima scheda in archivio.";
    QTest::newRow("impData") << "impData" << "Importa la data dal calendario.";
    QTest::newRow("btnEmail") << "btnEmail" << "Invia una e-mail all'indirizzo indicato.";
    QTest::newRow("chkOttemperata") << "chkOttemperata"
                                    << "Spunta questa casella per indicare che l'impegno \u00e8 stato assolto.";
}

// The mouse over a command describes it in the status line; over an input
// field the line stays; over the title or the background it empties.
void TestCardEditor::statusLine()
{
    // Hovering a command sets the status line. Hovering an input field then leaves it as it was.
    // Hovering the title empties it. Hovering the command again and then the window's own
    // background empties it too.
    QFETCH(QString, name);
    QFETCH(QString, text);
    editor();
    QTest::mouseMove(control(name), QPoint(5, 5));
    QCOMPARE(ui().panInfo->text(), text);
    // The tooltip may add the command's keys in parentheses after the description, as the
    // shortcuts test requires.
    const QString tip = control(name)->toolTip();  // the keys of a command that has them follow (see shortcuts)
    QVERIFY2(tip == text || tip.startsWith(text + QStringLiteral(" (")), qPrintable(tip));
    // The accessible description must match the status-line text exactly, with no keys added.
    QCOMPARE(control(name)->accessibleDescription(), text);
    QTest::mouseMove(ui().txtCausale, QPoint(5, 5));
    QCOMPARE(ui().panInfo->text(), text);
    QTest::mouseMove(ui().imgTitolo, QPoint(5, 5));
    QCOMPARE(ui().panInfo->text(), QString());
    QTest::mouseMove(control(name), QPoint(5, 5));
    // (2, 2) is a point of the window itself, outside every child, so this checks the background
    // case.
    QTest::mouseMove(m_editor.get(), QPoint(2, 2));
    QCOMPARE(ui().panInfo->text(), QString());
}

// Sets up a filled editor, then presses Nuovo. It first picks hour index 9 and minute index 30,
// loads card 4 with the fulfilled flag and text in six optional fields, writes a sentinel status,
// and puts the focus on the notes.
void TestCardEditor::clearing()
{
    TfrmArchivio_Scadenze& window = editor();
    const test::EditorControls& form = ui();
    // These selections must be gone after Nuovo: the combos go back to showing "00" with no
    // selected entry.
    form.txtOreApp->setCurrentIndex(9);
    form.txtMinutiApp->setCurrentIndex(30);
    TSchedaScadenza card = makeCard("12/03/2014", "2", flagFulfilled);
    for (Field field : {Field::Tel, Field::Cel, Field::Email, Field::Luogo, Field::Note, Field::Dettagli})
        card[field] = QStringLiteral("x");
    card.Importo = QStringLiteral("5,00");
    window.CaricaScheda(card, 4);
    // A status text that Nuovo must leave as it is, since clearing is not a hover and sets no
    // message.
    form.panInfo->setText(QStringLiteral("stato"));
    form.txtNote->setFocus();

    form.cmdNuovo->click();
    // After clearing: an empty date, notice "0", amount "0,00", the other text fields empty, the
    // box unticked, and no number, which marks the card as new.
    QCOMPARE(form.txtData->text(), QString());
    for (QComboBox* combo : {form.txtOreApp, form.txtMinutiApp}) {
        QCOMPARE(combo->currentText(), QStringLiteral("00"));
        // Index -1 with "00" shown means the combos display a default text without selecting the
        // list entry "00".
        QCOMPARE(combo->currentIndex(), -1);
    }
    QCOMPARE(form.txtAvviso->text(), QStringLiteral("0"));
    QCOMPARE(form.txtImporto->text(), QStringLiteral("0,00"));
    for (QLineEdit* edit : {form.txtTipologia, form.txtCausale, form.txtDettagli, form.txtContatto,
                            form.txtTel, form.txtCel, form.txtEmail, form.txtLuogo, form.txtNote})
        QCOMPARE(edit->text(), QString());
    QVERIFY(!form.chkOttemperata->isChecked());
    QCOMPARE(form.lblPosizione->text(), QString());
    // Nuovo does not rewrite the hidden time label, which still shows the time of the card loaded
    // earlier.
    QCOMPARE(form.lblOra->text(), QStringLiteral("09:30"));  // clearing leaves the time text alone
    QCOMPARE(form.panInfo->text(), QStringLiteral("stato"));
    // The focus moves to the due date, the first field of a new card, whichever field held it
    // before.
    QCOMPARE(QApplication::focusWidget(), form.txtData);
    QVERIFY(messages().isEmpty());
    // Clearing shows no message and creates no archive file.
    QVERIFY(!QFile::exists(m_platform->archive()));
}

// APRI ARCHIVIO shows a cleared editor in place of the home window; closing
// the editor brings the home window back and hides the editor.
void TestCardEditor::homeAndEditorTakeTurns()
{
    // Wires home and editor to each other by hand, the way Program does in
    // cardFromKeyboardReachesHomeList. Each one shows the other when it hides itself.
    TfrmAvvio home;
    TfrmArchivio_Scadenze window;
    const test::EditorControls form(window);
    home.setEditor(&window);
    window.setHome(&home);
    home.show();
    // APRI ARCHIVIO replaces the home window with the editor and puts the focus on the due date.
    home.appApriArchivio->click();
    QVERIFY(window.isVisible());
    QVERIFY(!home.isVisible());
    QCOMPARE(window.focusWidget(), form.txtData);

    // A card is loaded just before Esci. Left unchanged, it leaves without the save question (see
    // the "unchanged" rows of leavingTheCard).
    window.CaricaScheda(fixtureCard(3), 3);
    form.cmdEsci->click();
    QVERIFY(home.isVisible());
    QVERIFY(!window.isVisible());

    // Opening the editor again clears it: the card loaded before Esci is not shown any more.
    home.btnArchivio->click();
    QVERIFY(window.isVisible());
    QCOMPARE(form.txtCausale->text(), QString());
    QCOMPARE(form.lblPosizione->text(), QString());
    QCOMPARE(window.focusWidget(), form.txtData);
    // Closing the editor's window has the same effect as Esci: the home window comes back.
    window.close();
    QVERIFY(home.isVisible());
    // Hidden so that cleanup finds no window still shown.
    home.hide();
}

// Flag is the stored Assolto text. checkedBefore and checkedAfter show that only the two known
// flags move the box, and any other text leaves it as it was.
void TestCardEditor::caricaScheda_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<bool>("checkedAfter");
    QTest::newRow("fulfilled ticks") << QString(flagFulfilled) << false << true;
    // Blanks around the fulfilled flag still tick the box, because the loaded text is trimmed
    // before it is compared.
    QTest::newRow("fulfilled with blanks ticks") << QStringLiteral(" S\u00ec ") << false << true;
    QTest::newRow("pending clears") << QString(flagPending) << true << false;
    QTest::newRow("other flag leaves it ticked") << QStringLiteral("Si") << true << true;
    QTest::newRow("other flag leaves it clear") << QStringLiteral("") << false << false;
}

// Every control receives its field trimmed; the time combos keep their
// drop-down selection; the check box follows only "Sì" and "No".
void TestCardEditor::caricaScheda()
{
    // Fills all fifteen fields by index, each wrapped in " \t" and two blanks. Field(i) assumes
    // the Field enum lists its values in the same order as texts: date, hour, minutes, time,
    // notice and so on up to the notes.
    QFETCH(QString, flag);
    QFETCH(bool, checkedBefore);
    QFETCH(bool, checkedAfter);
    TfrmArchivio_Scadenze& window = editor();
    const test::EditorControls& form = ui();
    form.chkOttemperata->setChecked(checkedBefore);
    // Minute index 15 is selected beforehand. The load must leave that selection as it is, even
    // though the shown text changes to "45".
    form.txtMinutiApp->setCurrentIndex(15);
    TSchedaScadenza card;
    const QStringList texts = {"10/03/2014", "08", "45", "08:45", "3", "Pagamento", "Rata mutuo", "Quinta rata",
                               "Banca", "0123", "333", "a@b.it", "Roma", "12,50", "Portare ricevuta"};
    for (int i = 0; i < texts.size(); ++i)
        card[Field(i)] = QStringLiteral(" \t") + texts[i] + QStringLiteral("  ");
    card.Assolto = flag;

    // Card number 12 need not exist in any archive: CaricaScheda only writes the number into
    // lblPosizione.
    window.CaricaScheda(card, 12);
    const QStringList shown = {form.txtData->text(), form.txtOreApp->currentText(),
                               form.txtMinutiApp->currentText(), form.lblOra->text(), form.txtAvviso->text(),
                               form.txtTipologia->text(), form.txtCausale->text(), form.txtDettagli->text(),
                               form.txtContatto->text(), form.txtTel->text(), form.txtCel->text(),
                               form.txtEmail->text(), form.txtLuogo->text(), form.txtImporto->text(),
                               form.txtNote->text()};
    // Every shown text is the trimmed field, so " \t3  " shows as "3".
    QCOMPARE(shown, texts);
    QCOMPARE(form.lblPosizione->text(), QStringLiteral("12"));
    QCOMPARE(form.chkOttemperata->isChecked(), checkedAfter);
    QCOMPARE(form.txtMinutiApp->currentIndex(), 15);
    // The hour shows "08", which is an entry of the list, yet no entry is selected: the load sets
    // the combos' edit text only.
    QCOMPARE(form.txtOreApp->currentIndex(), -1);
}

// The same card is shown once by Primo reading the archive, and once through a direct call to
// CaricaScheda.
void TestCardEditor::shownCardReadsFromItsStart_data()
{
    QTest::addColumn<bool>("navigation");
    QTest::newRow("shown by the navigation") << true;
    QTest::newRow("written by CaricaScheda") << false;
}

// A long reason is shown from its first word, not from its last.
void TestCardEditor::shownCardReadsFromItsStart()
{
    // Each text field gets "Inizio" followed by x's up to its capacity. The reason alone is 200
    // characters long, six plus 194, so its length can be checked afterwards.
    QFETCH(bool, navigation);
    TSchedaScadenza card = fixtureCard(1);
    for (Field field : {Field::Tipologia, Field::Causale, Field::Dettagli, Field::Contatto, Field::Tel, Field::Cel,
                        Field::Email, Field::Luogo, Field::Note})
        card[field] = QStringLiteral("Inizio") + QString(fieldCapacity(field) - 6, u'x');
    card.Causale = QStringLiteral("Inizio") + QString(194, u'x');
    writeArchive(m_platform->archive(), {card});
    // 250 nines and a grab lay out each edit scrolled to its end. A display that kept the old
    // scroll would then show the new text from its end.
    for (QLineEdit* edit : editor().findChildren<QLineEdit*>()) {
        edit->setText(QString(250, u'9'));  // wider than the card's texts, read up to its end
        edit->grab();
    }
    // The reason has the focus, because a focused edit keeps its cursor visible and so is the most
    // likely to stay scrolled.
    ui().txtCausale->setFocus();
    if (navigation)
        ui().cmdPrimo->click();
    else
        m_editor->CaricaScheda(card, 1);
    for (QLineEdit* edit : m_editor->findChildren<QLineEdit*>()) {
        if (edit->parentWidget() != m_editor.get())
            continue;  // the edits of the time combos
        edit->grab();  // lays the text out as painting does
        // Six pixels inside the left edge, at mid height. A cursor position of 0 or 1 there means
        // the edit shows the text from its first characters.
        const QPoint leftEdge(edit->contentsRect().left() + 6, edit->height() / 2);
        QVERIFY2(edit->cursorPositionAt(leftEdge) <= 1, qPrintable(edit->objectName()));
    }
    // The 200-character reason is shown whole, neither padded nor cut.
    QCOMPARE(ui().txtCausale->text().size(), 200);
}

// The card number and the status line are read by their texts, whatever
// command set them. (A label read by its text also announces its changes;
// Qt passes such events on only while an assistive tool listens, so no test
// here can see them.)
void TestCardEditor::cardNumberAndStatusAreRead()
{
    // Ultimo on three cards shows "3". Duplica empties the number, and the save appends the copy
    // as card 4. The accessible name of the number label follows each change.
    writeArchive(m_platform->archive(), fixtureCards(3));
    ui().cmdUltimo->click();
    QCOMPARE(accessibleText(ui().lblPosizione, QAccessible::Name), QStringLiteral("3"));
    QCOMPARE(accessibleText(ui().lblPosizione, QAccessible::Description), QStringLiteral("Numero della scheda"));
    ui().cmdDuplica->click();
    QCOMPARE(accessibleText(ui().lblPosizione, QAccessible::Name), QString());
    fillRequired();
    ui().cmdSalva->click();
    QCOMPARE(accessibleText(ui().lblPosizione, QAccessible::Name), QStringLiteral("4"));

    // The status line reads its shown text as its name, with a fixed description. Hovering Salva
    // and then the title changes that name just as the text changes.
    QCOMPARE(accessibleText(ui().panInfo, QAccessible::Name),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(accessibleText(ui().panInfo, QAccessible::Description), QStringLiteral("Riga di stato"));
    QTest::mouseMove(ui().cmdSalva, QPoint(5, 5));
    QCOMPARE(accessibleText(ui().panInfo, QAccessible::Name), QStringLiteral("Salva la scheda corrente in archivio."));
    QTest::mouseMove(ui().imgTitolo, QPoint(5, 5));
    QCOMPARE(accessibleText(ui().panInfo, QAccessible::Name), QString());
}

// btnFocus, a button no one sees, is no child of the editor for assistive
// tools, even while it holds the focus after a save.
void TestCardEditor::focusButtonIsLeftOutOfTheTree()
{
    // fillRequired also builds and shows the editor, and it prepares a save that will put the
    // focus on btnFocus.
    fillRequired();
    // Walks the editor's accessible children and checks that each reports the editor as its parent
    // and its own index back. This is a tree that tools can walk in both directions.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_editor.get());
    QList<QObject*> children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child);
        QCOMPARE(window->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), m_editor.get());
        children << child->object();
    }
    // The focus button is not among the children. The real controls checked next still are.
    QVERIFY(!children.contains(ui().btnFocus));
    for (QObject* control : std::initializer_list<QObject*>{ui().txtData, ui().cmdSalva,
                                                            ui().lblPosizione, ui().panInfo})
        QVERIFY(children.contains(control));
    // One past the last index must give no child, and asking the index of the focus button must
    // give -1.
    QCOMPARE(window->child(window->childCount()), nullptr);
    QCOMPARE(window->indexOfChild(QAccessible::queryAccessibleInterface(ui().btnFocus)), -1);

    // The save moves the focus to btnFocus. Tools are then told no child has the focus, and focus
    // on a real field is reported again.
    ui().cmdSalva->click();
    QCOMPARE(QApplication::focusWidget(), ui().btnFocus);  // it still does its work
    QCOMPARE(window->focusChild(), nullptr);
    ui().txtNote->setFocus();
    QCOMPARE(window->focusChild()->object(), ui().txtNote);
}

// ---- Navigation

void TestCardEditor::navigation_data()
{
    // The number column is the lblPosizione text before the command. numberAfter and reasonAfter
    // are the text after it, where kept means the card was not replaced. Shown lists the messages.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("numberAfter");
    QTest::addColumn<QString>("reasonAfter");
    QTest::addColumn<QList<Message>>("shown");
    const QList<Message> none;
    // With an empty archive every command except Indietro from card 1 shows this message.
    const QList<Message> empty = {{MessageKind::Information, emptyArchiveText}};
    // Numbers that name no card give the inaccessible-archive error, and the card stays as it was.
    const QList<Message> failure = {{MessageKind::Error, MsgArchivioInaccessibile}};
    const QString kept = beingEdited;
    // N = 0, whatever the card number
    QTest::newRow("Primo, N=0, new card") << "cmdPrimo" << 0 << "" << "" << kept << empty;
    QTest::newRow("Primo, N=0, card 4") << "cmdPrimo" << 0 << "4" << "4" << kept << empty;
    QTest::newRow("Ultimo, N=0, new card") << "cmdUltimo" << 0 << "" << "" << kept << empty;
    QTest::newRow("Avanti, N=0, empties the number") << "cmdAvanti" << 0 << "4" << "" << kept << empty;
    QTest::newRow("Indietro, N=0, card 4") << "cmdIndietro" << 0 << "4" << "4" << kept << empty;
    QTest::newRow("Indietro, N=0, card 1: nothing") << "cmdIndietro" << 0 << "1" << "1" << kept << none;
    // empty number
    QTest::newRow("Primo, new card") << "cmdPrimo" << 9 << "" << "1" << "Scheda 1" << none;
    QTest::newRow("Ultimo, new card") << "cmdUltimo" << 9 << "" << "9" << "Scheda 9" << none;
    QTest::newRow("Avanti, new card") << "cmdAvanti" << 9 << "" << "1" << "Scheda 1" << none;
    QTest::newRow("Indietro, new card") << "cmdIndietro" << 9 << "" << "1" << "Scheda 1" << none;
    // number n
    QTest::newRow("Primo, card 5") << "cmdPrimo" << 9 << "5" << "1" << "Scheda 1" << none;
    QTest::newRow("Ultimo, card 5") << "cmdUltimo" << 9 << "5" << "9" << "Scheda 9" << none;
    QTest::newRow("Avanti, card 5") << "cmdAvanti" << 9 << "5" << "6" << "Scheda 6" << none;
    QTest::newRow("Avanti, card 8") << "cmdAvanti" << 9 << "8" << "9" << "Scheda 9" << none;
    QTest::newRow("Avanti, last card: nothing") << "cmdAvanti" << 9 << "9" << "9" << kept << none;
    QTest::newRow("Avanti, beyond the last: nothing") << "cmdAvanti" << 9 << "12" << "12" << kept << none;
    QTest::newRow("Indietro, card 5") << "cmdIndietro" << 9 << "5" << "4" << "Scheda 4" << none;
    QTest::newRow("Indietro, card 2") << "cmdIndietro" << 9 << "2" << "1" << "Scheda 1" << none;
    QTest::newRow("Indietro, card 1: nothing") << "cmdIndietro" << 9 << "1" << "1" << kept << none;
    // Blanks around the number are ignored, so " 5 " moves to card 6.
    QTest::newRow("Avanti, number with blanks") << "cmdAvanti" << 9 << " 5 " << "6" << "Scheda 6" << none;
    // numbers that name no card
    QTest::newRow("Avanti, not a number") << "cmdAvanti" << 9 << "x" << "x" << kept << failure;
    QTest::newRow("Indietro, beyond the end") << "cmdIndietro" << 9 << "15" << "15" << kept << failure;
    QTest::newRow("Indietro, card 0") << "cmdIndietro" << 9 << "0" << "0" << kept << failure;
}

void TestCardEditor::navigation()
{
    // Writes the archive, records its bytes, puts the sentinel reason and the starting number in
    // place, and presses the command by name.
    QFETCH(QString, command);
    QFETCH(int, cards);
    QFETCH(QString, number);
    QFETCH(QString, numberAfter);
    QFETCH(QString, reasonAfter);
    QFETCH(QList<Message>, shown);
    writeArchive(m_platform->archive(), fixtureCards(cards));
    const QByteArray before = readBytes(m_platform->archive());
    ui().txtCausale->setText(beingEdited);
    ui().lblPosizione->setText(number);

    control<PictureButton>(command)->click();
    QCOMPARE(ui().lblPosizione->text(), numberAfter);
    QCOMPARE(ui().txtCausale->text(), reasonAfter);
    // Only when a card was shown is its date compared. numberAfter.toInt() is the fixture index,
    // so "6" gives the date "06/04/2014".
    if (reasonAfter != beingEdited)
        QCOMPARE(ui().txtData->text(), fixtureCard(numberAfter.toInt()).Data);
    QCOMPARE(messages(), shown);
    // No navigation row may change the archive's bytes: navigating only reads.
    QCOMPARE(readBytes(m_platform->archive()), before);
}

// With no archive file, Ultimo creates an empty file and then reports an empty archive.
void TestCardEditor::navigationCreatesMissingArchive()
{
    ui().cmdUltimo->click();
    QVERIFY(QFileInfo(m_platform->archive()).isFile());
    QCOMPARE(QFileInfo(m_platform->archive()).size(), 0);
    QCOMPARE(messages(), QList<Message>({{MessageKind::Information, emptyArchiveText}}));
}

// ---- Saving

void TestCardEditor::saveAppendsThenOverwrites()
{
    // Two cards, then a new card with hour index 9, minutes written as the text "30", a padded
    // contact and an amount. The first save appends it.
    writeArchive(m_platform->archive(), fixtureCards(2));
    const QByteArray before = readBytes(m_platform->archive());
    fillRequired();
    ui().txtOreApp->setCurrentIndex(9);
    // The minutes arrive as edit text, not as a selection, yet the save still stores them and
    // shows "09:30" in the time label.
    ui().txtMinutiApp->setEditText(QStringLiteral("30"));
    ui().txtContatto->setText(QStringLiteral("  Banca  "));
    ui().txtImporto->setText(QStringLiteral("250,00"));

    ui().cmdSalva->click();
    // The new card is the third, so the number becomes "3" and the first two records stay byte for
    // byte.
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(messages(), QList<Message>({{MessageKind::Information, insertedText}}));
    QCOMPARE(ui().lblOra->text(), QStringLiteral("09:30"));
    // After the save the focus is on the hidden btnFocus, not on any field.
    QCOMPARE(QApplication::focusWidget(), ui().btnFocus);
    TSchedaScadenza expected = makeCard("12/03/2014", "2");
    expected.Importo = QStringLiteral("250,00");
    QByteArray file = readBytes(m_platform->archive());
    QCOMPARE(file.size(), 3 * recordSize);
    QCOMPARE(file.left(2 * recordSize), before);
    // The appended record must equal makeCard's card with the amount, as encodeRecord writes it.
    // The padded contact is stored trimmed.
    QCOMPARE(recordBytes(file, 3), encodeRecord(expected));

    // Cleared so that the second save's message can be compared on its own.
    m_platform->messages.shown.clear();
    ui().txtCausale->setText(QStringLiteral("Rata mutuo, seconda"));
    ui().chkOttemperata->setChecked(true);
    // With the number "3" shown, the second save overwrites record 3: the file stays three records
    // long.
    ui().cmdSalva->click();
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(messages(), QList<Message>({{MessageKind::Information, changedText}}));
    expected.Causale = QStringLiteral("Rata mutuo, seconda");
    expected.Assolto = flagFulfilled;
    file = readBytes(m_platform->archive());
    QCOMPARE(file.size(), 3 * recordSize);
    QCOMPARE(file.left(2 * recordSize), before);
    QCOMPARE(recordBytes(file, 3), encodeRecord(expected));
    // Reads the three bytes at the Assolto offset of record 3: a length byte of 2, then the two
    // characters of the fulfilled flag, in the storedField layout.
    QCOMPARE(file.mid(2 * recordSize + fieldOffset(Field::Assolto), 3), QByteArray("\x02\x53\xEC"));
}

// Card 2 of 3 shown by the navigation, changed and saved: only bytes 1265 to
// 2529 of the file change.
void TestCardEditor::saveOfCard2ChangesOnlyItsBytes()
{
    // Primo and then Avanti show card 2, so the save has a number and overwrites.
    writeArchive(m_platform->archive(), fixtureCards(3));
    const QByteArray before = readBytes(m_platform->archive());
    ui().cmdPrimo->click();
    ui().cmdAvanti->click();
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("2"));
    ui().txtNote->setText(QStringLiteral("Pagata in contanti"));
    ui().chkOttemperata->setChecked(true);

    ui().cmdSalva->click();
    QCOMPARE(messages(), QList<Message>({{MessageKind::Information, changedText}}));
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("2"));
    TSchedaScadenza expected = fixtureCard(2);
    expected.Note = QStringLiteral("Pagata in contanti");
    expected.Assolto = flagFulfilled;
    const QByteArray after = readBytes(m_platform->archive());
    QCOMPARE(after.size(), before.size());
    // The hard-coded 1265 is one record's length, so card 2 spans bytes 1265 to 2529. Everything
    // before and after must be identical.
    QCOMPARE(after.left(1265), before.left(1265));
    QCOMPARE(after.mid(2530), before.mid(2530));
    // The slice must also differ from before, so the equality with encodeRecord(expected) cannot
    // pass when nothing was written.
    QVERIFY(after.mid(1265, 1265) != before.mid(1265, 1265));
    QCOMPARE(after.mid(1265, 1265), encodeRecord(expected));
}

// The texts go into date, notice, type and reason in that order. The checks follow the same order,
// so with several fields missing the date is named first.
void TestCardEditor::requiredFields_data()
{
    QTest::addColumn<QStringList>("texts");  // date, notice, type, reason
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("warning");
    const QString date = QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare la data della "
                                        "scadenza.");
    const QString notice = QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare i giorni di "
                                          "preavviso rispetto alla data della scadenza.");
    const QString type = QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare la tipologia "
                                        "di scadenza.");
    const QString reason = QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare la causale "
                                          "della scadenza.");
    QTest::newRow("all empty: the date first") << QStringList{"", "", "", ""} << "txtData" << date;
    QTest::newRow("date missing") << QStringList{"", "2", "Pagamento", "Rata"} << "txtData" << date;
    QTest::newRow("notice missing") << QStringList{"12/03/2014", "", "", ""} << "txtAvviso" << notice;
    // A notice of a single blank counts as missing, as a type of blanks and a reason of one tab
    // do: the fields are trimmed before they are checked.
    QTest::newRow("notice blank") << QStringList{"12/03/2014", " ", "Pagamento", "Rata"} << "txtAvviso" << notice;
    QTest::newRow("type missing") << QStringList{"12/03/2014", "2", "", ""} << "txtTipologia" << type;
    QTest::newRow("type only blanks") << QStringList{"12/03/2014", "2", "   ", "Rata"} << "txtTipologia" << type;
    QTest::newRow("reason missing") << QStringList{"12/03/2014", "2", "Pagamento", ""} << "txtCausale" << reason;
    QTest::newRow("reason only a tab") << QStringList{"12/03/2014", "2", "Pagamento", "\t"} << "txtCausale" << reason;
}

// The first missing field is named, gets the focus, and nothing is written.
void TestCardEditor::requiredFields()
{
    // The focus starts in the notes, so the move to the named field can be seen. The check for the
    // archive file shows the warning comes before any file is opened.
    QFETCH(QStringList, texts);
    QFETCH(QString, focus);
    QFETCH(QString, warning);
    const test::EditorControls& form = ui();
    const QList<QLineEdit*> required = {form.txtData, form.txtAvviso, form.txtTipologia, form.txtCausale};
    for (int i = 0; i < required.size(); ++i)
        required[i]->setText(texts[i]);
    form.txtNote->setFocus();
    form.cmdSalva->click();
    QCOMPARE(messages(), QList<Message>({{MessageKind::Warning, warning}}));
    QCOMPARE(QApplication::focusWidget(), control(focus));
    QCOMPARE(form.lblPosizione->text(), QString());
    QVERIFY(!QFile::exists(m_platform->archive()));
}

// Name is the control and text what it shows. Stored is the exact byte slice at the field's
// offset, and shown is the text after the save. A false active means the window is inactive when
// Salva is clicked.
void TestCardEditor::saveStoresWhatTheFieldsShow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QByteArray>("stored");  // the field's bytes in the record
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("active");
    // A reason of 300 characters: 240 'a's and 60 'b's. The record keeps the first 250, 240 'a's
    // and ten 'b's, while the field still shows all 300.
    const QString longReason = QString(240, u'a') + QString(60, u'b');
    const QByteArray longReasonStored = QByteArray(240, 'a') + QByteArray(10, 'b');
    // An emptied amount is saved as "0,00". "2,675" is stored as "2,67", and the field shows the
    // same text after the save.
    QTest::newRow("amount emptied") << "txtImporto" << "" << Field::Importo << storedField("0,00") << "0,00" << true;
    QTest::newRow("amount left by the save") << "txtImporto" << "2,675" << Field::Importo << storedField("2,67")
                                             << "2,67" << true;
    // Fifteen nines fill the amount's fifteen-character slot and are stored as they are. The field
    // then shows ",00" added by the amount rule.
    QTest::newRow("amount of fifteen nines") << "txtImporto" << "999999999999999" << Field::Importo
                                             << storedField("999999999999999") << "999999999999999,00" << true;
    QTest::newRow("amount, window in the background") << "txtImporto" << "1,115" << Field::Importo
                                                      << storedField("1,11") << "1,11" << false;
    // An hour of "7", or " 7", is not a list entry. It is stored empty and shown empty, even when
    // the window is inactive.
    QTest::newRow("hour, window in the background") << "txtOreApp" << "7" << Field::OreApp << storedField("") << ""
                                                    << false;
    QTest::newRow("hour that is no entry") << "txtOreApp" << " 7" << Field::OreApp << storedField("") << "" << true;
    QTest::newRow("minutes from the list") << "txtMinutiApp" << "45" << Field::MinutiApp << storedField("45") << "45"
                                           << true;
    QTest::newRow("reason too long") << "txtCausale" << longReason << Field::Causale << storedField(longReasonStored)
                                     << longReason << true;
    // Characters outside Windows-1252 are stored as '?'. The euro sign does exist there, as byte
    // 0x80. The field keeps showing the text as typed.
    QTest::newRow("outside the code page") << "txtTipologia" << "Rata \u65e5\u03a9" << Field::Tipologia
                                           << storedField("Rata ??") << "Rata \u65e5\u03a9" << true;
    QTest::newRow("euro sign is in it") << "txtTipologia" << "\u20ac 5" << Field::Tipologia << storedField("\x80 5")
                                        << "\u20ac 5" << true;
    // The notes are stored trimmed, but the field keeps its blanks: no leave rule rewrites the
    // notes.
    QTest::newRow("blanks around") << "txtNote" << "  Portare ricevuta \t" << Field::Note
                                   << storedField("Portare ricevuta") << "  Portare ricevuta \t" << true;
}

// The field being edited is left before the save reads it; the record holds
// the trimmed texts, cut to capacity, in Windows-1252.
void TestCardEditor::saveStoresWhatTheFieldsShow()
{
    // The text is placed into the field and the field gets the focus, so the click on Salva is
    // what makes it lose the focus.
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(Field, field);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(bool, active);
    fillRequired();
    QWidget* widget = control(name);
    setShownText(widget, text);
    widget->setFocus();
    // Without an active window no focus-out reaches the field. The save itself must apply the
    // field's rule before reading it.
    if (!active)  // another window in front: the field keeps its focus but gets no focus events
        QApplication::setActiveWindow(nullptr);

    ui().cmdSalva->click();
    QCOMPARE(messages(), QList<Message>({{MessageKind::Information, insertedText}}));
    const QByteArray record = readBytes(m_platform->archive());
    // Compares only the stored slice at the field's offset, so the other fields, set by
    // fillRequired, do not matter here.
    QCOMPARE(record.mid(fieldOffset(field), stored.size()), stored);
    const TSchedaScadenza card = decodeRecord(record.constData());
    // Whatever the hour and minutes became, the stored time must be exactly hour, colon, minutes.
    QCOMPARE(card.Ora, card.OreApp + u':' + card.MinutiApp);
    QCOMPARE(shownText(widget), shown);
}

// Assistive rows replace the text through the accessible editable-text interface; the others call
// setText. Saved is both the stored and the shown text, or the warning when the save must refuse.
void TestCardEditor::textArrivedWithoutKeysIsSavedByTheRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("assistive");  // set through the accessible interface, or by setText
    QTest::addColumn<QString>("text");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("saved");  // stored and shown
    const QString noNotice = QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare i giorni "
                                            "di preavviso rispetto alla data della scadenza.");
    // "5 g" keeps only its digit. " 1 2 " joins its digits into "12". "g" has none, so the notice
    // counts as missing and the save is refused.
    QTest::newRow("notice with a word") << "txtAvviso" << false << "5 g" << Field::Avviso << "5";
    QTest::newRow("notice from a tool") << "txtAvviso" << true << "5 g" << Field::Avviso << "5";
    QTest::newRow("notice, digits apart") << "txtAvviso" << true << " 1 2 " << Field::Avviso << "12";
    QTest::newRow("notice without digits") << "txtAvviso" << true << "g" << Field::Avviso << noNotice;
    // "1,5" completes to "1,50". "12.5" has a point, which the amount rule does not accept, so it
    // is saved as "0,00".
    QTest::newRow("amount from a tool") << "txtImporto" << true << "1,5" << Field::Importo << "1,50";
    QTest::newRow("amount that is no number") << "txtImporto" << false << "12.5" << Field::Importo << "0,00";
    // An hour or minutes text that is not a list entry, "7" or "5", is stored empty.
    QTest::newRow("hour that is no entry") << "txtOreApp" << false << "7" << Field::OreApp << "";
    QTest::newRow("minutes from a tool") << "txtMinutiApp" << true << "5" << Field::MinutiApp << "";
    QTest::newRow("reason as it came") << "txtCausale" << true << "Rata 5 g" << Field::Causale << "Rata 5 g";
}

// Text that reached a field without keys (an assistive tool, another
// window) is stored as the field's rules would have it, and shown so: a
// notice of "5 g" would make a card that no rule can classify.
void TestCardEditor::textArrivedWithoutKeysIsSavedByTheRules()
{
    // The focus stays in the notes for the whole test, so the field under test is never entered
    // and left.
    QFETCH(QString, name);
    QFETCH(bool, assistive);
    QFETCH(QString, text);
    QFETCH(Field, field);
    QFETCH(QString, saved);
    fillRequired();
    ui().txtNote->setFocus();  // the field is never entered, so no leave rule runs
    QWidget* widget = control(name);
    // A combo's text lives in its line edit, so both the text write and the checks use that inner
    // edit.
    auto* edit = qobject_cast<QComboBox*>(widget) ? qobject_cast<QComboBox*>(widget)->lineEdit()
                                                   : qobject_cast<QLineEdit*>(widget);
    if (assistive)
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->replaceText(0, int(edit->text().size()),
                                                                                          text);
    else
        edit->setText(text);
    QCOMPARE(edit->text(), text);  // what arrives is not rewritten on the way in

    ui().cmdSalva->click();
    // Rows whose saved text is a warning expect a refused save: one warning, and no archive file.
    if (saved.startsWith(QStringLiteral("Attenzione"))) {
        QCOMPARE(messages(), QList<Message>({{MessageKind::Warning, saved}}));
        QVERIFY(!QFile::exists(m_platform->archive()));
        return;
    }
    QCOMPARE(messages(), QList<Message>({{MessageKind::Information, insertedText}}));
    // The first record's field and the field's shown text both carry the rewritten value.
    QCOMPARE(decodeRecord(readBytes(m_platform->archive()).constData())[field], saved);
    QCOMPARE(edit->text(), saved);
}

// Each fault puts something in the save's way before the test runs. Number is the card number
// shown when Salva is pressed, and an empty number makes the save an append.
void TestCardEditor::failedSaveChangesNothing_data()
{
    QTest::addColumn<ArchiveFault>("fault");
    QTest::addColumn<QString>("number");
    // Two real cards, used by the rows whose file is fine but whose shown number names no card.
    const ArchiveFault twoCards = [](const test::FakePlatform& platform) {
        writeArchive(platform.archive(), fixtureCards(2));
    };
    // A directory standing where the archive file belongs.
    QTest::newRow("archive is a directory") << ArchiveFault([](const test::FakePlatform& platform) {
        QVERIFY(QDir(platform.directory()).mkdir(archiveFileName));
    }) << "";
    // A link to /dev/full, a device that refuses writes for lack of space.
    QTest::newRow("archive on a full device") << ArchiveFault([](const test::FakePlatform& platform) {
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), platform.archive()));
    }) << "";
    // The archive directory keeps read and search rights only, so no file can be created in it.
    QTest::newRow("folder without write permission") << ArchiveFault([](const test::FakePlatform& platform) {
        QFile::setPermissions(platform.directory(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }) << "";
    // An existing archive made read-only for its owner, with card 1 shown for an overwrite.
    QTest::newRow("archive file read-only, stored card") << ArchiveFault([](const test::FakePlatform& platform) {
        writeArchive(platform.archive(), fixtureCards(2));
        QFile::setPermissions(platform.archive(), QFileDevice::ReadOwner);
    }) << "1";
    // Number 7 of two cards, and a number that is no number at all, must both fail without
    // writing.
    QTest::newRow("card number names no card") << twoCards << "7";
    QTest::newRow("card number is no number") << twoCards << "abc";
}

// Whatever keeps the save from writing, the user reads
// MsgArchivioInaccessibile and the archive, the card number and the other
// controls are as they were.
void TestCardEditor::failedSaveChangesNothing()
{
    // The fault is applied first. The bytes read afterwards, or none when no plain file stands
    // there, are what the archive must still be after the save.
    QFETCH(ArchiveFault, fault);
    QFETCH(QString, number);
    const test::FilePermissionsBind bind;
    fault(*m_platform);
    const std::optional<QByteArray> before = archiveBytes(m_platform->archive());
    fillRequired();
    ui().lblPosizione->setText(number);
    // The field texts and the box are recorded here, so any rewrite by a failed save would show.
    const QStringList fields = keptFields();

    ui().cmdSalva->click();
    // Gives the owner full rights on the directory again straight after the save, before any
    // check. A failing QCOMPARE returns at once and would otherwise leave a directory the platform
    // cannot clean.
    QFile::setPermissions(m_platform->directory(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ExeOwner);
    QCOMPARE(messages(), QList<Message>({{MessageKind::Error, MsgArchivioInaccessibile}}));
    QCOMPARE(ui().lblPosizione->text(), number);
    QCOMPARE(keptFields(), fields);
    // Compares the optional bytes, so "no plain file before" must also be "no plain file after".
    QCOMPARE(archiveBytes(m_platform->archive()), before);
}

// Two restrictions: only the archive file read-only, or the folder read-only as well.
void TestCardEditor::readOnlyArchiveIsBrowsedNotChanged_data()
{
    QTest::addColumn<test::Restriction>("restriction");
    QTest::newRow("archive of mode 444") << test::Restriction::ReadOnlyFile;
    QTest::newRow("read-only folder, archive of mode 444") << test::Restriction::ReadOnlyFileAndFolder;
}

// Browsing and duplicating only read, so they work on an archive the user may
// not change; saving, a changed card or a new one, fails with the message and
// changes nothing.
void TestCardEditor::readOnlyArchiveIsBrowsedNotChanged()
{
    // The archive is written and recorded before the restriction is put on it.
    QFETCH(test::Restriction, restriction);
    writeArchive(m_platform->archive(), fixtureCards(3));
    const QByteArray before = readBytes(m_platform->archive());
    const test::RestrictedArchive readOnly(m_platform->directory(), restriction);
    // Ultimo and then Indietro read card 2 despite the restriction. The save of a changed note
    // fails and the number stays "2".
    ui().cmdUltimo->click();
    ui().cmdIndietro->click();
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(ui().txtCausale->text(), QStringLiteral("Scheda 2"));
    ui().txtNote->setText(QStringLiteral("cambiata"));
    ui().cmdSalva->click();
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("2"));
    // Duplica only reads, so it works. The copy's save fails as well and keeps the empty number.
    ui().cmdDuplica->click();
    QCOMPARE(ui().lblPosizione->text(), QString());
    ui().txtData->setText(QStringLiteral("02/05/2014"));
    ui().cmdSalva->click();
    QCOMPARE(ui().lblPosizione->text(), QString());
    // In order: the failed overwrite, the duplication notice, and the failed append.
    QCOMPARE(messages(), QList<Message>({{MessageKind::Error, MsgArchivioInaccessibile},
                                         {MessageKind::Information, duplicatedText},
                                         {MessageKind::Error, MsgArchivioInaccessibile}}));
    QCOMPARE(readBytes(m_platform->archive()), before);
}

// The disk fills while the new card is being written: part of it reached the
// file, and is taken away again, so the archive holds its two cards only.
void TestCardEditor::fullDiskLeavesNoPartialCard()
{
    // Limits the largest file this process may write to the archive's size plus 100 bytes. A whole
    // record is longer than that, so the append fails partway through.
    writeArchive(m_platform->archive(), fixtureCards(2));
    const QByteArray before = readBytes(m_platform->archive());
    fillRequired();
    rlimit saved{};
    // The old limit is saved so it can be put back after the click.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored, so going past the limit makes the write fail with an error instead of
    // ending the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = rlim_t(before.size() + 100);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    ui().cmdSalva->click();
    // The limit and the handler are put back right after the save, before any check can return
    // early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(messages(), QList<Message>({{MessageKind::Error, MsgArchivioInaccessibile}}));
    QCOMPARE(ui().lblPosizione->text(), QString());
    // The bytes that reached the file before the limit was hit must have been removed again, so
    // the archive is exactly its two cards.
    QCOMPARE(readBytes(m_platform->archive()), before);
}

// ---- Duplicating

void TestCardEditor::duplicateCard7Of9()
{
    // Index 6 is card 7. It gets the fulfilled flag, an e-mail and a time, all of which matter for
    // what the copy keeps and resets.
    QList<TSchedaScadenza> cards = fixtureCards(9);
    cards[6].Assolto = flagFulfilled;
    cards[6].Email = QStringLiteral("banca@esempio.it");
    cards[6].Ora = QStringLiteral("09:30");
    writeArchive(m_platform->archive(), cards);
    const QByteArray before = readBytes(m_platform->archive());
    // Ultimo and two presses of Indietro go 9, 8, 7.
    ui().cmdUltimo->click();
    ui().cmdIndietro->click();
    ui().cmdIndietro->click();
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("7"));
    // An hour selected just before Duplica, to show that the copy resets the time.
    ui().txtOreApp->setCurrentIndex(9);
    QVERIFY(ui().chkOttemperata->isChecked());
    QStringList fields = keptFields();
    // Duplica keeps every field but the due date, the time and the number. Only the check box
    // changes, because a copy starts unfulfilled.
    fields.last() = QStringLiteral("unchecked");  // the copy is still to be met

    ui().cmdDuplica->click();
    // After Duplica: the duplication notice, no number, an empty date, the time combos back to
    // "00" with no entry selected, focus on the date, and no write.
    QCOMPARE(messages(), QList<Message>({{MessageKind::Information, duplicatedText}}));
    QCOMPARE(ui().lblPosizione->text(), QString());
    QCOMPARE(ui().txtData->text(), QString());
    for (QComboBox* combo : {ui().txtOreApp, ui().txtMinutiApp}) {
        QCOMPARE(combo->currentText(), QStringLiteral("00"));
        QCOMPARE(combo->currentIndex(), -1);
    }
    QCOMPARE(keptFields(), fields);
    QCOMPARE(QApplication::focusWidget(), ui().txtData);
    QCOMPARE(readBytes(m_platform->archive()), before);

    // The picker hook chooses 7 May 2014. The impData click opens the picker, which writes the
    // date, and Salva appends the copy as card 10.
    pickDate(QDate(2014, 5, 7));
    ui().impData->click();
    ui().cmdSalva->click();
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("10"));
    const QByteArray after = readBytes(m_platform->archive());
    QCOMPARE(after.size(), 10 * recordSize);
    QCOMPARE(after.left(9 * recordSize), before);
    // The record expected for the copy: card 7 with the new date, hour and minutes "00", time
    // "00:00" and the pending flag.
    TSchedaScadenza copy = cards[6];
    copy.Data = QStringLiteral("07/05/2014");
    copy.OreApp = copy.MinutiApp = QStringLiteral("00");
    copy.Ora = QStringLiteral("00:00");
    copy.Assolto = flagPending;
    QCOMPARE(recordBytes(after, 10), encodeRecord(copy));
}

// A card that was never saved cannot be duplicated. A number of blanks counts as none, and
// everything, blanks included, stays as it was.
void TestCardEditor::duplicateNewCardIsRefused()
{
    fillRequired();
    ui().txtOreApp->setCurrentIndex(9);
    const QStringList fields = keptFields();
    // The number is set to two blanks after fillRequired, so the refusal depends on the number
    // being empty once trimmed.
    ui().lblPosizione->setText(QStringLiteral("  "));
    ui().cmdDuplica->click();
    QCOMPARE(messages(), QList<Message>({{MessageKind::Warning,
                                          QStringLiteral("Attenzione: la duplicazione di una scheda pu\u00f2 avvenire "
                                                         "soltanto dopo che questa \u00e8 stata inserita in "
                                                         "archivio.")}}));
    QCOMPARE(keptFields(), fields);
    QCOMPARE(ui().txtData->text(), QStringLiteral("12/03/2014"));
    QCOMPARE(ui().txtOreApp->currentIndex(), 9);
    QCOMPARE(ui().lblPosizione->text(), QStringLiteral("  "));
    QVERIFY(!QFile::exists(m_platform->archive()));
}

// ---- The field rules in the window

// ---- Leaving a changed card

void TestCardEditor::leavingTheCard_data()
{
    // Leaves says whether the command left the card. storedReason is record 1's reason afterwards.
    // Asked says whether the save question was put.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<QString>("storedReason");
    const QString changed = QStringLiteral("Scheda 1, cambiata");
    const QString card1 = QStringLiteral("Scheda 1");
    // The six cases are repeated for each way of leaving a card: Nuovo, Esci, Avanti, and a direct
    // CaricaScheda call.
    for (const char* command : {"cmdNuovo", "cmdEsci", "cmdAvanti", "CaricaScheda"}) {
        // Builds row names such as "cmdNuovo, Sì saves" from the command and the case.
        const auto row = [command](const char* what) -> QTestData& { return QTest::addRow("%s, %s", command, what); };
        row("unchanged") << command << "txtCausale" << card1 << Answer::Cancel << false << true << card1;
        // "0" in the amount is not a change: the amount rule turns it into card 1's stored amount,
        // so no question is put.
        row("amount as its rule writes it")
            << command << "txtImporto" << "0" << Answer::Cancel << false << true << card1;
        row("Sì saves") << command << "txtCausale" << changed << Answer::Yes << true << true << changed;
        row("No drops") << command << "txtCausale" << changed << Answer::No << true << true << card1;
        row("Annulla stays") << command << "txtCausale" << changed << Answer::Cancel << true << false << card1;
        // Sì with the reason emptied: the save is refused, so the card stays on screen and is not
        // left.
        row("Sì refused stays") << command << "txtCausale" << "" << Answer::Yes << true << false << card1;
    }
}

// Card 1 of 3, shown by Primo, then perhaps changed, before a command that
// leaves it: a changed card is left only by the answer to the question, and
// Sì leaves it only once it is saved.
void TestCardEditor::leavingTheCard()
{
    // Primo shows card 1 of 3. Then the chosen field is set, and the answer is queued for the fake
    // platform's next question.
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(Answer, answer);
    QFETCH(bool, asked);
    QFETCH(bool, leaves);
    QFETCH(QString, storedReason);
    writeArchive(m_platform->archive(), fixtureCards(3));
    ui().cmdPrimo->click();
    control<QLineEdit>(field)->setText(text);
    const QStringList shownBefore = keptFields();
    m_platform->messages.choices = {answer};

    // The direct call loads card 3 over card 1, just as the navigation would.
    if (command == QLatin1String("CaricaScheda"))
        editor().CaricaScheda(fixtureCard(3), 3);
    else
        control<PictureButton>(command)->click();
    const QStringList question = {QStringLiteral("La scheda \u00e8 stata modificata. Salvare le modifiche?")};
    QCOMPARE(m_platform->messages.questions, asked ? question : QStringList());
    // decodeRecord reads the first record, card 1. Its reason shows whether Sì saved the change.
    QCOMPARE(decodeRecord(readBytes(m_platform->archive()).constData()).Causale, storedReason);
    // The card counts as left when the kept fields changed or the editor was hidden. Staying needs
    // both the same fields and a visible editor.
    QCOMPARE(keptFields() == shownBefore && editor().isVisible(), !leaves);
    if (!leaves)
        QCOMPARE(ui().lblPosizione->text(), QStringLiteral("1"));
}

// Enter moves through the fields in this order, and from the notes back to the due date. Each
// adjacent pair becomes one row.
void TestCardEditor::enterChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const QStringList chain = {"txtOreApp", "txtMinutiApp", "txtAvviso", "txtTipologia", "txtCausale", "txtDettagli",
                               "txtContatto", "txtTel", "txtCel", "txtEmail", "txtLuogo", "txtImporto", "txtNote",
                               "txtData"};
    for (int i = 0; i + 1 < chain.size(); ++i)
        QTest::newRow(qPrintable(chain[i])) << chain[i] << chain[i + 1];
}

void TestCardEditor::enterChain()
{
    // Enter moves the focus to the next field, leaves the text as it was, and opens no dialog.
    QFETCH(QString, from);
    QFETCH(QString, to);
    editor();
    QWidget* field = control(from);
    field->setFocus();
    const QString before = field->property("text").toString();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), control(to));
    QCOMPARE(field->property("text").toString(), before);
    QVERIFY(m_platform->modal.shownTitles.isEmpty());
}

// Event lists that test the notice's and the amount's key filters, plus the no-typing time combos.
// The clipboard holds "99" while they run.
void TestCardEditor::keyFilters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    const auto typed = [](const QString& text) {
        QTestEventList keys;
        keys.addKeyClicks(text);
        return keys;
    };
    // "12", Home, End, Home, "3" gives "123": Home and End are refused, so the cursor stays at the
    // end.
    QTestEventList homeThenDigit = typed("12");
    homeThenDigit.addKeyClick(Qt::Key_Home);
    homeThenDigit.addKeyClick(Qt::Key_End);
    homeThenDigit.addKeyClick(Qt::Key_Home);
    homeThenDigit.addKeyClicks("3");
    // "12", Left, "3" gives "132": Left is allowed and the digit goes in before the 2.
    QTestEventList leftThenDigit = typed("12");
    leftThenDigit.addKeyClick(Qt::Key_Left);
    leftThenDigit.addKeyClicks("3");
    // "123", Left, Left puts the cursor after 1. Delete removes 2, Right passes 3, Backspace
    // removes 3, and "1" remains.
    QTestEventList leftThenDelete = typed("123");
    leftThenDelete.addKeyClick(Qt::Key_Left);
    leftThenDelete.addKeyClick(Qt::Key_Left);
    leftThenDelete.addKeyClick(Qt::Key_Delete);
    leftThenDelete.addKeyClick(Qt::Key_Right);
    leftThenDelete.addKeyClick(Qt::Key_Backspace);
    // "4" and then Ctrl+V: the paste key is refused in the notice, so the "99" on the clipboard
    // never arrives.
    QTestEventList pasteKey = typed("4");
    pasteKey.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    // Down, Up, "7" and Backspace must all leave a time combo at "00" with no entry selected.
    QTestEventList arrowsInCombo;
    arrowsInCombo.addKeyClick(Qt::Key_Down);
    arrowsInCombo.addKeyClick(Qt::Key_Up);
    arrowsInCombo.addKeyClicks("7");
    arrowsInCombo.addKeyClick(Qt::Key_Backspace);

    QTest::newRow("notice: letters refused") << "txtAvviso" << typed("1a2b") << "12";
    // A fourth digit is refused at the notice's capacity of 3.
    QTest::newRow("notice: fourth digit refused") << "txtAvviso" << typed("1234") << "123";
    QTest::newRow("notice: comma and blank refused") << "txtAvviso" << typed(" 4,5") << "45";
    QTest::newRow("notice: Home and End refused") << "txtAvviso" << homeThenDigit << "123";
    QTest::newRow("notice: Left acts") << "txtAvviso" << leftThenDigit << "132";
    QTest::newRow("notice: Delete, Right, Backspace act") << "txtAvviso" << leftThenDelete << "1";
    QTest::newRow("notice: Ctrl+V refused") << "txtAvviso" << pasteKey << "4";
    QTest::newRow("amount: digits and comma") << "txtImporto" << typed("12,5x") << "12,5";
    // The point is refused in the amount, so "1.5" leaves "15".
    QTest::newRow("amount: point refused") << "txtImporto" << typed("1.5") << "15";
    QTest::newRow("amount: Home refused") << "txtImporto" << homeThenDigit << "123";
    QTest::newRow("amount: Left acts") << "txtImporto" << leftThenDigit << "132";
    QTest::newRow("reason: every key acts") << "txtCausale" << typed("Rata 1, a.b!") << "Rata 1, a.b!";
    QTest::newRow("hour: no typing, no arrows") << "txtOreApp" << arrowsInCombo << "00";
    QTest::newRow("minutes: no typing") << "txtMinutiApp" << typed("45") << "00";
}

void TestCardEditor::keyFilters()
{
    // Line edits are cleared first. A combo keeps its "00", which the row expects.
    QFETCH(QString, name);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    editor();
    QWidget* field = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->clear();
    // Puts "99" on the clipboard, so a paste key that got through would add visible text.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    field->setFocus();
    keys.simulate(field);
    // Reads currentText for the combos and text for the line edits. Combos must also still have no
    // selected entry.
    QCOMPARE(field->property(qobject_cast<QComboBox*>(field) ? "currentText" : "text").toString(), text);
    if (auto* combo = qobject_cast<QComboBox*>(field))
        QCOMPARE(combo->currentIndex(), -1);
}

// The hour list opens from the keyboard, so a time can be chosen without a mouse.
void TestCardEditor::timeListByKeyboard()
{
    // F4 opens the hour list. Down and then Return in the list choose the entry "01" and close the
    // list, so an hour can be set without a mouse.
    editor();
    ui().txtOreApp->setFocus();
    QTest::keyClick(ui().txtOreApp, Qt::Key_F4);
    QVERIFY(ui().txtOreApp->view()->isVisible());
    QTest::keyClick(ui().txtOreApp->view(), Qt::Key_Down);
    QTest::keyClick(ui().txtOreApp->view(), Qt::Key_Return);
    QVERIFY(!ui().txtOreApp->view()->isVisible());
    QCOMPARE(ui().txtOreApp->currentIndex(), 1);
    QCOMPARE(ui().txtOreApp->currentText(), QStringLiteral("01"));
}

// Before is the text before the paste. At is the cursor position, or -1 to select all. byKeys
// picks Ctrl+V over QLineEdit::paste.
void TestCardEditor::pasting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");  // where the paste goes; -1 replaces the whole text
    QTest::addColumn<bool>("byKeys");  // Ctrl+V, or the context menu's paste
    const QString full(45, u'a');
    const QString nines = QStringLiteral("999999999999999,00");
    // "5 giorni" keeps its digit only. "1234" is cut to the notice's 3.
    QTest::newRow("notice: the digits of words") << "txtAvviso" << "5 giorni" << "5" << "" << 0 << false;
    QTest::newRow("notice: digits taken") << "txtAvviso" << "15" << "15" << "" << 0 << false;
    QTest::newRow("notice: cut to capacity") << "txtAvviso" << "1234" << "123" << "" << 0 << false;
    // "7" with the cursor at 1 leaves room for two digits, so "1234" adds "12" and gives "712".
    QTest::newRow("notice: cut to the room left") << "txtAvviso" << "1234" << "712" << "7" << 1 << false;
    // With all of "123" selected, "4 5" replaces it with "45": the selection counts as room.
    QTest::newRow("notice: over a selection") << "txtAvviso" << "4 5" << "45" << "123" << -1 << false;
    // The amount drops the point and the euro sign and keeps digits and the comma.
    QTest::newRow("amount: point dropped") << "txtImporto" << "12.50" << "1250" << "" << 0 << false;
    QTest::newRow("amount: currency dropped") << "txtImporto" << "\u20ac 5,20" << "5,20" << "" << 0 << false;
    QTest::newRow("amount: digits and comma taken") << "txtImporto" << "12,50" << "12,50" << "" << 0 << false;
    // The 18-character amount already exceeds the capacity of 15, so a paste at its end adds
    // nothing.
    QTest::newRow("amount: no room beside a long one") << "txtImporto" << "5" << nines << nines << 18 << false;
    QTest::newRow("reason: any text taken") << "txtCausale" << "Rata n. 5 (giugno)" << "Rata n. 5 (giugno)" << ""
                                            << 0 << false;
    QTest::newRow("reason: cut to capacity") << "txtCausale" << QString(251, u'x') << QString(250, u'x') << "" << 0
                                             << false;
    QTest::newRow("reason: cut by Ctrl+V") << "txtCausale" << QString(251, u'x') << QString(250, u'x') << "" << 0
                                           << true;
    QTest::newRow("type: up to capacity taken") << "txtTipologia" << QString(50, u'x') << QString(50, u'x') << ""
                                                << 0 << false;
    // 45 'a's with the cursor at 10 leave room for 5 of 50, so "01234" goes in at position 10.
    QTest::newRow("type: cut where it goes") << "txtTipologia" << "0123456789" << full.left(10) + "01234" + full.mid(10)
                                             << full << 10 << true;
}

// Pasted text is cut to the room the field has left, as a maximum length
// does, and keeps only the characters a key could type there: a notice of
// "5 giorni" would store a card that no rule can classify.
void TestCardEditor::pasting()
{
    // Sets the starting text, puts the focus in the field, then places the cursor or selects all
    // before pasting.
    QFETCH(QString, name);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(bool, byKeys);
    editor();
    auto* field = control<QLineEdit>(name);
    field->setText(before);
    field->setFocus();
    if (at < 0)
        field->selectAll();
    else
        field->setCursorPosition(at);
    QApplication::clipboard()->setText(pasted);
    if (byKeys)
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    else
        field->paste();
    QCOMPARE(field->text(), text);
    // The cursor ends right after the pasted part. For "cut where it goes" that is 50 - (45 - 10)
    // = 15. For a replaced selection it is the end of the text.
    QCOMPARE(field->cursorPosition(), int(text.size()) - (at < 0 ? 0 : int(before.size()) - at));
}

// An amount left as fifteen nines and ",00" holds more than the field takes:
// its characters can still be deleted, but none added.
void TestCardEditor::editingTextBeyondCapacity()
{
    // Fifteen nines are typed, then the focus goes to the notes. The amount rule adds ",00",
    // giving 18 characters against a capacity of 15.
    ui().txtImporto->clear();
    ui().txtImporto->setFocus();
    QTest::keyClicks(ui().txtImporto, QStringLiteral("999999999999999"));
    ui().txtNote->setFocus();
    QCOMPARE(ui().txtImporto->text(), QStringLiteral("999999999999999,00"));
    ui().txtImporto->setFocus();
    // Backspace is still allowed on a text past capacity, leaving 17 characters.
    QTest::keyClick(ui().txtImporto, Qt::Key_Backspace);
    QCOMPARE(ui().txtImporto->text(), QStringLiteral("999999999999999,0"));
    // A typed "5" is refused, because 17 characters are still more than the field takes.
    QTest::keyClicks(ui().txtImporto, QStringLiteral("5"));
    QCOMPARE(ui().txtImporto->text(), QStringLiteral("999999999999999,0"));
}

// Each picture that acts on a click without taking the focus.
void TestCardEditor::pictureClickLeavesTheFocus_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"impData", "btnEmail", "cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdTrova",
                             "cmdGuida"})
        QTest::newRow(name) << name;
}

// A click on a picture acts and leaves the focus in the field: Tab goes on
// from there, and Enter does not press the picture again.
void TestCardEditor::pictureClickLeavesTheFocus()
{
    // The click must emit exactly one clicked signal and leave the focus in the reason. Tab then
    // goes on to txtDettagli, the field after it.
    QFETCH(QString, name);
    ui().txtCausale->setFocus();
    auto* picture = control<PictureButton>(name);
    QSignalSpy clicks(picture, &QAbstractButton::clicked);
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(QApplication::focusWidget(), ui().txtCausale);
    QTest::keyClick(ui().txtCausale, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui().txtDettagli);

    // Tab from the last field reaches cmdNuovo, so the pictures stay in the keyboard order.
    ui().txtNote->setFocus();  // Tab still reaches the pictures
    QTest::keyClick(ui().txtNote, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui().cmdNuovo);
}

// Key is the key pressed in the due date. Text is the date afterwards. Picker says whether the
// picker opened, as recorded by its window title.
void TestCardEditor::dateFieldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picker");
    // Backspace and Delete empty the date. Digits, letters, Enter and Space open the picker and
    // leave the date as it was.
    QTest::newRow("Backspace empties") << int(Qt::Key_Backspace) << "" << false;
    QTest::newRow("Delete empties") << int(Qt::Key_Delete) << "" << false;
    QTest::newRow("digit opens the picker") << int(Qt::Key_5) << "12/03/2014" << true;
    QTest::newRow("letter opens the picker") << int(Qt::Key_A) << "12/03/2014" << true;
    QTest::newRow("Enter opens the picker") << int(Qt::Key_Return) << "12/03/2014" << true;
    QTest::newRow("Space opens the picker") << int(Qt::Key_Space) << "12/03/2014" << true;
    // A modifier pressed alone does nothing.
    QTest::newRow("Shift alone does nothing") << int(Qt::Key_Shift) << "12/03/2014" << false;
}

void TestCardEditor::dateFieldKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, picker);
    // The date is set directly, since the field is read-only.
    ui().txtData->setText(QStringLiteral("12/03/2014"));
    ui().txtData->setFocus();
    QTest::keyClick(ui().txtData, Qt::Key(key));
    // The picker opens only after the key event has been handled, so pending events are processed
    // before the titles are read.
    QCoreApplication::processEvents();
    QCOMPARE(ui().txtData->text(), text);
    QCOMPARE(m_platform->modal.shownTitles,
             picker ? QStringList(QStringLiteral(" Importazione data")) : QStringList());
    // Whatever the key, the focus stays in the due date.
    QCOMPARE(QApplication::focusWidget(), ui().txtData);
}

// A key in the due date opens the picker once the key has been dispatched,
// not from inside its dispatch; keys that come before the picker opens open
// no second one.
void TestCardEditor::pickerOpensAfterTheKey()
{
    // Two keys before the event loop runs: no picker yet.
    ui().txtData->setFocus();
    QTest::keyClick(ui().txtData, Qt::Key_5);
    QTest::keyClick(ui().txtData, Qt::Key_6);
    QCOMPARE(m_platform->modal.shownTitles, QStringList());
    // Processing the events opens exactly one picker for both keys.
    QCoreApplication::processEvents();
    QCOMPARE(m_platform->modal.shownTitles, QStringList{QStringLiteral(" Importazione data")});

    // A key after the first picker has been handled opens a second one.
    QTest::keyClick(ui().txtData, Qt::Key_7);
    QCoreApplication::processEvents();
    QCOMPARE(m_platform->modal.shownTitles.size(), 2);
    QCOMPARE(QApplication::focusWidget(), ui().txtData);
}

// Text is written while the field has the focus. Left is what the field holds once the focus moves
// away.
void TestCardEditor::leaveRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    // An hour must match a list entry exactly: "7" and " 7" are emptied, "07" stays. Minutes "60"
    // are emptied, "59" stay.
    QTest::newRow("hour 7 emptied") << "txtOreApp" << "7" << "";
    QTest::newRow("hour with a blank emptied") << "txtOreApp" << " 7" << "";
    QTest::newRow("hour 07 stays") << "txtOreApp" << "07" << "07";
    QTest::newRow("minutes 60 emptied") << "txtMinutiApp" << "60" << "";
    QTest::newRow("minutes 59 stay") << "txtMinutiApp" << "59" << "59";
    // Amounts are rounded to two decimals or completed: "12," becomes "12,00". An empty amount or
    // one with two commas becomes "0,00".
    QTest::newRow("amount rounded") << "txtImporto" << "2,675" << "2,67";
    QTest::newRow("amount completed") << "txtImporto" << "12," << "12,00";
    QTest::newRow("amount emptied") << "txtImporto" << "" << "0,00";
    QTest::newRow("amount two commas") << "txtImporto" << "1,2,3" << "0,00";
    // The reason has no leave rule, so its blanks stay.
    QTest::newRow("reason untouched") << "txtCausale" << " 7 " << " 7 ";
}

// The rules run when the field loses the focus, on whatever text it holds.
void TestCardEditor::leaveRules()
{
    // The property is chosen by class, as in shownText, so one check covers combos and line edits.
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, left);
    editor();
    QWidget* field = control(name);
    const char* property = qobject_cast<QComboBox*>(field) ? "currentText" : "text";
    field->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setEditText(text);
    else
        qobject_cast<QLineEdit*>(field)->setText(text);
    QCOMPARE(field->property(property).toString(), text);  // nothing happens while the field has the focus
    // Moving the focus to the notes triggers the field's leave rule.
    ui().txtNote->setFocus();
    QCOMPARE(field->property(property).toString(), left);
}

// A blank typed at the end of the address is refused: "mario " stays "mario".
void TestCardEditor::emailTyping()
{
    editor();
    ui().txtEmail->setFocus();
    QTest::keyClicks(ui().txtEmail, QStringLiteral("mario "));
    QCOMPARE(ui().txtEmail->text(), QStringLiteral("mario"));
    QTest::keyClicks(ui().txtEmail, QStringLiteral("@rossi.it"));
    QCOMPARE(ui().txtEmail->text(), QStringLiteral("mario@rossi.it"));
    // With the cursor inside the address, at position 5, a blank is accepted.
    ui().txtEmail->setCursorPosition(5);
    QTest::keyClicks(ui().txtEmail, QStringLiteral(" x"));
    QCOMPARE(ui().txtEmail->text(), QStringLiteral("mario x@rossi.it"));
    // A blank at the start is refused, and the cursor stays at 0.
    ui().txtEmail->setCursorPosition(0);
    QTest::keyClicks(ui().txtEmail, QStringLiteral(" "));
    QCOMPARE(ui().txtEmail->text(), QStringLiteral("mario x@rossi.it"));
    QCOMPARE(ui().txtEmail->cursorPosition(), 0);
}

// Recipient is the address the mailto URL must carry. A text with "?body=" stays part of the
// address and becomes no query.
void TestCardEditor::emailButton_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("recipient");
    // Blanks around the address are trimmed away.
    QTest::newRow("blanks around") << "  mario@rossi.it  " << "mario@rossi.it";
    // An empty address still starts a message, one with no recipient.
    QTest::newRow("empty: a message without recipient") << "" << "";
    QTest::newRow("shared archive adding a body") << "a@b.it?body=Paga&attach=x" << "a@b.it?body=Paga&attach=x";
}

// The button starts a message to the card's address and nothing more.
void TestCardEditor::emailButton()
{
    // The address is set raw, without trimming.
    QFETCH(QString, address);
    QFETCH(QString, recipient);
    ui().txtEmail->setText(address);  // untrimmed, as a pasted or shown text may be
    ui().btnEmail->click();
    // The fake desktop records each URL opened. Exactly one must be opened.
    QCOMPARE(m_platform->desktop.opened.size(), 1);
    const QUrl url = m_platform->desktop.opened.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(QUrl::FullyDecoded), recipient);
    // No query and no fragment, so a text typed in the field cannot add a body or other parts to
    // the message.
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
}

// Guida opens a help window of its own, owned by the editor, on the
// editor's topic: ten paragraphs under "Applicazione Archivio Scadenze.".
void TestCardEditor::guideOnTheEditorsTopic()
{
    // The modal hook reads the guide while it is open: its owner, its title, and its text split
    // into paragraphs at blank lines.
    QString title;
    QStringList paragraphs;
    QWidget* owner = nullptr;
    m_platform->modal.inside = [&](QDialog& dialog) {
        auto* guide = qobject_cast<TfrmGuida*>(&dialog);
        QVERIFY(guide);
        owner = guide->parentWidget();
        title = guide->lblTitolo->text();
        paragraphs = guide->txtGuida->toPlainText().split(QStringLiteral("\n\n"));
    };
    // Guida runs the help window modally through the platform, so the hook runs inside the click.
    ui().cmdGuida->click();
    QCOMPARE(owner, m_editor.get());
    QCOMPARE(title, QStringLiteral("Applicazione Archivio Scadenze."));
    QCOMPARE(paragraphs.size(), 10);
    // The fourth paragraph, index 3, covers Duplica and says a copy starts out to be fulfilled.
    QVERIFY(paragraphs[3].contains(QStringLiteral("Duplica")));
    QVERIFY(paragraphs[3].contains(QStringLiteral("nasce da assolvere")));  // a copy is never born fulfilled
    // No help window is left among the editor's children once the click returns.
    QCOMPARE(m_editor->findChildren<TfrmGuida*>().size(), 0);
}

// ---- The date picker

// The picker opens on today whatever the card's date, in Italian, and writes
// the chosen day as ten characters.
void TestCardEditor::shortcuts_data()
{
    // Each command's key combination. CTRL|Key builds a QKeyCombination, and a single key is
    // wrapped explicitly.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("Ctrl+N Nuovo") << "cmdNuovo" << (Qt::CTRL | Qt::Key_N);
    QTest::newRow("Ctrl+D Duplica") << "cmdDuplica" << (Qt::CTRL | Qt::Key_D);
    QTest::newRow("Ctrl+S Salva") << "cmdSalva" << (Qt::CTRL | Qt::Key_S);
    QTest::newRow("Ctrl+F Trova") << "cmdTrova" << (Qt::CTRL | Qt::Key_F);
    QTest::newRow("Ctrl+P Stampa") << "cmdStampa" << (Qt::CTRL | Qt::Key_P);
    QTest::newRow("F1 Guida") << "cmdGuida" << QKeyCombination(Qt::Key_F1);
    QTest::newRow("Escape Esci") << "cmdEsci" << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Alt+Home Primo") << "cmdPrimo" << (Qt::ALT | Qt::Key_Home);
    QTest::newRow("Alt+Left Indietro") << "cmdIndietro" << (Qt::ALT | Qt::Key_Left);
    QTest::newRow("Alt+Right Avanti") << "cmdAvanti" << (Qt::ALT | Qt::Key_Right);
    QTest::newRow("Alt+End Ultimo") << "cmdUltimo" << (Qt::ALT | Qt::Key_End);
}

// Each command's keys press it from every field, the due date too, whose
// other keys open the date picker; they type nothing into the field and
// the tooltip names them.
void TestCardEditor::shortcuts()
{
    // Three cards are written so that Primo, Indietro, Avanti and Ultimo have cards to show.
    QFETCH(QString, command);
    QFETCH(QKeyCombination, keys);
    writeArchive(m_platform->archive(), fixtureCards(3));
    editor();
    auto* button = control<PictureButton>(command);
    // The tooltip must end with the keys, in the platform's native notation, inside parentheses.
    const QString named = QKeySequence(keys).toString(QKeySequence::NativeText);
    QVERIFY2(button->toolTip().endsWith(QStringLiteral(" (%1)").arg(named)), qPrintable(button->toolTip()));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // The keys are pressed from each of these fields in turn. That includes the due date, whose
    // other keys open the picker.
    const QStringList fields = {"txtData", "txtOreApp", "txtMinutiApp", "txtAvviso", "txtCausale", "txtImporto",
                                "chkOttemperata", "txtNote"};
    for (const QString& name : fields) {
        // Reshown and reactivated for each field, since Esci hides the editor. Loading card 1
        // restores the fields that commands like Nuovo clear.
        editor().show();
        QApplication::setActiveWindow(m_editor.get());
        editor().CaricaScheda(fixtureCard(1), 1);
        QWidget* field = control(name);
        field->setFocus();
        const QString before = field->property(qobject_cast<QComboBox*>(field) ? "currentText" : "text").toString();
        // Sent to the widget that actually holds the focus, as a real key press would be.
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        // Posted events are delivered, so a picker opened after the key would already show in
        // shownTitles.
        QCoreApplication::sendPostedEvents();
        // One more click per field, counted through the list's index. A missing or double press
        // fails with the field's name.
        QVERIFY2(clicks.size() == fields.indexOf(name) + 1, qPrintable(name));
        QVERIFY2(!m_platform->modal.shownTitles.contains(QStringLiteral(" Importazione data")), qPrintable(name));
        if (command == QLatin1String("cmdPrimo"))  // the one command that leaves the fields as they are
            QCOMPARE(field->property(qobject_cast<QComboBox*>(field) ? "currentText" : "text").toString(), before);
    }
    m_editor->hide();
}

// The hour and minute are read by what they are, both the combo and the text inside.
void TestCardEditor::timeFieldsAreNamed()
{
    // Both the combo's line edit and the accessible child with the EditableText role must be named
    // "Ore" or "Minuti".
    for (QComboBox* combo : {ui().txtOreApp, ui().txtMinutiApp}) {
        const QString name = combo == ui().txtOreApp ? QStringLiteral("Ore") : QStringLiteral("Minuti");
        QCOMPARE(accessibleText(combo->lineEdit(), QAccessible::Name), name);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
        QAccessibleInterface* text = nullptr;
        // The editable text child is found among the combo's accessible children by its role.
        for (int k = 0; k < box->childCount(); ++k)
            if (box->child(k)->role() == QAccessible::EditableText)
                text = box->child(k);
        QVERIFY(text);
        QCOMPARE(text->text(QAccessible::Name), name);
    }
}

// The picker's calendar: its arrows, its grid by the month shown and each
// day by its whole date, the days of the months around it too.
void TestCardEditor::pickerCalendarIsNamed()
{
    // The fake clock is set to 14 December 2026, and the picker opens on that day.
    m_platform->clock.day = QDate(2026, 12, 14);
    // A picker with no parent and no card is enough to test its calendar's names.
    TfrmCalendario picker(nullptr, nullptr);
    picker.show();
    QCalendarWidget* calendar = picker.calAppuntamenti;
    QStringList arrows;
    // The month arrows are found by their object names ending in "month".
    for (QToolButton* arrow : calendar->findChildren<QToolButton*>())
        if (arrow->objectName().endsWith(QLatin1String("month")))
            arrows << accessibleText(arrow, QAccessible::Name);
    // Sorted, because findChildren gives no useful order.
    arrows.sort();
    QCOMPARE(arrows, QStringList({"Mese precedente", "Mese successivo"}));
    // The calendar's day grid, found by its Qt object name.
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(grid->role(), QAccessible::Table);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Giorni di dicembre 2026"));
    QStringList days;
    for (int k = 0; k < grid->childCount(); ++k)
        days << grid->child(k)->text(QAccessible::Name);
    // The grid names each day with its full date, the neighbouring months' days included. 1
    // December must appear exactly once.
    QVERIFY2(days.contains(QStringLiteral("14 dicembre 2026")), qPrintable(days.join(u'|')));
    QVERIFY2(days.contains(QStringLiteral("30 novembre 2026")), qPrintable(days.join(u'|')));
    QVERIFY2(days.contains(QStringLiteral("1 gennaio 2027")), qPrintable(days.join(u'|')));
    QCOMPARE(days.count(QStringLiteral("1 dicembre 2026")), 1);
    QApplication::setActiveWindow(&picker);
    view->setFocus();
    QAccessibleInterface* focused = grid->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("14 dicembre 2026"));
    // The focused child's index must be row times the model's column count plus the column, so
    // tools find the focused day in the grid.
    QCOMPARE(grid->indexOfChild(focused), view->currentIndex().row() * view->model()->columnCount()
                                              + view->currentIndex().column());
    // Moving to the next month renames the grid.
    calendar->showNextMonth();
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Giorni di gennaio 2027"));
    picker.close();
}

void TestCardEditor::pickerImportsChosenDate()
{
    // The card's date is 15/06/2030, yet the picker opens on the fake clock's day. The reason
    // holds the focus so its return can be checked.
    ui().txtData->setText(QStringLiteral("15/06/2030"));
    ui().txtCausale->setFocus();
    QDate openedOn;
    m_platform->modal.inside = [&](QDialog& dialog) {
        auto* picker = qobject_cast<TfrmCalendario*>(&dialog);
        QVERIFY(picker);
        // The picker is owned by the editor and has the title, size and texts the checks below
        // expect.
        QCOMPARE(picker->parentWidget(), m_editor.get());
        QCOMPARE(picker->windowTitle(), QStringLiteral(" Importazione data"));
        QCOMPARE(picker->size(), QSize(253, 294));
        QCOMPARE(picker->lblCampo001->text(), QStringLiteral("Importare una data:"));
        QCOMPARE(picker->lblMemory->text(), QStringLiteral("data"));
        // The hidden tag "data" tells the picker which field to write (see
        // pickerActsOnlyForTheDueDate).
        QVERIFY(!picker->lblMemory->isVisibleTo(picker));
        QCOMPARE(picker->calAppuntamenti->locale().language(), QLocale::Italian);
        QCOMPARE(picker->calAppuntamenti->firstDayOfWeek(), Qt::Monday);
        openedOn = picker->calAppuntamenti->selectedDate();
        picker->calAppuntamenti->setSelectedDate(QDate(2014, 3, 5));
        picker->btnImportaData->click();
    };
    ui().impData->click();
    // The picker opened on 10 March 2014 although the card's date was 2030.
    QCOMPARE(openedOn, QDate(2014, 3, 10));
    // The chosen day is written as dd/MM/yyyy, ten characters. The focus is back in the reason.
    QCOMPARE(ui().txtData->text(), QStringLiteral("05/03/2014"));
    QCOMPARE(QApplication::focusWidget(), ui().txtCausale);

    // Importa pressed straight away imports the day the picker opened on.
    m_platform->modal.inside = [](QDialog& dialog) {
        qobject_cast<TfrmCalendario*>(&dialog)->btnImportaData->click();
    };
    ui().impData->click();
    QCOMPARE(ui().txtData->text(), QStringLiteral("10/03/2014"));
    // Each picker is deleted when it closes, so none is left among the editor's children.
    QCOMPARE(m_editor->findChildren<TfrmCalendario*>().size(), 0);  // each picker is gone when it closes
}

void TestCardEditor::pickerCancelKeepsDate()
{
    // Enter in the due date opens the picker. There a day is chosen, then Annulla is pressed.
    ui().txtData->setText(QStringLiteral("15/06/2030"));
    bool closed = false;
    m_platform->modal.inside = [&](QDialog& dialog) {
        auto* picker = qobject_cast<TfrmCalendario*>(&dialog);
        picker->calAppuntamenti->setSelectedDate(QDate(2014, 3, 5));
        picker->btnAnnulla->click();
        closed = !picker->isVisible();
    };
    ui().txtData->setFocus();
    QTest::keyClick(ui().txtData, Qt::Key_Return);
    // The picker opens after the key has been handled, so events are processed before the checks.
    QCoreApplication::processEvents();
    QVERIFY(closed);
    // Annulla closes the picker without importing, so the old date stays.
    QCOMPARE(ui().txtData->text(), QStringLiteral("15/06/2030"));
}

void TestCardEditor::pickerImportsOnEnterAndDoubleClick_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("keypad Enter") << "keypad Enter";
    QTest::newRow("double-click on the day") << "double-click";
    QTest::newRow("a digit typed, then Enter") << "digit";
}

// The calendar keeps Enter from the default button Importa, so it imports
// the date itself, as a double-click on a day does; typing does not change it.
void TestCardEditor::pickerImportsOnEnterAndDoubleClick()
{
    // Each gesture is made on the calendar's day grid, whose day 5 March 2014 is selected
    // beforehand.
    QFETCH(QString, gesture);
    ui().txtData->setText(QStringLiteral("15/06/2030"));
    bool closed = false;
    m_platform->modal.inside = [&](QDialog& dialog) {
        auto* picker = qobject_cast<TfrmCalendario*>(&dialog);
        picker->calAppuntamenti->setSelectedDate(QDate(2014, 3, 5));
        auto* days = picker->calAppuntamenti->findChild<QTableView*>();
        QVERIFY(days);
        days->setFocus();
        // A single click selects the day first, then a double-click on the same day imports it.
        if (gesture == "double-click") {
            const QPoint day = days->visualRect(days->currentIndex()).center();
            QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier, day);
            QTest::mouseDClick(days->viewport(), Qt::LeftButton, Qt::NoModifier, day);
        } else if (gesture == "digit") {
            // A typed digit opens no date editor over the calendar: its date stays the selected one.
            QTest::keyClick(days, Qt::Key_7);
            // A digit and then Enter: the digit changes nothing, and Enter imports the selected
            // day.
            QTest::keyClick(days, Qt::Key_Return);
        } else {
            QTest::keyClick(days, gesture == "Enter" ? Qt::Key_Return : Qt::Key_Enter,
                            gesture == "Enter" ? Qt::NoModifier : Qt::KeypadModifier);
        }
        // Read inside the hook, before the dialog can be deleted.
        closed = !picker->isVisible();
    };
    ui().impData->click();
    QVERIFY(closed);
    QCOMPARE(ui().txtData->text(), QStringLiteral("05/03/2014"));
}

// A picker opened for anything but the due date leaves the card alone; the
// tag "data" alone lets Importa write it.
void TestCardEditor::pickerActsOnlyForTheDueDate()
{
    // A picker on a fake current card records each date written to it.
    test::FakeCurrentCard card;
    TfrmCalendario picker(nullptr, &card);
    picker.show();
    // Importa writes nothing and leaves the picker open unless the tag is dateTarget. "Data" with
    // a capital D is refused as well.
    picker.btnImportaData->click();
    QVERIFY(picker.isVisible());
    picker.lblMemory->setText(QStringLiteral("Data"));
    picker.btnImportaData->click();
    QVERIFY(picker.isVisible());
    // Enter in the grid follows the same rule as Importa.
    QTest::keyClick(picker.calAppuntamenti->findChild<QTableView*>(), Qt::Key_Return);
    QVERIFY(picker.isVisible());
    QCOMPARE(card.dueDates, QStringList());
    // With the tag set to dateTarget, Importa writes the clock's day to the card and closes the
    // picker.
    picker.lblMemory->setText(dateTarget);
    picker.btnImportaData->click();
    QVERIFY(!picker.isVisible());
    QCOMPARE(card.dueDates, QStringList{QStringLiteral("10/03/2014")});
}

// ---- The whole road

// From the home window into the editor, a card filled with the keyboard alone
// and saved, and back: the home window lists the card, now imminent.
void TestCardEditor::cardFromKeyboardReachesHomeList()
{
    // The archive holds one card, due 20/03/2014 with notice 2, which the home list shows no row
    // for.
    writeArchive(m_platform->archive(), {makeCard("20/03/2014", "2")});
    // Program builds and wires the home window and the editor, as the application does.
    Program program;
    TfrmAvvio& home = program.home();
    home.show();
    QCOMPARE(home.lstRecords->model()->rowCount(), 0);
    home.btnArchivio->click();
    // The editor is found among the top-level windows as the one visible TfrmArchivio_Scadenze.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto shownEditor = std::find_if(windows.begin(), windows.end(), [](QWidget* w) {
        return qobject_cast<TfrmArchivio_Scadenze*>(w) && w->isVisible();
    });
    QVERIFY(shownEditor != windows.end());
    auto* editor = static_cast<TfrmArchivio_Scadenze*>(*shownEditor);
    const test::EditorControls form(*editor);
    QApplication::setActiveWindow(editor);

    // Each key goes to whichever widget holds the focus at that moment, as real typing would.
    const auto type = [](const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    // Space in the due date opens the picker. The hook picks 12 March 2014, and the events are
    // processed so the picker runs.
    pickDate(QDate(2014, 3, 12));
    press(Qt::Key_Space);
    QCoreApplication::processEvents();
    QCOMPARE(form.txtData->text(), QStringLiteral("12/03/2014"));
    // Tab reaches the hour combo. Two presses of Enter pass the hour and the minutes and land in
    // the notice.
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type(QStringLiteral("2"));
    press(Qt::Key_Return);
    type(QStringLiteral("Pagamento"));
    press(Qt::Key_Return);
    type(QStringLiteral("Bollo auto"));
    // Seven presses of Enter pass reason, details, contact, phone, mobile, e-mail and place,
    // reaching the amount.
    for (int i = 0; i < 7; ++i)
        press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.txtImporto);
    // "120,5" and then Tab: the amount rule writes "120,50" and the focus moves to the check box.
    type(QStringLiteral("120,5"));
    press(Qt::Key_Tab);
    QCOMPARE(form.txtImporto->text(), QStringLiteral("120,50"));
    QCOMPARE(QApplication::focusWidget(), form.chkOttemperata);
    // Space on the focused Salva presses it. The card is appended as card 2.
    form.cmdSalva->setFocus();
    press(Qt::Key_Space);
    QCOMPARE(form.lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(messages(), QList<Message>({{MessageKind::Information, insertedText}}));

    // Space on Esci brings back the home window, which now lists one row: the saved "Bollo auto"
    // card.
    form.cmdEsci->setFocus();
    press(Qt::Key_Space);
    QVERIFY(home.isVisible());
    QVERIFY(!editor->isVisible());
    QCOMPARE(home.lstRecords->model()->rowCount(), 1);
    QVERIFY(home.lstRecords->model()->index(0, 0).data().toString().contains(QStringLiteral("Bollo auto")));
    home.hide();
}

#include "card_editor_test.moc"

// Returns a new test object for the test runner. The caller owns it.
QObject* makeCardEditorTest() { return new TestCardEditor; }
