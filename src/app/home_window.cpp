/*
 * The home window is built here with fixed-geometry pictures and buttons. Each time the program
 * shows it, it fills the imminent-card list from the archive by clicking a hidden button. The
 * list, the status pictures and the alert are all read from that one scan, which is kept in
 * m_listRead. A file watcher on the archive and the program folder, damped by a single-shot timer,
 * and a one-minute timer both call refreshIfStale. That call compares the day, the file stamp and
 * the written flag, and when any of them changed it rebuilds the list in place, keeping the
 * selection and the scroll.
 */
#include "app/home_window.h"

#include "colours/colours.h"
#include "export/export_window.h"
#include "info/help_window.h"
#include "info/info_window.h"
#include "info/maker.h"
#include "info/misc.h"
#include "info/splash_window.h"
#include "platform/platform.h"
#include "print/list_report.h"
#include "rules/card_rules.h"
#include "rules/card_scan.h"
#include "widgets/archive_failure.h"
#include "widgets/artwork.h"
#include "widgets/calendar_names.h"
#include "widgets/keys.h"
#include "widgets/summary_list.h"
#include "widgets/window_look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <unordered_set>

namespace memora {

namespace {

// The two status texts appear both in the bubble artwork and as the names of the bubbles and
// hourglasses, so a screen reader says what the picture says.
const QString presentText = QStringLiteral("Ci sono scadenze!");
const QString absentText = QStringLiteral("Non ci sono scadenze!");

// How often the window looks at the day and the archive file itself.
constexpr int staleCheckMs = 60 * 1000;
// Each watcher signal restarts this single-shot timer, so a burst of signals gives one check. For
// example, three signals 100 ms apart give one refreshIfStale 300 ms after the last.
constexpr int changeSettlesMs = 300;

// Marks the speech bubbles, which say whether something is due.
const char* const statusProperty = "memoraStatus";

// The speech bubbles as assistive tools read them: the text they show. A
// picture's interface is made as the picture is built, before it is marked,
// so the mark is read when the role is asked for.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* picture) : QAccessibleWidget(picture) {}
    QAccessible::Role role() const override
    {
        // Only the bubbles carry the mark. The hourglasses and every other Picture keep the
        // widget's usual role.
        return widget()->property(statusProperty).toBool() ? QAccessible::StaticText : QAccessibleWidget::role();
    }
};

// A Picture of any kind gets this interface. Any other object gets nullptr, which leaves it to
// Qt's other factories and its default.
QAccessibleInterface* pictureInterface(const QString&, QObject* object)
{
    auto* picture = qobject_cast<Picture*>(object);
    return picture ? new PictureAccessible(picture) : nullptr;
}

// The day is captured by value, so the whole scan judges every card against one day even if
// midnight passes while it runs.
CardFilter imminentCards(QDate day)
{
    return {ImminenteFields, [day](const TSchedaScadenza& card) { return Imminente(card, day); }};
}

}  // namespace

// createControls must run before FormCreate, which sets the calendar's date and switches the
// status pictures that it builds.
TfrmAvvio::TfrmAvvio() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Memora"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedClientSize(this, 988, 660);
    setGradientBackground(this, steelBlue, Qt::white);
    createDecoration();
    createControls();
    FormCreate();
    centreWindow(this);
}

void TfrmAvvio::createDecoration()
{
    auto* frameLeft = new QWidget(this);
    frameLeft->setGeometry(12, 12, 296, 596);
    frameLeft->setStyleSheet(QStringLiteral("background: rgba(255,255,255,90); border-radius: 8px;"));
    auto* frameRight = new QWidget(this);
    frameRight->setGeometry(320, 12, 656, 596);
    frameRight->setStyleSheet(QStringLiteral("background: rgba(255,255,255,60); border-radius: 8px;"));

    auto* logo = new Picture(art::logo(QStringLiteral("Memora")), QStringLiteral("Memora"), this);
    logo->setGeometry(330, 18, 400, 64);
    auto* person = new Picture(art::person(steelBlue.darker(130)), QString(), this);
    person->setGeometry(740, 96, 60, 90);
    auto* instructions = new Picture(
        art::note(QStringLiteral("Selezionare una data dal calendario e fare clic sui pulsanti in calce per "
                                 "visualizzare le scadenze relative a un giorno o a un mese dell'anno."),
                  noteYellow),
        QString(), this);
    instructions->setGeometry(24, 24, 272, 82);
    auto* arrow = new Picture(art::arrow(alarmRed), QString(), this);  // part of the artwork, never shown
    arrow->setGeometry(300, 300, 40, 30);
    arrow->hide();
}

