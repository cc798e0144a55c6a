// The import's window: the editor's command, the choice of the file through
// the platform, the preview of a small CSV file (its cards, those already
// present, the rows left out, the counts), the fields chosen per column,
// Importa and Annulla, the files and archives that fail, and a preview of a
// hundred thousand cards.
#include "app/home_window.h"
#include "app/program.h"
#include "archive/archive_file.h"
#include "editor/card_editor.h"
#include "editor_controls.h"
#include "fake_platform.h"
#include "file_permissions.h"
#include "import/card_import.h"
#include "import/import_window.h"
#include "model_tester.h"
#include "test_runner.h"
#include "widgets/picture.h"
#include "widgets/summary_list.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace memora;
using memora::test::makeCard;
using memora::test::readBytes;
using memora::test::writeArchive;
using memora::test::writeBytes;

namespace {

// Row 2 is the archive's card; row 3's amount is rounded; rows 4 and 6 give
// no card. "Chi" and "Colore" name no field.
const QByteArray csvFixture = "Data;Ora;Causale;Importo;Chi;Colore\n"
                              "15/03/2014;9:30;Rata mutuo;0;Banca;rosso\n"
                              "16/03/2014;10:00;Bollo auto;120,456;ACI;blu\n"
                              ";;Senza data;5;;\n"
                              "17/03/2014;8:15;Assicurazione;99,9;Agenzia;\n"
                              "31/02/2014;;Data errata;;;\n";

// Holds the kind and text of one message the fake platform recorded. operator== lets whole QLists
// of messages be compared with QCOMPARE.
struct Message {
    MessageKind kind;
    QString text;
    bool operator==(const Message& other) const { return kind == other.kind && text == other.text; }
};

// The text of the cell of row under the column headed header.
QString cell(const QTableView* grid, int row, const QString& header)
{
    // The column is found by its header text rather than its index, so the tests do not depend on
    // the column order of the preview's model. qFatal does not return, so a missing header ends
    // the run instead of reaching the end of the function.
    const QAbstractItemModel* model = grid->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return model->index(row, column).data().toString();
    qFatal("no column %s", qPrintable(header));
}

// The control Tab goes to from control: the next in the focus chain that
// takes the focus by Tab and is shown.
QWidget* nextTabStop(QWidget* control)
{
    // The walk skips widgets that take no Tab focus, widgets hidden within the window and disabled
    // widgets. If it goes all the way round the chain without finding a stop, it returns control
    // itself.
    QWidget* next = control->nextInFocusChain();
    while (next != control
           && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(control->window()) || !next->isEnabled()))
        next = next->nextInFocusChain();
    return next;
}

QList<TSchedaScadenza> readArchive(const QString& path)
{
    QList<TSchedaScadenza> cards;
    // Reads every card in stored order until atEnd, so index 0 is the archive's first card and
    // appended cards follow it.
    ArchiveFile archive(path, ArchiveAccess::Read);
    while (!archive.atEnd())
        cards << archive.readNext();
    return cards;
}

}  // namespace

// Registering Message and its list lets QCOMPARE work on message lists.
Q_DECLARE_METATYPE(Message)
Q_DECLARE_METATYPE(QList<Message>)

namespace QTest {
// When a QCOMPARE of Message values fails, this prints the kind's number and the text. qstrdup
// gives the heap buffer that QTest expects to free.
template <>
char* toString(const Message& message)
{
    return qstrdup(qPrintable(QStringLiteral("%1: %2").arg(int(message.kind)).arg(message.text)));
}
}  // namespace QTest

class TestImportWindow : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before and cleanup after every test function, once for each data row, so
    // every case starts from a fresh platform.
    void init();
    void cleanup();

    void commandChoosesTheFile();
    void choiceCancelled();
    void previewOfACsvFile();
    void keyboardAndNames();
    void columnMatchChanged();
    void requiredColumnLeftOut();
    void importAppends();
    void doneText_data();
    void doneText();
    void countText_data();
    void countText();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void unreadableFile_data();
    void unreadableFile();
    void archiveUnreadableAtPreview();
    void failingAppend();
    void nothingToAdd();
    void editorAndHomeAfterImport();
    void hundredThousandCards();

