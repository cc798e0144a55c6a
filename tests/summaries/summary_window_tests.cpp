// The three status summaries, headless at the fixed today 10/03/2014.
#include "archive/archive_file.h"
#include "rules/card_scan.h"
#include "summaries/find_in_list.h"
#include "summaries/status_summaries.h"
#include "summaries/summary_panel.h"
#include "widgets/summary_list.h"
#include "file_permissions.h"
#include "list_limit.h"
#include "model_tester.h"
#include "window_helpers.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace memora;
using memora::test::makeCard;
using memora::test::Restriction;
using memora::test::writeArchive;

namespace {

// Builds one of the three summary windows from its class name, as the data tables spell it. Any
// name other than the first two yields TfrmAssolti, so a misspelt name silently tests the
// fulfilled summary. The card pointer, null by default, is handed to the window as the target that
// a double-clicked line loads into.
std::unique_ptr<SummaryWindow> makeSummary(const QString& name, CurrentCard* card = nullptr)
{
    if (name == QLatin1String("TfrmConfermati"))
        return std::make_unique<TfrmConfermati>(nullptr, card);
    if (name == QLatin1String("TfrmScaduti"))
        return std::make_unique<TfrmScaduti>(nullptr, card);
    return std::make_unique<TfrmAssolti>(nullptr, card);
}

// Only the date, flag and reason vary between these cards; the second field of makeCard is always
// "0".
TSchedaScadenza reasonCard(const QString& date, const QString& flag, const QString& reason)
{
    return makeCard(date, QStringLiteral("0"), flag, reason);
}

// Two cards that render to the same line: their reasons differ only after
// the 54th character.
const QString sharedReason = QString(54, u'r');

}  // namespace

// Each test runs against a fresh FakePlatform, which records the messages shown and what was
// printed, so assertions read what happened on it after the window has closed.
class TestSummaryWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rules_data();
    void rules();
    void linesSortedAndStyled();
    void findThroughTheWindow();
    void findOnEmptyArchive();
    void doubleClickLoadsItsOwnCard_data();
    void doubleClickLoadsItsOwnCard();
    void doubleClickWithoutSelection();
    void clickBelowLinesKeepsTheSelection();
    void readOnlyArchiveListedInFull_data();
    void readOnlyArchiveListedInFull();
    void unreadableArchiveIsReported_data();
    void unreadableArchiveIsReported();

private:
    std::unique_ptr<test::FakePlatform> m_platform;
};

void TestSummaryWindows::init() { m_platform = std::make_unique<test::FakePlatform>(); }

// The platform is dropped before the check, so a test that leaves a window shown fails here even
// when its own assertions passed.
void TestSummaryWindows::cleanup()
{
    m_platform.reset();
    QVERIFY(!test::anyWindowShown());
}

// The caption keeps a leading space that the printed title lacks. The cards are archive numbers
// counted from 1, listed top to bottom. For "to fulfil" that gives 6, 7, 2, 1: the undated card
// comes first, then ascending dates. Cards 4 and 5, whose flag is not exactly "No", and the
// fulfilled card 3 are left out. "expired" keeps only 7 and 2, dated before the fixed today; card
// 1, due today, is dropped.
void TestSummaryWindows::rules_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("printTitle");
    QTest::addColumn<QList<int>>("cards");  // top to bottom
    QTest::newRow("to fulfil") << "TfrmConfermati" << " Riepilogo impegni da assolvere"
                               << "Riepilogo impegni da assolvere" << QList<int>{6, 7, 2, 1};
    QTest::newRow("expired") << "TfrmScaduti" << " Riepilogo impegni scaduti e non assolti"
                             << "Riepilogo impegni scaduti e non assolti" << QList<int>{7, 2};
    QTest::newRow("fulfilled") << "TfrmAssolti" << " Riepilogo impegni assolti" << "Riepilogo impegni assolti"
                               << QList<int>{3};
}

