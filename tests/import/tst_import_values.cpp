// The values of an imported sheet: which field a header names, and each
// cell read as a date, a time, an amount, a flag, notice days or text.
#include "export/spreadsheet_file.h"
#include "import/column_match.h"
#include "import/sheet_values.h"
#include "test_runner.h"

#include <QDateTime>
#include <QTest>

using namespace memora;

// These declarations let QTest data columns and QFETCH carry optional results and DecimalMark; the
// _data slots below add columns of these types and would not compile without them.
Q_DECLARE_METATYPE(std::optional<Field>)
Q_DECLARE_METATYPE(std::optional<QDate>)
Q_DECLARE_METATYPE(std::optional<QTime>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(DecimalMark)

class TestImportValues : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each slot that has a matching _data slot once per row that the _data slot adds,
    // and QFETCH reads that row's columns by name.
    void headers_data();
    void headers();
    void memoraHeadersAllMatch();
    void firstColumnTakesTheField();
    void dates_data();
    void dates();
    void times_data();
    void times();
    void decimalMark_data();
    void decimalMark();
    void amounts_data();
    void amounts();
    void amountTexts_data();
    void amountTexts();
    void flags_data();
    void flags();
    void notices_data();
    void notices();
    void texts_data();
    void texts();
};

// The rows expect matching to ignore case and surrounding spaces ("  DATA "), to accept an
// underscore for a space ("data_scadenza") and an accented letter ("Dàta"), and to give no field
// for an unknown header or for an empty one.
void TestImportValues::headers_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<std::optional<Field>>("field");
    const std::pair<const char*, std::optional<Field>> rows[] = {
        {"Data scadenza", Field::Data}, {"  DATA ", Field::Data},           {"Scadenza", Field::Data},
        {"data_scadenza", Field::Data}, {"Due", Field::Data},               {"Date", Field::Data},
        {"D\u00e0ta", Field::Data},     {"Ora", Field::Ora},                {"Descrizione", Field::Causale},
        {"Causale", Field::Causale},    {"Oggetto", Field::Causale},        {"Importo", Field::Importo},
        {"Euro", Field::Importo},       {"Amount", Field::Importo},         {"Cliente", Field::Contatto},
        {"Ditta", Field::Contatto},     {"Persona o Ditta", Field::Contatto}, {"Telefono", Field::Tel},
        {"Note", Field::Note},          {"Pagato", Field::Assolto},         {"Assolto", Field::Assolto},
        {"Impegno assolto", Field::Assolto}, {"E-mail", Field::Email},      {"Preavviso", Field::Avviso},
        {"Codice univoco", std::nullopt}, {"Quantit\u00e0", std::nullopt},  {"", std::nullopt},
    };
    // Each row is named by its raw UTF-8 header, so the empty header gives a row with an empty
    // name.
    for (const auto& [header, field] : rows)
        QTest::newRow(header) << QString::fromUtf8(header) << field;
}

void TestImportValues::headers()
{
    QFETCH(QString, header);
    QFETCH(std::optional<Field>, field);
    // Comparing optionals checks presence as well as value, so a header that should name nothing
    // fails if any field comes back.
    QCOMPARE(fieldOfHeader(header), field);
}

// Every column the export writes but the key comes back into its own field.
void TestImportValues::memoraHeadersAllMatch()
{
    SheetRow header;
    // The header row is built from sheetColumns in its own order. The expected list below has
    // fourteen entries ending in nullopt, so it also fixes the number and order of the exported
    // columns: a column added to the export needs an entry here.
    for (const SheetColumn& column : sheetColumns)
        header.push_back(QString::fromUtf8(column.header));
    const std::vector<std::optional<Field>> fields = matchColumns(header);
    const std::vector<std::optional<Field>> expected = {
        Field::Data, Field::Ora,   Field::Tipologia, Field::Causale, Field::Dettagli, Field::Contatto, Field::Tel,
        Field::Cel,  Field::Email, Field::Luogo,     Field::Importo, Field::Assolto,  Field::Note,     std::nullopt,
    };
    QCOMPARE(fields, expected);
}

void TestImportValues::firstColumnTakesTheField()
{
    // "Data" and "Scadenza" both name Data, and "Oggetto" and "Descrizione" both name Causale. The
    // expected list keeps each field on the leftmost column and gives nullopt to every later one,
    // as well as to "Altro", which names no field.
    const SheetRow header = {QStringLiteral("Data"), QStringLiteral("Scadenza"), QStringLiteral("Oggetto"),
                             QStringLiteral("Altro"), QStringLiteral("Descrizione")};
    const std::vector<std::optional<Field>> expected = {Field::Data, std::nullopt, Field::Causale, std::nullopt,
                                                        std::nullopt};
    QCOMPARE(matchColumns(header), expected);
}

