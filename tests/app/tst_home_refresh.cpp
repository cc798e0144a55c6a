// The home window left open: a new day and another copy's saves rebuild its
// list, count and pictures, keeping the selected card and the scroll, and
// the alert sounds again only for a card newly imminent.
#include "app/home_window.h"
#include "archive/archive_file.h"
#include "fake_platform.h"
#include "widgets/picture.h"
#include "widgets/summary_list.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>

using namespace memora;
using memora::test::makeCard;
using memora::test::writeArchive;

class TestHomeRefresh : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDay();
    void archiveChangedOnDisk();
    void nothingChangedNothingRebuilt();
    void keepsSelectionAndScroll();

private:
    QList<int> listedCards(TfrmAvvio& home) const;

    std::unique_ptr<test::FakePlatform> m_platform;
};

void TestHomeRefresh::init()
{
    m_platform = std::make_unique<test::FakePlatform>();
    QVERIFY(QFile::copy(QStringLiteral(ALERT_SOUND), QDir(m_platform->directory()).filePath(QStringLiteral("Avviso.mp3"))));
}

void TestHomeRefresh::cleanup()
{
    m_platform.reset();
    QVERIFY(!test::anyWindowShown());
}

QList<int> TestHomeRefresh::listedCards(TfrmAvvio& home) const
{
    QList<int> cards;
    for (const SummaryEntry& entry : home.lstRecords->lines().entries())
        cards << entry.cardNumber;
    return cards;
}

// Left open across midnight: the card whose notice begins the next day comes
// in, with the alert, the calendar moves to the new day, and the pictures
// follow the list.
void TestHomeRefresh::newDay()
{
    writeArchive(m_platform->archive(), {makeCard("11/03/2014", "0")});
    TfrmAvvio home;
    home.show();
    QCOMPARE(listedCards(home), QList<int>{});
    QVERIFY(home.imgAssenti->isVisibleTo(&home));
    QCOMPARE(m_platform->sound.plays, 0);
    m_platform->clock.day = QDate(2014, 3, 11);
    home.refreshIfStale();
    QCOMPARE(listedCards(home), QList<int>{1});
    QVERIFY(home.imgPresenti->isVisibleTo(&home));
    QVERIFY(!home.imgAssenti->isVisibleTo(&home));
    QCOMPARE(home.calAppuntamenti->selectedDate(), QDate(2014, 3, 11));
    QCOMPARE(m_platform->sound.plays, 1);
    home.close();
}

// Another copy saves: the watcher sees it, and only a card not listed before
// sounds the alert again.
void TestHomeRefresh::archiveChangedOnDisk()
{
    writeArchive(m_platform->archive(), {makeCard("09/03/2014", "0")});
    TfrmAvvio home;
    home.show();
    QCOMPARE(listedCards(home), QList<int>{1});
    QCOMPARE(m_platform->sound.plays, 1);
    writeArchive(m_platform->archive(), {makeCard("09/03/2014", "0"), makeCard("01/04/2014", "0"),
                                         makeCard("10/03/2014", "0")});
    QTRY_COMPARE_WITH_TIMEOUT(listedCards(home), QList<int>({1, 3}), 10000);
    QCOMPARE(m_platform->sound.plays, 2);
    // The first card fulfilled elsewhere: it leaves the list, and nothing sounds.
    writeArchive(m_platform->archive(), {makeCard("09/03/2014", "0", flagFulfilled), makeCard("01/04/2014", "0"),
                                         makeCard("10/03/2014", "0")});
    QTRY_COMPARE_WITH_TIMEOUT(listedCards(home), QList<int>{3}, 10000);
    QCOMPARE(m_platform->sound.plays, 2);
    writeArchive(m_platform->archive(), {makeCard("09/03/2014", "0", flagFulfilled)});
    QTRY_COMPARE_WITH_TIMEOUT(listedCards(home), QList<int>{}, 10000);
    QVERIFY(home.imgAssenti->isVisibleTo(&home));
    home.close();
}

void TestHomeRefresh::nothingChangedNothingRebuilt()
{
    writeArchive(m_platform->archive(), {makeCard("09/03/2014", "0")});
    TfrmAvvio home;
    home.show();
    const SummaryEntry* first = &*home.lstRecords->lines().entries().begin();
    home.refreshIfStale();
    QCOMPARE(&*home.lstRecords->lines().entries().begin(), first);
    QCOMPARE(m_platform->sound.plays, 1);
    home.close();
}

void TestHomeRefresh::keepsSelectionAndScroll()
{
    QList<TSchedaScadenza> cards;
    for (int k = 0; k < 200; ++k)
        cards << makeCard("09/03/2014", "0");
    writeArchive(m_platform->archive(), cards);
    TfrmAvvio home;
    home.show();
    home.lstRecords->selectRow(120);
    home.lstRecords->verticalScrollBar()->setValue(100);
    home.lstRecords->horizontalScrollBar()->setValue(50);
    cards[0].Assolto = flagFulfilled;  // every line after the first one row further up
    writeArchive(m_platform->archive(), cards);
    // The same size: the file's time tells the change, whatever the file system's clock granularity.
    QFile archive(m_platform->archive());
    QVERIFY(archive.open(QIODevice::ReadWrite));
    QVERIFY(archive.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    archive.close();
    home.refreshIfStale();
    QCOMPARE(home.lstRecords->lines().rowCount(), 199);
    QCOMPARE(home.lstRecords->selectedRow(), 119);
    QCOMPARE(home.lstRecords->lines().entries()[119].cardNumber, 121);
    QCOMPARE(home.lstRecords->verticalScrollBar()->value(), 100);
    QCOMPARE(home.lstRecords->horizontalScrollBar()->value(), 50);
    home.close();
}

QObject* makeHomeRefreshTest() { return new TestHomeRefresh; }

#include "tst_home_refresh.moc"
