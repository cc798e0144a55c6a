// The card rules at a fixed today, the summary line and the date-time key.
#include "archive/archive_file.h"
#include "fake_platform.h"
#include "list_limit.h"
#include "rules/card_rules.h"
#include "rules/card_scan.h"
#include "rules/summary_line.h"
#include "test_runner.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <map>

using namespace memora;
using memora::test::makeCard;
using memora::test::writeArchive;

namespace {

// The rules that depend on the day take this date as an argument, so every expected value below
// stays the same whatever the clock says.
const QDate fixedToday(2014, 3, 10);  // every table reads "today" as 10/03/2014

// Each rule with the fields it names, as the lists scan with it.
struct NamedRule {
    // Passed with keeps as the filter {reads, keeps} to summaryLines; the scan fills only these
    // fields of each card before calling keeps.
    FieldSet reads;
    // A plain function pointer, so the rules that need a day are wrapped in lambdas that capture
    // nothing and read the namespace-level fixedToday.
    bool (*keeps)(const TSchedaScadenza&);
};
// Both filterReadsEnough_data and scanOverHoles_data make one row per entry, in the map's key
// order, and the tests look the rule up again by that name.
const std::map<QString, NamedRule> namedRules = {
    {"Imminente", {ImminenteFields, [](const TSchedaScadenza& card) { return Imminente(card, fixedToday); }}},
    {"DaAssolvere", {DaAssolvereFields, &DaAssolvere}},
    {"ScadutaNonAssolta",
     {ScadutaNonAssoltaFields, [](const TSchedaScadenza& card) { return ScadutaNonAssolta(card, fixedToday); }}},
    {"Assolta", {AssoltaFields, &Assolta}},
    {"DelGiorno", {DelGiornoFields, [](const TSchedaScadenza& card) { return DelGiorno(card, fixedToday); }}},
    {"DelMese", {DelMeseFields, [](const TSchedaScadenza& card) { return DelMese(card, fixedToday); }}},
};

// Cards unlike in every field a rule or the summary line reads.
QList<TSchedaScadenza> unlikeCards()
{
    // The six cards differ in date, notice and flag: "x" is a notice that is not a number, and
    // 31/02/2014 is a date that does not exist.
    QList<TSchedaScadenza> cards = {
        makeCard("10/03/2014", "0", flagPending, "Oggi"),     makeCard("12/03/2014", "5", flagPending, "Presto"),
        makeCard("12/03/2014", "1", flagPending, "Dopo"),     makeCard("01/03/2014", "0", flagFulfilled, "Fatto"),
        makeCard("01/02/2014", "x", flagPending, "Scaduto"),  makeCard("31/02/2014", "0", flagPending, "Guasto"),
    };
    // Gives each card its own Ora, Contatto and Cel (k = 2 gets "02:00", "Contatto 2", "333 2"),
    // so no two summary lines are alike and a field left over from an earlier card would show in
    // the line.
    for (int k = 0; k < cards.size(); ++k) {
        cards[k].Ora = QStringLiteral("0%1:00").arg(k);
        cards[k].Contatto = QStringLiteral("Contatto %1").arg(k);
        cards[k].Cel = QStringLiteral("333 %1").arg(k);
    }
    return cards;
}

}  // namespace

// QtTest runs each private slot as a test, and each slot ending in _data fills the rows for the
// slot of the same name.
class TestRules : public QObject {
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void dayAndMonth_data();
    void dayAndMonth();
    void summaryLine();
    void summaryLineCutsLongTexts();
    void dateTimeKey_data();
    void dateTimeKey();
    void scanSkipsUnreadableCards();
    void scanReadsARecordWrittenByteByByte();
    void filterReadsEnough_data();
    void filterReadsEnough();
    void scanOfMissingArchiveCreatesIt();
    void scanOverHoles_data();
    void scanOverHoles();
    void listStopsAtItsMemoryLimit();
};

