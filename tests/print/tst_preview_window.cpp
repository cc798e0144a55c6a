// The preview window: the pages it shows, the zoom it opens at and its five
// commands, for the mouse and for screen readers.
#include "fake_platform.h"
#include "print/card_template.h"
#include "print/list_template.h"
#include "print/preview_window.h"
#include "print_tests.h"
#include "report_probe.h"

#include <QAccessible>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTest>

using namespace memora;
using namespace memora::test;

namespace {
// A list report of "Riga 1" to "Riga count", laid out landscape. In these tests, 3 lines fit on
// one page and 120 lines take 3 pages.
ReportDocument listOfLines(int count)
{
    QStringList lines;
    for (int index = 1; index <= count; ++index)
        lines << QStringLiteral("Riga %1").arg(index);
    ReportTemplate report = listTemplate();
    fillListTemplate(report, QStringLiteral("Riepilogo scadenze in archivio"), lines);
    return layoutReport(report, QDate(2014, 3, 10));
}

// A one-page portrait card report with only a date and a causale filled in.
ReportDocument cardPage()
{
    CardControls card;
    card.txtData = QStringLiteral("12/03/2014");
    card.txtCausale = QStringLiteral("Rata mutuo");
    ReportTemplate report = cardTemplate();
    fillCardTemplate(report, card, QDate(2014, 3, 10), QTime(9, 30, 0));
    return layoutReport(report, QDate(2014, 3, 10));
}

// The actions' captions, in their order in the toolbar or menu.
QStringList textsOf(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}
}  // namespace

class TestPreviewWindow : public QObject {
    Q_OBJECT

private slots:
    // A new fake platform per test, so its print and message records start empty each time.
    void init() { m_platform = std::make_unique<FakePlatform>(); }
    void cleanup() { m_platform.reset(); }
    void onlyFiveCommands();
    void opensAtThePageWidth();
    void commandsReachByScreenReader();
    void zoomChoicesReachByScreenReader();
    void printsTheShownDocument();
    void thumbnailsShowEveryPage();
    void fullScreenAndClose();
    void opensWithinTheScreen();
    void everyFocusedControlIsNamed();

private:
    std::unique_ptr<FakePlatform> m_platform;
};

void TestPreviewWindow::onlyFiveCommands()
{
    PreviewWindow window(listOfLines(3), nullptr);
    QCOMPARE(textsOf(window.toolBar->actions()),
             QStringList({"Stampa", "Zoom", "Schermo intero", "Miniature", "Chiudi"}));
    QCOMPARE(textsOf(window.zoomMenu->actions()),
             QStringList({"Ingrandisci", "Riduci", "Adatta alla pagina", "Adatta alla larghezza"}));
    QCOMPARE(window.pages->pageCount(), 1);
    // The list report is laid out landscape, and the preview keeps that orientation.
    QCOMPARE(window.pages->orientation(), QPageLayout::Landscape);
}

