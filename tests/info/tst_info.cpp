// The help, information and splash windows, the help topics, the open service
// and the user guide, headless.
#include "app/home_window.h"
#include "fake_platform.h"
#include "guide_document.h"
#include "info/help_topics.h"
#include "info/help_window.h"
#include "info/info_window.h"
#include "info/maker.h"
#include "info/misc.h"
#include "info/splash_window.h"
#include "info/text_link.h"
#include "test_runner.h"
#include "widgets/picture.h"
#include "widgets/summary_list.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QUrlQuery>

#include <algorithm>

using namespace memora;
using memora::test::makeCard;
using memora::test::writeArchive;

Q_DECLARE_METATYPE(memora::HelpTopicId)

namespace {

// Maps a window's class name from a data row to a new instance owned by the caller; an unknown
// name stops the whole run through qFatal, so a mistyped row fails at once.
std::unique_ptr<LinkWindow> makeLinkWindow(const QString& name)
{
    if (name == QLatin1String("TfrmGuida"))
        return std::make_unique<TfrmGuida>();
    if (name == QLatin1String("TfrmInfo"))
        return std::make_unique<TfrmInfo>();
    if (name == QLatin1String("TfrmSplash"))
        return std::make_unique<TfrmSplash>();
    qFatal("no window %s", qPrintable(name));
}

// The window's handle of its link: "lnkWeb", or the picture beside it.
QAbstractButton* linkHandle(LinkWindow& window, const QString& handle)
{
    if (handle == QLatin1String("lnkWeb"))
        return window.lnkWeb;
    // Any handle other than "lnkWeb" selects the picture beside the link, chosen by the window's
    // runtime type: the PDF picture for help, the mail picture for information, the web picture
    // for the splash.
    if (auto* help = qobject_cast<TfrmGuida*>(&window))
        return help->imgPDF;
    if (auto* info = qobject_cast<TfrmInfo*>(&window))
        return info->imgEmail;
    // Reached only when the window is neither of the two types above, which makes it the splash
    // here because makeLinkWindow builds only these three types.
    return qobject_cast<TfrmSplash*>(&window)->imgWeb;
}

// Paragraph numbers in the data rows are 1-based positions in this split list, and paragraph
// counts are its size.
QStringList paragraphs(const HelpTopic& topic) { return topic.text.split(paragraphSeparator); }

// Walks the editor's document block by block, so a blank line between two paragraphs shows up as
// an empty string in the result.
QStringList blocksOf(const QPlainTextEdit& edit)
{
    QStringList blocks;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks;
}

PictureButton* homeButton(TfrmAvvio& home, const QString& name)
{
    if (name == QLatin1String("imgGuida"))
        return home.imgGuida;
    if (name == QLatin1String("imgInfo"))
        return home.imgInfo;
    return home.imgCopyright;
}

// Creates or truncates the file and writes one byte, so existence checks on it succeed; a failed
// write stops the run because later assertions depend on the file being there.
void writeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
        qFatal("cannot write %s", qPrintable(path));
}

// Expected body of the mail link after full decoding, blanks and punctuation included.
const QString mailBody = QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");

}  // namespace

// Each private slot is a test, each _data slot supplies the rows for its namesake, and init and
// cleanup run around every row.
class TestInfo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void topicTitlesAndParagraphs_data();
    void topicTitlesAndParagraphs();
    void topicsFollowTheOutline_data();
    void topicsFollowTheOutline();
    void editorTopicIsPartOfOverview();
    void helpPageCarriesRelatedTopics_data();
    void helpPageCarriesRelatedTopics();
    void everyTopicHasAWindow();

    void windowsAsDrawn_data();
    void windowsAsDrawn();
    void helpWindowAtCreation();
    void helpShowsTopicAndIsDestroyed();
    void longTopicScrolls_data();
    void longTopicScrolls();

    void linksHandOver_data();
    void linksHandOver();
    void mailLinkCarriesSubjectAndBody();
    void keysFollowALink_data();
    void keysFollowALink();
    void everyFocusedControlIsNamed_data();
    void everyFocusedControlIsNamed();
    void missingGuideOpensNothing_data();
    void missingGuideOpensNothing();
    void openRemovesShellQuotes_data();
    void openRemovesShellQuotes();
    void linkFeedback_data();
    void linkFeedback();

    void homeButtonsOpenTheirWindows_data();
    void homeButtonsOpenTheirWindows();

    void guideSaysWhatHelpSays();
    void builtGuideIsComplete();

private:
    // The text is taken by value so replace works on a copy; every "%1" becomes the fake
    // platform's directory, so data rows can name paths without knowing where the test runs.
    QString inDirectory(QString text) const { return text.replace(QStringLiteral("%1"), m_platform->directory()); }

    // Records what the code hands to the desktop, the messages it shows, the modal dialogs it
    // opens and the sounds it loads and plays; the tests read these lists.
    std::unique_ptr<test::FakePlatform> m_platform;
};