// The expected columns follow the days left until the due date compared with the notice. 12/03 is
// 2 days after 10/03, so it is imminent with notice 2 but not with notice 1. 05/01/2015 is 301
// days after 10/03/2014, so notice 301 reaches it.
void TestRules::rules_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("imminente");
    QTest::addColumn<bool>("scaduta");
    QTest::addColumn<bool>("daAssolvere");
    QTest::addColumn<bool>("assolta");
    //                                               date          notice  flag        imm    scad   da     ass
    QTest::newRow("due in 2 days, notice 2")     << "12/03/2014" << "2"  << "No"      << true  << false << true  << false;
    QTest::newRow("due in 2 days, notice 1")     << "12/03/2014" << "1"  << "No"      << false << false << true  << false;
    QTest::newRow("due in 2 days, fulfilled")    << "12/03/2014" << "2"  << "S\u00ec" << false << false << false << true;
    QTest::newRow("long past, notice 0")         << "01/01/2014" << "0"  << "No"      << true  << true  << true  << false;
    QTest::newRow("due today, notice 0")         << "10/03/2014" << "0"  << "No"      << true  << false << true  << false;
    QTest::newRow("due yesterday, fulfilled")    << "09/03/2014" << "0"  << "S\u00ec" << false << false << false << true;
    QTest::newRow("notice 3, three days ahead")  << "13/03/2014" << "3"  << "No"      << true  << false << true  << false;
    QTest::newRow("notice 3, four days ahead")   << "14/03/2014" << "3"  << "No"      << false << false << true  << false;
    // 301 days: 21 to the end of March, 275 more to 31/12/2014 and 5 into January.
    QTest::newRow("notice over a year end")      << "05/01/2015" << "301" << "No"     << true  << false << true  << false;
    // A leading blank in the flag still counts as "No", but "no" in small letters and an empty
    // flag match no rule at all.
    QTest::newRow("flag with a leading blank")   << "09/03/2014" << "0"  << " No"     << true  << true  << true  << false;
    QTest::newRow("flag in small letters")       << "09/03/2014" << "0"  << "no"      << false << false << false << false;
    QTest::newRow("flag empty")                  << "09/03/2014" << "0"  << ""        << false << false << false << false;
    QTest::newRow("notice empty")                << "09/03/2014" << ""   << "No"      << false << true  << true  << false;
    QTest::newRow("notice not a number")         << "09/03/2014" << "5g" << "No"      << false << true  << true  << false;
    QTest::newRow("date empty")                  << ""           << "0"  << "No"      << false << false << true  << false;
    QTest::newRow("date impossible")             << "31/02/2014" << "0"  << "No"      << false << false << true  << false;
    QTest::newRow("date in another order")       << "2014-03-09" << "0"  << "No"      << false << false << true  << false;
}

// One card is built from the row and all four rules are checked on it; only Imminente and
// ScadutaNonAssolta are given a day.
void TestRules::rules()
{
    QFETCH(QString, date);
    QFETCH(QString, notice);
    QFETCH(QString, flag);
    const TSchedaScadenza card = makeCard(date, notice, flag);
    QTEST(Imminente(card, fixedToday), "imminente");
    QTEST(ScadutaNonAssolta(card, fixedToday), "scaduta");
    QTEST(DaAssolvere(card), "daAssolvere");
    QTEST(Assolta(card), "assolta");
}

// The rows are checked against 15/07/2014, the day passed in dayAndMonth, not fixedToday. The date
// is trimmed, and the same month in another year is not DelMese.
void TestRules::dayAndMonth_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("delGiorno");
    QTest::addColumn<bool>("delMese");
    QTest::newRow("the chosen day")           << "15/07/2014"   << true  << true;
    QTest::newRow("the chosen day, blanks")   << " 15/07/2014 " << true  << true;
    QTest::newRow("another day of the month") << "01/07/2014"   << false << true;
    QTest::newRow("the same month a year on") << "15/07/2013"   << false << false;
    QTest::newRow("another month")            << "15/08/2014"   << false << false;
    QTest::newRow("empty date")               << ""             << false << false;
}

void TestRules::dayAndMonth()
{
    QFETCH(QString, date);
    const TSchedaScadenza card = makeCard(date);
    QTEST(DelGiorno(card, QDate(2014, 7, 15)), "delGiorno");
    QTEST(DelMese(card, QDate(2014, 7, 15)), "delMese");
}