void TfrmAvvio::createControls()
{
    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setGeometry(24, 116, 272, 220);
    calAppuntamenti->setAccessibleName(QStringLiteral("Calendario"));
    nameCalendarParts(calAppuntamenti);
    calAppuntamenti->setDateEditEnabled(false);  // days are picked, not typed (see the date picker)

    btnGiorno = new PictureButton(art::captionButton(QStringLiteral("SCADENZE DEL GIORNO"), steelBlue.darker(120), 9),
                                  QStringLiteral("SCADENZE DEL GIORNO"), this);
    btnGiorno->setGeometry(24, 346, 132, 52);
    btnMese = new PictureButton(art::captionButton(QStringLiteral("SCADENZE DEL MESE"), steelBlue.darker(120), 9),
                                QStringLiteral("SCADENZE DEL MESE"), this);
    btnMese->setGeometry(164, 346, 132, 52);

    appApriArchivio = new PictureButton(art::deskCalendar(), QStringLiteral("Apri archivio"), this);
    appApriArchivio->setGeometry(94, 420, 132, 112);
    btnArchivio = new PictureButton(art::captionButton(QStringLiteral("APRI ARCHIVIO"), alarmRed, 12),
                                    QStringLiteral("APRI ARCHIVIO"), this);
    btnArchivio->setGeometry(44, 544, 232, 48);

    imgInfo = new PictureButton(art::roundIcon(QStringLiteral("i"), steelBlue), QStringLiteral("Informazioni"), this);
    imgInfo->setGeometry(872, 24, 42, 42);
    imgGuida = new PictureButton(art::roundIcon(QStringLiteral("?"), iconGreen), QStringLiteral("Guida"), this);
    imgGuida->setGeometry(922, 24, 42, 42);
    addShortcut(imgGuida, QKeySequence(Qt::Key_F1));

    // A function-local static runs its initializer once per process, so the factory is installed
    // only once however many home windows are built.
    static const bool statusReadAsText = [] {
        QAccessible::installFactory(pictureInterface);
        return true;
    }();
    Q_UNUSED(statusReadAsText);
    imgPresenti = new Picture(art::speechBubble(presentText, alarmRed), presentText, this);
    imgAssenti = new Picture(art::speechBubble(absentText, QColor(40, 90, 190)), absentText, this);
    imgScadenzeSI = new Picture(art::hourglass(alarmRed, QColor(120, 60, 40)), presentText, this);
    imgScadenzeNO = new Picture(art::hourglass(midGrey, QColor(100, 100, 100)), absentText, this);
    // Both bubbles share one place, as do the two hourglasses. showImminentState shows at most one
    // of each pair, so they overlap without clashing.
    for (Picture* bubble : {imgPresenti, imgAssenti}) {
        bubble->setProperty(statusProperty, true);
        bubble->setGeometry(332, 92, 300, 96);
    }
    for (Picture* glass : {imgScadenzeSI, imgScadenzeNO})
        glass->setGeometry(648, 96, 72, 92);

    btnExcel = new PictureButton(art::captionButton(QStringLiteral("Esporta in Excel"), QColor(30, 130, 70), 10),
                                 QStringLiteral("Esporta in Excel"), this);
    btnExcel->setGeometry(820, 92, 148, 44);
    btnStampa = new PictureButton(art::captionButton(QStringLiteral("Stampa riepilogo"), QColor(90, 90, 140), 10),
                                  QStringLiteral("Stampa riepilogo"), this);
    btnStampa->setGeometry(820, 144, 148, 44);

    lstRecords = new SummaryList(14, this);
    lstRecords->setGeometry(332, 200, 632, 396);
    lstRecords->setAccessibleName(QStringLiteral("Scadenze imminenti"));

    // The hidden button is the single way the list gets filled. FormShow and refresh call click(),
    // which runs btnCaricaListaClick at once through the direct connection.
    btnCaricaLista = new QPushButton(this);
    btnCaricaLista->hide();

    imgCopyright = new PictureButton(art::roundIcon(QStringLiteral("\u00a9"), frameGrey),
                                     QStringLiteral("Copyright"), this);
    imgCopyright->setGeometry(16, 616, 36, 36);
    imgMivrenaSoftware = new PictureButton(
        art::noticeBar(QStringLiteral("%1 - software libero da usare - visita il sito %2")
                           .arg(maker::name, maker::webAddressShown()),
                       QColor(40, 70, 120)),
        QStringLiteral("Sito del produttore"), this);
    imgMivrenaSoftware->setDescription(maker::webAddressShown());
    imgMivrenaSoftware->setGeometry(62, 620, 560, 28);
    imgEsci = new PictureButton(art::roundIcon(QStringLiteral("\u2715"), alarmRed), QStringLiteral("Esci"), this);
    imgEsci->setGeometry(936, 616, 36, 36);

    connect(btnCaricaLista, &QPushButton::clicked, this, &TfrmAvvio::btnCaricaListaClick);
    connect(btnArchivio, &QAbstractButton::clicked, this, &TfrmAvvio::appApriArchivioClick);
    connect(appApriArchivio, &QAbstractButton::clicked, this, &TfrmAvvio::appApriArchivioClick);
    connect(btnStampa, &QAbstractButton::clicked, this, &TfrmAvvio::btnStampaClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgInfo, &QAbstractButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgCopyright, &QAbstractButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgMivrenaSoftware, &QAbstractButton::clicked, this, &TfrmAvvio::imgMivrenaSoftwareClick);
    connect(imgEsci, &QAbstractButton::clicked, this, &TfrmAvvio::imgEsciClick);
    connect(btnExcel, &QAbstractButton::clicked, this, &TfrmAvvio::btnExcelClick);
    connect(btnGiorno, &QAbstractButton::clicked, this, &TfrmAvvio::btnGiornoClick);
    connect(btnMese, &QAbstractButton::clicked, this, &TfrmAvvio::btnMeseClick);

    // The tab chain follows the screen: the left column top to bottom, then the right column, then
    // the bottom bar.
    setTabChain({calAppuntamenti, btnGiorno, btnMese, appApriArchivio, btnArchivio, imgInfo, imgGuida, btnExcel,
                 btnStampa, lstRecords, imgCopyright, imgMivrenaSoftware, imgEsci});
}