// Each row starts with a new fake platform, so recorded opens, messages, modal titles and sound
// counts never carry over from a previous row.
void TestInfo::init() { m_platform = std::make_unique<test::FakePlatform>(); }

// Every window opened by a test is gone: the modal windows are destroyed on
// closing, and nothing is left on screen.
void TestInfo::cleanup()
{
    // The platform is released first, then every top-level widget is checked: a LinkWindow still
    // alive means a window was not destroyed, and a visible one means something was left on
    // screen.
    m_platform.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY2(!qobject_cast<LinkWindow*>(window), qPrintable(window->objectName()));
        QVERIFY(!window->isVisible());
    }
}

// ---- Help topics -----------------------------------------------------------

void TestInfo::topicTitlesAndParagraphs_data()
{
    QTest::addColumn<HelpTopicId>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    // Columns: topic id, expected title, expected number of paragraphs.
    QTest::newRow("overview") << HelpTopicId::Sguardo << "Uno sguardo a Memora." << 19;
    QTest::newRow("card editor") << HelpTopicId::Archivio << "Applicazione Archivio Scadenze." << 10;
    QTest::newRow("views") << HelpTopicId::Visualizzazione << "Visualizzazione scadenze." << 5;
    QTest::newRow("whole-archive export") << HelpTopicId::Esportazione
                                          << "Esportazione archivio scadenze in Microsoft Excel." << 3;
    QTest::newRow("workbook") << HelpTopicId::CartellaDiLavoro << "Esportazione in una cartella di lavoro (.xlsx)."
                              << 3;
    QTest::newRow("calendar file") << HelpTopicId::Calendario << "Le scadenze nel calendario (.ics)." << 4;
    QTest::newRow("program folder") << HelpTopicId::Cartella << "Dove si trovano i file esportati." << 3;
    QTest::newRow("command line") << HelpTopicId::RigaDiComando << "Memora dalla riga di comando." << 4;
    QTest::newRow("notifications") << HelpTopicId::Avvisi << "Gli avvisi sul desktop." << 3;
}

// Paragraphs are separated by exactly one empty line: no paragraph is empty,
// holds a line break, or starts or ends with a blank.
void TestInfo::topicTitlesAndParagraphs()
{
    QFETCH(HelpTopicId, id);
    QFETCH(QString, title);
    QFETCH(int, count);
    // The whole topic is looked up by id; its title must match exactly, its text is split into
    // paragraphs.
    const HelpTopic topic = helpTopic(id);
    QCOMPARE(topic.title, title);
    const QStringList parts = paragraphs(topic);
    QCOMPARE(parts.size(), count);
    for (const QString& paragraph : parts) {
        QVERIFY(!paragraph.isEmpty());
        // A line break left inside a paragraph means two paragraphs were joined by something other
        // than the separator; the paragraph text is printed on failure.
        QVERIFY2(!paragraph.contains(u'\r') && !paragraph.contains(u'\n'), qPrintable(paragraph));
        QCOMPARE(paragraph, paragraph.trimmed());
        // Each paragraph must end with a full stop or a closing parenthesis.
        QVERIFY2(paragraph.endsWith(u'.') || paragraph.endsWith(u')'), qPrintable(paragraph));
    }
}

