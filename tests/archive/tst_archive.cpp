// The card record's bytes, Windows-1252 text, the text conventions (dates,
// whole numbers, Italian amounts and times) and the archive file operations.
#include "archive/archive_file.h"
#include "archive/card_record.h"
#include "archive/range_lock.h"
#include "archive/text_conventions.h"
#include "archive/windows1252.h"
#include "editor/card_store.h"
#include "fake_platform.h"
#include "file_permissions.h"
#include "file_size_limit.h"
#include "system_faults.h"
#include "test_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <limits>
#include <optional>

using namespace memora;
using memora::test::makeCard;
using memora::test::readBytes;
using memora::test::Restriction;
using memora::test::writeArchive;

// These registrations let QTest data columns hold optional values and the archive's enums.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QTime>)
Q_DECLARE_METATYPE(std::optional<QDate>)

Q_DECLARE_METATYPE(memora::Field)
Q_DECLARE_METATYPE(memora::ArchiveAccess)

class TestArchive : public QObject {
    Q_OBJECT

private slots:
    void fieldLayout_data();
    void fieldLayout();
    void fulfilledFlagBytes();
    void textCutToCapacity_data();
    void textCutToCapacity();
    void lengthByteOverCapacity();
    void windows1252_data();
    void windows1252();
    void everyByteRoundTrips();
    void trimAndFold();
    void dateText_data();
    void dateText();
    void dateWritten();
    void clockWritten();
    void wholeNumber_data();
    void wholeNumber();
    void amounts_data();
    void amounts();
    void clockTimes_data();
    void clockTimes();
    void sheetDates_data();
    void sheetDates();

    void missingFileIsCreatedEmpty_data();
    void missingFileIsCreatedEmpty();
    void trailingFragmentIsNotACard();
    void overwriteChangesOnlyItsRecord();
    void positionIsCardNumber();
    void readCardAsItStandsNow();
    void directoryInPlaceOfArchiveFails();
    void namedPipeInPlaceOfArchiveFailsAtOnce_data();
    void namedPipeInPlaceOfArchiveFailsAtOnce();
    void errorsNameTheFileAndTheReason_data();
    void errorsNameTheFileAndTheReason();
    void saveIsDoneOnlyOnTheDisk_data();
    void saveIsDoneOnlyOnTheDisk();
    void failedFlushOrCloseFailsTheSave_data();
    void failedFlushOrCloseFailsTheSave();
    void lockOutlivesAnotherDescriptorOfTheFile();
    void permissionsBindTheTest();
    void readOnlyArchiveIsNotReplaced();
    void readOnlyArchiveIsRead_data();
    void readOnlyArchiveIsRead();
    void missingArchiveInReadOnlyFolder();
    void unreadableFileFails_data();
    void unreadableFileFails();
    void truncatedRecordFailsTheRead();
    void partOfAShortAppendThatStaysIsReported();
    void recordsBeyondTheLastCardNumber();
    void holeOfASparseFileIsSkipped();
    void copiesAppendingAtOnceNeverShareAPlace();

private:
    // Every test that uses path() shares this one folder, so each of them begins by removing the
    // archive or by calling writeArchive.
    QTemporaryDir m_dir;
    QString path() const { return archivePath(m_dir.path()); }
};

// Each offset is the previous offset plus its length byte and its capacity. For example, Data at 0
// + 1 + 10 gives OreApp 11, and 11 + 1 + 2 gives MinutiApp 14. Assolto at 1262 + 1 + 2 ends the
// record at 1265.
void TestArchive::fieldLayout_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");
    QTest::newRow("Data") << Field::Data << 0 << 10;
    QTest::newRow("OreApp") << Field::OreApp << 11 << 2;
    QTest::newRow("MinutiApp") << Field::MinutiApp << 14 << 2;
    QTest::newRow("Ora") << Field::Ora << 17 << 5;
    QTest::newRow("Avviso") << Field::Avviso << 23 << 3;
    QTest::newRow("Tipologia") << Field::Tipologia << 27 << 50;
    QTest::newRow("Causale") << Field::Causale << 78 << 250;
    QTest::newRow("Dettagli") << Field::Dettagli << 329 << 250;
    QTest::newRow("Contatto") << Field::Contatto << 580 << 50;
    QTest::newRow("Tel") << Field::Tel << 631 << 30;
    QTest::newRow("Cel") << Field::Cel << 662 << 30;
    QTest::newRow("Email") << Field::Email << 693 << 50;
    QTest::newRow("Luogo") << Field::Luogo << 744 << 250;
    QTest::newRow("Importo") << Field::Importo << 995 << 15;
    QTest::newRow("Note") << Field::Note << 1011 << 250;
    QTest::newRow("Assolto") << Field::Assolto << 1262 << 2;
}

// A field filled to capacity lands at its offset with its length byte, and
// decodes back to itself.
void TestArchive::fieldLayout()
{
    QFETCH(Field, field);
    QFETCH(int, offset);
    QFETCH(int, capacity);
    TSchedaScadenza card;
    // Only this field is filled, so every 'x' in the record must belong to it. The count below
    // catches a field that spills into a neighbour.
    card[field] = QString(capacity, u'x');
    const QByteArray bytes = encodeRecord(card);
    QCOMPARE(bytes.size(), 1265);
    // The length byte is read as unsigned because capacities up to 250 do not fit a signed char.
    QCOMPARE(int(static_cast<unsigned char>(bytes[offset])), capacity);
    QCOMPARE(bytes.mid(offset + 1, capacity), QByteArray(capacity, 'x'));
    QCOMPARE(bytes.count('x'), capacity);
    // decodeRecord takes only a pointer, so the buffer passed holds one full record of 1265 bytes.
    QCOMPARE(decodeRecord(bytes.constData()), card);
}