// Seven cards cover every case the three windows must sort out: today, past, fulfilled, a
// lowercase flag, an empty flag, an unreadable date, and a card stored after the damaged one.
void TestSummaryWindows::rules()
{
    QFETCH(QString, window);
    writeArchive(m_platform->archive(), {
        reasonCard("10/03/2014", "No", "oggi"),              // 1: due today
        reasonCard("09/03/2014", "No", "ieri"),              // 2: due yesterday
        reasonCard("09/03/2014", flagFulfilled, "assolta"),  // 3: fulfilled
        reasonCard("09/03/2014", "no", "minuscolo"),         // 4: flag in small letters
        reasonCard("09/03/2014", "", "vuoto"),               // 5: no flag
        reasonCard("", "No", "senza data"),                  // 6: date unreadable
        reasonCard("08/03/2014", "No", "dopo il danno"),     // 7: after the damaged card
    });
    const std::unique_ptr<SummaryWindow> summary = makeSummary(window);
    QTEST(summary->windowTitle(), "caption");
    QStringList listed;
    // The lambda runs while the window is up and modal; the window is closed again once runModal
    // returns, so the checks after it see the final state.
    test::runModal(*m_platform, *summary, [&] {
        QTEST(test::listedCards(*summary->panContainer), "cards");
        // Nothing is selected when the list first appears.
        QCOMPARE(summary->panContainer->lstRecords->selectedRow(), -1);
        listed = test::listedLines(*summary->panContainer);
        summary->panContainer->btnStampa->click();
    });
    // The unreadable date on card 6 raises no message; that card is simply listed first.
    QVERIFY(m_platform->messages.shown.isEmpty());
    QTEST(test::printedBox(*m_platform, QStringLiteral("txtTitolo")).value(0), "printTitle");
    // The print job receives exactly the lines shown on screen, in the same order, and the window
    // itself is the print parent.
    QCOMPARE(test::printedBox(*m_platform, QStringLiteral("txtRiepilogo")), listed);
    QCOMPARE(m_platform->printing.parents.value(0), summary.get());
}