void TestInfo::topicsFollowTheOutline_data()
{
    QTest::addColumn<HelpTopicId>("id");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("words");
    // Columns: topic, 1-based paragraph number, and words that paragraph must contain; for example
    // row "overview 18" checks list index 17 of the overview.
    QTest::newRow("overview 1: types of deadline") << HelpTopicId::Sguardo << 1 << QStringList{"tipologia", "causale"};
    QTest::newRow("overview 3: a new card") << HelpTopicId::Sguardo << 3 << QStringList{"Nuovo", "Salva"};
    QTest::newRow("overview 5: recurring cards") << HelpTopicId::Sguardo << 5 << QStringList{"Duplica"};
    QTest::newRow("overview 8: fulfilled") << HelpTopicId::Sguardo << 8 << QStringList{"Impegno assolto"};
    QTest::newRow("overview 9: summaries") << HelpTopicId::Sguardo << 9
                                           << QStringList{"Assolti", "Da assolvere", "Scaduti"};
    QTest::newRow("overview 11: export") << HelpTopicId::Sguardo << 11 << QStringList{"Esporta archivio", "XLS"};
    QTest::newRow("overview 14: calendar") << HelpTopicId::Sguardo << 14 << QStringList{"calendario"};
    QTest::newRow("overview 15: notice") << HelpTopicId::Sguardo << 15 << QStringList{"preavviso"};
    QTest::newRow("overview 18: USB stick") << HelpTopicId::Sguardo << 18 << QStringList{"USB", "copia di sicurezza"};
    QTest::newRow("views 1: imminent grid") << HelpTopicId::Visualizzazione << 1
                                            << QStringList{"Esporta in Excel", "Impegno assolto"};
    QTest::newRow("views 2: notice") << HelpTopicId::Visualizzazione << 2 << QStringList{"preavviso"};
    QTest::newRow("views 3: calendar") << HelpTopicId::Visualizzazione << 3 << QStringList{"calendario"};
    QTest::newRow("views 5: file") << HelpTopicId::Visualizzazione << 5 << QStringList{"XLS"};
    QTest::newRow("export 1: worksheet") << HelpTopicId::Esportazione << 1 << QStringList{"Esporta archivio", "XLS"};
    QTest::newRow("export 2: answer yes") << HelpTopicId::Esportazione << 2 << QStringList{"s\u00ec"};
    QTest::newRow("export 3: save") << HelpTopicId::Esportazione << 3 << QStringList{"salvare"};
    QTest::newRow("workbook 1: the button and files")
        << HelpTopicId::CartellaDiLavoro << 1 << QStringList{"Esporta in formato .xlsx", "Scadenze_Imminenti.xlsx"};
    QTest::newRow("workbook 2: true values") << HelpTopicId::CartellaDiLavoro << 2 << QStringList{"date", "importi"};
    QTest::newRow("calendar 1: the button and files")
        << HelpTopicId::Calendario << 1 << QStringList{"Esporta calendario (.ics)", "Riepilogo_Scadenze.ics"};
    QTest::newRow("calendar 2: reminders") << HelpTopicId::Calendario << 2 << QStringList{"promemoria", "preavviso"};
    QTest::newRow("calendar 3: importing")
        << HelpTopicId::Calendario << 3 << QStringList{"Thunderbird", "Evolution", "telefono"};
    QTest::newRow("folder 1: beside the program") << HelpTopicId::Cartella << 1
                                                  << QStringList{"Archivio_Scadenze.pro", "cartella del programma"};
    QTest::newRow("folder 2: installed") << HelpTopicId::Cartella << 2 << QStringList{"cmake --install build", "~/Memora"};
    QTest::newRow("command line 1: usage")
        << HelpTopicId::RigaDiComando << 1
        << QStringList{"memora --esporta FILE [--vista archivio|imminenti|giorno GG/MM/AAAA|mese MM/AAAA]"};
    QTest::newRow("command line 2: formats") << HelpTopicId::RigaDiComando << 2 << QStringList{".xls", ".xlsx", ".ics"};
    QTest::newRow("command line 4: help and version")
        << HelpTopicId::RigaDiComando << 4 << QStringList{"memora --help", "memora --version"};
    QTest::newRow("notifications 1: the check") << HelpTopicId::Avvisi << 1 << QStringList{"memora --avvisa"};
    QTest::newRow("notifications 2: when")
        << HelpTopicId::Avvisi << 2 << QStringList{"preavviso", "scadenza", "una volta al giorno", "cinque"};
    QTest::newRow("notifications 3: timer")
        << HelpTopicId::Avvisi << 3
        << QStringList{"cmake --install build", "-DMEMORA_AVVISI=ON", "15 minuti", "-DMEMORA_AVVISI=OFF"};
}

void TestInfo::topicsFollowTheOutline()
{
    QFETCH(HelpTopicId, id);
    QFETCH(int, number);
    QFETCH(QStringList, words);
    // value() returns an empty string for a number past the end, so a wrong number fails on
    // contains instead of reading out of range.
    const QString paragraph = paragraphs(helpTopic(id)).value(number - 1);
    for (const QString& word : words)
        QVERIFY2(paragraph.contains(word), qPrintable(word + QStringLiteral(" in: ") + paragraph));
}

void TestInfo::editorTopicIsPartOfOverview()
{
    // The editor's ten paragraphs must equal the overview's paragraphs 2 to 11: mid(1, 10) starts
    // at index 1 and takes ten, matching the count of 10 given for the editor topic above.
    QCOMPARE(paragraphs(helpTopic(HelpTopicId::Archivio)), paragraphs(helpTopic(HelpTopicId::Sguardo)).mid(1, 10));
}

void TestInfo::helpPageCarriesRelatedTopics_data()
{
    QTest::addColumn<HelpTopicId>("id");
    QTest::addColumn<QList<HelpTopicId>>("related");
    // Columns: a window's own topic and the related topics its help page appends, in order; the
    // editor has none.
    QTest::newRow("home window")
        << HelpTopicId::Sguardo
        << QList<HelpTopicId>{HelpTopicId::Avvisi, HelpTopicId::Cartella, HelpTopicId::RigaDiComando};
    QTest::newRow("card editor") << HelpTopicId::Archivio << QList<HelpTopicId>{};
    // The views and export windows carry the same four related topics, and their row names are
    // taken from each topic's title.
    for (const HelpTopicId view : {HelpTopicId::Visualizzazione, HelpTopicId::Esportazione})
        QTest::newRow(qPrintable(helpTopic(view).title))
            << view
            << QList<HelpTopicId>{HelpTopicId::CartellaDiLavoro, HelpTopicId::Calendario, HelpTopicId::Cartella,
                                  HelpTopicId::RigaDiComando};
}