// The widths add up to 141: "Data: " and 10 characters make 16, the hour brings it to 28, Causale
// starts at 39 and is padded to 54 ("Rata mutuo" is 10 characters plus 44 blanks), Contatto is
// padded to 30, and " Cel. " closes the line.
void TestRules::summaryLine()
{
    TSchedaScadenza card = makeCard(QStringLiteral("10/03/2014"));
    card.Ora = QStringLiteral("09:30");
    card.Causale = QStringLiteral("Rata mutuo");
    card.Contatto = QStringLiteral("Banca");
    const QString line = RigaRiepilogo(card);
    QCOMPARE(line, QStringLiteral("Data: 10/03/2014  Ora: 09:30  Causale: Rata mutuo") + QString(44, u' ')
                       + QStringLiteral("  Contatto: Banca") + QString(25, u' ') + QStringLiteral(" Cel. "));
    QCOMPARE(line.size(), 141);
    // Blanks around Cel are trimmed and nothing is padded after it, so the line ends with the
    // number itself.
    card.Cel = QStringLiteral("  333 1234567 ");
    QVERIFY(RigaRiepilogo(card).endsWith(QStringLiteral(" Cel. 333 1234567")));
}

// Causale is cut at 54 characters and Contatto at 30, so two cards that differ only past those
// widths give the same 141-character line.
void TestRules::summaryLineCutsLongTexts()
{
    TSchedaScadenza first = makeCard(QStringLiteral("10/03/2014"));
    first.Causale = QString(54, u'c') + QStringLiteral("AAAAAA");
    first.Contatto = QString(30, u'k') + QStringLiteral("ZZ");
    TSchedaScadenza second = first;
    second.Causale = QString(54, u'c') + QStringLiteral("BBBBBB");
    QCOMPARE(RigaRiepilogo(first), RigaRiepilogo(second));
    QVERIFY(!RigaRiepilogo(first).contains(u'A'));
    QVERIFY(!RigaRiepilogo(first).contains(u'Z'));
    QCOMPARE(RigaRiepilogo(first).size(), 141);
}

// The key is year, month and day followed by hour and minutes. The short date shows that the date
// is cut at fixed places: for "1/3/2014", characters 6–9 give "14", characters 3–4 give "/2" and
// characters 0–1 give "1/", and adding "10" and "00" makes "14/21/1000".
void TestRules::dateTimeKey_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("key");
    QTest::newRow("a card of the editor") << "15/03/2014" << "09" << "30" << "201403150930";
    QTest::newRow("no hour and minutes")  << "15/03/2014" << ""   << ""   << "20140315";
    // The date and the hour are trimmed before they join the key: " 15/03/2014" gives 20140315,
    // and " 9 " gives "9".
    QTest::newRow("blanks around")        << " 15/03/2014" << " 9 " << "05" << "20140315905";
    QTest::newRow("short date")           << "1/3/2014"   << "10" << "00" << "14/21/1000";
    QTest::newRow("empty card")           << ""           << ""   << ""   << "";
}

void TestRules::dateTimeKey()
{
    QFETCH(QString, date);
    QFETCH(QString, hour);
    QFETCH(QString, minutes);
    TSchedaScadenza card = makeCard(date);
    card.OreApp = hour;
    card.MinutiApp = minutes;
    card.Ora = QStringLiteral("23:59");  // the key reads hour and minutes, not Ora
    QTEST(ChiaveDataOra(card), "key");
}

// A card that cannot be classified is skipped; the cards after it still count.
void TestRules::scanSkipsUnreadableCards()
{
    test::FakePlatform platform;
    // An empty notice makes a card that Imminente rejects (see the "notice empty" row), so this
    // card must be left out without ending the scan.
    TSchedaScadenza damaged = makeCard(QStringLiteral("01/03/2014"), QString());
    writeArchive(platform.archive(), {makeCard("01/03/2014"), makeCard("02/03/2014"), damaged,
                                      makeCard("03/03/2014"), makeCard("01/03/2030")});
    const SummaryScan scan = summaryLines(platform.archive(), {ImminenteFields, [](const TSchedaScadenza& card) {
                                              return Imminente(card, fixedToday);
                                          }});
    QVERIFY(scan.complete);
    QCOMPARE(int(scan.entries.size()), 3);
    // Card numbers are 1-based places in the file, not indexes into the list. Card 3 is the
    // damaged one, and card 5 (due in 2030) is not imminent, so the list holds cards 1, 2 and 4.
    QCOMPARE(scan.entries[0].cardNumber, 1);
    QCOMPARE(scan.entries[1].cardNumber, 2);
    QCOMPARE(scan.entries[2].cardNumber, 4);
    QVERIFY(scan.entries[2].line.startsWith(QStringLiteral("Data: 03/03/2014")));
}