private:
    QString csvFile() const;
    QList<Message> messages() const;
    // Opens the preview of csvFixture as the editor's command does and runs
    // inside while it is shown; returns the cards added.
    int openPreview(const std::function<void(TfrmImporta&)>& inside, QWidget* owner = nullptr);

    // The fake platform gives access to the chosen files, the hook run while a dialog is modal,
    // the recorded messages and titles, the clock and the archive path. It is replaced in init and
    // reset in cleanup.
    std::unique_ptr<test::FakePlatform> m_platform;
};

void TestImportWindow::init()
{
    m_platform = std::make_unique<test::FakePlatform>();
    // The archive starts with one card dated 15/03/2014, which matches row 2 of csvFixture, so
    // that row previews as already present.
    writeArchive(m_platform->archive(), {makeCard(QStringLiteral("15/03/2014"))});
    writeBytes(csvFile(), csvFixture);
}

void TestImportWindow::cleanup()
{
    // The platform is released first. The check then fails any test that left a preview, an editor
    // or the home window shown.
    m_platform.reset();
    QVERIFY(!test::anyWindowShown());
}

QString TestImportWindow::csvFile() const { return QDir(m_platform->directory()).filePath(QStringLiteral("schede.csv")); }

QList<Message> TestImportWindow::messages() const
{
    QList<Message> shown;
    for (const test::ShownMessage& message : m_platform->messages.shown)
        shown.append({message.kind, message.text});
    return shown;
}

int TestImportWindow::openPreview(const std::function<void(TfrmImporta&)>& inside, QWidget* owner)
{
    bool opened = false;
    // The fake platform runs this hook while a dialog is shown modally. The hook checks that the
    // dialog is the import window and hands it to inside.
    m_platform->modal.inside = [&](QDialog& dialog) {
        auto* window = qobject_cast<TfrmImporta*>(&dialog);
        // On failure QVERIFY returns only from this lambda, but QTest still records the failure
        // against the current test.
        QVERIFY(window);
        opened = true;
        inside(*window);
    };
    m_platform->files.chosen = {csvFile()};
    // importaSchede returns the number of cards added. When the file cannot be read no dialog is
    // shown, opened stays false, and only a warning is logged, so callers still check what they
    // need.
    const int added = importaSchede(owner);
    if (!opened)
        qWarning("no preview opened");
    return added;
}

// The editor's command asks the platform for the file, filtered to the
// formats the import reads, and previews the file chosen.
void TestImportWindow::commandChoosesTheFile()
{
    TfrmArchivio_Scadenze editor;
    const test::EditorControls form(editor);
    editor.show();
    // The button is named for a screen reader with the same text as the file dialog's title
    // checked below.
    QCOMPARE(form.cmdImporta->accessibleName(), QStringLiteral("Importa schede"));
    m_platform->files.chosen = {csvFile()};
    QString shownFile;
    int cards = -1;
    m_platform->modal.inside = [&](QDialog& dialog) {
        auto* window = qobject_cast<TfrmImporta*>(&dialog);
        QVERIFY(window);
        // The preview must be parented to the editor whose command opened it.
        QCOMPARE(window->parentWidget(), &editor);
        shownFile = window->lblFile->text();
        cards = window->grdSchede->model()->rowCount();
    };
    form.cmdImporta->click();
    // Exactly one file dialog is asked for, with that title and that single filter.
    QCOMPARE(m_platform->files.titles, QStringList{QStringLiteral("Importa schede")});
    QCOMPARE(m_platform->files.filters,
             QStringList{QStringLiteral("Fogli di calcolo e calendari (*.xlsx *.xls *.csv *.ics)")});
    QCOMPARE(m_platform->modal.shownTitles, QStringList{QStringLiteral(" Memora - Importa schede")});
    QCOMPARE(shownFile, QStringLiteral("File: schede.csv"));
    // Three cards come from sheet rows 2, 3 and 5; rows 4 and 6 give none.
    QCOMPARE(cards, 3);
    editor.hide();
}