void TestImportValues::dates_data()
{
    // Date, date-time, number, text, flag and empty cells each go through dateOfCell. Only the
    // date part is kept. A number's fraction is dropped, so 45658.75 gives the same day as
    // 45658.0.
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<std::optional<QDate>>("date");
    // Most rows compare against this one date.
    const QDate due(2026, 12, 15);
    QTest::newRow("date cell") << SheetCell(due) << std::optional<QDate>(due);
    QTest::newRow("date and time cell") << SheetCell(QDateTime(due, QTime(9, 30))) << std::optional<QDate>(due);
    QTest::newRow("serial 45658") << SheetCell(45658.0) << std::optional<QDate>(QDate(2025, 1, 1));
    QTest::newRow("serial with a time") << SheetCell(45658.75) << std::optional<QDate>(QDate(2025, 1, 1));
    QTest::newRow("15/12/2026") << SheetCell(QStringLiteral("15/12/2026")) << std::optional<QDate>(due);
    // A two-digit year is expected to land in the same century, so "15-12-26" must give the same
    // 2026 date as "15/12/2026".
    QTest::newRow("15-12-26") << SheetCell(QStringLiteral("15-12-26")) << std::optional<QDate>(due);
    QTest::newRow("15.12.2026") << SheetCell(QStringLiteral("15.12.2026")) << std::optional<QDate>(due);
    QTest::newRow("2026-12-15") << SheetCell(QStringLiteral("2026-12-15")) << std::optional<QDate>(due);
    QTest::newRow("ISO with a time") << SheetCell(QStringLiteral("2026-12-15T09:30:00")) << std::optional<QDate>(due);
    QTest::newRow("date then time") << SheetCell(QStringLiteral(" 15/12/2026 09:30")) << std::optional<QDate>(due);
    QTest::newRow("one digit") << SheetCell(QStringLiteral("5/1/2027")) << std::optional<QDate>(QDate(2027, 1, 5));
    // The text has the date's shape but names no real day, and the expected result is no date
    // rather than a moved one.
    QTest::newRow("31/02") << SheetCell(QStringLiteral("31/02/2026")) << std::optional<QDate>();
    QTest::newRow("a word") << SheetCell(QStringLiteral("domani")) << std::optional<QDate>();
    QTest::newRow("small number") << SheetCell(12.0) << std::optional<QDate>();
    QTest::newRow("a flag") << SheetCell(true) << std::optional<QDate>();
    QTest::newRow("empty") << SheetCell() << std::optional<QDate>();
}

void TestImportValues::dates()
{
    QFETCH(SheetCell, cell);
    QFETCH(std::optional<QDate>, date);
    QCOMPARE(dateOfCell(cell), date);
}

void TestImportValues::times_data()
{
    // Time texts may use a colon or a point and may carry seconds. A number is read as a fraction
    // of a day: 0.5 is half of 24 hours, so 12:00. An hour of 25 and a number past one whole day
    // (1.5) give no time.
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<std::optional<QTime>>("time");
    const std::optional<QTime> half(QTime(9, 30));
    QTest::newRow("time cell") << SheetCell(QTime(9, 30)) << half;
    QTest::newRow("date and time") << SheetCell(QDateTime(QDate(2026, 1, 2), QTime(9, 30))) << half;
    QTest::newRow("9:30") << SheetCell(QStringLiteral("9:30")) << half;
    QTest::newRow("09:30:00") << SheetCell(QStringLiteral("09:30:00")) << half;
    QTest::newRow("9.30") << SheetCell(QStringLiteral("9.30")) << half;
    QTest::newRow("fraction of a day") << SheetCell(0.5) << std::optional<QTime>(QTime(12, 0));
    QTest::newRow("25:00") << SheetCell(QStringLiteral("25:00")) << std::optional<QTime>();
    QTest::newRow("a word") << SheetCell(QStringLiteral("mattina")) << std::optional<QTime>();
    QTest::newRow("a day and more") << SheetCell(1.5) << std::optional<QTime>();
}

void TestImportValues::times()
{
    QFETCH(SheetCell, cell);
    QFETCH(std::optional<QTime>, time);
    QCOMPARE(timeOfCell(cell), time);
}