void TfrmAvvio::FormCreate()
{
    calAppuntamenti->setSelectedDate(today());
    // No scan has run yet, so the none pictures show until FormShow fills the list.
    showImminentState(ImminentState::None);
    m_watcher = new QFileSystemWatcher(this);
    m_changeSettles = new QTimer(this);
    m_changeSettles->setSingleShot(true);
    m_changeSettles->setInterval(changeSettlesMs);
    m_staleCheck = new QTimer(this);
    m_staleCheck->setInterval(staleCheckMs);
    // A card rewritten in place may leave the file's size and time as they were.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // Only this signal sets the flag. The stamp alone would miss an in-place rewrite, so the
        // next check rebuilds whatever the stamp says.
        m_archiveWritten = true;
        m_changeSettles->start();
    });
    // A folder change only restarts the damping timer. Whether the archive was replaced is then
    // judged by comparing the stamp.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_changeSettles, qOverload<>(&QTimer::start));
    connect(m_changeSettles, &QTimer::timeout, this, &TfrmAvvio::refreshIfStale);
    connect(m_staleCheck, &QTimer::timeout, this, &TfrmAvvio::refreshIfStale);
}

void TfrmAvvio::showImminentState(ImminentState state)
{
    // With Unknown both flags are false, so all four pictures are hidden.
    const bool present = state == ImminentState::Present;
    const bool none = state == ImminentState::None;
    imgPresenti->setVisible(present);
    imgScadenzeSI->setVisible(present);
    imgAssenti->setVisible(none);
    imgScadenzeNO->setVisible(none);
}