// Every other table here builds its archive with the program's own encoder;
// this record is written byte by byte as the archive format lays it out (a
// length byte, then the text in Windows-1252, zeros after it), so a fault of
// the encoder and the same fault of the decoder cannot hide each other.
void TestRules::scanReadsARecordWrittenByteByByte()
{
    // Every byte starts at zero, so a field's unused bytes stay zero. The comparison with
    // encodeRecord at the end therefore also checks that the encoder zero-fills.
    QByteArray record(1265, '\0');
    // Each field is one length byte followed by the text; replace overwrites exactly text.size()
    // bytes, so the record stays 1265 bytes long.
    const auto put = [&record](int offset, const QByteArray& text) {
        record[offset] = char(text.size());
        record.replace(offset + 1, text.size(), text);
    };
    put(0, "12/03/2014");
    put(11, "09");
    put(14, "30");
    put(17, "09:30");
    put(23, "5");
    put(27, "Pagamento");
    put(78, "Caff\xE8 al bar");
    put(580, "Sig.ra N\xF6th");
    put(662, "333 1234567");
    put(995, "12,50");
    put(1262, "No");
    test::FakePlatform platform;
    QFile file(platform.archive());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(record), qint64(record.size()));
    file.close();

    TSchedaScadenza card = makeCard(QStringLiteral("12/03/2014"), QStringLiteral("5"), flagPending,
                                    QStringLiteral("Caff\u00e8 al bar"));
    card.Contatto = QStringLiteral("Sig.ra N\u00f6th");
    card.Cel = QStringLiteral("333 1234567");
    card.Importo = QStringLiteral("12,50");
    // readCard counts records from 1.
    QCOMPARE(readCard(platform.archive(), 1), card);
    QCOMPARE(encodeRecord(card), record);
    const SummaryScan scan = summaryLines(platform.archive(), {ImminenteFields, [](const TSchedaScadenza& read) {
                                              return Imminente(read, fixedToday);
                                          }});
    // Due 12/03 with notice 5 is 2 days ahead, within the notice, so the card is listed once, with
    // the same line as the whole card gives.
    QCOMPARE(int(scan.entries.size()), 1);
    QCOMPARE(scan.entries[0].line.toString(), RigaRiepilogo(card));
}

// A scan decodes only the fields a rule names. Over every pair of unlike
// cards in a row it keeps the cards the rule keeps on whole cards, and lists
// each with its own line: no field of the card before shows through.
void TestRules::filterReadsEnough_data()
{
    QTest::addColumn<QString>("rule");
    for (const auto& [name, rule] : namedRules)
        QTest::newRow(qPrintable(name)) << name;
}

void TestRules::filterReadsEnough()
{
    QFETCH(QString, rule);
    const NamedRule& named = namedRules.at(rule);
    // 6 × 6 ordered pairs give 72 cards, so each card comes right after every card, itself
    // included.
    QList<TSchedaScadenza> cards;
    for (const TSchedaScadenza& first : unlikeCards())
        for (const TSchedaScadenza& second : unlikeCards())
            cards << first << second;
    test::FakePlatform platform;
    writeArchive(platform.archive(), cards);
    QStringList expected;
    // The expected entries come from running keeps on whole cards in memory, numbered k + 1 to
    // match the 1-based card numbers of the scan.
    for (int k = 0; k < cards.size(); ++k)
        if (named.keeps(cards[k]))
            expected << QString::number(k + 1) + u' ' + RigaRiepilogo(cards[k]);
    // Guards against a rule that keeps no card, which would make the comparison below pass with
    // nothing checked.
    QVERIFY(!expected.isEmpty());
    QStringList listed;
    for (const SummaryEntry& entry : summaryLines(platform.archive(), {named.reads, named.keeps}).entries)
        listed << QString::number(entry.cardNumber) + u' ' + entry.line.toString();
    QCOMPARE(listed, expected);
}

void TestRules::scanOfMissingArchiveCreatesIt()
{
    test::FakePlatform platform;
    // An empty field set and a filter that keeps every card; the scan still ends complete, and the
    // missing archive exists afterwards.
    const SummaryScan scan = summaryLines(platform.archive(), {{}, [](const TSchedaScadenza&) { return true; }});
    QVERIFY(scan.complete);
    QVERIFY(scan.entries.empty());
    QVERIFY(QFile::exists(platform.archive()));
}