// A window's help page is its topic, then each related topic's title and
// paragraphs, in order.
void TestInfo::helpPageCarriesRelatedTopics()
{
    QFETCH(HelpTopicId, id);
    QFETCH(QList<HelpTopicId>, related);
    const HelpTopic own = helpTopic(id);
    QStringList expected = paragraphs(own);
    // Expected page text: the own topic's paragraphs, then for each related topic its title as a
    // paragraph of its own followed by its paragraphs.
    for (const HelpTopicId more : related)
        expected << helpTopic(more).title << paragraphs(helpTopic(more));
    const HelpTopic page = helpPage(id);
    // The page keeps only the own topic's title; related titles appear in the text.
    QCOMPARE(page.title, own.title);
    QCOMPARE(paragraphs(page), expected);
}

// Every topic is found from some window's Guida.
void TestInfo::everyTopicHasAWindow()
{
    // The topics that the windows' own help pages show: home, card editor, views and export.
    const QList<HelpTopicId> windowTopics{HelpTopicId::Sguardo, HelpTopicId::Archivio, HelpTopicId::Visualizzazione,
                                          HelpTopicId::Esportazione};
    for (const HelpTopicId id : helpTopicIds) {
        // A topic counts as found when it is some window's own topic or is listed among that
        // window's related topics; the failure message names the topic's title.
        const bool found = std::any_of(windowTopics.begin(), windowTopics.end(), [&](HelpTopicId shown) {
            return shown == id || relatedHelpTopics(shown).contains(id);
        });
        QVERIFY2(found, qPrintable(helpTopic(id).title));
    }
}

// ---- The windows -----------------------------------------------------------

void TestInfo::windowsAsDrawn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("top");
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<QString>("link");
    // Columns: window class, exact caption with its leading blank, fixed size, top and bottom
    // gradient colours, and the link's text.
    QTest::newRow("help") << "TfrmGuida" << " Guida all'utilizzo del software" << QSize(670, 572)
                          << QColor(Qt::white) << QColor(173, 216, 230) << "Visualizza guida in formato PDF";
    QTest::newRow("information") << "TfrmInfo" << " Informazioni su Memora" << QSize(473, 579)
                                 << QColor(Qt::black) << QColor(Qt::white) << maker::emailAddress;
    QTest::newRow("splash") << "TfrmSplash" << QStringLiteral(" Memora - ") + maker::name << QSize(661, 467)
                            << QColor(Qt::white) << QColor(64, 64, 64) << maker::webAddressShown();
}