void TestArchive::fulfilledFlagBytes()
{
    TSchedaScadenza card;
    card.Assolto = flagFulfilled;
    const QByteArray yes = encodeRecord(card);
    // Assolto's three bytes start at 1262. They are the length byte 2 followed by the two
    // characters in Windows-1252, and they decode back to the accented text.
    QCOMPARE(yes.mid(1262, 3), QByteArray("\x02\x53\xEC"));
    QCOMPARE(decodeRecord(yes.constData()).Assolto, QStringLiteral("S\u00ec"));
    card.Assolto = flagPending;
    // The pending flag is two ASCII characters after the same length byte.
    QCOMPARE(encodeRecord(card).mid(1262, 3), QByteArray("\x02No"));
}

void TestArchive::textCutToCapacity_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    // Causale holds at most 250 characters. Longer text keeps its head, and the length byte never
    // exceeds the capacity.
    QTest::newRow("250 characters stay whole") << 250 << 250;
    QTest::newRow("251 characters keep the first 250") << 251 << 250;
    QTest::newRow("empty") << 0 << 0;
}

void TestArchive::textCutToCapacity()
{
    QFETCH(int, typed);
    QFETCH(int, stored);
    QString text;
    // The letters cycle from a to z, so a cut in the wrong place leaves a different tail instead
    // of identical filler.
    for (int i = 0; i < typed; ++i)
        text += QChar(u'a' + i % 26);
    TSchedaScadenza card;
    card.Causale = text;
    const QByteArray bytes = encodeRecord(card);
    // Causale's length byte sits at its offset, 78.
    QCOMPARE(int(static_cast<unsigned char>(bytes[78])), stored);
    QCOMPARE(decodeRecord(bytes.constData()).Causale, text.left(stored));
    // 78 + 1 + 250 = 329 is Dettagli's offset, the first byte a 251st character would reach.
    QCOMPARE(bytes[78 + 1 + 250], '\0');  // Dettagli's length byte is untouched
}

// A damaged length byte never makes a reader leave its field.
void TestArchive::lengthByteOverCapacity()
{
    TSchedaScadenza card = makeCard(QStringLiteral("10/03/2014"));
    QByteArray bytes = encodeRecord(card);
    bytes[0] = char(255);       // Data says 255 characters, holds 10
    bytes[1262] = char(200);    // Assolto says 200, holds 2
    // The reader reads 10 characters for Data and 2 for Assolto despite the larger counts. OreApp
    // still reads from its own offset 11, so nothing of Data's neighbour is taken into Data.
    const TSchedaScadenza read = decodeRecord(bytes.constData());
    QCOMPARE(read.Data, QStringLiteral("10/03/2014"));
    // makeCard fills OreApp with "09", as this check relies on.
    QCOMPARE(read.OreApp, QStringLiteral("09"));
    QCOMPARE(read.Assolto, QStringLiteral("No"));
}

void TestArchive::windows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("plain ASCII") << QStringLiteral("Rata 1") << QByteArray("Rata 1") << QStringLiteral("Rata 1");
    QTest::newRow("accented i") << QStringLiteral("S\u00ec") << QByteArray("S\xEC") << QStringLiteral("S\u00ec");
    QTest::newRow("capital E grave") << QStringLiteral("\u00c8") << QByteArray("\xC8") << QStringLiteral("\u00c8");
    QTest::newRow("euro sign") << QStringLiteral("\u20ac 5") << QByteArray("\x80 5") << QStringLiteral("\u20ac 5");
    QTest::newRow("curly quotes") << QStringLiteral("\u201cx\u201d") << QByteArray("\x93x\x94")
                                  << QStringLiteral("\u201cx\u201d");
    QTest::newRow("OE ligature") << QStringLiteral("\u0152") << QByteArray("\x8C") << QStringLiteral("\u0152");
    // A character the code page lacks is written as a single '?', and it reads back as '?'.
    QTest::newRow("outside the code page") << QStringLiteral("\u011fa") << QByteArray("?a") << QStringLiteral("?a");
    // A character outside the basic plane takes two UTF-16 units, yet it still becomes one '?'.
    QTest::newRow("outside the basic plane") << QStringLiteral("a\U0001F600b") << QByteArray("a?b")
                                             << QStringLiteral("a?b");
}

void TestArchive::windows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    QCOMPARE(toWindows1252(text), bytes);
    // The target starts with other text to show that decodeWindows1252Into replaces its content
    // rather than appending to it.
    QString decoded = QStringLiteral("left over");
    decodeWindows1252Into(bytes, decoded);
    QCOMPARE(decoded, readBack);
}

void TestArchive::everyByteRoundTrips()
{
    QByteArray all;
    // All 256 byte values are covered, control bytes and those Windows-1252 leaves unassigned
    // included. The decoder must map each of them to a character the encoder maps back to the same
    // byte.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QString text;
    decodeWindows1252Into(all, text);
    QCOMPARE(toWindows1252(text), all);
}