void TestRules::scanOverHoles_data()
{
    QTest::addColumn<QString>("rule");
    for (const auto& [name, rule] : namedRules)
        QTest::newRow(qPrintable(name)) << name;
    // The empty name stands for the rule that keeps every card and reads no field.
    QTest::newRow("every card, the empty ones of the holes too") << QString();
}

// Cards with holes of thousands of records between them and 15 TB of holes
// after them, a file the file system keeps sparse: a scan that jumps over the
// holes lists what one that reads every record lists, with the same card
// numbers. A list of every record fills with the empty cards of the holes,
// numbered in order, until it may hold no more (32 MiB here).
void TestRules::scanOverHoles()
{
    QFETCH(QString, rule);
    const NamedRule named = rule.isEmpty() ? NamedRule{{}, [](const TSchedaScadenza&) { return true; }}
                                           : namedRules.at(rule);
    test::FakePlatform platform;
    const QList<TSchedaScadenza> cards = unlikeCards();
    // Card k is written at byte places[k] × recordSize, so the cards have numbers 1, 2, 5001,
    // 5002, 9001 and 15001, and the records between them read as zeros.
    const QList<int> places = {0, 1, 5000, 5001, 9000, 15000};  // 0-based record indexes
    {
        QFile file(platform.archive());
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int k = 0; k < places.size(); ++k) {
            QVERIFY(file.seek(qint64(places[k]) * recordSize));
            file.write(encodeRecord(cards[k]));
        }
    }
    // Read before the resize, so expected covers only the 15001 records written, not the 15 TB.
    const QByteArray written = test::readBytes(platform.archive());
    if (!QFile::resize(platform.archive(), qint64(15) << 40))
        QSKIP("the file system of the temporary directory holds no sparse file of 15 TB");
    QStringList expected;
    for (int n = 1; n <= written.size() / recordSize; ++n) {
        const TSchedaScadenza card = decodeRecord(written.constData() + qsizetype(n - 1) * recordSize);
        if (named.keeps(card))
            expected << QString::number(n) + u' ' + RigaRiepilogo(card);
    }
    QVERIFY(!expected.isEmpty());

    const test::ListMemoryLimit limit(32 << 20);
    const SummaryScan scan = summaryLines(platform.archive(), {named.reads, named.keeps});
    QStringList listed;
    for (const SummaryEntry& entry : scan.entries)
        listed << QString::number(entry.cardNumber) + u' ' + entry.line.toString();
    // Removed before any check, because a failing QVERIFY returns at once and would otherwise
    // leave the 15 TB file behind.
    QFile::remove(platform.archive());
    if (!rule.isEmpty()) {
        QVERIFY(scan.complete);
        QCOMPARE(listed, expected);
        return;
    }
    // Keeping every record, the scan lists past the written part into the holes after it, and
    // stops only at the memory limit.
    QVERIFY(!scan.complete);
    QVERIFY(listed.size() > expected.size());
    QCOMPARE(listed.mid(0, expected.size()), expected);
    // The rest of the list must be empty cards numbered in order: entry k (from 0) has number k +
    // 1.
    QStringList blanks;
    for (qsizetype k = expected.size(); k < listed.size(); ++k)
        blanks << QString::number(k + 1) + u' ' + RigaRiepilogo(TSchedaScadenza());
    QCOMPARE(listed.mid(expected.size()), blanks);
}

// A list that may hold one entry: the scan stops at the second card it keeps,
// keeps the first and says it is incomplete.
void TestRules::listStopsAtItsMemoryLimit()
{
    test::FakePlatform platform;
    writeArchive(platform.archive(), {makeCard("01/03/2014"), makeCard("02/03/2014"), makeCard("03/03/2014")});
    const test::ListMemoryLimit oneEntry(1);
    const SummaryScan scan = summaryLines(platform.archive(), {{}, [](const TSchedaScadenza&) { return true; }});
    QVERIFY(!scan.complete);
    QCOMPARE(int(scan.entries.size()), 1);
    // With room for one entry, only card 1 is kept, and the second card the scan keeps makes it
    // stop as incomplete.
    QCOMPARE(scan.entries[0].cardNumber, 1);
}

int main(int argc, char* argv[])
{
    // The application object is made before runTests, which is handed a factory for TestRules.
    QCoreApplication application(argc, argv);
    return memora::test::runTests(argc, argv, {memora::test::makeTest<TestRules>});
}
#include "tst_rules.moc"
