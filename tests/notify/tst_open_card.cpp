// memora --scheda N, which a notification's action runs: the two arguments
// that choose it, and the program started on the card editor showing card N.
#include "app/home_window.h"
#include "app/program.h"
#include "archive/archive_file.h"
#include "editor_controls.h"
#include "fake_platform.h"
#include "notify/notify_options.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace memora;
using memora::test::makeCard;
using memora::test::writeArchive;

// Registers std::optional<int> with the meta-type system so it can be used as a QTest data column.
Q_DECLARE_METATYPE(std::optional<int>)

class TestOpenCard : public QObject {
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void opensTheCard();
    void cardThatCannotBeRead();
};

void TestOpenCard::options_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("check");
    QTest::addColumn<std::optional<int>>("card");
    using Args = QList<QByteArray>;
    // Only "--avvisa" on its own selects the check. A card is chosen only by "--scheda" followed
    // by a positive whole number; 0, text or a missing number give none.
    QTest::newRow("no arguments") << Args{} << false << std::optional<int>();
    QTest::newRow("--avvisa") << Args{"--avvisa"} << true << std::optional<int>();
    QTest::newRow("--avvisa with more") << Args{"--avvisa", "--scheda"} << false << std::optional<int>();
    QTest::newRow("--scheda 12") << Args{"--scheda", "12"} << false << std::optional<int>(12);
    QTest::newRow("--scheda 0") << Args{"--scheda", "0"} << false << std::optional<int>();
    QTest::newRow("--scheda x") << Args{"--scheda", "x"} << false << std::optional<int>();
    QTest::newRow("--scheda alone") << Args{"--scheda"} << false << std::optional<int>();
    QTest::newRow("--esporta") << Args{"--esporta", "Scadenze.ics"} << false << std::optional<int>();
}

void TestOpenCard::options()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, check);
    QFETCH(std::optional<int>, card);
    // Built as main receives it, with the program name first; the pointers borrow from the
    // QByteArrays in arguments, which outlive both calls.
    std::vector<const char*> argv = {"memora"};
    for (const QByteArray& argument : arguments)
        argv.push_back(argument.constData());
    QCOMPARE(isNotifyCommand(int(argv.size()), argv.data()), check);
    QCOMPARE(cardToOpen(int(argv.size()), argv.data()), card);
}

namespace {

// The program's windows on screen, by class.
QStringList shownWindows()
{
    // Class names come from the meta-object, so they are namespace-qualified, as in
    // "memora::TfrmArchivio_Scadenze".
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            names << QString::fromLatin1(window->metaObject()->className());
    return names;
}

QWidget* shownEditor()
{
    // The first visible window that is an editor, or null when none is shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("memora::TfrmArchivio_Scadenze"))
            return window;
    return nullptr;
}

}  // namespace

// The editor on the card, in place of the home window.
void TestOpenCard::opensTheCard()
{
    test::FakePlatform platform;
    writeArchive(platform.archive(), {makeCard("15/12/2026", "5", flagPending, QStringLiteral("Prima")),
                                      makeCard("16/12/2026", "5", flagPending, QStringLiteral("Seconda"))});
    // openCard(2) shows the editor directly, and the comparison proves no home window is shown
    // beside it.
    Program program;
    program.openCard(2);
    QCOMPARE(shownWindows(), QStringList(QStringLiteral("memora::TfrmArchivio_Scadenze")));
    const test::EditorControls controls(*shownEditor());
    QCOMPARE(controls.txtCausale->text(), QStringLiteral("Seconda"));
    QCOMPARE(controls.txtData->text(), QStringLiteral("16/12/2026"));
    QCOMPARE(controls.lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(platform.messages.shown.isEmpty());
    // Hidden so that windows left from this test are not counted by shownWindows in later tests.
    shownEditor()->hide();
}

// A card the archive no longer holds: the editor, empty, and the archive
// failure told as the editor tells it.
void TestOpenCard::cardThatCannotBeRead()
{
    test::FakePlatform platform;
    writeArchive(platform.archive(), {makeCard("15/12/2026", "5")});
    Program program;
    // The archive holds one card, so position 3 cannot be read.
    program.openCard(3);
    QVERIFY(shownEditor());
    const test::EditorControls controls(*shownEditor());
    QCOMPARE(controls.txtCausale->text(), QString());
    QCOMPARE(controls.lblPosizione->text(), QString());
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Error);
    // A single error, with the same text the editor uses for an inaccessible archive.
    QCOMPARE(platform.messages.shown[0].text, MsgArchivioInaccessibile);
    shownEditor()->hide();
}

QObject* makeOpenCardTest() { return new TestOpenCard; }

#include "tst_open_card.moc"