void TestImportWindow::choiceCancelled()
{
    // init set no chosen file, so the fake chooser returns none. The import must then return 0
    // after one file dialog, showing no preview and no message and leaving the archive's bytes as
    // they were.
    const QByteArray before = readBytes(m_platform->archive());
    QCOMPARE(importaSchede(nullptr), 0);
    QCOMPARE(m_platform->files.titles.size(), 1);
    QVERIFY(m_platform->modal.shownTitles.isEmpty());
    QVERIFY(messages().isEmpty());
    QCOMPARE(readBytes(m_platform->archive()), before);
}

// The cards as they will be stored, the one already present, the value
// rounded, the rows left out with their reasons, and the counts.
void TestImportWindow::previewOfACsvFile()
{
    // "Riga" is the sheet row number, counting the header as row 1. The row matching the archive
    // card stays in the grid, marked present. Rounding "120,456" to "120,46" is reported under
    // "Valori adattati", while "99,9" shown as "99,90" is not, because its value did not change.
    // "Chi" has no field, so Persona / Ditta stays empty. Cells with no column get the defaults
    // "No" and "0".
    openPreview([](TfrmImporta& window) {
        const QTableView* grid = window.grdSchede;
        QCOMPARE(grid->model()->rowCount(), 3);
        const QStringList rows = {cell(grid, 0, "Riga"), cell(grid, 1, "Riga"), cell(grid, 2, "Riga")};
        QCOMPARE(rows, QStringList({"2", "3", "5"}));
        QCOMPARE(cell(grid, 0, "Stato"), QStringLiteral("gi\u00e0 presente"));
        QCOMPARE(cell(grid, 1, "Stato"), QStringLiteral("da importare"));
        QCOMPARE(cell(grid, 1, "Data"), QStringLiteral("16/03/2014"));
        QCOMPARE(cell(grid, 1, "Ora"), QStringLiteral("10:00"));
        QCOMPARE(cell(grid, 1, "Causale"), QStringLiteral("Bollo auto"));
        QCOMPARE(cell(grid, 1, "Importo"), QStringLiteral("120,46"));
        QCOMPARE(cell(grid, 1, "Impegno assolto"), QStringLiteral("No"));
        QCOMPARE(cell(grid, 1, "Preavviso"), QStringLiteral("0"));
        QCOMPARE(cell(grid, 1, "Persona / Ditta"), QString());
        QCOMPARE(cell(grid, 1, "Valori adattati"), QStringLiteral("importo \u00ab120,456\u00bb arrotondato: 120,46"));
        QCOMPARE(cell(grid, 2, "Valori adattati"), QString());
        QCOMPARE(cell(grid, 2, "Importo"), QStringLiteral("99,90"));

        QVERIFY(window.grdEscluse->isVisibleTo(&window));
        const QAbstractItemModel* leftOut = window.grdEscluse->model();
        // Row 4 has no date. Row 6 has 31/02, which dateOfCell rejects, and its reason quotes the
        // text as found.
        QCOMPARE(leftOut->rowCount(), 2);
        QCOMPARE(leftOut->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Riga"));
        QCOMPARE(leftOut->index(0, 0).data().toString(), QStringLiteral("4"));
        QCOMPARE(leftOut->index(0, 1).data().toString(), QStringLiteral("manca la data di scadenza"));
        QCOMPARE(leftOut->index(1, 0).data().toString(), QStringLiteral("6"));
        QCOMPARE(leftOut->index(1, 1).data().toString(),
                 QStringLiteral("data di scadenza non leggibile: \u00ab31/02/2014\u00bb"));

        // There are two to import (rows 3 and 5), one present (row 2) and two left out (rows 4 and
        // 6).
        QCOMPARE(window.lblConteggio->text(),
                 QStringLiteral("2 schede da importare, 1 gi\u00e0 presente, 2 righe escluse."));
        QVERIFY(window.btnImporta->isEnabled());
        QVERIFY(!window.lblAvviso->isVisibleTo(&window));

        // There is one combo per file column, preselected as matchColumns would match the headers.
        // "Chi" and "Colore" name no field, so they start on "Non importare".
        QCOMPARE(window.cboColonne.size(), 6);
        QStringList shown;
        for (const QComboBox* combo : window.cboColonne)
            shown << combo->currentText();
        QCOMPARE(shown, QStringList({"Data scadenza", "Ora", "Causale", "Importo", "Non importare", "Non importare"}));
        // Every field a column can go into, and none.
        QCOMPARE(window.cboColonne[0]->count(), 15);
        // Index 0 is the "none" choice, so setCurrentIndex(0) elsewhere takes a column's field
        // away.
        QCOMPARE(window.cboColonne[0]->itemText(0), QStringLiteral("Non importare"));
    });
    QVERIFY(messages().isEmpty());
}

// Every control is reached by Tab in the order of the window, each named for
// a screen reader, and Escape is Annulla.
void TestImportWindow::keyboardAndNames()
{
    openPreview([](TfrmImporta& window) {
        QList<QWidget*> chain;
        // The expected Tab order is the column combos, both grids, Importa and Annulla, wrapping
        // from Annulla back to the first combo.
        for (QComboBox* combo : window.cboColonne)
            chain << combo;
        chain << window.grdSchede << window.grdEscluse << window.btnImporta << window.btnAnnulla;
        for (int i = 1; i < chain.size(); ++i)
            QCOMPARE(nextTabStop(chain[i - 1]), chain[i]);
        QCOMPARE(nextTabStop(window.btnAnnulla), chain.first());
        for (QWidget* control : chain)
            QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
        // The scroll area holding the combos must not be a Tab stop itself, or Tab would pause on
        // it between controls.
        QCOMPARE(window.panColonne->focusPolicy(), Qt::NoFocus);
        QCOMPARE(window.cboColonne[0]->accessibleName(), QStringLiteral("Colonna \u00abData\u00bb"));
        QCOMPARE(window.cboColonne[4]->accessibleName(), QStringLiteral("Colonna \u00abChi\u00bb"));
        QCOMPARE(window.grdSchede->accessibleName(), QStringLiteral("Schede del file"));
        QCOMPARE(window.grdEscluse->accessibleName(), QStringLiteral("Righe escluse"));
        QCOMPARE(window.btnImporta->text(), QStringLiteral("Importa"));
        QCOMPARE(window.btnAnnulla->text(), QStringLiteral("Annulla"));
        // With tab navigation between cells off, Tab leaves the grid instead of moving through its
        // cells, which keeps the chain above intact.
        QVERIFY(!window.grdSchede->tabKeyNavigation());
        window.grdSchede->setFocus();
        QTest::keyClick(window.grdSchede, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
    });
}

// A column given another field makes the preview again: the cards take the
// column's values into that field, and the column that had the field before
// lets it go.
void TestImportWindow::columnMatchChanged()
{
    openPreview([this](TfrmImporta& window) {
        // The tester is kept alive for the whole lambda, so it watches the model through every
        // rebuild that the combo changes cause.
        const test::ModelTester tester(window.grdSchede->model());
        QComboBox* who = window.cboColonne[4];
        who->setCurrentIndex(who->findText(QStringLiteral("Persona o Ditta")));
        // Grid row 2 is sheet row 5, whose "Chi" cell is "Agenzia".
        QCOMPARE(cell(window.grdSchede, 2, "Persona / Ditta"), QStringLiteral("Agenzia"));
        QCOMPARE(window.grdSchede->model()->rowCount(), 3);

        QComboBox* colour = window.cboColonne[5];
        colour->setCurrentIndex(colour->findText(QStringLiteral("Note")));
        // Grid row 1 is sheet row 3, whose "Colore" cell is "blu".
        QCOMPARE(cell(window.grdSchede, 1, "Note"), QStringLiteral("blu"));

        // The reason from "Colore": rows 2 and 3 keep theirs, row 5 has none.
        colour->setCurrentIndex(colour->findText(QStringLiteral("Causale")));
        // Giving Causale to "Colore" takes it from the "Causale" column, since a field belongs to
        // one column at a time. "Colore" no longer feeds Note either.
        QCOMPARE(window.cboColonne[2]->currentText(), QStringLiteral("Non importare"));
        QCOMPARE(cell(window.grdSchede, 0, "Causale"), QStringLiteral("rosso"));
        // With "rosso" as its reason, sheet row 2 no longer equals the archive card and becomes
        // importable.
        QCOMPARE(cell(window.grdSchede, 0, "Stato"), QStringLiteral("da importare"));
        QCOMPARE(cell(window.grdSchede, 1, "Note"), QString());
        QCOMPARE(window.grdSchede->model()->rowCount(), 2);
        // Sheet row 5 has an empty "Colore", so it joins rows 4 and 6 as left out, and it is the
        // second of them.
        QCOMPARE(window.grdEscluse->model()->rowCount(), 3);
        QCOMPARE(window.grdEscluse->model()->index(1, 1).data().toString(), QStringLiteral("manca la causale"));
        QCOMPARE(window.lblConteggio->text(), QStringLiteral("2 schede da importare, 3 righe escluse."));
        // Remaking the preview must not raise any message.
        QVERIFY(m_platform->messages.shown.isEmpty());
    });
}

// Without a due date or a reason column the preview shows why, lists no
// card and offers no import, until a column is given the field.
void TestImportWindow::requiredColumnLeftOut()
{
    openPreview([](TfrmImporta& window) {
        window.cboColonne[0]->setCurrentIndex(0);
        // Taking Data off the only date column shows the warning, empties the grid, hides the
        // left-out list, disables Importa and clears the count. Choosing "Data scadenza" again
        // must restore all of it.
        QVERIFY(window.lblAvviso->isVisibleTo(&window));
        QCOMPARE(window.lblAvviso->text(),
                 QStringLiteral("Nessuna colonna del file \u00e8 la data di scadenza (intestazioni come \u00abData "
                                "scadenza\u00bb, \u00abData\u00bb o \u00abScadenza\u00bb). Sceglierla per una delle "
                                "colonne qui sopra."));
        QCOMPARE(window.grdSchede->model()->rowCount(), 0);
        QVERIFY(!window.grdEscluse->isVisibleTo(&window));
        QVERIFY(!window.btnImporta->isEnabled());
        QCOMPARE(window.lblConteggio->text(), QString());
        window.cboColonne[0]->setCurrentIndex(window.cboColonne[0]->findText(QStringLiteral("Data scadenza")));
        QVERIFY(!window.lblAvviso->isVisibleTo(&window));
        QCOMPARE(window.grdSchede->model()->rowCount(), 3);
        QVERIFY(window.btnImporta->isEnabled());
    });
}

// Importa appends the cards not present after the last card, once, and one
// message says how many.
void TestImportWindow::importAppends()
{
    const QByteArray before = readBytes(m_platform->archive());
    // A real owner widget is passed, unlike the other tests, which pass none.
    QWidget owner;
    const int added = openPreview(
        [this](TfrmImporta& window) {
            // The click must close the window with two cards added. The message is held back until
            // after the dialog closes, so none is recorded yet.
            QTest::mouseClick(window.btnImporta, Qt::LeftButton);
            QVERIFY(!window.isVisible());
            QCOMPARE(window.added(), 2);
            QVERIFY(m_platform->messages.shown.isEmpty());  // said once the preview is closed
        },
        &owner);
    QCOMPARE(added, 2);
    // Exactly one Information message is shown, once importaSchede returns.
    QCOMPARE(messages(),
             QList<Message>({{MessageKind::Information, QStringLiteral("Sono state aggiunte 2 schede all'archivio.")}}));
    const QByteArray after = readBytes(m_platform->archive());
    // Each card is a fixed record of recordSize bytes, so one old card plus two new ones gives
    // three records. The unchanged leading bytes show the new cards were appended, not rewritten.
    QCOMPARE(after.size(), 3 * recordSize);
    QCOMPARE(after.left(before.size()), before);
    const QList<TSchedaScadenza> cards = readArchive(m_platform->archive());
    QCOMPARE(cards[1].Causale, QStringLiteral("Bollo auto"));
    // The card is stored with the rounded amount shown in the preview, and the next card's "8:15"
    // is stored zero-padded.
    QCOMPARE(cards[1].Importo, QStringLiteral("120,46"));
    QCOMPARE(cards[2].Causale, QStringLiteral("Assicurazione"));
    QCOMPARE(cards[2].Ora, QStringLiteral("08:15"));
}

void TestImportWindow::doneText_data()
{
    // The wording is singular for one card and plural for more.
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << "\u00c8 stata aggiunta 1 scheda all'archivio.";
    QTest::newRow("three") << 3 << "Sono state aggiunte 3 schede all'archivio.";
}

void TestImportWindow::doneText()
{
    QFETCH(int, added);
    QFETCH(QString, text);
    QCOMPARE(importDoneText(added), text);
}

void TestImportWindow::countText_data()
{
    // When nothing is to be imported the text begins with "Nessuna". The present and left-out
    // clauses are omitted when their count is zero. The calendar flag names left-out items as
    // events instead of rows.
    QTest::addColumn<int>("toAdd");
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << 0 << 0 << false << "1 scheda da importare.";
    QTest::newRow("none, all present") << 0 << 2 << 0 << false << "Nessuna scheda da importare, 2 gi\u00e0 presenti.";
    QTest::newRow("row left out") << 5 << 1 << 1 << false
                                  << "5 schede da importare, 1 gi\u00e0 presente, 1 riga esclusa.";
    QTest::newRow("events left out") << 2 << 0 << 2 << true << "2 schede da importare, 2 eventi esclusi.";
    QTest::newRow("event left out") << 0 << 0 << 1 << true << "Nessuna scheda da importare, 1 evento escluso.";
}

void TestImportWindow::countText()
{
    QFETCH(int, toAdd);
    QFETCH(int, present);
    QFETCH(int, leftOut);
    QFETCH(bool, calendar);
    QFETCH(QString, text);
    ImportPreview preview;
    for (int i = 0; i < toAdd + present; ++i)
        preview.cards.push_back({i + 2, makeCard(QStringLiteral("15/03/2014")), {}, i >= toAdd});
    for (int i = 0; i < leftOut; ++i)
        preview.leftOut.push_back({i + 2, QStringLiteral("manca la causale")});
    QCOMPARE(importCountText(preview, calendar), text);
}

void TestImportWindow::cancelWritesNothing_data()
{
    // These are four ways to leave the preview: clicking Annulla, Escape on the window, Space on
    // the focused Annulla, and close(). Each must write nothing.
    QTest::addColumn<std::function<void(TfrmImporta&)>>("cancel");
    QTest::newRow("Annulla") << std::function<void(TfrmImporta&)>(
        [](TfrmImporta& window) { QTest::mouseClick(window.btnAnnulla, Qt::LeftButton); });
    QTest::newRow("Escape") << std::function<void(TfrmImporta&)>(
        [](TfrmImporta& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    QTest::newRow("Space on Annulla") << std::function<void(TfrmImporta&)>([](TfrmImporta& window) {
        window.btnAnnulla->setFocus();
        QTest::keyClick(window.btnAnnulla, Qt::Key_Space);
    });
    QTest::newRow("closed") << std::function<void(TfrmImporta&)>([](TfrmImporta& window) { window.close(); });
}

void TestImportWindow::cancelWritesNothing()
{
    QFETCH(std::function<void(TfrmImporta&)>, cancel);
    const QByteArray before = readBytes(m_platform->archive());
    const int added = openPreview([&](TfrmImporta& window) {
        cancel(window);
        QVERIFY(!window.isVisible());
        // Each way must hide the window with added() at 0. The archive bytes and the empty message
        // list are checked after importaSchede returns.
        QCOMPARE(window.added(), 0);
    });
    QCOMPARE(added, 0);
    QVERIFY(messages().isEmpty());
    QCOMPARE(readBytes(m_platform->archive()), before);
}

void TestImportWindow::unreadableFile_data()
{
    // An empty message means the expected text is taken from the ImportError that readImportSource
    // throws, so these rows fix the outcome but not the wording. Empty bytes mean the file is not
    // written at all.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty sheet") << "vuoto.csv" << QByteArray("\n\n") << "Il file non contiene righe da importare.";
    QTest::newRow("not a workbook") << "rotto.xlsx" << QByteArray("non sono un file zip")
                                    << "";
    QTest::newRow("not a calendar") << "rotto.ics" << QByteArray("niente") << "";
    QTest::newRow("no known format") << "schede.txt" << QByteArray("Data;Causale\n")
                                     << "Formato sconosciuto: si possono importare file .xlsx, .xls, .csv, .ics.";
    QTest::newRow("missing") << "mancante.csv" << QByteArray() << "";
}

// A file that cannot be read is said in its own words and opens no preview.
void TestImportWindow::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString file = QDir(m_platform->directory()).filePath(name);
    if (!bytes.isEmpty())
        writeBytes(file, bytes);
    QString expected = message;
    try {
        // readImportSource is called directly with the fake clock's day, only to capture the error
        // text for rows that give none.
        readImportSource(file, m_platform->clock.day);
    } catch (const ImportError& error) {
        if (expected.isEmpty())
            expected = error.message();
    }
    // This fails a row with no message whose file did not make readImportSource throw.
    QVERIFY(!expected.isEmpty());
    const QByteArray before = readBytes(m_platform->archive());
    m_platform->files.chosen = {file};
    QCOMPARE(importaSchede(nullptr), 0);
    QVERIFY(m_platform->modal.shownTitles.isEmpty());
    // One Warning with that text is expected, no dialog is shown, and the archive is untouched.
    QCOMPARE(messages(), QList<Message>({{MessageKind::Warning, expected}}));
    QCOMPARE(readBytes(m_platform->archive()), before);
}

// An archive that cannot be read leaves the cards unmarked: no preview, and
// the failure said as every command of the editor says it.
void TestImportWindow::archiveUnreadableAtPreview()
{
    // The archive file is replaced by a directory of the same name, so opening it as a file fails
    // before any preview is built.
    QVERIFY(QFile::remove(m_platform->archive()));
    QVERIFY(QDir().mkdir(m_platform->archive()));
    m_platform->files.chosen = {csvFile()};
    QCOMPARE(importaSchede(nullptr), 0);
    QVERIFY(m_platform->modal.shownTitles.isEmpty());
    // The failure here is an Error, while the same text is Plain when the append fails.
    QCOMPARE(messages(), QList<Message>({{MessageKind::Error, MsgArchivioInaccessibile}}));
}

// An append that fails leaves the archive byte for byte as it was, says so,
// and leaves the preview open.
void TestImportWindow::failingAppend()
{
    const QByteArray before = readBytes(m_platform->archive());
    // For the rest of the test, readOnly applies the ReadOnlyFileAndFolder restriction to the
    // platform directory. The preview still opens, but Importa cannot write.
    const test::RestrictedArchive readOnly(m_platform->directory(), test::Restriction::ReadOnlyFileAndFolder);
    const int added = openPreview([this](TfrmImporta& window) {
        QTest::mouseClick(window.btnImporta, Qt::LeftButton);
        // After the failed append the window stays open, with added() at 0 and a single Plain
        // message.
        QVERIFY(window.isVisible());
        QCOMPARE(window.added(), 0);
        QCOMPARE(messages(), QList<Message>({{MessageKind::Plain, MsgArchivioInaccessibile}}));
    });
    QCOMPARE(added, 0);
    // Leaving the preview after the failure adds no second message.
    QCOMPARE(messages().size(), 1);
    QCOMPARE(readBytes(m_platform->archive()), before);
}

// A file whose cards are all in the archive offers no import.
void TestImportWindow::nothingToAdd()
{
    // The row equals the archive card although it gives "09:30" and "0,00", where csvFixture gave
    // "9:30" and "0". Matching is therefore done on the values after they are read into a card.
    writeBytes(csvFile(), "Data;Ora;Causale;Importo\n15/03/2014;09:30;Rata mutuo;0,00\n");
    openPreview([](TfrmImporta& window) {
        QCOMPARE(window.lblConteggio->text(), QStringLiteral("Nessuna scheda da importare, 1 gi\u00e0 presente."));
        QVERIFY(!window.btnImporta->isEnabled());
        QVERIFY(!window.grdEscluse->isVisibleTo(&window));
    });
    QVERIFY(messages().isEmpty());
}

// After an import the editor's navigation reaches the new cards, and the
// home window lists those that are imminent once the editor closes.
void TestImportWindow::editorAndHomeAfterImport()
{
    // The archive holds two cards, so the three imported ones become positions 3 to 5.
    writeArchive(m_platform->archive(),
                 {makeCard(QStringLiteral("15/03/2014")), makeCard(QStringLiteral("01/01/2015"))});
    // Imminent on 10/03/2014: due on 12/03 with 5 days' notice.
    writeBytes(csvFile(), "Data;Causale;Preavviso\n12/03/2014;Bollo moto;5\n20/05/2014;Tassa;0\n"
                          "21/05/2014;Canone;0\n");
    Program program;
    TfrmAvvio& home = program.home();
    home.show();
    // Before the import, the home list shows no imminent card.
    QCOMPARE(home.lstRecords->model()->rowCount(), 0);
    home.btnArchivio->click();
    TfrmArchivio_Scadenze* editor = nullptr;
    // The editor opened by btnArchivio is found as the visible top-level editor window.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<TfrmArchivio_Scadenze*>(window); shown && shown->isVisible())
            editor = shown;
    QVERIFY(editor);
    const test::EditorControls form(*editor);
    form.cmdUltimo->click();
    QCOMPARE(form.lblPosizione->text(), QStringLiteral("2"));

    m_platform->files.chosen = {csvFile()};
    m_platform->modal.inside = [](QDialog& dialog) {
        QTest::mouseClick(qobject_cast<TfrmImporta*>(&dialog)->btnImporta, Qt::LeftButton);
    };
    form.cmdImporta->click();
    QCOMPARE(messages(),
             QList<Message>({{MessageKind::Information, QStringLiteral("Sono state aggiunte 3 schede all'archivio.")}}));
    // The import must not move the editor off the card it shows. Avanti reaches the first new
    // card, and Ultimo reaches the last one.
    QCOMPARE(form.lblPosizione->text(), QStringLiteral("2"));  // the card shown stays
    form.cmdAvanti->click();
    QCOMPARE(form.lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(form.txtCausale->text(), QStringLiteral("Bollo moto"));
    form.cmdUltimo->click();
    QCOMPARE(form.lblPosizione->text(), QStringLiteral("5"));
    QCOMPARE(form.txtCausale->text(), QStringLiteral("Canone"));

    form.cmdEsci->click();
    QVERIFY(home.isVisible());
    // Only "Bollo moto" is listed. The two May cards with no notice are not.
    QCOMPARE(home.lstRecords->model()->rowCount(), 1);
    QVERIFY(home.lstRecords->model()->index(0, 0).data().toString().contains(QStringLiteral("Bollo moto")));
    home.hide();
}

// A hundred thousand cards are a model's rows of one height, not widgets:
// the grid shows any of them at once.
void TestImportWindow::hundredThousandCards()
{
    constexpr int cards = 100000;
    // The source is built in memory, with no file: a header row plus 100000 rows. Dates cycle over
    // 3000 days, and each reason carries its sheet row number, row + 2.
    ImportSource source;
    source.sheet.rows.reserve(cards + 1);
    source.sheet.rows.push_back({QStringLiteral("Data"), QStringLiteral("Causale")});
    for (int row = 0; row < cards; ++row)
        source.sheet.rows.push_back({QDate(2014, 1, 1).addDays(row % 3000), QStringLiteral("Scheda %1").arg(row + 2)});
    TfrmImporta window(nullptr, QStringLiteral("molte.xlsx"), std::move(source));
    // remake builds the preview from the source and must report success.
    QVERIFY(window.remake());
    QCOMPARE(window.lblConteggio->text(), QStringLiteral("100000 schede da importare."));
    QTableView* grid = window.grdSchede;
    // The grid must be backed by a table model. Every row has the Fixed height mode, and no column
    // is sized to its contents, which would mean measuring every row.
    QVERIFY(qobject_cast<QAbstractTableModel*>(grid->model()));
    QCOMPARE(grid->model()->rowCount(), cards);
    QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        QVERIFY(grid->horizontalHeader()->sectionResizeMode(column) != QHeaderView::ResizeToContents);
    window.show();
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    // A point 4 pixels in from the viewport's bottom-left corner falls in the last visible row.
    const QModelIndex last = grid->indexAt(QPoint(4, grid->viewport()->height() - 4));
    QCOMPARE(last.row(), cards - 1);
    // Column 0 is "Riga", and the last card comes from sheet row 100001 because the header is row
    // 1.
    QCOMPARE(last.data().toString(), QString::number(cards + 1));
    // No widget is set on the cell, so the row is drawn by the model alone.
    QVERIFY(!grid->indexWidget(last));
    window.hide();
}

#include "tst_import_window.moc"

// Factory the test runner calls; unlike makeImportValuesTest it builds the object directly with
// new.
QObject* makeImportWindowTest() { return new TestImportWindow; }