void TfrmAvvio::btnCaricaListaClick()
{
    // Taken before the scan: a save during it makes the list stale again.
    m_listedDay = today();
    m_listedStamp = stampOf(archiveFile());
    m_archiveWritten = false;
    SummaryScan scan = summaryLines(archiveFile(), imminentCards(today()));
    // The result is kept before the entries are moved into the list, because showListState and
    // reportIncompleteScan read it after this returns.
    m_listRead = scan;
    lstRecords->lines().setEntries(std::move(scan.entries));
}

// The list, the pictures and the alert come from one scan: the count is the
// list's length, so another copy saving a card meanwhile can never leave a
// listed card under the none pictures. An archive that could not be read in
// full is reported; when no imminent card came before the failure, no
// picture claims there is none.
void TfrmAvvio::FormShow()
{
    // The click fills the list and resets the day, the stamp and the written flag before the
    // pictures and the alert read the list.
    btnCaricaLista->click();
    showListState();
    if (lstRecords->lines().rowCount() > 0)
        playAlert();
    reportIncompleteScan(this, m_listRead);
    // Told once the window is on screen, where a screen reader is listening.
    QMetaObject::invokeMethod(this, &TfrmAvvio::announceImminentState, Qt::QueuedConnection);
    // The archive is replaced by a rename as often as written in place: its
    // folder is watched too.
    for (const QString& path : {archiveFile(), programDirectory()})
        if (QFileInfo::exists(path) && !m_watcher->files().contains(path) && !m_watcher->directories().contains(path))
            m_watcher->addPath(path);
    // The minute timer starts only once the window is shown. Starting it again on a later showing
    // restarts its interval.
    m_staleCheck->start();
}

void TfrmAvvio::showListState()
{
    // Rows present gives Present. No rows and a complete read gives None. No rows after a failed
    // read gives Unknown, so no picture claims there is nothing due.
    if (lstRecords->lines().rowCount() > 0)
        showImminentState(ImminentState::Present);
    else
        showImminentState(m_listRead.complete ? ImminentState::None : ImminentState::Unknown);
}

void TfrmAvvio::playAlert()
{
    // The sound file sits in the program folder. It plays only when it loads, so a missing file
    // stays silent.
    if (platform().sound->load(QDir(programDirectory()).filePath(QStringLiteral("Avviso.mp3"))))
        platform().sound->play();
}

TfrmAvvio::ArchiveStamp TfrmAvvio::stampOf(const QString& path)
{
    const QFileInfo file(path);
    // The file's existence, size and modification time are compared together by ArchiveStamp's ==,
    // and any one differing makes the list stale.
    return {file.exists(), file.size(), file.lastModified()};
}

void TfrmAvvio::refreshIfStale()
{
    // While the window is hidden nothing is rebuilt, because the next program-made showing rescans
    // through FormShow. For example, after midnight today() differs from m_listedDay, and the list
    // is rebuilt even though the file did not change.
    if (isVisible() && (m_archiveWritten || today() != m_listedDay || !(stampOf(archiveFile()) == m_listedStamp)))
        refresh();
    // A file replaced by a rename is no longer watched under its name.
    const QString archive = archiveFile();
    if (QFileInfo::exists(archive) && !m_watcher->files().contains(archive))
        m_watcher->addPath(archive);
}

