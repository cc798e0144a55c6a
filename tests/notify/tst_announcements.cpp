// Which cards a check announces day after day, the notifications' texts and
// the memory file, all without a bus.
#include "archive/archive_file.h"
#include "fake_platform.h"
#include "notify/announcement_memory.h"
#include "notify/announcements.h"
#include "rules/card_rules.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace memora;
using memora::test::makeCard;
using memora::test::writeArchive;

// QFETCH and addColumn need these types registered with the meta-type system.
Q_DECLARE_METATYPE(DueState)
Q_DECLARE_METATYPE(memora::Field)
Q_DECLARE_METATYPE(memora::TSchedaScadenza)
Q_DECLARE_METATYPE(Urgency)

namespace {

// A pending card with time, type, amount and contact all filled, so every part of a notification's
// body appears.
TSchedaScadenza fullCard(const QString& date, const QString& notice)
{
    TSchedaScadenza card = makeCard(date, notice, flagPending, QStringLiteral("Saldo IMU"));
    card.Ora = QStringLiteral("09:30");
    card.Tipologia = QStringLiteral("Tasse");
    card.Importo = QStringLiteral("1250,50");
    card.Contatto = QStringLiteral("Comune");
    return card;
}

// The card numbers a check of cards on day announces, with memory carried
// from the check before.
QList<int> announcedOn(const QList<TSchedaScadenza>& cards, QDate day, AnnouncementMemory& memory)
{
    // Only cards that are Imminente on day are added, numbered from 1 in list order, as in the
    // archive. The memory after the check replaces the caller's, so successive calls behave like
    // successive runs of the program.
    Check check(memory, day);
    for (int k = 0; k < cards.size(); ++k)
        if (Imminente(cards[k], day))
            check.add(cards[k], k + 1);
    QList<int> numbers;
    for (const Notification& notification : check.cardsToAnnounce())
        numbers << notification.cardNumber;
    memory = check.memoryAfter();
    return numbers;
}

}  // namespace

class TestAnnouncements : public QObject {
    Q_OBJECT

private slots:
    void whenToAnnounce_data();
    void whenToAnnounce();
    void dayAfterDay();
    void changedCardIsNew_data();
    void changedCardIsNew();
    void texts_data();
    void texts();
    void amounts_data();
    void amounts();
    void manyGiveOne();
    void fiveStayFive();
    void checksTheArchive();
    void memoryRoundTrip();
    void damagedMemoryIsEmpty_data();
    void damagedMemoryIsEmpty();
    void memoryFilePerArchive();
    void memoryFolder();
};

// The rows require these rules. A card never announced is always announced. A Coming card is never
// repeated. A move from Coming to DueToday or from DueToday to Overdue is announced. An Overdue
// card is announced again on each new day, but not twice on one day.
void TestAnnouncements::whenToAnnounce_data()
{
    QTest::addColumn<DueState>("state");
    QTest::addColumn<bool>("said");  // announced before
    QTest::addColumn<DueState>("saidState");
    QTest::addColumn<int>("saidDaysAgo");
    QTest::addColumn<bool>("expected");
    QTest::newRow("first found coming") << DueState::Coming << false << DueState::Coming << 0 << true;
    QTest::newRow("first found due today") << DueState::DueToday << false << DueState::Coming << 0 << true;
    QTest::newRow("first found overdue") << DueState::Overdue << false << DueState::Coming << 0 << true;
    QTest::newRow("coming, said today") << DueState::Coming << true << DueState::Coming << 0 << false;
    QTest::newRow("coming, said days ago") << DueState::Coming << true << DueState::Coming << 3 << false;
    QTest::newRow("due today, said coming") << DueState::DueToday << true << DueState::Coming << 1 << true;
    QTest::newRow("due today, said due today") << DueState::DueToday << true << DueState::DueToday << 0 << false;
    QTest::newRow("overdue, said due yesterday") << DueState::Overdue << true << DueState::DueToday << 1 << true;
    QTest::newRow("overdue, said overdue today") << DueState::Overdue << true << DueState::Overdue << 0 << false;
    QTest::newRow("overdue, said overdue yesterday") << DueState::Overdue << true << DueState::Overdue << 1 << true;
    QTest::newRow("overdue, said coming today") << DueState::Overdue << true << DueState::Coming << 0 << true;
}

