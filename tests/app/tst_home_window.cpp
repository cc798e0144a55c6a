// The home window, headless: the imminent list, the status pictures and the alert.
#include "app/home_window.h"
#include "archive/archive_file.h"
#include "fake_platform.h"
#include "file_permissions.h"
#include "list_limit.h"
#include "model_tester.h"
#include "widgets/picture.h"
#include "widgets/summary_list.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

using namespace memora;
using memora::test::makeCard;
using memora::test::Restriction;
using memora::test::writeArchive;


// Qt Test runs each private slot as one test and calls init before and cleanup after every one of
// them, so each test gets a fresh fake platform. Every window is a local of its test and is
// destroyed before cleanup runs.
class TestHomeWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Checks only construction. No show happens, so the archive must still be absent, and the
    // calendar starts on 10 March 2014, the day the other tests treat as today.
    void windowAtCreation();
    void firstStartCreatesEmptyArchive();
    void noImminentCards();
    void imminentCardsInArchiveOrder();
    void damagedCardHidesNothing();
    void missingSoundOnlyMeansSilence();
    void showingAgainRebuilds();
    void emptyingTheListOnNewShowing();
    void readOnlyArchiveIsListed_data();
    void readOnlyArchiveIsListed();
    void missingArchiveInReadOnlyFolder();
    void unreadableArchiveIsReported_data();
    void unreadableArchiveIsReported();
    void listCutShortKeepsTheAlert();
    void sparseArchiveFarLargerThanMemory_data();
    void sparseArchiveFarLargerThanMemory();
    void exitStopsTheSound();
    void typingInTheCalendarKeepsItsDay();
    void statusIsReadAsText_data();
    void statusIsReadAsText();
    void calendarIsNamed();
    void f1OpensTheHelp();

private:
    // Turns each listed line into its due date. The line text is assumed to hold a ten-character
    // dd/MM/yyyy date at offset 6.
    QStringList listedDates(TfrmAvvio& home) const;
    // Stricter than statusShown. A state where the pairs disagree aborts the whole run through
    // qFatal instead of failing one test, so use it only where "neither" cannot happen.
    bool presentState(TfrmAvvio& home) const;
    // "present", "none", "neither" or "mixed": which pair of status pictures shows.
    QString statusShown(TfrmAvvio& home) const;
    // The messages shown so far, once the window has handled what it posted.
    QStringList shownMessages() const;
    void installSound() const;

    // Owned here and rebuilt by init. It provides the test directory, the archive path, and the
    // sound, message and modal counters that the window reports into.
    std::unique_ptr<test::FakePlatform> m_platform;
};

void TestHomeWindow::init() { m_platform = std::make_unique<test::FakePlatform>(); }

// The platform is released first, then the check requires that no window of the finished test is
// still shown.
void TestHomeWindow::cleanup()
{
    m_platform.reset();
    QVERIFY(!test::anyWindowShown());
}

QStringList TestHomeWindow::listedDates(TfrmAvvio& home) const
{
    QStringList dates;
    for (const SummaryEntry& entry : home.lstRecords->lines().entries())
        dates << entry.line.mid(6, 10).toString();
    return dates;
}

bool TestHomeWindow::presentState(TfrmAvvio& home) const
{
    const bool present = home.imgPresenti->isVisibleTo(&home);
    // The two pictures of a state always go together, the other pair hidden.
    if (home.imgScadenzeSI->isVisibleTo(&home) != present || home.imgAssenti->isVisibleTo(&home) == present
        || home.imgScadenzeNO->isVisibleTo(&home) == present)
        qFatal("the status pictures disagree");
    return present;
}