void TfrmAvvio::refresh()
{
    // Everything needed from the old list is copied out before the click, since the click replaces
    // the list's entries.
    const SummaryLines& before = lstRecords->lines().entries();
    std::unordered_set<int> listed;
    for (const SummaryEntry& entry : before)
        listed.insert(entry.cardNumber);
    const int selected = lstRecords->selectedRow();
    // A card number of 0 stands for no selection, and only a positive number is searched for
    // afterwards.
    const int selectedCard = selected >= 0 ? before[std::size_t(selected)].cardNumber : 0;
    const int down = lstRecords->verticalScrollBar()->value();
    const int across = lstRecords->horizontalScrollBar()->value();
    const bool wasComplete = m_listRead.complete;
    const QDate listedDay = m_listedDay;

    btnCaricaLista->click();
    const SummaryLines& after = lstRecords->lines().entries();
    bool newCard = false;
    // The selection is found again by card number, not by row, because rows can shift. For
    // example, with {3, 7} listed before and {3, 7, 9} after, 9 is new and the alert sounds. With
    // {3, 7} before and {7} after, there is no alert.
    for (std::size_t row = 0; row < after.size(); ++row) {
        if (selectedCard > 0 && after[row].cardNumber == selectedCard)
            lstRecords->selectRow(int(row));
        newCard = newCard || listed.count(after[row].cardNumber) == 0;
    }
    // The scroll values are put back after the rebuild, which may have moved them.
    lstRecords->verticalScrollBar()->setValue(down);
    lstRecords->horizontalScrollBar()->setValue(across);
    // The calendar follows the new day, unless the user chose another day on it.
    if (calAppuntamenti->selectedDate() == listedDay)
        calAppuntamenti->setSelectedDate(today());
    showListState();
    if (newCard)
        playAlert();
    // A failure is told once, not at every look while it lasts.
    if (wasComplete)
        reportIncompleteScan(this, m_listRead);
}

// A blind user is told at once whether something is due, as the pictures
// tell everyone else.
void TfrmAvvio::announceImminentState()
{
    // Only the visible bubble is announced. In the Unknown state neither bubble is visible and
    // nothing is said.
    for (Picture* bubble : {imgPresenti, imgAssenti}) {
        if (bubble->isVisibleTo(this)) {
            QAccessibleEvent alert(bubble, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
}

// Any alert still playing stops when the window closes.
void TfrmAvvio::FormClose() { platform().sound->stop(); }

void TfrmAvvio::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimised. Only
    // shows the program asks for, like show() on returning from the editor, rescan the archive.
    if (!event->spontaneous())
        FormShow();
}

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmAvvio::appApriArchivioClick()
{
    // With no editor set, the button does nothing.
    if (!m_editor)
        return;
    m_editor->show();
    // Hidden, the window ignores stale checks, and showing it again rescans the archive.
    hide();
}

void TfrmAvvio::btnStampaClick()
{
    // What is printed is the list as it stands, without a new scan.
    StampaRiepilogo(this, QStringLiteral("Riepilogo scadenze imminenti"), lstRecords->lines().entries().texts());
}

void TfrmAvvio::btnExcelClick()
{
    // The export view lives on the stack and runs modally, so it is gone when the call returns.
    TfrmExpImminenti view(this);
    platform().modal->run(view);
}

void TfrmAvvio::btnGiornoClick()
{
    // The day view gets the day selected on the calendar, which refresh moves to the new day only
    // when the user had left it on the listed day.
    TfrmExpGiornaliere view(this, calAppuntamenti->selectedDate());
    platform().modal->run(view);
}

void TfrmAvvio::btnMeseClick()
{
    // The month view is given the same selected date as the day button.
    TfrmExpMensili view(this, calAppuntamenti->selectedDate());
    platform().modal->run(view);
}

// The help, information and splash windows are modal over this one; closing
// them does not show this window again, so the list is not rebuilt.
void TfrmAvvio::imgGuidaClick() { MostraGuida(this, HelpTopicId::Sguardo); }

void TfrmAvvio::imgInfoClick()
{
    TfrmInfo window(this);
    platform().modal->run(window);
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash window(this);
    platform().modal->run(window);
}

void TfrmAvvio::imgMivrenaSoftwareClick() { TMisc::Open(maker::webAddress); }

void TfrmAvvio::imgEsciClick()
{
    // close() runs closeEvent, which stops the sound, and then quit ends the event loop.
    close();
    QCoreApplication::quit();
}

}  // namespace memora