void TestArchive::trimAndFold()
{
    // Tab, CR, LF and 0x1F count as blanks at either end, along with the space.
    QCOMPARE(trimmed(QStringLiteral("\t\r\n  Banca \x1f")), QStringLiteral("Banca"));
    // Blanks inside the text are kept.
    QCOMPARE(trimmed(QStringLiteral(" a b ")), QStringLiteral("a b"));
    QCOMPARE(trimmed(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0"));  // 160 is no blank
    // foldAZ lowers only A to Z, so the accented capital stays as it is.
    QCOMPARE(foldAZ(QStringLiteral("RATA \u00c8 Zz")), QStringLiteral("rata \u00c8 zz"));
}

void TestArchive::dateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");  // invalid: the text is no date
    QTest::newRow("dd/mm/yyyy")            << "10/03/2014"   << QDate(2014, 3, 10);
    QTest::newRow("one digit, blanks")     << " 1/3/2014 "   << QDate(2014, 3, 1);
    QTest::newRow("leap day")              << "29/02/2016"   << QDate(2016, 2, 29);
    // Well-formed text must still name a real day, so 31 February is refused rather than rolled
    // into March.
    QTest::newRow("impossible day")        << "31/02/2014"   << QDate();
    QTest::newRow("day zero")              << "00/03/2014"   << QDate();
    // A two-digit year is refused instead of being given a century.
    QTest::newRow("two-digit year")        << "10/03/14"     << QDate();
    QTest::newRow("year first")            << "2014/03/10"   << QDate();
    QTest::newRow("dashes")                << "10-03-2014"   << QDate();
    QTest::newRow("a letter in the day")   << "1a/03/2014"   << QDate();
    QTest::newRow("no day")                << "/03/2014"     << QDate();
    QTest::newRow("a third slash")         << "10/03/2014/"  << QDate();
    // A sign is not a digit, so "+3" is no month, although whole numbers accept a leading '+'.
    QTest::newRow("sign in the month")     << "10/+3/2014"   << QDate();
    QTest::newRow("empty")                 << ""             << QDate();
}

// Dates are read as the user types them and written as "dd/mm/yyyy".
void TestArchive::dateText()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> read = parseDate(text);
    // An absent result compares as an invalid QDate, which is the column's marker for "no date".
    QCOMPARE(read.value_or(QDate()), date);
    // Each valid date must also survive being written and parsed again, so every date the program
    // writes it can read back.
    if (date.isValid())
        QCOMPARE(parseDate(formatDate(date)), date);
}

void TestArchive::dateWritten()
{
    QCOMPARE(formatDate(QDate(2014, 3, 10)), QStringLiteral("10/03/2014"));
    // A one-digit year is padded to four digits, keeping the dd/mm/yyyy width.
    QCOMPARE(formatDate(QDate(5, 1, 1)), QStringLiteral("01/01/0005"));
    QCOMPARE(formatDate(QDate(9999, 12, 31)), QStringLiteral("31/12/9999"));
    // An invalid date is written as the empty string.
    QCOMPARE(formatDate(QDate()), QString());
}

// A card's time is its hours and minutes as they stand, joined by ":".
void TestArchive::clockWritten()
{
    QCOMPARE(clockText(u"09", u"30"), QStringLiteral("09:30"));
    QCOMPARE(clockText(u"00", u"00"), QStringLiteral("00:00"));
    // No padding is added, so single digits stay single.
    QCOMPARE(clockText(u"9", u"5"), QStringLiteral("9:5"));
    // Two empty parts still give the colon.
    QCOMPARE(clockText(u"", u""), QStringLiteral(":"));
}

void TestArchive::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");  // -1000: not a whole number
    QTest::newRow("zero")            << "0"           << 0;
    QTest::newRow("blanks around")   << " 15 "        << 15;
    QTest::newRow("plus sign")       << "+5"          << 5;
    QTest::newRow("minus sign")      << "-3"          << -3;
    // Nine digits are accepted and ten are refused, even 1234567890, which would fit an int. The
    // limit is on the number of digits, not on the value.
    QTest::newRow("nine digits")     << "123456789"   << 123456789;
    QTest::newRow("ten digits")      << "1234567890"  << -1000;
    QTest::newRow("a letter after")  << "5g"          << -1000;
    QTest::newRow("a sign alone")    << "-"           << -1000;
    QTest::newRow("two signs")       << "+-5"         << -1000;
    QTest::newRow("a blank inside")  << "1 5"         << -1000;
    // Only ASCII digits count, so a digit of another script is refused.
    QTest::newRow("another script")  << "٣"      << -1000;
    QTest::newRow("empty")           << ""            << -1000;
}

void TestArchive::wholeNumber()
{
    QFETCH(QString, text);
    // QTEST compares against the "number" column directly. No accepted row parses to -1000, so
    // that value can only mean "none".
    QTEST(parseWholeNumber(text).value_or(-1000), "number");
}

void TestArchive::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");
    const std::optional<double> none;
    // In Italian amounts, '.' groups thousands and ',' starts the decimals.
    QTest::newRow("thousands and decimals") << "1.250,50" << std::optional(1250.5);
    QTest::newRow("as the editor writes it") << "1250,50" << std::optional(1250.5);
    QTest::newRow("zero") << "0,00" << std::optional(0.0);
    QTest::newRow("millions") << "1.234.567,89" << std::optional(1234567.89);
    QTest::newRow("whole, grouped") << "1.250" << std::optional(1250.0);
    QTest::newRow("whole") << "7" << std::optional(7.0);
    QTest::newRow("one decimal") << "12,5" << std::optional(12.5);
    QTest::newRow("negative") << "-3,20" << std::optional(-3.2);
    QTest::newRow("blanks around") << "  42,00 " << std::optional(42.0);
    // 13 whole digits plus 2 decimals make 15 digits, the most accepted. One more digit is
    // refused.
    QTest::newRow("fifteen digits") << "1234567890123,45" << std::optional(1234567890123.45);
    QTest::newRow("sixteen digits") << "12345678901234,56" << none;
    // A '.' followed by one digit is no thousands group, so "12.5" fails instead of being read as
    // 125 or as 12.5.
    QTest::newRow("decimal point") << "12.5" << none;
    // A group after a '.' needs exactly three digits, and a first group of four is refused as
    // well.
    QTest::newRow("group of two") << "1.25,00" << none;
    QTest::newRow("first group of four") << "1234.567,00" << none;
    QTest::newRow("two commas") << "1,2,3" << none;
    QTest::newRow("no whole part") << ",50" << none;
    // A comma must be followed by decimals and preceded by a whole part.
    QTest::newRow("comma without decimals") << "12," << none;
    QTest::newRow("euro sign") << "\u20ac 12,50" << none;
    QTest::newRow("words") << "gratis" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("minus alone") << "-" << none;
}

void TestArchive::amounts()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    // The optionals are compared exactly. The parser must therefore reach the same double as the
    // literal, for example 1234567.89, and not a value one rounding away.
    QCOMPARE(parseItalianAmount(text), value);
}