// Counts the four visible pictures. Zero gives "neither". Exactly two forming a full pair gives
// "present" or "none". Anything else gives "mixed": for example imgPresenti with imgScadenzeNO
// counts two but forms no pair.
QString TestHomeWindow::statusShown(TfrmAvvio& home) const
{
    const bool presentPair = home.imgPresenti->isVisibleTo(&home) && home.imgScadenzeSI->isVisibleTo(&home);
    const bool nonePair = home.imgAssenti->isVisibleTo(&home) && home.imgScadenzeNO->isVisibleTo(&home);
    const int shown = int(home.imgPresenti->isVisibleTo(&home)) + int(home.imgScadenzeSI->isVisibleTo(&home))
                      + int(home.imgAssenti->isVisibleTo(&home)) + int(home.imgScadenzeNO->isVisibleTo(&home));
    if (shown == 0)
        return QStringLiteral("neither");
    if (shown == 2 && presentPair)
        return QStringLiteral("present");
    if (shown == 2 && nonePair)
        return QStringLiteral("none");
    return QStringLiteral("mixed");
}

// Events are processed first so that messages the window posted rather than showed directly get
// recorded. Every kind other than Plain is labelled "other: ", so a wrong kind fails a comparison
// against "plain: …".
QStringList TestHomeWindow::shownMessages() const
{
    QCoreApplication::processEvents();
    QStringList texts;
    for (const test::ShownMessage& message : m_platform->messages.shown)
        texts << (message.kind == MessageKind::Plain ? QStringLiteral("plain: ") : QStringLiteral("other: ")) + message.text;
    return texts;
}

// The sound file is copied as Avviso.mp3 into the platform directory. Tests that skip this call
// check that a missing sound only silences the alert.
void TestHomeWindow::installSound() const
{
    QVERIFY(QFile::copy(QStringLiteral(ALERT_SOUND), m_platform->directory() + QStringLiteral("/Avviso.mp3")));
}

void TestHomeWindow::windowAtCreation()
{
    TfrmAvvio home;
    QCOMPARE(home.windowTitle(), QStringLiteral(" Memora"));
    QCOMPARE(home.size(), QSize(988, 660));
    QCOMPARE(home.calAppuntamenti->selectedDate(), QDate(2014, 3, 10));
    QVERIFY(!presentState(home));
    QCOMPARE(home.imgPresenti->accessibleName(), QStringLiteral("Ci sono scadenze!"));
    QCOMPARE(home.imgAssenti->accessibleName(), QStringLiteral("Non ci sono scadenze!"));
    QCOMPARE(home.btnArchivio->accessibleName(), QStringLiteral("APRI ARCHIVIO"));
    QCOMPARE(home.btnExcel->accessibleName(), QStringLiteral("Esporta in Excel"));
    QVERIFY(!home.btnCaricaLista->isVisibleTo(&home));
    QVERIFY(!QFile::exists(m_platform->archive()));  // nothing is read before the window is shown
}

// The first show creates the archive with size zero. With the sound installed, nothing plays
// because nothing is listed.
void TestHomeWindow::firstStartCreatesEmptyArchive()
{
    installSound();
    TfrmAvvio home;
    home.show();
    QVERIFY(QFile::exists(m_platform->archive()));
    QCOMPARE(QFileInfo(m_platform->archive()).size(), 0);
    QCOMPARE(home.lstRecords->model()->rowCount(), 0);
    QVERIFY(!presentState(home));
    QCOMPARE(m_platform->sound.plays, 0);
}

// With today at 10/03/2014, the second argument behaves like a notice in days. Due 20/03 with 2
// days would start being listed on 18/03, so that card stays out. The fulfilled card stays out
// whatever its date.
void TestHomeWindow::noImminentCards()
{
    installSound();
    writeArchive(m_platform->archive(), {makeCard("20/03/2014", "2"), makeCard("01/03/2014", "0", flagFulfilled)});
    TfrmAvvio home;
    home.show();
    QVERIFY(listedDates(home).isEmpty());
    QVERIFY(!presentState(home));
    QCOMPARE(m_platform->sound.plays, 0);
}