void TestImportValues::decimalMark_data()
{
    // decimalMarkOf looks at every text of a column together and returns one mark for all of them.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<DecimalMark>("mark");
    QTest::newRow("Italian") << QStringList{"1.250,50", "3,5"} << DecimalMark::Comma;
    QTest::newRow("English") << QStringList{"1,250.50", "12.5"} << DecimalMark::Point;
    // "1.250" alone could be either mark, and the expected Comma shows that a point followed by
    // three digits is taken as a thousands separator.
    QTest::newRow("only thousands: Italian") << QStringList{"1.250", "2.500"} << DecimalMark::Comma;
    // Two of the three texts read as points ("12.5", "3.25") and one as a comma, and the expected
    // Point shows that the mark seen most often wins.
    QTest::newRow("most show a point") << QStringList{"12.5", "1,5", "3.25"} << DecimalMark::Point;
    QTest::newRow("currency around") << QStringList{"\u20ac 1.250,50", "EUR 7,10"} << DecimalMark::Comma;
    // With no separator in any text, the expected result is Comma.
    QTest::newRow("none") << QStringList{"12", ""} << DecimalMark::Comma;
}

void TestImportValues::decimalMark()
{
    QFETCH(QStringList, texts);
    QFETCH(DecimalMark, mark);
    // The QStringList is copied into a std::vector<QString> because decimalMarkOf is called with a
    // vector.
    QCOMPARE(decimalMarkOf(std::vector<QString>(texts.begin(), texts.end())), mark);
}

void TestImportValues::amounts_data()
{
    // The given mark decides which character is the decimal separator. The other character is
    // dropped as a thousands separator: "1.250,50" with Comma gives 1250.5, and "1,250.50" with
    // Point gives the same value. A currency sign before the number or "EUR" after it is ignored.
    // A number cell is read whatever the mark, and a date cell gives no amount.
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<DecimalMark>("mark");
    QTest::addColumn<std::optional<double>>("amount");
    const std::optional<double> amount(1250.5);
    QTest::newRow("1.250,50") << SheetCell(QStringLiteral("1.250,50")) << DecimalMark::Comma << amount;
    QTest::newRow("1250,5") << SheetCell(QStringLiteral("1250,5")) << DecimalMark::Comma << amount;
    QTest::newRow("\u20ac 1.250,50") << SheetCell(QStringLiteral("\u20ac 1.250,50")) << DecimalMark::Comma << amount;
    QTest::newRow("1.250,50 EUR") << SheetCell(QStringLiteral("1.250,50 EUR")) << DecimalMark::Comma << amount;
    QTest::newRow("1,250.50") << SheetCell(QStringLiteral("1,250.50")) << DecimalMark::Point << amount;
    QTest::newRow("1250.5") << SheetCell(QStringLiteral("1250.5")) << DecimalMark::Point << amount;
    QTest::newRow("number cell") << SheetCell(1250.5) << DecimalMark::Point << amount;
    QTest::newRow("a word") << SheetCell(QStringLiteral("tanto")) << DecimalMark::Comma << std::optional<double>();
    QTest::newRow("a date") << SheetCell(QDate(2026, 1, 1)) << DecimalMark::Comma << std::optional<double>();
}

void TestImportValues::amounts()
{
    QFETCH(SheetCell, cell);
    QFETCH(DecimalMark, mark);
    QFETCH(std::optional<double>, amount);
    // QCOMPARE on the optionals uses exact double equality. 1250.5 is exactly representable in
    // binary, so both parses must produce that exact value.
    QCOMPARE(amountOfCell(cell, mark), amount);
}

void TestImportValues::amountTexts_data()
{
    // amountText writes two decimals after a comma, rounding them (3.14159 gives "3,14"), with no
    // thousands separator. The largest value accepted, "999999999999,99", is fifteen characters
    // long. 1e12 would need a thirteenth integer digit and gives no text, and a value below zero
    // gives no text either.
    QTest::addColumn<double>("amount");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::newRow("two decimals") << 1250.5 << std::optional<QString>(QStringLiteral("1250,50"));
    QTest::newRow("zero") << 0.0 << std::optional<QString>(QStringLiteral("0,00"));
    QTest::newRow("rounded") << 3.14159 << std::optional<QString>(QStringLiteral("3,14"));
    QTest::newRow("fills the field") << 999999999999.99 << std::optional<QString>(QStringLiteral("999999999999,99"));
    QTest::newRow("past the field") << 1e12 << std::optional<QString>();
    QTest::newRow("below zero") << -5.0 << std::optional<QString>();
}