void TestArchive::clockTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QTime>>("time");
    const std::optional<QTime> none;
    QTest::newRow("as the editor writes it") << "09:30" << std::optional(QTime(9, 30));
    // The hour may have one digit, but the minute needs two.
    QTest::newRow("hour of one digit") << "9:05" << std::optional(QTime(9, 5));
    QTest::newRow("last minute, blanks around") << " 23:59 " << std::optional(QTime(23, 59));
    QTest::newRow("midnight") << "00:00" << std::optional(QTime(0, 0));
    // Hours run from 0 to 23 and minutes from 0 to 59, so 24:00 and 12:60 are refused.
    QTest::newRow("hour 24") << "24:00" << none;
    QTest::newRow("minute 60") << "12:60" << none;
    QTest::newRow("minute of one digit") << "9:5" << none;
    QTest::newRow("no colon") << "0930" << none;
    QTest::newRow("seconds") << "12:30:00" << none;
    // No sign is allowed here, unlike in whole numbers.
    QTest::newRow("sign") << "+9:30" << none;
    QTest::newRow("empty") << "" << none;
}

void TestArchive::clockTimes()
{
    QFETCH(QString, text);
    QFETCH(std::optional<QTime>, time);
    QCOMPARE(parseClockTime(text), time);
}

void TestArchive::sheetDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QDate>>("date");
    const std::optional<QDate> none;
    QTest::newRow("as the editor writes it") << "15/03/2014" << std::optional(QDate(2014, 3, 15));
    QTest::newRow("short day and month, blanks") << " 5/3/2014 " << std::optional(QDate(2014, 3, 5));
    // 1 March 1900 is accepted, while the day before it is refused.
    QTest::newRow("first day held as a date") << "01/03/1900" << std::optional(QDate(1900, 3, 1));
    QTest::newRow("the day before") << "28/02/1900" << none;
    QTest::newRow("no such day") << "31/02/2014" << none;
    QTest::newRow("another format") << "2014-03-15" << none;
    QTest::newRow("empty") << "" << none;
}

void TestArchive::sheetDates()
{
    QFETCH(QString, text);
    QFETCH(std::optional<QDate>, date);
    QCOMPARE(parseSheetDate(text), date);
}

void TestArchive::missingFileIsCreatedEmpty_data()
{
    QTest::addColumn<ArchiveAccess>("access");
    QTest::newRow("for reading") << ArchiveAccess::Read;
    QTest::newRow("for reading and writing") << ArchiveAccess::ReadWrite;
}

void TestArchive::missingFileIsCreatedEmpty()
{
    QFETCH(ArchiveAccess, access);
    // Any archive left by an earlier test is removed, so the open below finds no file.
    QFile::remove(path());
    {
        ArchiveFile archive(path(), access);
        QCOMPARE(archive.recordCount(), 0);
        QVERIFY(archive.atEnd());
    }
    // Even an open for reading creates the missing file, as a file of size 0.
    QVERIFY(QFile::exists(path()));
    QCOMPARE(QFileInfo(path()).size(), 0);
}

void TestArchive::trailingFragmentIsNotACard()
{
    writeArchive(path(), {makeCard(QStringLiteral("01/01/2014")), makeCard(QStringLiteral("02/01/2014"))});
    {
        QFile file(path());
        // 100 bytes of junk after the two records make less than one record of 1265 bytes, so they
        // are no card.
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(100, 'z'));
    }
    ArchiveFile archive(path(), ArchiveAccess::ReadWrite);
    // 2 × 1265 + 100 bytes hold two whole records.
    QCOMPARE(archive.recordCount(), 2);
    QStringList dates;
    while (!archive.atEnd())
        dates << archive.readNext().Data;
    QCOMPARE(dates, QStringList({"01/01/2014", "02/01/2014"}));
    // The append takes the number 3 and lands at byte 2530, over the fragment. The file then ends
    // at exactly 3 × 1265 bytes.
    QCOMPARE(archive.append(makeCard(QStringLiteral("03/01/2014"))), 3);
    const QByteArray bytes = readBytes(path());
    QCOMPARE(bytes.size(), 3 * 1265);
    // The literal is split after \x0a so that the hex escape does not take the date's leading '0'
    // as one of its digits. 0x0a is the date's length byte, 10.
    QCOMPARE(bytes.mid(2 * 1265, 11), QByteArray("\x0a" "03/01/2014"));
}

void TestArchive::overwriteChangesOnlyItsRecord()
{
    writeArchive(path(), {makeCard("01/01/2014"), makeCard("02/01/2014"), makeCard("03/01/2014")});
    const QByteArray before = readBytes(path());
    TSchedaScadenza changed = makeCard(QStringLiteral("02/01/2014"));
    changed.Assolto = flagFulfilled;
    changed.Note = QStringLiteral("pagato");
    {
        ArchiveFile archive(path(), ArchiveAccess::ReadWrite);
        // Positions count records from 0, so seek(1) is the second card, at byte 1265.
        archive.seek(1);
        archive.write(changed);
        // A write advances the position by one record, as a read does.
        QCOMPARE(archive.position(), 2);
    }
    const QByteArray after = readBytes(path());
    QCOMPARE(after.size(), before.size());
    // Bytes 0 to 1264 and from 2530 onward must be unchanged, while bytes 1265 to 2529 must be
    // exactly the new encoding.
    QCOMPARE(after.left(1265), before.left(1265));
    QCOMPARE(after.mid(2530), before.mid(2530));
    QCOMPARE(after.mid(1265, 1265), encodeRecord(changed));
}