void TestInfo::windowsAsDrawn()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);
    QFETCH(QString, link);
    const std::unique_ptr<LinkWindow> shown = makeLinkWindow(window);
    QCOMPARE(shown->windowTitle(), caption);
    QCOMPARE(shown->size(), size);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(shown->minimumSize(), shown->maximumSize());
    const Qt::WindowFlags buttons = Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                    | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint;
    // Customize hint with none of the title bar buttons, so the window offers no close, minimise,
    // maximise or system menu of its own; Chiudi is the way out.
    QVERIFY(shown->windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(!(shown->windowFlags() & buttons));

    // The window background must be a gradient brush; its first stop gives the top colour and its
    // last stop the bottom one.
    const QGradient* gradient = shown->palette().brush(QPalette::Window).gradient();
    QVERIFY(gradient);
    QCOMPARE(gradient->stops().first().second, top);
    QCOMPARE(gradient->stops().last().second, bottom);

    // The link's text also serves as its accessible name.
    QCOMPARE(shown->lnkWeb->text(), link);
    QCOMPARE(shown->lnkWeb->accessibleName(), link);
    QCOMPARE(shown->lnkWeb->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(shown->lnkWeb->font().pointSize(), 14);
    QVERIFY(shown->lnkWeb->font().underline());
    QCOMPARE(shown->lnkWeb->colour(), linkColour);
    QCOMPARE(shown->btnChiudi->text(), QStringLiteral("Chiudi"));
    QCOMPARE(shown->btnChiudi->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(shown->btnChiudi->font().pointSize(), 12);

    shown->show();
    QVERIFY(shown->isVisible());
    // A click on Chiudi must hide the window.
    QTest::mouseClick(shown->btnChiudi, Qt::LeftButton);
    QVERIFY(!shown->isVisible());
}

void TestInfo::helpWindowAtCreation()
{
    TfrmGuida help;
    // Before any topic is set the title label shows a placeholder.
    QCOMPARE(help.lblTitolo->text(), QStringLiteral("Argomento della guida."));
    QCOMPARE(help.lblTitolo->font().family(), QStringLiteral("Arial"));
    QCOMPARE(help.lblTitolo->font().pointSize(), 16);
    QVERIFY(help.lblTitolo->font().bold());
    QCOMPARE(help.lblTitolo->palette().color(QPalette::WindowText), QColor(220, 20, 60));
    // The label is the text's buddy, so the label's mnemonic moves focus to the text.
    QCOMPARE(help.lblTitolo->buddy(), help.txtGuida);
    QVERIFY(help.txtGuida->isReadOnly());
    QCOMPARE(help.txtGuida->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(help.txtGuida->font().pointSize(), 12);
    QVERIFY(help.txtGuida->font().bold());
    QCOMPARE(help.txtGuida->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(help.imgPDF->accessibleName(), QStringLiteral("Guida in formato PDF"));
}

void TestInfo::helpShowsTopicAndIsDestroyed()
{
    // Parent handed to MostraGuida; the dialog must be created as its child.
    QWidget owner;
    QPointer<QDialog> opened;
    QString title;
    QStringList blocks;
    // The callback runs while the modal dialog is up, so its state is captured here: by the time
    // MostraGuida returns, the dialog is gone, and the QPointer turns null when it is deleted.
    m_platform->modal.inside = [&](QDialog& dialog) {
        opened = &dialog;
        auto* help = qobject_cast<TfrmGuida*>(&dialog);
        QVERIFY(help);
        QCOMPARE(help->parentWidget(), &owner);
        title = help->lblTitolo->text();
        blocks = blocksOf(*help->txtGuida);
    };
    // Two paragraphs separated by a blank line; the editor is expected to show them as three
    // blocks with an empty one between.
    MostraGuida(&owner, QStringLiteral("Un argomento."), QStringLiteral("Primo paragrafo.\r\n\r\nSecondo, pi\u00f9 breve."));
    // Exactly one modal window opened, with the help caption.
    QCOMPARE(m_platform->modal.shownTitles, QStringList(" Guida all'utilizzo del software"));
    QCOMPARE(title, QStringLiteral("Un argomento."));
    QCOMPARE(blocks, QStringList({"Primo paragrafo.", "", "Secondo, pi\u00f9 breve."}));
    // Null means the dialog was destroyed after closing, not merely hidden.
    QVERIFY(opened.isNull());
}

void TestInfo::longTopicScrolls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scrolls");
    // The full overview must be taller than the text area; a single short line must not be.
    QTest::newRow("the overview") << helpTopic(HelpTopicId::Sguardo).text << true;
    QTest::newRow("one short paragraph") << "Una riga sola." << false;
}

void TestInfo::longTopicScrolls()
{
    QFETCH(QString, text);
    QFETCH(bool, scrolls);
    // Starts below any real maximum, so if the callback never ran the check below fails.
    int maximum = -1;
    m_platform->modal.inside = [&](QDialog& dialog) {
        // Read while the dialog is shown, when the scroll range reflects the laid-out text; a
        // maximum above zero means the text overflows the view.
        maximum = qobject_cast<TfrmGuida*>(&dialog)->txtGuida->verticalScrollBar()->maximum();
    };
    // A null parent is accepted for the help dialog.
    MostraGuida(nullptr, QStringLiteral("Titolo."), text);
    QVERIFY(maximum >= 0);
    QCOMPARE(maximum > 0, scrolls);
}

// ---- What the links hand to the desktop --------------------------------------

void TestInfo::linksHandOver_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("handle");
    QTest::addColumn<QByteArray>("expected");  // %1: the program folder
    const QByteArray web = maker::webAddress.toUtf8();
    // Blanks in subject and body are sent as %20, while the comma and colon stay literal.
    const QByteArray mail = "mailto:" + maker::emailAddress.toUtf8()
                            + "?subject=Software%20Memora&body=Salve,%20desidererei%20avere%20le%20seguenti%20"
                              "informazioni%20sul%20software%20in%20oggetto:";
    // The home window's bar picture opens the web address; the other rows click either the link or
    // the picture beside it.
    QTest::newRow("home, maker's bar") << "TfrmAvvio" << "imgMivrenaSoftware" << web;
    QTest::newRow("splash, link") << "TfrmSplash" << "lnkWeb" << web;
    QTest::newRow("splash, globe") << "TfrmSplash" << "picture" << web;
    QTest::newRow("information, link") << "TfrmInfo" << "lnkWeb" << mail;
    QTest::newRow("information, envelope") << "TfrmInfo" << "picture" << mail;
    QTest::newRow("help, link") << "TfrmGuida" << "lnkWeb" << QByteArray("file://%1/Guida.pdf");
    QTest::newRow("help, PDF icon") << "TfrmGuida" << "picture" << QByteArray("file://%1/Guida.pdf");
}

void TestInfo::linksHandOver()
{
    QFETCH(QString, window);
    QFETCH(QString, handle);
    QFETCH(QByteArray, expected);
    // The guide file is created first because the help links open nothing when it is missing.
    writeFile(m_platform->directory() + QStringLiteral("/Guida.pdf"));
    if (window == QLatin1String("TfrmAvvio")) {
        TfrmAvvio home;
        home.show();
        QTest::mouseClick(home.imgMivrenaSoftware, Qt::LeftButton);
    } else {
        const std::unique_ptr<LinkWindow> shown = makeLinkWindow(window);
        shown->show();
        QTest::mouseClick(linkHandle(*shown, handle), Qt::LeftButton);
    }
    // Exactly one URL handed to the desktop, compared in encoded form after "%1" is replaced, and
    // no message shown.
    QCOMPARE(m_platform->desktop.opened.size(), 1);
    QCOMPARE(m_platform->desktop.opened.first().toEncoded(), inDirectory(QString::fromUtf8(expected)).toUtf8());
    QVERIFY(m_platform->messages.shown.isEmpty());
}

void TestInfo::keysFollowALink_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("handle");
    QTest::addColumn<int>("key");
    // Three windows times two handles times three keys gives eighteen rows.
    for (const char* window : {"TfrmGuida", "TfrmInfo", "TfrmSplash"}) {
        for (const char* handle : {"lnkWeb", "picture"}) {
            QTest::addRow("%s, %s, Enter", window, handle) << window << handle << int(Qt::Key_Return);
            QTest::addRow("%s, %s, keypad Enter", window, handle) << window << handle << int(Qt::Key_Enter);
            QTest::addRow("%s, %s, Space", window, handle) << window << handle << int(Qt::Key_Space);
        }
    }
}

// A focused link or its picture is followed by Enter as by Space, and the
// window stays: Enter is not the default button's there.
void TestInfo::keysFollowALink()
{
    QFETCH(QString, window);
    QFETCH(QString, handle);
    QFETCH(int, key);
    writeFile(m_platform->directory() + QStringLiteral("/Guida.pdf"));
    const std::unique_ptr<LinkWindow> shown = makeLinkWindow(window);
    shown->show();
    // The window is made active so that focus and the key event reach the link.
    QApplication::setActiveWindow(shown.get());
    QAbstractButton* link = linkHandle(*shown, handle);
    link->setFocus();
    QTest::keyClick(link, Qt::Key(key));
    QCOMPARE(m_platform->desktop.opened.size(), 1);
    QVERIFY(shown->isVisible());
    // Closed explicitly so cleanup finds nothing visible.
    shown->close();
}

void TestInfo::everyFocusedControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"TfrmGuida", "TfrmInfo", "TfrmSplash"})
        QTest::newRow(window) << window;
}