void TestAnnouncements::whenToAnnounce()
{
    QFETCH(DueState, state);
    QFETCH(bool, said);
    QFETCH(DueState, saidState);
    QFETCH(int, saidDaysAgo);
    QFETCH(bool, expected);
    // With today 11/12 and saidDaysAgo 1, the last announcement falls on 10/12; a null pointer is
    // passed for a card never announced.
    const QDate today(2026, 12, 11);
    const LastAnnouncement last = {saidState, today.addDays(-saidDaysAgo)};
    QCOMPARE(toAnnounce(state, said ? &last : nullptr, today), expected);
}

// A card due 15/12 with five days' notice, checked every few hours from
// before its notice to days after it, beside a fulfilled card and one whose
// notice has not begun.
void TestAnnouncements::dayAfterDay()
{
    // Trace for card 1, due 15/12 with five days' notice. On 9/12 it is six days off and is not
    // checked. On 10/12 it enters its notice and is announced, and a second check that day gives
    // nothing. On 11/12 it is still Coming, so nothing. On 15/12 it is due today and is announced.
    // On 16/12 and 17/12 it is overdue and is announced once each day. Card 2 is fulfilled and
    // card 3 is outside its three days, so neither ever appears.
    const QList<TSchedaScadenza> cards = {makeCard("15/12/2026", "5"),
                                          makeCard("12/12/2026", "5", flagFulfilled),
                                          makeCard("30/12/2026", "3")};
    AnnouncementMemory memory;
    const QList<std::pair<QDate, QList<int>>> checks = {
        {QDate(2026, 12, 9), {}},   {QDate(2026, 12, 10), {1}}, {QDate(2026, 12, 10), {}},
        {QDate(2026, 12, 11), {}},  {QDate(2026, 12, 15), {1}}, {QDate(2026, 12, 15), {}},
        {QDate(2026, 12, 16), {1}}, {QDate(2026, 12, 16), {}},  {QDate(2026, 12, 17), {1}},
    };
    for (const auto& [day, expected] : checks)
        QCOMPARE(announcedOn(cards, day, memory), expected);
}

void TestAnnouncements::changedCardIsNew_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("again");
    QTest::newRow("due date") << Field::Data << "14/12/2026" << true;
    QTest::newRow("time") << Field::Ora << "18:00" << true;
    QTest::newRow("notice") << Field::Avviso << "6" << true;
    QTest::newRow("reason") << Field::Causale << "Saldo TARI" << false;
    QTest::newRow("amount") << Field::Importo << "99,00" << false;
}

void TestAnnouncements::changedCardIsNew()
{
    QFETCH(Field, field);
    QFETCH(QString, text);
    QFETCH(bool, again);
    // The memory entries built in memoryRoundTrip hold number, due date, time and notice, the
    // fields that here make a card announced again the same day; reason and amount do not.
    QList<TSchedaScadenza> cards = {fullCard("15/12/2026", "5")};
    AnnouncementMemory memory;
    QCOMPARE(announcedOn(cards, QDate(2026, 12, 11), memory), QList<int>{1});
    cards[0][field] = text;
    QCOMPARE(announcedOn(cards, QDate(2026, 12, 11), memory), again ? QList<int>{1} : QList<int>{});
    // Whether or not the changed card was announced again, the memory still holds a single entry.
    QCOMPARE(memory.size(), std::size_t(1));
}