void TestArchive::positionIsCardNumber()
{
    writeArchive(path(), {makeCard("01/01/2014"), makeCard("02/01/2014"), makeCard("03/01/2014"),
                          makeCard("04/01/2014")});
    ArchiveFile archive(path(), ArchiveAccess::ReadWrite);
    archive.readNext();
    archive.readNext();
    QCOMPARE(archive.readNext().Data, QStringLiteral("03/01/2014"));
    // After three reads the position is 3. That is the number of records passed, and also the
    // 1-based number of the card just read.
    QCOMPARE(archive.position(), 3);
    archive.seek(0);
    QCOMPARE(archive.readNext().Data, QStringLiteral("01/01/2014"));
    archive.seek(3);
    QCOMPARE(archive.readNext().Data, QStringLiteral("04/01/2014"));
    QVERIFY(archive.atEnd());
    // Reading at the end throws ArchiveError rather than returning an empty card.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readNext());
}

// One card read by its number: as the file holds it now, and no card where
// the archive has none.
void TestArchive::readCardAsItStandsNow()
{
    TSchedaScadenza second = makeCard(QStringLiteral("02/01/2015"));
    writeArchive(path(), {makeCard(QStringLiteral("01/01/2015")), second});
    second.Note = QStringLiteral("cambiata");
    {
        ArchiveFile archive(path(), ArchiveAccess::ReadWrite);
        archive.seek(1);
        archive.write(second);
    }
    // readCard numbers cards from 1, unlike seek, so card 2 is the record at index 1 that was
    // rewritten above.
    QCOMPARE(readCard(path(), 2), second);
    // 3 lies past the two cards and 0 lies below the first number, so both throw.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, readCard(path(), 3));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, readCard(path(), 0));
}

void TestArchive::directoryInPlaceOfArchiveFails()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(archiveFileName));
    // A folder opened for reading fails even though the open itself could succeed.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(archivePath(dir.path()), ArchiveAccess::Read));
    // The failed open leaves the folder in place rather than removing it or putting a file there.
    QVERIFY(QFileInfo(archivePath(dir.path())).isDir());
}

void TestArchive::namedPipeInPlaceOfArchiveFailsAtOnce_data()
{
    QTest::addColumn<ArchiveAccess>("access");
    QTest::newRow("for reading") << ArchiveAccess::Read;
    QTest::newRow("for reading and writing") << ArchiveAccess::ReadWrite;
}

// A named pipe has no writer: an open that waited for one would hang the
// program for ever. It fails at once as no archive, and the pipe stays. Should
// the open wait all the same, the test gives it a writer after a while, so it
// fails instead of hanging.
void TestArchive::namedPipeInPlaceOfArchiveFailsAtOnce()
{
    QFETCH(ArchiveAccess, access);
    QTemporaryDir dir;
    const QString file = archivePath(dir.path());
    // 0600 lets only the owner use the pipe.
    QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    // The open runs on another thread so that a hanging open cannot stop the test itself. The
    // lambda captures file and access by reference, which stay alive because the test waits on the
    // future before returning.
    std::future<QString> opening = std::async(std::launch::async, [&] {
        try {
            ArchiveFile archive(file, access);
        } catch (const ArchiveError& failure) {
            return QString::fromUtf8(failure.what());
        }
        return QString();
    });
    if (opening.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        // Opening the write end releases a reader blocked in open. O_NONBLOCK keeps this open from
        // blocking too, since a reader is then waiting.
        const int writer = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NONBLOCK);
        opening.wait();
        ::close(writer);
        QFAIL("the open waited for a writer");
    }
    // The message names the path exactly as it was given.
    QCOMPARE(opening.get(), QStringLiteral("the archive is not a regular file: %1").arg(file));
    struct stat info {};
    // stat confirms the path is still a FIFO, so the failed open neither removed the pipe nor put
    // a regular file in its place.
    QCOMPARE(stat(QFile::encodeName(file).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

void TestArchive::errorsNameTheFileAndTheReason_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<ArchiveAccess>("access");
    QTest::addColumn<QString>("error");  // %1: the archive's path
    // strerror gives the system's text for the error. The archive's message must end with it after
    // the path.
    const auto reason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    QTest::newRow("no permission") << "mode 000" << ArchiveAccess::Read
                                   << "cannot open the archive: %1: " + reason(EACCES);
    // Opening a folder for writing fails in the open itself with EISDIR, as POSIX requires. For
    // reading, the open succeeds and the file-type check refuses it instead.
    QTest::newRow("a folder, for writing") << "folder" << ArchiveAccess::ReadWrite
                                           << "cannot open the archive: %1: " + reason(EISDIR);
    QTest::newRow("a folder, for reading") << "folder" << ArchiveAccess::Read
                                           << "the archive is not a regular file: %1";
    // /dev/null, reached through a symbolic link, opens for writing without error, so only the
    // file-type check can refuse it.
    QTest::newRow("a device") << "device" << ArchiveAccess::ReadWrite << "the archive is not a regular file: %1";
}

void TestArchive::errorsNameTheFileAndTheReason()
{
    QFETCH(QString, fault);
    QFETCH(ArchiveAccess, access);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString file = archivePath(dir.path());
    // The restriction is emplaced only for the mode-000 row and kept until the test ends, so it is
    // in force during the open below.
    std::optional<test::RestrictedArchive> unreadable;
    if (fault == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(archiveFileName));
    } else if (fault == u"device") {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
    } else {
        writeArchive(file, {makeCard("01/01/2014")});
        unreadable.emplace(dir.path(), Restriction::UnreadableFile);
    }
    QString said;
    try {
        ArchiveFile archive(file, access);
    } catch (const ArchiveError& failure) {
        said = QString::fromUtf8(failure.what());
    }
    // said stays empty when no exception is thrown, so an open that succeeds fails this
    // comparison.
    QCOMPARE(said, error.arg(file));
}

void TestArchive::saveIsDoneOnlyOnTheDisk_data()
{
    QTest::addColumn<QString>("number");  // empty: a new card, appended
    QTest::newRow("a new card") << "";
    QTest::newRow("a stored card") << "2";
}