// What takes the focus is announced by a name; the help's text by its topic.
void TestInfo::everyFocusedControlIsNamed()
{
    QFETCH(QString, window);
    const std::unique_ptr<LinkWindow> shown = makeLinkWindow(window);
    // The help text is given content before showing; its accessible name is checked below against
    // a fixed text, not against this content.
    if (auto* help = qobject_cast<TfrmGuida*>(shown.get()))
        help->txtGuida->setPlainText(QStringLiteral("Testo"));
    shown->show();
    int focusable = 0;
    // Walks every descendant and counts only those visible within the window that accept Tab
    // focus; each must carry a non-empty accessible name, and a failure reports its class name.
    for (QWidget* control : shown->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(shown.get()) || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        ++focusable;
        QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                 control->metaObject()->className());
    }
    // At least three focusable controls, so the loop cannot pass without having checked anything.
    QVERIFY(focusable >= 3);
    if (auto* help = qobject_cast<TfrmGuida*>(shown.get()))
        QCOMPARE(QAccessible::queryAccessibleInterface(help->txtGuida)->text(QAccessible::Name),
                 QStringLiteral("Testo della guida"));
    shown->close();
}

// The mail program receives the subject and the body exactly, blanks included.
void TestInfo::mailLinkCarriesSubjectAndBody()
{
    TfrmInfo info;
    info.show();
    QTest::mouseClick(info.lnkWeb, Qt::LeftButton);
    QCOMPARE(m_platform->desktop.opened.size(), 1);
    const QUrl mail = m_platform->desktop.opened.first();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    // In a mailto URL the address is the path; the subject and body are query items.
    QCOMPARE(mail.path(), maker::emailAddress);
    const QUrlQuery query(mail);
    // Fully decoded, so %20 turns back into a blank and the texts are compared exactly.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Software Memora"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), mailBody);
    // The encoded URL may not hold a raw blank.
    QVERIFY(!mail.toEncoded().contains(' '));
}

void TestInfo::missingGuideOpensNothing_data()
{
    QTest::addColumn<QString>("handle");
    QTest::newRow("link") << "lnkWeb";
    QTest::newRow("PDF icon") << "picture";
}