void TestSummaryWindows::linesSortedAndStyled()
{
    // The three cards dated 01/12/2016 come out as alfa, Beta, gamma (cards 4, 3, 2), an order
    // that ignores letter case. Card 1, dated 02/01/2016, is listed after them.
    writeArchive(m_platform->archive(), {reasonCard("02/01/2016", "No", "alfa"), reasonCard("01/12/2016", "No", "gamma"),
                                         reasonCard("01/12/2016", "No", "Beta"), reasonCard("01/12/2016", "No", "alfa")});
    TfrmConfermati summary;
    // The tester stays attached for the whole run, including the emptying of the model when the
    // window closes.
    const test::ModelTester tester(summary.panContainer->lstRecords->model());
    test::runModal(*m_platform, summary, [&] {
        QCOMPARE(test::listedCards(*summary.panContainer), QList<int>({4, 3, 2, 1}));
        const QModelIndex first = summary.panContainer->lstRecords->model()->index(0, 0);
        QCOMPARE(first.data().toString(), test::listedLines(*summary.panContainer).first());
        QCOMPARE(first.data(Qt::FontRole).value<QFont>().family(), QStringLiteral("Courier New"));
        QCOMPARE(first.data(Qt::FontRole).value<QFont>().pointSize(), 12);
        QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // Each row is 1600 wide and the horizontal scroll bar is always on, so long lines scroll
        // instead of being cut.
        QCOMPARE(first.data(Qt::SizeHintRole).toSize().width(), 1600);
        QCOMPARE(summary.panContainer->lstRecords->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    });
    QCOMPARE(summary.panContainer->lstRecords->model()->rowCount(), 0);  // emptied on closing
}

void TestSummaryWindows::findThroughTheWindow()
{
    // Find ignores case: "RATA" matches "Rata mutuo" at row 0 and "rata auto" at row 2, but not
    // "Bollo".
    writeArchive(m_platform->archive(), {reasonCard("01/01/2014", "No", "Rata mutuo"),
                                         reasonCard("02/01/2014", "No", "Bollo"),
                                         reasonCard("03/01/2014", "No", "rata auto")});
    TfrmConfermati summary;
    SummaryPanel& panel = *summary.panContainer;
    test::runModal(*m_platform, summary, [&] {
        QCOMPARE(summary.focusWidget(), panel.txtTrova);
        QTest::keyClicks(panel.txtTrova, QStringLiteral("RATA"));
        QTest::keyClick(panel.txtTrova, Qt::Key_Return);
        // The first Enter in the text box only hands the focus to the Find button. Enter on the
        // button starts the search, and each further click moves to the next match, wrapping from
        // row 2 back to row 0.
        QCOMPARE(summary.focusWidget(), panel.btnTrova);
        QCOMPARE(panel.lstRecords->selectedRow(), -1);  // Enter only moves the focus
        QTest::keyClick(panel.btnTrova, Qt::Key_Return);
        QCOMPARE(panel.lstRecords->selectedRow(), 0);
        QTest::mouseClick(panel.btnTrova, Qt::LeftButton);
        QCOMPARE(panel.lstRecords->selectedRow(), 2);
        QTest::mouseClick(panel.btnTrova, Qt::LeftButton);
        QCOMPARE(panel.lstRecords->selectedRow(), 0);
    });
    QVERIFY(m_platform->messages.shown.isEmpty());
}

void TestSummaryWindows::findOnEmptyArchive()
{
    // No archive is written here, so the list is empty when Find is pressed.
    TfrmScaduti summary;
    test::runModal(*m_platform, summary, [&] {
        QTest::keyClicks(summary.panContainer->txtTrova, QStringLiteral("rata"));
        summary.panContainer->btnTrova->click();
    });
    // The archive file exists by the end, and the search on the empty list produced exactly one
    // plain message.
    QVERIFY(QFile::exists(m_platform->archive()));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    QCOMPARE(m_platform->messages.shown[0].text, MsgListaVuota);
}

void TestSummaryWindows::doubleClickLoadsItsOwnCard_data()
{
    QTest::addColumn<int>("row");
    // Where the double-click lands is kept separate from the row selected beforehand. The last row
    // double-clicks below the lines, so that the selected row 1 decides which card is loaded.
    QTest::addColumn<int>("clickRow");  // where the double-click lands; -1 below the lines
    QTest::addColumn<int>("card");
    QTest::newRow("first of two equal lines")  << 0 << 0  << 1;
    QTest::newRow("second of two equal lines") << 1 << 1  << 2;
    QTest::newRow("a line of its own")         << 2 << 2  << 3;
    QTest::newRow("empty area, selected line") << 1 << -1 << 2;
}

// Two cards render to one line; each line loads the card it was built from,
// as that card stands in the archive at the moment of the double-click.
void TestSummaryWindows::doubleClickLoadsItsOwnCard()
{
    QFETCH(int, row);
    QFETCH(int, clickRow);
    QFETCH(int, card);
    // Cards 1 and 2 share a reason of 54 'r' characters followed by "AAA" or "BBB", so their lines
    // look identical. The rows must still map to their own card numbers, not to the text shown.
    writeArchive(m_platform->archive(), {reasonCard("01/01/2014", "No", sharedReason + "AAA"),
                                         reasonCard("01/01/2014", "No", sharedReason + "BBB"),
                                         reasonCard("05/01/2014", "No", "Bollo")});
    test::FakeCurrentCard currentCard;
    TfrmConfermati summary(nullptr, &currentCard);
    const test::ModelTester tester(summary.panContainer->lstRecords->model());
    test::runModal(*m_platform, summary, [&] {
        QCOMPARE(test::listedLines(*summary.panContainer)[0], test::listedLines(*summary.panContainer)[1]);
        // The card is changed in the archive after the list was built. seek takes card - 1 because
        // archive positions count from 0 while card numbers count from 1.
        TSchedaScadenza changed = readCard(m_platform->archive(), card);
        changed.Note = QStringLiteral("cambiata dopo l'elenco");
        ArchiveFile archive(m_platform->archive(), ArchiveAccess::ReadWrite);
        archive.seek(card - 1);
        archive.write(changed);
        summary.panContainer->lstRecords->selectRow(row);
        test::doubleClickLine(*summary.panContainer->lstRecords, clickRow);
        // A double-click on a line closes the summary.
        QVERIFY(!summary.isVisible());
    });
    // Exactly one card is loaded, and it carries the new note. The card is therefore read again
    // from the archive at the moment of the double-click, not taken from the copy the list was
    // built from.
    QCOMPARE(currentCard.numbers, QList<int>{card});
    QCOMPARE(currentCard.cards[0], readCard(m_platform->archive(), card));
    QCOMPARE(currentCard.cards[0].Note, QStringLiteral("cambiata dopo l'elenco"));
}

void TestSummaryWindows::doubleClickWithoutSelection()
{
    writeArchive(m_platform->archive(), {reasonCard("01/01/2014", flagFulfilled, "Bollo")});
    test::FakeCurrentCard currentCard;
    TfrmAssolti summary(nullptr, &currentCard);
    test::runModal(*m_platform, summary, [&] {
        QCOMPARE(summary.panContainer->lstRecords->model()->rowCount(), 1);
        // With no line selected, a double-click below the lines still closes the window but loads
        // nothing.
        test::doubleClickLine(*summary.panContainer->lstRecords, -1);
        QVERIFY(!summary.isVisible());
    });
    QVERIFY(currentCard.numbers.isEmpty());
}

// A click on the list's empty area leaves the selected line selected, so the
// double-click there loads it; a click on a line still selects that line.
void TestSummaryWindows::clickBelowLinesKeepsTheSelection()
{
    // The dates ascend, so row 1 holds card 2 and row 2 holds card 3.
    writeArchive(m_platform->archive(), {reasonCard("01/01/2014", "No", "Rata"),
                                         reasonCard("02/01/2014", "No", "Bollo"),
                                         reasonCard("03/01/2014", "No", "Affitto")});
    test::FakeCurrentCard currentCard;
    TfrmConfermati summary(nullptr, &currentCard);
    test::runModal(*m_platform, summary, [&] {
        SummaryList& list = *summary.panContainer->lstRecords;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.visualRect(list.model()->index(1, 0)).center());
        QCOMPARE(list.selectedRow(), 1);
        test::clickBelowLines(list);
        QCOMPARE(list.selectedRow(), 1);
        // The arrow key moves from the kept selection at row 1 to row 2. The double-click below
        // the lines then loads row 2, which is card 3.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.selectedRow(), 2);
        test::doubleClickLine(list, -1);
        QVERIFY(!summary.isVisible());
    });
    QCOMPARE(currentCard.numbers, QList<int>{3});
}