// A save has flushed the file to the disk and closed it, once each, before
// it reports the card's number.
void TestArchive::saveIsDoneOnlyOnTheDisk()
{
    QFETCH(QString, number);
    writeArchive(path(), {makeCard("01/01/2014"), makeCard("02/01/2014")});
    // The watch starts after writeArchive, so only the save's own calls are recorded.
    const test::WatchedFile watched(path());
    // The expected result is the given number, or 3 for a card appended after the two.
    const std::optional<int> n = number.isEmpty() ? std::nullopt : std::optional<int>(number.toInt());
    QCOMPARE(saveCard(path(), makeCard("03/01/2014"), n), n.value_or(3));
    // There must be exactly one fdatasync and then one close. A second flush, or a close before
    // the flush, fails the comparison.
    QCOMPARE(watched.calls(), QStringList({"fdatasync", "close"}));
}

void TestArchive::failedFlushOrCloseFailsTheSave_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("error");  // %1: the archive's path
    QTest::addColumn<QStringList>("calls");
    const QString io = QString::fromLocal8Bit(std::strerror(EIO));
    const QStringList both = {"fdatasync", "close"};
    QTest::newRow("flush of a new card") << "fdatasync" << "" << "cannot flush the record to the disk: %1: " + io
                                         << both;
    QTest::newRow("flush of a stored card") << "fdatasync" << "1" << "cannot flush the record to the disk: %1: " + io
                                            << both;
    // Even when close fails, fdatasync ran first, so both calls appear.
    QTest::newRow("close after a new card") << "close" << "" << "cannot close the archive: %1: " + io << both;
}

// The save fails, naming the file and the reason; a new card that may not be
// on the disk is cut off again, so the archive is as it was.
void TestArchive::failedFlushOrCloseFailsTheSave()
{
    QFETCH(QString, failing);
    QFETCH(QString, number);
    QFETCH(QString, error);
    QFETCH(QStringList, calls);
    writeArchive(path(), {makeCard("01/01/2014"), makeCard("02/01/2014")});
    const QByteArray before = readBytes(path());
    // The watch is not const because failFlush and failClose change it.
    test::WatchedFile watched(path());
    if (failing == u"fdatasync")
        watched.failFlush(EIO);
    else
        watched.failClose(EIO);
    const std::optional<int> n = number.isEmpty() ? std::nullopt : std::optional<int>(number.toInt());
    QString said;
    try {
        saveCard(path(), makeCard("03/01/2014"), n);
    } catch (const ArchiveError& failure) {
        said = QString::fromUtf8(failure.what());
    }
    QCOMPARE(said, error.arg(path()));
    QCOMPARE(watched.calls(), calls);
    // The bytes are compared only for a failed flush of a new card. The other rows check just the
    // message and the calls.
    if (failing == u"fdatasync" && number.isEmpty())
        QCOMPARE(readBytes(path()), before);
}

// A lock held while a record is written stays held when another descriptor
// of the same file is opened and closed in the process, as a library or a
// later change might do; and it shuts out another copy taking classic locks.
void TestArchive::lockOutlivesAnotherDescriptorOfTheFile()
{
    writeArchive(path(), {makeCard("01/01/2014")});
    const QByteArray name = QFile::encodeName(path());
    // The test keeps a descriptor of its own, separate from any the archive code opens.
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd != -1);
    {
        // The lock covers the first record, from byte 0 for recordSize bytes.
        const RangeLock lock(fd, RangeLock::Write, 0, recordSize, path());
        ::close(::open(name.constData(), O_RDONLY | O_CLOEXEC));
        // Closing any descriptor of a file drops every classic fcntl lock the process holds on it,
        // and the line before does exactly that. The lock taken above must therefore still show
        // after that close.
        const int other = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_len = recordSize;
        // Asked through a separate open description, F_OFD_GETLK reports the conflicting write
        // lock still in place.
        QCOMPARE(fcntl(other, F_OFD_GETLK, &probe), 0);
        QCOMPARE(probe.l_type, short(F_WRLCK));
        probe.l_type = F_WRLCK;
        // The probe is reset because F_OFD_GETLK filled it with the holder's details.
        probe.l_pid = 0;
        QCOMPARE(fcntl(other, F_SETLK, &probe), -1);  // a classic lock, as another copy would take
        // POSIX allows either errno for a refused F_SETLK.
        QVERIFY(errno == EAGAIN || errno == EACCES);
        ::close(other);
    }
    // Once the lock object is gone, the range is free and no lock is reported.
    const int after = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_len = recordSize;
    QCOMPARE(fcntl(after, F_OFD_GETLK, &probe), 0);
    QCOMPARE(probe.l_type, short(F_UNLCK));
    ::close(after);
    ::close(fd);
}

// Under the guard a file its owner may not read cannot be read, also by root.
void TestArchive::permissionsBindTheTest()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("chiuso")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // With mode 0, not even the owner may read the file.
    QVERIFY(file.setPermissions({}));
    {
        const test::FilePermissionsBind bind;
        QVERIFY(!file.open(QIODevice::ReadOnly));
    }
    // The owner's read and write rights are given back.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void TestArchive::readOnlyArchiveIsNotReplaced()
{
    QTemporaryDir dir;
    const QString file = archivePath(dir.path());
    writeArchive(file, {makeCard("01/01/2014")});
    const QByteArray before = readBytes(file);
    {
        const test::RestrictedArchive readOnly(dir.path(), Restriction::ReadOnlyFile);
        // The open for writing must fail without changing the file's mode or replacing the file,
        // as the byte comparison after shows.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(file, ArchiveAccess::ReadWrite));
    }
    QCOMPARE(readBytes(file), before);
}

void TestArchive::readOnlyArchiveIsRead_data()
{
    QTest::addColumn<Restriction>("restriction");
    QTest::newRow("archive of mode 444") << Restriction::ReadOnlyFile;
    QTest::newRow("read-only folder, archive of mode 444") << Restriction::ReadOnlyFileAndFolder;
}