void TestInfo::missingGuideOpensNothing()
{
    QFETCH(QString, handle);
    // Unlike the other link tests, no Guida.pdf is written here: a click on either handle must
    // open nothing, show no message and leave the window on screen.
    TfrmGuida help;
    help.show();
    QTest::mouseClick(linkHandle(help, handle), Qt::LeftButton);
    QVERIFY(m_platform->desktop.opened.isEmpty());
    QVERIFY(m_platform->messages.shown.isEmpty());
    QVERIFY(help.isVisible());
}

void TestInfo::openRemovesShellQuotes_data()
{
    QTest::addColumn<QString>("existing");  // a file made in the program folder first
    QTest::addColumn<QString>("text");      // %1: the program folder
    QTest::addColumn<QByteArray>("expected");  // empty: nothing handed over
    // Quotes around a path are removed, blanks are encoded as %20 and accented letters as UTF-8
    // escapes, for example é as %C3%A9; rows with an empty first column create no file.
    QTest::newRow("quoted path with blanks") << "Le mie scadenze.xls" << "\"%1/Le mie scadenze.xls\""
                                             << QByteArray("file://%1/Le%20mie%20scadenze.xls");
    QTest::newRow("unquoted path") << "Guida.pdf" << "%1/Guida.pdf" << QByteArray("file://%1/Guida.pdf");
    QTest::newRow("accented file name") << "Perch\u00e9.xls" << "\"%1/Perch\u00e9.xls\""
                                        << QByteArray("file://%1/Perch%C3%A9.xls");
    QTest::newRow("quoted mailto") << "" << "\"mailto:mario.rossi@posta.example\""
                                   << QByteArray("mailto:mario.rossi@posta.example");
    QTest::newRow("mailto with accents") << "" << "\"mailto:a@posta.example?subject=Citt\u00e0 e perch\u00e9\""
                                         << QByteArray("mailto:a@posta.example?subject=Citt%C3%A0%20e%20perch%C3%A9");
    QTest::newRow("web address") << "" << "https://www.memora.example/" << QByteArray("https://www.memora.example/");
    // A missing file, empty quotes or empty text hand nothing to the desktop.
    QTest::newRow("quoted missing file") << "" << "\"%1/Manca.pdf\"" << QByteArray();
    QTest::newRow("empty quotes") << "" << "\"\"" << QByteArray();
    QTest::newRow("empty text") << "" << "" << QByteArray();
}

void TestInfo::openRemovesShellQuotes()
{
    QFETCH(QString, existing);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    // A file is created only when the row names one, so the missing-file row finds nothing there.
    if (!existing.isEmpty())
        writeFile(QDir(m_platform->directory()).filePath(existing));
    // Open receives the text after "%1" is replaced by the program folder.
    TMisc::Open(inDirectory(text));
    QList<QByteArray> opened;
    for (const QUrl& url : m_platform->desktop.opened)
        opened << url.toEncoded();
    // An empty expected value means no URL at all; otherwise exactly one, compared after the same
    // "%1" substitution; in neither case may a message be shown.
    QCOMPARE(opened, expected.isEmpty() ? QList<QByteArray>() : QList{inDirectory(QString::fromUtf8(expected)).toUtf8()});
    QVERIFY(m_platform->messages.shown.isEmpty());
}

void TestInfo::linkFeedback_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("handle");
    QTest::addColumn<bool>("releaseInside");
    // Three windows times two handles times two release places gives twelve rows.
    for (const char* window : {"TfrmGuida", "TfrmInfo", "TfrmSplash"}) {
        for (const char* handle : {"lnkWeb", "picture"}) {
            QTest::addRow("%s, %s, released on it", window, handle) << window << handle << true;
            QTest::addRow("%s, %s, released elsewhere", window, handle) << window << handle << false;
        }
    }
}

// Orange while held, dark blue on release; a release away from the link is no
// click and opens nothing.
void TestInfo::linkFeedback()
{
    QFETCH(QString, window);
    QFETCH(QString, handle);
    QFETCH(bool, releaseInside);
    writeFile(m_platform->directory() + QStringLiteral("/Guida.pdf"));
    const std::unique_ptr<LinkWindow> shown = makeLinkWindow(window);
    shown->show();
    QAbstractButton* target = linkHandle(*shown, handle);
    // Pressing either handle, the picture included, turns the link's own text to the pressed
    // colour.
    QTest::mousePress(target, Qt::LeftButton);
    QCOMPARE(shown->lnkWeb->colour(), linkPressedColour);
    // A release at (-30, -30) lies outside the target's rectangle, so the button emits no click,
    // yet the colour must still return to normal.
    QTest::mouseRelease(target, Qt::LeftButton, {}, releaseInside ? target->rect().center() : QPoint(-30, -30));
    QCOMPARE(shown->lnkWeb->colour(), linkColour);
    // Only a release on the target opens anything.
    QCOMPARE(m_platform->desktop.opened.size(), releaseInside ? 1 : 0);
}

// ---- The home window's buttons -----------------------------------------------