void TestAnnouncements::texts_data()
{
    QTest::addColumn<TSchedaScadenza>("card");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");
    QTest::addColumn<Urgency>("urgency");
    // Parts of the body are joined by this separator; an absent part drops out together with its
    // separator, as the rows show.
    const QString dot = QStringLiteral(" \u00b7 ");
    QTest::newRow("coming, every part") << fullCard("15/12/2026", "5") << "Saldo IMU"
                                        << "Scade il 15/12/2026 alle 09:30" + dot + "Tasse" + dot + "1.250,50 \u20ac"
                                               + dot + "Comune"
                                        << Urgency::Normal;
    TSchedaScadenza overdue = fullCard("09/12/2026", "0");
    overdue.Ora = QStringLiteral("11:15");
    overdue.Contatto.clear();
    // An overdue card reads "Scaduta" and is Critical; with no contact, the body ends at the
    // amount.
    QTest::newRow("overdue, no contact") << overdue << "Saldo IMU"
                                         << "Scaduta il 09/12/2026 alle 11:15" + dot + "Tasse" + dot + "1.250,50 \u20ac"
                                         << Urgency::Critical;
    // The reason is trimmed, while a time of only ":" and a contact of only a space count as
    // absent. Due on the check day, the card is Critical.
    TSchedaScadenza today = makeCard("11/12/2026", "0", flagPending, QStringLiteral("  Dentista  "));
    today.Ora = QStringLiteral(":");
    today.Tipologia.clear();
    today.Contatto = QStringLiteral(" ");
    QTest::newRow("due today, no time, type, amount or contact") << today << "Dentista"
                                                                 << "Scade il 11/12/2026" << Urgency::Critical;
    // An empty reason gives a summary built from the due date; the body carries makeCard's own
    // time, type and contact.
    TSchedaScadenza noReason = makeCard("13/12/2026", "3", flagPending, QString());
    QTest::newRow("no reason") << noReason << "Scadenza del 13/12/2026"
                               << "Scade il 13/12/2026 alle 09:30" + dot + "Pagamento" + dot + "Banca"
                               << Urgency::Normal;
}

void TestAnnouncements::texts()
{
    QFETCH(TSchedaScadenza, card);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    QFETCH(Urgency, urgency);
    // The card number 7 passes straight into the notification; the check day is fixed at 11/12.
    const Notification notification = cardNotification(card, 7, QDate(2026, 12, 11));
    QCOMPARE(notification.summary, summary);
    QCOMPARE(notification.body, body);
    QCOMPARE(notification.urgency, urgency);
    QCOMPARE(notification.cardNumber, 7);
}

void TestAnnouncements::amounts_data()
{
    QTest::addColumn<QString>("importo");
    QTest::addColumn<QString>("shown");
    // A comma marks the decimals and dots group thousands from the right, as in 1000000,00 →
    // 1.000.000,00. Leading zeros drop, zero or blank gives no text at all, and text that is not
    // an amount is only trimmed and given the euro sign.
    QTest::newRow("thousands") << "1250,50" << "1.250,50 \u20ac";
    QTest::newRow("millions") << "1000000,00" << "1.000.000,00 \u20ac";
    QTest::newRow("under a thousand") << "999,99" << "999,99 \u20ac";
    QTest::newRow("no decimals") << "12" << "12 \u20ac";
    QTest::newRow("leading zeros") << "007,50" << "7,50 \u20ac";
    QTest::newRow("cents only") << "0,05" << "0,05 \u20ac";
    QTest::newRow("zero") << "0,00" << "";
    QTest::newRow("none") << "   " << "";
    QTest::newRow("not an amount, shown as it is") << " 12,5,0 " << "12,5,0 \u20ac";
}

void TestAnnouncements::amounts()
{
    QFETCH(QString, importo);
    QFETCH(QString, shown);
    QCOMPARE(amountShown(importo), shown);
}