void TestImportValues::amountTexts()
{
    QFETCH(double, amount);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(amountText(amount), text);
}

void TestImportValues::flags_data()
{
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<std::optional<bool>>("flag");
    // The "yes" words are matched without regard to case, and include the accented "Sì", "x" and
    // "1". Each row is named by its own UTF-8 literal.
    for (const char* yes : {"S\u00ec", "Si", "SI", "x", "X", "vero", "TRUE", "1", "yes"})
        QTest::newRow(yes) << SheetCell(QString::fromUtf8(yes)) << std::optional<bool>(true);
    // Empty and blank text both read as false, not as a missing flag.
    for (const char* no : {"No", "falso", "FALSE", "0", "", " "})
        QTest::newRow(no) << SheetCell(QString::fromUtf8(no)) << std::optional<bool>(false);
    QTest::newRow("boolean true") << SheetCell(true) << std::optional<bool>(true);
    QTest::newRow("number 1") << SheetCell(1.0) << std::optional<bool>(true);
    QTest::newRow("number 0") << SheetCell(0.0) << std::optional<bool>(false);
    QTest::newRow("empty cell") << SheetCell() << std::optional<bool>(false);
    // An unknown word and a number other than 0 or 1 give nullopt. This differs from an empty
    // cell, which reads as false.
    QTest::newRow("forse") << SheetCell(QStringLiteral("forse")) << std::optional<bool>();
    QTest::newRow("number 2") << SheetCell(2.0) << std::optional<bool>();
}

void TestImportValues::flags()
{
    QFETCH(SheetCell, cell);
    QFETCH(std::optional<bool>, flag);
    QCOMPARE(flagOfCell(cell), flag);
}

void TestImportValues::notices_data()
{
    // Notice days are whole days. A fraction is cut toward zero (2.7 and "2,5" both give 2), and
    // text is trimmed and read with a comma decimal. 999 is accepted but 1000 is not, and values
    // below zero and words give no days.
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<std::optional<int>>("days");
    QTest::newRow("number") << SheetCell(3.0) << std::optional<int>(3);
    QTest::newRow("text") << SheetCell(QStringLiteral(" 5 ")) << std::optional<int>(5);
    QTest::newRow("fraction cut") << SheetCell(2.7) << std::optional<int>(2);
    QTest::newRow("comma fraction") << SheetCell(QStringLiteral("2,5")) << std::optional<int>(2);
    QTest::newRow("999") << SheetCell(999.0) << std::optional<int>(999);
    QTest::newRow("1000") << SheetCell(1000.0) << std::optional<int>();
    QTest::newRow("below zero") << SheetCell(QStringLiteral("-1")) << std::optional<int>();
    QTest::newRow("a word") << SheetCell(QStringLiteral("tre")) << std::optional<int>();
}

void TestImportValues::notices()
{
    QFETCH(SheetCell, cell);
    QFETCH(std::optional<int>, days);
    QCOMPARE(noticeOfCell(cell), days);
}

void TestImportValues::texts_data()
{
    // textOfCell turns any cell into text. A large number is written with no exponent and no
    // decimals (3331234567), and a fraction is written with a comma. Dates are expected as
    // day/month/year and times as hours:minutes, both zero-padded. A true flag becomes "Sì", and
    // text passes through with its inner spaces.
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("telephone as a number") << SheetCell(3331234567.0) << QStringLiteral("3331234567");
    QTest::newRow("fraction") << SheetCell(2.5) << QStringLiteral("2,5");
    QTest::newRow("date") << SheetCell(QDate(2026, 1, 5)) << QStringLiteral("05/01/2026");
    QTest::newRow("time") << SheetCell(QTime(9, 5)) << QStringLiteral("09:05");
    QTest::newRow("flag") << SheetCell(true) << QStringLiteral("S\u00ec");
    QTest::newRow("text") << SheetCell(QStringLiteral("055 123")) << QStringLiteral("055 123");
}

void TestImportValues::texts()
{
    QFETCH(SheetCell, cell);
    QFETCH(QString, text);
    QCOMPARE(textOfCell(cell), text);
}

// Factory the test runner calls to get this test object; it is built through test::makeTest.
QObject* makeImportValuesTest() { return memora::test::makeTest<TestImportValues>(); }

#include "tst_import_values.moc"