void TestInfo::homeButtonsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("overOpener");  // centred on the home window, else on the screen
    QTest::newRow("help") << "imgGuida" << " Guida all'utilizzo del software" << false;
    QTest::newRow("information") << "imgInfo" << " Informazioni su Memora" << false;
    QTest::newRow("splash") << "imgCopyright" << QStringLiteral(" Memora - ") + maker::name << true;
}

// The window opens modally over the home window; closing it neither rebuilds
// the home list nor replays the alert.
void TestInfo::homeButtonsOpenTheirWindows()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(bool, overOpener);
    // A sound file and a one-card archive are written before the home window is built, so it loads
    // the alert and fills its list at start.
    writeFile(m_platform->directory() + QStringLiteral("/Avviso.mp3"));
    writeArchive(m_platform->archive(), {makeCard("09/03/2014")});
    TfrmAvvio home;
    home.show();
    home.move(0, 0);
    // At start the list holds one entry and the alert plays once.
    QCOMPARE(home.lstRecords->lines().entries().size(), 1);
    QCOMPARE(m_platform->sound.plays, 1);
    // The archive is rewritten with two cards after the home window is built: if closing the
    // opened window rebuilt the list, the checks below would see two entries.
    writeArchive(m_platform->archive(), {makeCard("09/03/2014"), makeCard("10/03/2014")});

    QPointer<QDialog> opened;
    QWidget* parent = nullptr;
    QPoint centre;
    QString topicTitle;
    // Parent, centre and topic title are captured while the dialog is modal, since it is destroyed
    // before the click returns.
    m_platform->modal.inside = [&](QDialog& dialog) {
        opened = &dialog;
        parent = dialog.parentWidget();
        centre = dialog.frameGeometry().center();
        if (auto* help = qobject_cast<TfrmGuida*>(&dialog))
            topicTitle = help->lblTitolo->text();
    };
    QTest::mouseClick(homeButton(home, button), Qt::LeftButton);

    // Exactly one modal window opened, with the expected caption.
    QCOMPARE(m_platform->modal.shownTitles, QStringList(caption));
    QCOMPARE(parent, &home);
    QVERIFY(opened.isNull());
    // Help opened from the home window shows the overview topic.
    if (button == QLatin1String("imgGuida"))
        QCOMPARE(topicTitle, QStringLiteral("Uno sguardo a Memora."));
    // The splash is centred on the home window, the other two on the screen's available area.
    const QPoint expectedCentre = overOpener ? home.frameGeometry().center() : home.screen()->availableGeometry().center();
    // A window is placed before its first showing, when the width of its frame
    // is not known yet: allow for the frame.
    QVERIFY((centre - expectedCentre).manhattanLength() <= 8);

    QCOMPARE(home.lstRecords->lines().entries().size(), 1);
    // One sound load and one play overall: closing the window neither reloaded nor replayed the
    // alert, and no link was followed.
    QCOMPARE(m_platform->sound.loaded.size(), 1);
    QCOMPARE(m_platform->sound.plays, 1);
    QVERIFY(m_platform->desktop.opened.isEmpty());
}

// ---- The user guide ------------------------------------------------------------

// Every topic appears in the guide as its title followed by its paragraphs,
// in the order of the topics.
void TestInfo::guideSaysWhatHelpSays()
{
    // The search position only moves forward, so each topic must appear after the previous topic's
    // title.
    const QString guide = guideDocument()->toPlainText();
    qsizetype from = 0;
    for (const HelpTopicId id : helpTopicIds) {
        const HelpTopic topic = helpTopic(id);
        // Searched as title, newline, then paragraphs joined by single newlines, so the guide must
        // put each paragraph on a line of its own with no blank line between.
        const qsizetype at = guide.indexOf(topic.title + u'\n' + paragraphs(topic).join(u'\n'), from);
        QVERIFY2(at >= 0, qPrintable(topic.title));
        // The next search resumes just past this title.
        from = at + topic.title.size();
    }
}

void TestInfo::builtGuideIsComplete()
{
    // BUILT_GUIDE is a macro giving the path of the built PDF as a string literal.
    QFile guide(QStringLiteral(BUILT_GUIDE));
    QVERIFY(guide.open(QIODevice::ReadOnly));
    // The whole file is read into memory; in the page count below, every "/Type /Pages" also
    // matches "/Type /Page", so subtracting its occurrences leaves only page objects.
    const QByteArray bytes = guide.readAll();
    // A PDF header at the start, and the end-of-file marker at the end once trailing whitespace is
    // trimmed.
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    // A cover, and every topic from a page of its own.
    QVERIFY(bytes.count("/Type /Page") - bytes.count("/Type /Pages") >= 1 + int(std::size(helpTopicIds)));
}

int main(int argc, char* argv[])
{
    // The widgets need a QApplication before any test runs.
    QApplication application(argc, argv);
    // The shared runner runs TestInfo with the command-line arguments and returns its result as
    // the exit code.
    return memora::test::runTests(argc, argv, {memora::test::makeTest<TestInfo>});
}

#include "tst_info.moc"