// Reading needs no right to write: every card is read, nothing is changed,
// and a write fails.
void TestArchive::readOnlyArchiveIsRead()
{
    QFETCH(Restriction, restriction);
    QTemporaryDir dir;
    const QString file = archivePath(dir.path());
    writeArchive(file, {makeCard("01/01/2014"), makeCard("02/01/2014")});
    const QByteArray before = readBytes(file);
    {
        const test::RestrictedArchive readOnly(dir.path(), restriction);
        ArchiveFile archive(file, ArchiveAccess::Read);
        QCOMPARE(archive.recordCount(), 2);
        QStringList dates;
        while (!archive.atEnd())
            dates << archive.readNext().Data;
        QCOMPARE(dates, QStringList({"01/01/2014", "02/01/2014"}));
        // The position is set back to the first card, so the write below would land on an existing
        // record.
        archive.seek(0);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.write(makeCard("03/01/2014")));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.append(makeCard("03/01/2014")));
    }
    QCOMPARE(readBytes(file), before);
}

// No archive, and the folder lets none be made: for reading it is an empty
// archive, as it truly is; for writing it fails. Nothing is created.
void TestArchive::missingArchiveInReadOnlyFolder()
{
    QTemporaryDir dir;
    const QString file = archivePath(dir.path());
    {
        const test::RestrictedArchive readOnly(dir.path(), Restriction::ReadOnlyFolder);
        ArchiveFile archive(file, ArchiveAccess::Read);
        QCOMPARE(archive.recordCount(), 0);
        QVERIFY(archive.atEnd());
        // skipHole on a missing archive moves by nothing.
        QCOMPARE(archive.skipHole(), 0);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readNext());
        // Writing needs the file to exist or be creatable, and the folder allows neither.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(file, ArchiveAccess::ReadWrite));
    }
    QVERIFY(!QFile::exists(file));
}

void TestArchive::unreadableFileFails_data()
{
    QTest::addColumn<ArchiveAccess>("access");
    QTest::newRow("for reading") << ArchiveAccess::Read;
    QTest::newRow("for reading and writing") << ArchiveAccess::ReadWrite;
}

// An archive that exists but may not be read is no empty archive: the open
// fails, and the file stays as it was.
void TestArchive::unreadableFileFails()
{
    QFETCH(ArchiveAccess, access);
    QTemporaryDir dir;
    const QString file = archivePath(dir.path());
    writeArchive(file, {makeCard("01/01/2014")});
    const QByteArray before = readBytes(file);
    {
        const test::RestrictedArchive unreadable(dir.path(), Restriction::UnreadableFile);
        // Both accesses must fail, so a mode-000 file is never taken for an empty archive.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveFile(file, access));
    }
    QCOMPARE(readBytes(file), before);
}

// The file shrinks under a reader (another copy cannot do this, a damaged
// disk can): the read fails instead of returning part of a card.
void TestArchive::truncatedRecordFailsTheRead()
{
    writeArchive(path(), {makeCard("01/01/2014"), makeCard("02/01/2014")});
    // The archive is open before the file shrinks to one record plus 600 bytes of the second. The
    // second read therefore meets a fragment the open did not see.
    ArchiveFile archive(path(), ArchiveAccess::ReadWrite);
    QVERIFY(QFile::resize(path(), 1265 + 600));
    QCOMPARE(archive.readNext().Data, QStringLiteral("01/01/2014"));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readNext());
    // The failed read leaves nothing of the fragment in place of the card before it.
    archive.seek(0);
    QCOMPARE(archive.readNext().Data, QStringLiteral("01/01/2014"));
}

// The disk fills while a card is appended and the part written cannot be cut
// off again: the archive is a file that may grow but not shrink (a memory file
// sealed against shrinking, reached through its name in /proc). The error
// says that part stays; it is no card, and the next append writes over it.
void TestArchive::partOfAShortAppendThatStaysIsReported()
{
    const int fd = memfd_create("archive", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    QVERIFY(fd != -1);
    const QByteArray cards = encodeRecord(makeCard("01/01/2014")) + encodeRecord(makeCard("02/01/2014"));
    QCOMPARE(::write(fd, cards.constData(), std::size_t(cards.size())), ssize_t(cards.size()));
    // After F_SEAL_SHRINK, any truncation to a smaller size fails, so the partial record cannot be
    // cut off.
    QCOMPARE(fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK), 0);
    QTemporaryDir folder;
    const QString archive = archivePath(folder.path());
    // The archive path is a symbolic link to the memory file's entry in /proc, so the archive code
    // opens it by name like any file.
    QCOMPARE(symlink(qPrintable(QStringLiteral("/proc/self/fd/%1").arg(fd)), qPrintable(archive)), 0);
    QString error;
    {
        // The limit is the two cards plus 100 bytes. The append writes 100 of its 1265 bytes, and
        // the rest of the write fails with EFBIG.
        const test::FileSizeLimit limit(rlim_t(cards.size()) + 100);
        QVERIFY(limit.applied());
        try {
            ArchiveFile(archive, ArchiveAccess::ReadWrite).append(makeCard("03/01/2014"));
        } catch (const ArchiveError& failure) {
            error = QString::fromUtf8(failure.what());
        }
    }
    QCOMPARE(error, QStringLiteral("cannot write the whole record, nor cut off the part written: "
                                   "it stays after the last card: %1: %2")
                        .arg(archive, QString::fromLocal8Bit(std::strerror(EFBIG))));
    // The 100 bytes that stay are the head of the third card's record.
    QCOMPARE(readBytes(archive), cards + encodeRecord(makeCard("03/01/2014")).left(100));
    // A fresh count ignores the fragment, because 2 × 1265 + 100 bytes hold two records.
    QCOMPARE(ArchiveFile(archive, ArchiveAccess::Read).recordCount(), 2);
    // With the limit gone, the next append starts at byte 2530 and writes a whole record over the
    // fragment, numbered 3.
    QCOMPARE(ArchiveFile(archive, ArchiveAccess::ReadWrite).append(makeCard("04/01/2014")), 3);
    QCOMPARE(readBytes(archive), cards + encodeRecord(makeCard("04/01/2014")));
    ::close(fd);
}