// Seven notifications give one. Its summary counts all seven, and its body lists the first five
// summaries then "e altre 2" for the 7 − 5 left. Its urgency is Critical because card 6 is, and
// its card number is 0, as it stands for no single card.
void TestAnnouncements::manyGiveOne()
{
    std::vector<Notification> cards;
    for (int k = 1; k <= 7; ++k)
        cards.push_back({QStringLiteral("Causale %1").arg(k), QString(),
                         k == 6 ? Urgency::Critical : Urgency::Normal, k});
    const std::vector<Notification> sent = notificationsFor(cards);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].summary, QStringLiteral("7 scadenze da ricordare"));
    QCOMPARE(sent[0].body, QStringLiteral("Causale 1\nCausale 2\nCausale 3\nCausale 4\nCausale 5\ne altre 2"));
    QCOMPARE(sent[0].urgency, Urgency::Critical);
    QCOMPARE(sent[0].cardNumber, 0);
}

// At five, each card keeps its own notification, in the order given.
void TestAnnouncements::fiveStayFive()
{
    std::vector<Notification> cards;
    for (int k = 1; k <= 5; ++k)
        cards.push_back({QStringLiteral("Causale %1").arg(k), QStringLiteral("corpo"), Urgency::Normal, k});
    const std::vector<Notification> sent = notificationsFor(cards);
    QCOMPARE(sent.size(), std::size_t(5));
    for (int k = 0; k < 5; ++k)
        QCOMPARE(sent[k].cardNumber, k + 1);
}

// The archive's imminent cards, in file order; the fulfilled and the far one
// are not checked at all, so they stay out of the memory.
void TestAnnouncements::checksTheArchive()
{
    // On 11/12, card 1 (30/12, three days' notice) is not yet imminent and card 3 is fulfilled.
    // Only cards 2 (overdue) and 4 (due 15/12, five days' notice) are announced, numbered by their
    // place in the file. They are also the only entries in the memory.
    QTemporaryDir folder;
    const QString archive = archivePath(folder.path());
    writeArchive(archive, {makeCard("30/12/2026", "3"), fullCard("09/12/2026", "0"),
                           makeCard("10/12/2026", "5", flagFulfilled), fullCard("15/12/2026", "5")});
    const CheckScan scan = checkArchive(archive, {}, QDate(2026, 12, 11));
    QVERIFY(scan.complete);
    QCOMPARE(scan.check.cardsToAnnounce().size(), std::size_t(2));
    QCOMPARE(scan.check.cardsToAnnounce()[0].cardNumber, 2);
    QCOMPARE(scan.check.cardsToAnnounce()[1].cardNumber, 4);
    QCOMPARE(scan.check.cardsToAnnounce()[1].body, cardNotification(fullCard("15/12/2026", "5"), 4,
                                                                     QDate(2026, 12, 11)).body);
    QCOMPARE(scan.check.memoryAfter().size(), std::size_t(2));
    // A folder under the archive's own name makes the archive unreadable, and the scan then
    // reports itself incomplete.
    QVERIFY(QFile::remove(archive));
    QVERIFY(QDir(folder.path()).mkdir(archiveFileName));
    QVERIFY(!checkArchive(archive, {}, QDate(2026, 12, 11)).complete);
}

void TestAnnouncements::memoryRoundTrip()
{
    // The second key's time holds a tab, a newline and a percent sign, which the file format must
    // encode. The "dentro" subfolder does not exist yet, so writing must create it.
    const AnnouncementMemory memory = {
        {{3, QStringLiteral("15/12/2026"), QStringLiteral("09:30"), QStringLiteral("5")},
         {DueState::Coming, QDate(2026, 12, 10)}},
        {{12, QStringLiteral("09/12/2026"), QStringLiteral("a\tb\nc %"), QStringLiteral("0")},
         {DueState::Overdue, QDate(2026, 12, 11)}},
        {{40, QStringLiteral("11/12/2026"), QString(), QStringLiteral("1")}, {DueState::DueToday, QDate(2026, 12, 11)}},
    };
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("dentro/avvisi"));
    QVERIFY(writeAnnouncementMemory(path, memory));
    QVERIFY(readAnnouncementMemory(path) == memory);
    // The header plus one line per entry gives 4 newlines for 3 entries, so the tab and newline
    // inside a field were not written raw.
    QCOMPARE(memoryText(memory).count('\n'), 4);
    QCOMPARE(memory.size(), std::size_t(3));
}