void TestSummaryWindows::readOnlyArchiveListedInFull_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Restriction>("restriction");
    QTest::addColumn<QList<int>>("cards");  // top to bottom
    // Every window is paired with both restrictions, giving six rows named like "TfrmConfermati,
    // archive of mode 444".
    const std::pair<const char*, QList<int>> windows[] = {
        {"TfrmConfermati", {2, 1}}, {"TfrmScaduti", {2}}, {"TfrmAssolti", {3}}};
    const std::pair<const char*, Restriction> restrictions[] = {
        {"archive of mode 444", Restriction::ReadOnlyFile},
        {"read-only folder, archive of mode 444", Restriction::ReadOnlyFileAndFolder}};
    for (const auto& [window, cards] : windows)
        for (const auto& [name, restriction] : restrictions)
            QTest::addRow("%s, %s", window, name) << window << restriction << cards;
}

// A summary needs only to read: a read-only archive is listed in full, with
// no message, and a chosen line still brings its card into the editor.
void TestSummaryWindows::readOnlyArchiveListedInFull()
{
    QFETCH(QString, window);
    QFETCH(Restriction, restriction);
    QFETCH(QList<int>, cards);
    writeArchive(m_platform->archive(), {reasonCard("10/03/2014", "No", "oggi"), reasonCard("09/03/2014", "No", "ieri"),
                                         reasonCard("09/03/2014", flagFulfilled, "assolta")});
    // The restriction is applied only after writeArchive, since writing the cards needs write
    // access.
    const test::RestrictedArchive readOnly(m_platform->directory(), restriction);
    test::FakeCurrentCard currentCard;
    const std::unique_ptr<SummaryWindow> summary = makeSummary(window, &currentCard);
    test::runModal(*m_platform, *summary, [&] {
        // Processing pending events first gives any deferred message the chance to appear before
        // the list is checked.
        QCoreApplication::processEvents();
        QCOMPARE(test::listedCards(*summary->panContainer), cards);
        summary->panContainer->lstRecords->selectRow(0);
        test::doubleClickLine(*summary->panContainer->lstRecords, 0);
    });
    QVERIFY(m_platform->messages.shown.isEmpty());
    // Double-clicking row 0 loads the top card of each window: card 2 for the first two windows,
    // card 3 for the fulfilled one.
    QCOMPARE(currentCard.numbers, QList<int>{cards[0]});
}