// The list keeps archive order, not date order, so 20/03 comes before 05/03. 20/03 less 10 days is
// today, and 12/03 less 2 days is today, so both are listed, while 01/05 less 3 days is not. The
// remaining checks cover the line font, colour, hint width and the horizontal scroll bar policy.
void TestHomeWindow::imminentCardsInArchiveOrder()
{
    installSound();
    writeArchive(m_platform->archive(), {makeCard("20/03/2014", "10"), makeCard("01/05/2014", "3"),
                                         makeCard("05/03/2014"), makeCard("12/03/2014", "2")});
    TfrmAvvio home;
    home.show();
    QCOMPARE(listedDates(home), QStringList({"20/03/2014", "05/03/2014", "12/03/2014"}));
    QVERIFY(presentState(home));
    QCOMPARE(m_platform->sound.loaded, QStringList(m_platform->directory() + QStringLiteral("/Avviso.mp3")));
    QCOMPARE(m_platform->sound.plays, 1);
    const QModelIndex first = home.lstRecords->model()->index(0, 0);
    QCOMPARE(first.data(Qt::FontRole).value<QFont>().family(), QStringLiteral("Courier New"));
    QCOMPARE(first.data(Qt::FontRole).value<QFont>().pointSize(), 14);
    QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(first.data(Qt::SizeHintRole).toSize().width(), 1600);
    QCOMPARE(home.lstRecords->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// A card with an empty second argument sits between valid cards and must not stop the reading. The
// card after it is still listed, and the alert sounds once.
void TestHomeWindow::damagedCardHidesNothing()
{
    installSound();
    writeArchive(m_platform->archive(), {makeCard("20/03/2014", "10"), makeCard("01/03/2014", "0", flagFulfilled),
                                         makeCard("01/03/2014", ""), makeCard("12/03/2014", "2")});
    TfrmAvvio home;
    home.show();
    QCOMPARE(listedDates(home), QStringList({"20/03/2014", "12/03/2014"}));
    QVERIFY(presentState(home));
    QCOMPARE(m_platform->sound.plays, 1);
}

// No sound is installed, yet one load is still attempted. The list and the pictures are the same
// as with the sound, and nothing plays.
void TestHomeWindow::missingSoundOnlyMeansSilence()
{
    writeArchive(m_platform->archive(), {makeCard("05/03/2014")});
    TfrmAvvio home;
    home.show();
    QCOMPARE(listedDates(home), QStringList("05/03/2014"));
    QVERIFY(presentState(home));
    QCOMPARE(m_platform->sound.loaded.size(), 1);
    QCOMPARE(m_platform->sound.plays, 0);
}

// Coming back from the editor shows the window again: the list, the pictures
// and the alert follow the archive as it is now.
void TestHomeWindow::showingAgainRebuilds()
{
    installSound();
    writeArchive(m_platform->archive(), {makeCard("05/03/2014")});
    TfrmAvvio home;
    // The tester watches the model's signals, so rebuilding the list on the second show must keep
    // them consistent.
    const test::ModelTester tester(home.lstRecords->model());
    home.show();
    QCOMPARE(m_platform->sound.plays, 1);
    home.hide();
    writeArchive(m_platform->archive(), {makeCard("05/03/2014"), makeCard("06/03/2014")});
    home.show();
    QCOMPARE(listedDates(home), QStringList({"05/03/2014", "06/03/2014"}));
    // The second count shows that each show with imminent cards sounds the alert again, even for a
    // card already heard.
    QCOMPARE(m_platform->sound.plays, 2);
}

void TestHomeWindow::emptyingTheListOnNewShowing()
{
    installSound();
    writeArchive(m_platform->archive(), {makeCard("09/03/2014")});
    TfrmAvvio home;
    // Here the tester checks that the second show removes every row, leaving an empty model, in a
    // consistent way.
    const test::ModelTester tester(home.lstRecords->model());
    home.show();
    QVERIFY(presentState(home));
    home.hide();
    writeArchive(m_platform->archive(), {makeCard("09/03/2014", "0", flagFulfilled)});
    home.show();
    QVERIFY(listedDates(home).isEmpty());
    QVERIFY(!presentState(home));
    QCOMPARE(m_platform->sound.plays, 1);
}

void TestHomeWindow::readOnlyArchiveIsListed_data()
{
    QTest::addColumn<Restriction>("restriction");
    QTest::newRow("archive of mode 444") << Restriction::ReadOnlyFile;
    QTest::newRow("read-only folder, archive of mode 444") << Restriction::ReadOnlyFileAndFolder;
}

// The user may read the archive but not change it: the home window needs no
// more, and warns as it would anywhere else.
void TestHomeWindow::readOnlyArchiveIsListed()
{
    QFETCH(Restriction, restriction);
    installSound();
    writeArchive(m_platform->archive(), {makeCard("20/03/2014"), makeCard("09/03/2014")});
    // The restriction is applied only after the archive is written, which would fail otherwise. It
    // lives until the end of the test, so it holds while the window reads.
    const test::RestrictedArchive readOnly(m_platform->directory(), restriction);
    TfrmAvvio home;
    home.show();
    QCOMPARE(listedDates(home), QStringList("09/03/2014"));
    QCOMPARE(statusShown(home), QStringLiteral("present"));
    QCOMPARE(m_platform->sound.plays, 1);
    QCOMPARE(shownMessages(), QStringList());
}

// No archive, and none can be made: there is nothing due, and that is what
// the window says, without a message.
void TestHomeWindow::missingArchiveInReadOnlyFolder()
{
    installSound();
    // The folder forbids creating the archive. The window quietly shows "none", posts no message
    // and leaves no file behind.
    const test::RestrictedArchive readOnly(m_platform->directory(), Restriction::ReadOnlyFolder);
    TfrmAvvio home;
    home.show();
    QVERIFY(listedDates(home).isEmpty());
    QCOMPARE(statusShown(home), QStringLiteral("none"));
    QCOMPARE(m_platform->sound.plays, 0);
    QCOMPARE(shownMessages(), QStringList());
    QVERIFY(!QFile::exists(m_platform->archive()));
}

void TestHomeWindow::unreadableArchiveIsReported_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a directory in the archive's place") << "directory";
    QTest::newRow("archive of mode 000") << "mode 000";
    QTest::newRow("a named pipe in the archive's place") << "pipe";
}

// An archive that exists but cannot be read says nothing about what is due:
// the user is told, and no picture says there is nothing.
void TestHomeWindow::unreadableArchiveIsReported()
{
    QFETCH(QString, fault);
    installSound();
    // Only the mode 000 case needs a restriction object. It is emplaced after writing and kept
    // alive until the test ends. The directory and pipe cases put a non-file where the archive
    // should be.
    std::optional<test::RestrictedArchive> unreadable;
    if (fault == u"directory") {
        QVERIFY(QDir(m_platform->directory()).mkdir(archiveFileName));
    } else if (fault == u"pipe") {
        // mkfifo returns 0 on success, and mode 0600 leaves the pipe readable by its owner. The
        // fault is only that it is a pipe.
        QCOMPARE(mkfifo(QFile::encodeName(m_platform->archive()).constData(), 0600), 0);
    } else {
        writeArchive(m_platform->archive(), {makeCard("09/03/2014")});
        unreadable.emplace(m_platform->directory(), Restriction::UnreadableFile);
    }
    TfrmAvvio home;
    home.show();
    QVERIFY(listedDates(home).isEmpty());
    // "neither" means both pairs are hidden, so no picture claims that nothing is due. The single
    // plain message is the only report.
    QCOMPARE(statusShown(home), QStringLiteral("neither"));
    QCOMPARE(m_platform->sound.plays, 0);
    QCOMPARE(shownMessages(), QStringList(QStringLiteral("plain: ") + MsgArchivioInaccessibile));
}

// The list could hold only the first imminent card: that card is listed and
// sounds the alert, and the user is told that the list is not all.
void TestHomeWindow::listCutShortKeepsTheAlert()
{
    installSound();
    writeArchive(m_platform->archive(), {makeCard("20/03/2014"), makeCard("09/03/2014"), makeCard("08/03/2014")});
    // The limit lets the list hold one line. 20/03 is not yet imminent, 09/03 takes the only line
    // and 08/03 is dropped. The alert still sounds, and the user gets the incomplete-list message.
    const test::ListMemoryLimit oneLine(1);
    TfrmAvvio home;
    home.show();
    QCOMPARE(listedDates(home), QStringList("09/03/2014"));
    QCOMPARE(statusShown(home), QStringLiteral("present"));
    QCOMPARE(m_platform->sound.plays, 1);
    QCOMPARE(shownMessages(), QStringList(QStringLiteral("plain: ") + MsgElencoIncompleto));
}

void TestHomeWindow::sparseArchiveFarLargerThanMemory_data()
{
    // One terabyte is 2^40 bytes. In the second row the indexes are the first record and the last
    // record of a 2 TB file. Card numbers are the index plus one, so the last card is numbered 2
    // TB divided by recordSize.
    constexpr qint64 terabyte = qint64(1) << 40;
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QList<qint64>>("cards");  // 0-based record indexes of the cards due yesterday
    QTest::addColumn<QList<int>>("listed");     // their card numbers
    QTest::addColumn<QString>("status");
    QTest::newRow("15 TB of holes") << 15 * terabyte << QList<qint64>{} << QList<int>{} << "none";
    QTest::newRow("a card, 2 TB of holes, a card")
        << 2 * terabyte << QList<qint64>{0, 2 * terabyte / recordSize - 1} << QList<int>{1, int(2 * terabyte / recordSize)}
        << "present";
}

// A sparse file of terabytes (a damaged disk, a mistaken copy) in the
// archive's place: the window starts at once, lists its cards, if any, with
// their numbers and says what they mean.
void TestHomeWindow::sparseArchiveFarLargerThanMemory()
{
    QFETCH(qint64, size);
    QFETCH(QList<qint64>, cards);
    installSound();
    // The archive is created empty, then resize extends it with holes. A file system that refuses
    // the size skips the test instead of failing it.
    writeArchive(m_platform->archive(), {});
    if (!QFile::resize(m_platform->archive(), size))
        QSKIP("the file system of the temporary directory holds no sparse file of this size");
    {
        // The inner scope closes the file, so the written records reach it before the window opens
        // the archive.
        QFile file(m_platform->archive());
        QVERIFY(file.open(QIODevice::ReadWrite));
        for (const qint64 index : cards) {
            QVERIFY(file.seek(index * recordSize));
            file.write(encodeRecord(makeCard("09/03/2014")));
        }
    }
    TfrmAvvio home;
    home.show();
    QList<int> listed;
    for (const SummaryEntry& entry : home.lstRecords->lines().entries())
        listed << entry.cardNumber;
    QTEST(listed, "listed");
    QTEST(statusShown(home), "status");
    QCOMPARE(m_platform->sound.plays, cards.size() > 0 ? 1 : 0);
    QCOMPARE(shownMessages(), QStringList());
    // The file is removed to free the space its records took on the temporary file system.
    QFile::remove(m_platform->archive());
}

void TestHomeWindow::exitStopsTheSound()
{
    installSound();
    writeArchive(m_platform->archive(), {makeCard("05/03/2014")});
    TfrmAvvio home;
    home.show();
    // The exit picture both hides the window and stops the alert, with exactly one stop recorded.
    home.imgEsci->click();
    QVERIFY(!home.isVisible());
    QCOMPARE(m_platform->sound.stops, 1);
}

// The day and month views read the calendar's day: a digit typed there
// opens no date editor of the calendar's own that would change it.
void TestHomeWindow::typingInTheCalendarKeepsItsDay()
{
    TfrmAvvio home;
    home.show();
    // The calendar's day grid is its internal QTableView. Keys sent there would open the
    // calendar's own date editor if that were enabled.
    auto* days = home.calAppuntamenti->findChild<QTableView*>();
    QVERIFY(days);
    days->setFocus();
    QTest::keyClick(days, Qt::Key_7);
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(home.calAppuntamenti->selectedDate(), QDate(2014, 3, 10));
    home.close();
}

// Factory for the test runner, which owns the returned object.
QObject* makeHomeWindowTest() { return new TestHomeWindow; }

void TestHomeWindow::statusIsReadAsText_data()
{
    // Each archive holds at most one card with a notice of 5 days. Due 11/03 is listed from 06/03,
    // which is before today. Due 30/06 is not listed yet.
    QTest::addColumn<QString>("due");  // the due date of the one card, none for an empty archive
    QTest::addColumn<QString>("status");
    QTest::newRow("something due") << "11/03/2014" << "Ci sono scadenze!";
    QTest::newRow("nothing due") << "30/06/2014" << "Non ci sono scadenze!";
    QTest::newRow("empty archive") << "" << "Non ci sono scadenze!";
}

// The bubble shown is read as the text it shows. (Its announcement, an
// alert event, reaches only a running accessibility bridge, which the
// offscreen platform has not.)
void TestHomeWindow::statusIsReadAsText()
{
    QFETCH(QString, due);
    QFETCH(QString, status);
    writeArchive(m_platform->archive(), due.isEmpty() ? QList<TSchedaScadenza>() : QList{makeCard(due, "5")});
    TfrmAvvio home;
    home.show();
    QCoreApplication::processEvents();
    QStringList shown;
    // Both bubbles must report the static text role. Only a bubble that is not invisible adds its
    // name, so exactly one name is expected.
    for (Picture* bubble : {home.imgPresenti, home.imgAssenti}) {
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(bubble);
        QCOMPARE(text->role(), QAccessible::StaticText);
        if (!text->state().invisible)
            shown << text->text(QAccessible::Name);
    }
    QCOMPARE(shown, QStringList{status});
    home.hide();
}

// The home calendar's arrows and day grid have names a screen reader reads.
void TestHomeWindow::calendarIsNamed()
{
    TfrmAvvio home;
    QStringList names;
    // QCalendarWidget's month arrows are the tool buttons whose object names end in "month".
    // Sorting the names makes the check independent of child order.
    for (QToolButton* arrow : home.calAppuntamenti->findChildren<QToolButton*>())
        if (arrow->objectName().endsWith(QLatin1String("month")))
            names << QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name);
    names.sort();
    QCOMPARE(names, QStringList({"Mese precedente", "Mese successivo"}));
    auto* days = home.calAppuntamenti->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    // Month names come from the calendar's own locale, so the expected texts follow whatever
    // language that locale gives March.
    const QLocale shown = home.calAppuntamenti->locale();
    QCOMPARE(QAccessible::queryAccessibleInterface(days)->text(QAccessible::Name),
             QStringLiteral("Giorni di %1 2014").arg(shown.standaloneMonthName(3)));
    const QString tenth = QStringLiteral("10 %1 2014").arg(shown.monthName(3));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(days);
    QStringList cells;
    for (int k = 0; k < grid->childCount(); ++k)
        cells << grid->child(k)->text(QAccessible::Name);
    QVERIFY2(cells.contains(tenth), qPrintable(cells.join(u'|')));
}

void TestHomeWindow::f1OpensTheHelp()
{
    TfrmAvvio home;
    home.show();
    // The window must be active for the key to reach the focus widget. F1 sent from the calendar
    // must open exactly one modal, the help, and the help picture's tooltip must name the key.
    QApplication::setActiveWindow(&home);
    home.calAppuntamenti->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(m_platform->modal.shownTitles, QStringList{QStringLiteral(" Guida all'utilizzo del software")});
    QVERIFY(home.imgGuida->toolTip().endsWith(QStringLiteral(" (F1)")));
    home.hide();
}

#include "tst_home_window.moc"