// Each row has a single flaw: another header version, a line cut short, five fields instead of
// six, an unknown state letter, month 13, a card number that is not a number, or binary bytes.
void TestAnnouncements::damagedMemoryIsEmpty_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another header") << QByteArray("memora-avvisi 2\n3\t15%2F12\t\t5\tI\t2026-12-10\n");
    QTest::newRow("cut in a line") << QByteArray("memora-avvisi 1\n3\t15/12/2026\t09:30\t5\tI\t2026-12");
    QTest::newRow("a field missing") << QByteArray("memora-avvisi 1\n3\t15/12/2026\t5\tI\t2026-12-10\n");
    QTest::newRow("no such state") << QByteArray("memora-avvisi 1\n3\t15/12/2026\t09:30\t5\tX\t2026-12-10\n");
    QTest::newRow("no day") << QByteArray("memora-avvisi 1\n3\t15/12/2026\t09:30\t5\tI\t2026-13-10\n");
    QTest::newRow("no card number") << QByteArray("memora-avvisi 1\nx\t15/12/2026\t09:30\t5\tI\t2026-12-10\n");
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\n\n", 5);
}

// A damaged memory is an empty one, so the check announces its cards again.
void TestAnnouncements::damagedMemoryIsEmpty()
{
    QFETCH(QByteArray, text);
    QVERIFY(memoryFromText(text).empty());
    // A valid line holds card number, due date, time and notice (percent-encoded), then the state
    // letter and the day in ISO form, separated by tabs.
    const QByteArray good = "memora-avvisi 1\n3\t15%2F12%2F2026\t09%3A30\t5\tI\t2026-12-10\n";
    QCOMPARE(memoryFromText(good).size(), std::size_t(1));
}

// Two archives in different folders must keep separate memory files inside the state folder.
void TestAnnouncements::memoryFilePerArchive()
{
    QTemporaryDir folder;
    const QString state = QDir(folder.path()).filePath(QStringLiteral("stato"));
    const QString one = announcementMemoryPath(state, QStringLiteral("/home/anna/memora/Scadenze.dat"));
    const QString other = announcementMemoryPath(state, QStringLiteral("/home/anna/altra/Scadenze.dat"));
    QVERIFY(one != other);
    QVERIFY(one.startsWith(state + u'/'));
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // A relative archive path is resolved against the current folder, so it maps to the same
    // memory file as the absolute path of the same archive; the working folder is restored before
    // the comparison.
    const QString relative = announcementMemoryPath(state, QStringLiteral("Scadenze.dat"));
    QVERIFY(QDir::setCurrent(working));
    QCOMPARE(relative, announcementMemoryPath(state, QDir(folder.path()).filePath(QStringLiteral("Scadenze.dat"))));
}

// XDG_STATE_HOME is used only when it is absolute; a relative value or none falls back to
// ~/.local/state, and memora is appended either way.
void TestAnnouncements::memoryFolder()
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/stato");
    QCOMPARE(announcementFolder(), QStringLiteral("/tmp/stato/memora"));
    qputenv("XDG_STATE_HOME", "relativa");
    QCOMPARE(announcementFolder(), QDir::homePath() + QStringLiteral("/.local/state/memora"));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(announcementFolder(), QDir::homePath() + QStringLiteral("/.local/state/memora"));
    // A variable that was empty or unset before the test is left unset.
    if (!saved.isEmpty())
        qputenv("XDG_STATE_HOME", saved);
}

// The caller receives a newly allocated test object and owns it.
QObject* makeAnnouncementsTest() { return new TestAnnouncements; }

#include "tst_announcements.moc"