// Fitted to the whole page, the card's 7-point text cannot be read.
void TestPreviewWindow::opensAtThePageWidth()
{
    PreviewWindow window(cardPage(), nullptr);
    window.show();
    QCOMPARE(window.pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
    const qreal opened = window.pages->zoomFactor();
    window.pages->fitInView();
    // For the portrait card, the width-fitted zoom must be more than one and a half times the
    // whole-page zoom.
    QVERIFY2(opened > window.pages->zoomFactor() * 1.5, "a portrait page at its width is far larger than whole");
}

// Every toolbar command has its name and a command a screen reader can give.
void TestPreviewWindow::commandsReachByScreenReader()
{
    PreviewWindow window(listOfLines(3), nullptr);
    window.show();
    QStringList names;
    for (QAction* action : window.toolBar->actions()) {
        // Goes through the button the toolbar made for each action, since that button is what a
        // screen reader reaches.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window.toolBar->widgetForAction(action));
        QVERIFY(button && button->actionInterface());
        names << button->text(QAccessible::Name);
        QVERIFY2(!button->actionInterface()->actionNames().isEmpty(), qPrintable(action->text()));
    }
    QCOMPARE(names, QStringList({"Stampa", "Zoom", "Schermo intero", "Miniature", "Chiudi"}));
    QAccessibleInterface* zoom = QAccessible::queryAccessibleInterface(window.toolBar->widgetForAction(window.zoomAction));
    // The Zoom button is exposed as a button with a menu, and its actions include opening that
    // menu.
    QCOMPARE(zoom->role(), QAccessible::ButtonMenu);
    QVERIFY(zoom->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
}

// The screen reader's command on Zoom opens its menu, whose choices it reads
// with their shortcuts and can choose.
void TestPreviewWindow::zoomChoicesReachByScreenReader()
{
    PreviewWindow window(cardPage(), nullptr);
    window.show();
    QAccessibleInterface* zoom = QAccessible::queryAccessibleInterface(window.toolBar->widgetForAction(window.zoomAction));
    QVERIFY(zoom->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // Filled in by the timer's lambda, which runs inside the menu's event loop, and checked once
    // doAction has returned.
    bool opened = false;
    QAccessible::Role role = QAccessible::NoRole;
    QStringList names;
    QStringList shortcuts;
    // The menu runs its own event loop until it closes: it is read from there.
    QTimer::singleShot(0, &window, [&] {
        opened = window.zoomMenu->isVisible();
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(window.zoomMenu);
        role = menu->role();
        for (int k = 0; k < menu->childCount(); ++k) {
            QAccessibleInterface* choice = menu->child(k);
            // Only menu items that can be pressed are read, so separators and other children are
            // left out.
            if (choice->role() == QAccessible::MenuItem
                && choice->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())) {
                names << choice->text(QAccessible::Name);
                shortcuts << choice->text(QAccessible::Accelerator);
            }
        }
        // Child 2 is "Adatta alla pagina"; pressing it is why the zoom mode becomes FitInView at
        // the end.
        if (menu->childCount() > 2)
            menu->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Closing the menu ends its event loop, which lets doAction return.
        window.zoomMenu->close();
    });
    zoom->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());

    QVERIFY(opened);
    QCOMPARE(role, QAccessible::PopupMenu);
    QCOMPARE(names, QStringList({"Ingrandisci", "Riduci", "Adatta alla pagina", "Adatta alla larghezza"}));
    // The first two choices show the platform's own zoom-in and zoom-out keys; the two fit choices
    // have none.
    QCOMPARE(shortcuts, QStringList({QKeySequence(QKeySequence::ZoomIn).toString(QKeySequence::NativeText),
                                     QKeySequence(QKeySequence::ZoomOut).toString(QKeySequence::NativeText),
                                     QString(), QString()}));
    QCOMPARE(window.pages->zoomMode(), QPrintPreviewWidget::FitInView);
}

void TestPreviewWindow::printsTheShownDocument()
{
    PreviewWindow window(listOfLines(120), nullptr);
    window.printAction->trigger();
    // The print command goes through the platform's print dialog once, with the preview as its
    // parent.
    QCOMPARE(m_platform->printing.dialogs, 1);
    QCOMPARE(m_platform->printing.parents.value(0), &window);
    const ReportDocument& printed = m_platform->printing.printed.at(0);
    QCOMPARE(printed.pages.size(), 3u);
    // The third of the three printed pages ends with the 120th line, so the whole shown document
    // was printed.
    QCOMPARE(placedLines(printed.pages[2], QStringLiteral("txtRiepilogo")).back().text, QStringLiteral("Riga 120"));
}

void TestPreviewWindow::thumbnailsShowEveryPage()
{
    PreviewWindow window(listOfLines(120), nullptr);
    window.show();
    QCOMPARE(window.pages->pageCount(), 3);
    QVERIFY(!window.thumbnails->isVisible());
    window.thumbnailsAction->trigger();
    QVERIFY(window.thumbnails->isVisible());
    QCOMPARE(window.thumbnails->count(), 3);
    QCOMPARE(window.thumbnails->item(2)->text(), QStringLiteral("Pagina 3"));
    window.thumbnails->setCurrentRow(2);
    // Thumbnail rows count from 0 and preview pages from 1: row 2 is page 3.
    QCOMPARE(window.pages->currentPage(), 3);
    window.thumbnails->setCurrentRow(0);
    QCOMPARE(window.pages->currentPage(), 1);
    window.thumbnailsAction->trigger();
    QVERIFY(!window.thumbnails->isVisible());
}

void TestPreviewWindow::fullScreenAndClose()
{
    PreviewWindow window(listOfLines(1), nullptr);
    window.show();
    window.fullScreenAction->trigger();
    QVERIFY(window.isFullScreen());
    window.fullScreenAction->trigger();
    QVERIFY(!window.isFullScreen());
    window.closeAction->trigger();
    QVERIFY(!window.isVisible());
    // The close command ends the preview as a rejected dialog.
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

// Centred in the screen's available area, title bar included, and no larger.
void TestPreviewWindow::opensWithinTheScreen()
{
    PreviewWindow window(cardPage(), nullptr);
    window.show();
    const QRect area = window.screen()->availableGeometry();
    // The test only means something on a screen smaller than the window asks for; on a larger
    // screen this check fails.
    QVERIFY(area.width() < 980 || area.height() < 720 + 24);  // the screen is smaller than the window asks
    const QRect frame = window.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(frame.x()).arg(frame.y())
                                                  .arg(frame.width()).arg(frame.height())
                                                  .arg(area.width()).arg(area.height())));
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // Horizontal centring is allowed 8 pixels of slack; vertical centring is allowed one title
    // bar, since the frame includes the title bar.
    QVERIFY(qAbs(frame.center().x() - area.center().x()) <= 8);
    QVERIFY(qAbs(frame.center().y() - area.center().y()) <= titleBar);
}

// Whatever takes the focus is announced by a name.
void TestPreviewWindow::everyFocusedControlIsNamed()
{
    PreviewWindow window(cardPage(), nullptr);
    window.show();
    int focusable = 0;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Skips controls that are hidden, that take no focus from Tab, or that hand their focus to
        // a proxy, which is checked in their place.
        if (!control->isVisibleTo(&window) || !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
            continue;
        ++focusable;
        QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                 control->metaObject()->className());
    }
    // At least one control must be checked, so the test cannot pass with nothing to check.
    QVERIFY(focusable > 0);
}

// The factory a test runner calls to make this test object.
QObject* makePreviewWindowTest() { return new TestPreviewWindow; }

#include "tst_preview_window.moc"