void TestSummaryWindows::unreadableArchiveIsReported_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<int>>("cards");  // what stays listed
    // Each window meets both faults that make the archive unreadable, and an unreadable archive
    // lists nothing. The memory-limit row keeps card 1, the first card in the archive, even though
    // card 2's earlier date would put it on top of a full list.
    for (const char* window : {"TfrmConfermati", "TfrmScaduti", "TfrmAssolti"}) {
        QTest::addRow("%s, a directory in the archive's place", window) << window << "directory" << QList<int>{};
        QTest::addRow("%s, archive of mode 000", window) << window << "mode 000" << QList<int>{};
    }
    QTest::newRow("a list that can hold one line") << "TfrmConfermati" << "one line" << QList<int>{1};
}

// A list that is not the whole archive says so, once the window shows it,
// and keeps the lines it has.
void TestSummaryWindows::unreadableArchiveIsReported()
{
    QFETCH(QString, window);
    QFETCH(QString, fault);
    std::optional<test::RestrictedArchive> unreadable;
    std::optional<test::ListMemoryLimit> oneLine;
    // blockArchive puts a directory where the archive should be, so no cards are written for this
    // fault.
    if (fault == u"directory") {
        test::blockArchive(*m_platform);
    } else {
        writeArchive(m_platform->archive(), {reasonCard("08/03/2014", "No", "prima"), reasonCard("01/03/2014", "No", "dopo"),
                                             reasonCard("01/03/2014", flagFulfilled, "assolta")});
        if (fault == u"mode 000")
            unreadable.emplace(m_platform->directory(), Restriction::UnreadableFile);
        else
            oneLine.emplace(1);
    }
    const std::unique_ptr<SummaryWindow> summary = makeSummary(window);
    test::runModal(*m_platform, *summary, [&] {
        // The fault is reported only after the window is shown. The message queued at opening
        // appears once events are processed.
        QVERIFY(m_platform->messages.shown.isEmpty());  // not before the window is up
        QCoreApplication::processEvents();
        QTEST(test::listedCards(*summary->panContainer), "cards");
    });
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].kind, MessageKind::Plain);
    // A cut-short list and an unreadable archive each give exactly one plain message, with
    // different texts.
    QCOMPARE(m_platform->messages.shown[0].text, fault == u"one line" ? MsgElencoIncompleto : MsgArchivioInaccessibile);
}

// Returns a new test object on each call; nothing here deletes it.
QObject* makeSummaryWindowTest() { return new TestSummaryWindows; }

#include "summary_window_tests.moc"