// A sparse file holding more records than card numbers exist (about 2.7 TB):
// the count stops at the largest number, the last numbered card reads with
// that number, and nothing is read or appended beyond it.
void TestArchive::recordsBeyondTheLastCardNumber()
{
    constexpr qint64 numbered = std::numeric_limits<int>::max();
    // The size is (2147483647 + 10) × 1265 bytes, about 2.7 × 10^12: ten records more than an int
    // can number.
    const qint64 size = (numbered + 10) * recordSize;
    writeArchive(path(), {makeCard("01/01/2014")});
    if (!QFile::resize(path(), size))
        QSKIP("the file system of the temporary directory holds no sparse file of 2.7 TB");
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The last numbered card, number INT_MAX, is the record at index INT_MAX − 1.
        QVERIFY(file.seek((numbered - 1) * recordSize));
        file.write(encodeRecord(makeCard("31/12/2014")));
    }
    ArchiveFile archive(path(), ArchiveAccess::ReadWrite);
    // The count stops at INT_MAX even though the file holds ten more records.
    QCOMPARE(archive.recordCount(), std::numeric_limits<int>::max());
    archive.seek(std::numeric_limits<int>::max() - 1);
    QCOMPARE(archive.readNext().Data, QStringLiteral("31/12/2014"));
    // After that read the position is INT_MAX, so the archive counts as at its end.
    QCOMPARE(archive.position(), std::numeric_limits<int>::max());
    QVERIFY(archive.atEnd());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readNext());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.write(makeCard("01/01/2015")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.append(makeCard("01/01/2015")));
    // The failed write and append leave the size as it was.
    QCOMPARE(QFileInfo(path()).size(), size);
    // The sparse file is removed at once, so later tests using path() do not start from it.
    QFile::remove(path());
}

// Two cards 100,000 records apart, nothing written between: past the records
// read ahead, the position jumps over the hole to the records that hold data,
// and the card after the hole reads with its own number.
void TestArchive::holeOfASparseFileIsSkipped()
{
    constexpr int second = 100000;  // 0-based index of the second card
    writeArchive(path(), {makeCard("01/01/2014")});
    // Resizing to 100000 records leaves records 1 to 99999 with no data written. The second card
    // is then appended at index 100000.
    QVERIFY(QFile::resize(path(), qint64(second) * recordSize));
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::Append));
        file.write(encodeRecord(makeCard("02/01/2014")));
    }
    {
        const int fd = ::open(QFile::encodeName(path()).constData(), O_RDONLY);
        // SEEK_HOLE returns the file's end when the file system reports no holes, and the check
        // below skips the test in that case.
        const off_t firstHole = lseek(fd, 0, SEEK_HOLE);
        ::close(fd);
        if (firstHole >= QFileInfo(path()).size())
            QSKIP("the file system of the temporary directory reports no holes");
    }
    ArchiveFile archive(path(), ArchiveAccess::Read);
    QCOMPARE(archive.skipHole(), 0);  // the first card is data
    QCOMPARE(archive.readNext().Data, QStringLiteral("01/01/2014"));
    QCOMPARE(archive.skipHole(), 0);  // within the records read ahead
    // At record 64 the position lies inside the hole, so skipHole has somewhere to jump.
    archive.seek(64);
    const int skipped = archive.skipHole();
    // skipHole returns the number of records passed. The jump must land within 100 records of the
    // second card, and the message shows the count on failure.
    QVERIFY2(skipped > second - 100 && archive.position() == 64 + skipped, qPrintable(QString::number(skipped)));
    // The jump never goes past the card.
    QVERIFY(archive.position() <= second);
    TSchedaScadenza card;
    // Reading on to the end ends on the second card, which keeps its own number.
    while (!archive.atEnd())
        card = archive.readNext();
    QCOMPARE(card.Data, QStringLiteral("02/01/2014"));
    QCOMPARE(archive.position(), second + 1);
}

void TestArchive::copiesAppendingAtOnceNeverShareAPlace()
{
    QTemporaryDir dir;
    const QString file = archivePath(dir.path());
    constexpr int copies = 4;
    constexpr int cardsEach = 150;
    QList<QProcess*> processes;
    // Four processes of APPEND_DRIVER run at once on the same archive, each given a name and a
    // count of 150.
    for (int i = 0; i < copies; ++i) {
        auto* process = new QProcess(this);
        process->start(QStringLiteral(APPEND_DRIVER), {file, QStringLiteral("copia%1").arg(i), QString::number(cardsEach)});
        processes.append(process);
    }
    for (QProcess* process : processes) {
        // Each copy has up to a minute to finish, and it must exit with 0.
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
    }
    const QByteArray bytes = readBytes(file);
    // The size is 4 × 150 × 1265 bytes, so no append was lost or left partial.
    QCOMPARE(bytes.size(), copies * cardsEach * 1265);
    QSet<QString> reasons;
    for (int n = 0; n < copies * cardsEach; ++n) {
        // Every record must decode with the driver's date.
        const TSchedaScadenza card = decodeRecord(bytes.constData() + n * 1265);
        QCOMPARE(card.Data, QStringLiteral("10/03/2014"));
        reasons.insert(card.Causale);
    }
    // 600 distinct Causale values show that no two appends wrote to the same place.
    QCOMPARE(reasons.size(), copies * cardsEach);
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The QCoreApplication exists before the tests run and until they end.
    return memora::test::runTests(argc, argv, {memora::test::makeTest<TestArchive>});
}

#include "tst_archive.moc"
