// The keyboard focus ring: on every control that takes the focus, in every
// window, from the window's first showing, at least two pixels thick and
// standing out 3:1 from what the same pixels show without the focus.
#include "app/home_window.h"
#include "colours/colours.h"
#include "editor/card_editor.h"
#include "export/export_window.h"
#include "fake_platform.h"
#include "import/import_window.h"
#include "info/help_window.h"
#include "info/info_window.h"
#include "info/splash_window.h"
#include "widgets/focus_ring.h"
#include "widgets/picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace memora;

namespace {

// The relative luminance of an sRGB colour: each channel is made linear and then weighted, so
// white gives 1.0 and black gives 0.0.
double luminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

// True when the contrast ratio is at least 3:1. White against black gives (1.0 + 0.05) / (0.0 +
// 0.05) = 21; luminances 0.2 and 0.1 give 0.25 / 0.15 ≈ 1.67, which fails.
bool standsOut(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05) >= 3.0;
}

// How many pixels, going out from the control's edge at one point, changed
// 3:1 between the two pictures; a point outside the window counts as thick.
int thicknessAt(const QImage& before, const QImage& after, QPoint edge, QPoint outwards)
{
    // Looks at most six pixels outwards. The changed pixels are counted whether or not they touch,
    // so a gap inside the band only lowers the count by one.
    int changed = 0;
    for (int step = 0; step < 6; ++step) {
        const QPoint at = edge + outwards * step;
        // A control that sits flush with the window's edge has no room for a ring on that side, so
        // that side is counted as thick enough. For example, a control at x = 0 starts its left
        // probe at x = -1 and returns focusBandWidth at once.
        if (!before.rect().contains(at))
            return std::max(changed, focusBandWidth);
        if (standsOut(before.pixel(at), after.pixel(at)))
            ++changed;
    }
    return changed;
}

// The thinnest the ring is all around the control (in window coordinates).
int ringThickness(const QImage& before, const QImage& after, const QRect& control)
{
    // Starts well above the six pixels thicknessAt can report, so the first sample sets it; an
    // empty rectangle samples nothing and returns 1000.
    int thinnest = 1000;
    for (int x = control.left(); x <= control.right(); ++x) {
        // Each column is probed upwards from the row just above the control and downwards from the
        // row just below. Corners are never sampled.
        thinnest = std::min(thinnest, thicknessAt(before, after, {x, control.top() - 1}, {0, -1}));
        thinnest = std::min(thinnest, thicknessAt(before, after, {x, control.bottom() + 1}, {0, 1}));
    }
    for (int y = control.top(); y <= control.bottom(); ++y) {
        thinnest = std::min(thinnest, thicknessAt(before, after, {control.left() - 1, y}, {-1, 0}));
        thinnest = std::min(thinnest, thicknessAt(before, after, {control.right() + 1, y}, {1, 0}));
    }
    return thinnest;
}

QImage picture(QWidget& window)
{
    // Lets the repaint caused by a focus change reach the window before it is grabbed. The
    // conversion gives both pictures one format, so their pixels compare as plain colours.
    QCoreApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The ring around the control as the user sees it: the whole spin box or
// calendar whose inner part has the focus, but a dialog's button itself.
QWidget* outlined(QWidget* focused)
{
    QWidget* control = focused;
    // Climbs while the parent hands its focus to this widget and can take the focus itself. A date
    // edit's inner line edit is measured as the whole date edit, but a parent with NoFocus is not
    // climbed to.
    while (control->parentWidget() && control->parentWidget()->focusProxy() == control
           && control->parentWidget()->focusPolicy() != Qt::NoFocus)
        control = control->parentWidget();
    return control;
}

int ringThicknessOf(QWidget& window, QWidget* control)
{
    // Clearing any focus first means the two pictures differ only in whether control has the
    // focus.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    const QImage without = picture(window);
    control->setFocus(Qt::OtherFocusReason);
    const QImage with = picture(window);
    const QWidget* ringed = outlined(control);
    // The outlined widget's origin is mapped into window coordinates, so the rectangle matches
    // pixels in the grabbed pictures.
    return ringThickness(without, with, QRect(ringed->mapTo(&window, QPoint(0, 0)), ringed->size()));
}

bool showActive(QWidget& window)
{
    window.show();
    // The focus only shows in an active window; this returns false when activation times out, so
    // the caller's QVERIFY fails.
    return QTest::qWaitForWindowActive(&window);
}

// The preview of a sheet with its column choices, cards and a row left out.
std::unique_ptr<QWidget> importPreview()
{
    ImportSource source;
    // Rows are a header, one full card and a row with no date and only two cells.
    source.sheet.rows = {{QStringLiteral("Data"), QStringLiteral("Causale"), QStringLiteral("Colore")},
                         {QStringLiteral("15/03/2014"), QStringLiteral("Rata"), QStringLiteral("rosso")},
                         {QString(), QStringLiteral("Senza data")}};
    auto window = std::make_unique<TfrmImporta>(nullptr, QStringLiteral("schede.csv"), std::move(source));
    // remake must succeed, or there is no preview to measure; the test stops there.
    if (!window->remake())
        qFatal("no preview");
    return window;
}

using ControlMaker = std::function<QWidget*(QWidget*)>;

QList<QWidget*> focusableControls(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Keeps only what Tab reaches in this window: visible relative to the window, enabled, not
        // passing its focus to a proxy (the proxy is found on its own) and not inside another
        // top-level window.
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(&window) && child->isEnabled()
            && !child->focusProxy() && child->window() == &window)
            controls.append(child);
    }
    return controls;
}

}  // namespace

// Registers the std::function type so it can be a column of test data.
Q_DECLARE_METATYPE(ControlMaker)

class TestFocusRing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { showKeyboardFocus(); }
    // Each test function and data row gets a fresh platform, so fakes record nothing from earlier
    // runs; cleanup uninstalls it before the next one.
    void init() { m_platform = std::make_unique<test::FakePlatform>(); }
    void cleanup() { m_platform.reset(); }

    void ringAroundTheFocusedControl_data();
    void ringAroundTheFocusedControl();
    void ringFromTheFirstShowing();
    void ringOnEveryControlOfEveryWindow_data();
    void ringOnEveryControlOfEveryWindow();

private:
    std::unique_ptr<test::FakePlatform> m_platform;
};

void TestFocusRing::ringAroundTheFocusedControl_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<ControlMaker>("make");
    // One maker is reused on three backgrounds: light, dark and the steel blue.
    const auto pictureButton = [](QWidget* parent) -> QWidget* {
        return new PictureButton([](QPainter& painter, const QRectF& area) { painter.fillRect(area, alarmRed); },
                                 QStringLiteral("Prova"), parent);
    };
    QTest::newRow("picture button on steel blue") << steelBlue << ControlMaker(pictureButton);
    QTest::newRow("picture button on white") << QColor(Qt::white) << ControlMaker(pictureButton);
    QTest::newRow("picture button on dark grey") << darkGrey << ControlMaker(pictureButton);
    QTest::newRow("push button on dark grey") << darkGrey << ControlMaker([](QWidget* parent) -> QWidget* {
        return new QPushButton(QStringLiteral("Chiudi"), parent);
    });
    QTest::newRow("line edit on steel blue") << steelBlue << ControlMaker([](QWidget* parent) -> QWidget* {
        return new QLineEdit(parent);
    });
    QTest::newRow("combo box on light grey") << lightGrey << ControlMaker([](QWidget* parent) -> QWidget* {
        auto* combo = new QComboBox(parent);
        combo->addItems({QStringLiteral("00"), QStringLiteral("01")});
        return combo;
    });
    QTest::newRow("date field on dark brown") << darkBrown << ControlMaker([](QWidget* parent) -> QWidget* {
        return new QDateEdit(parent);
    });
    QTest::newRow("check box on sandy brown") << sandyBrown << ControlMaker([](QWidget* parent) -> QWidget* {
        return new QCheckBox(QStringLiteral("Impegno assolto"), parent);
    });
    QTest::newRow("button of a button box on light grey") << lightGrey << ControlMaker([](QWidget* parent) -> QWidget* {
        auto* box = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, parent);
        // The box places itself and returns its button, whose parent is the box; the test
        // therefore leaves that button's geometry alone.
        box->setGeometry(20, 70, 280, 60);
        return box->button(QDialogButtonBox::Yes);
    });
    QTest::newRow("text area on light blue") << lightBlue << ControlMaker([](QWidget* parent) -> QWidget* {
        return new QPlainTextEdit(parent);
    });
}

void TestFocusRing::ringAroundTheFocusedControl()
{
    QFETCH(QColor, background);
    QFETCH(ControlMaker, make);
    QWidget window;
    window.resize(320, 200);
    QPalette colours = window.palette();
    // The window is filled with the row's background, so the ring is measured against that colour.
    colours.setColor(QPalette::Window, background);
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    QWidget* control = make(&window);
    // Only a control made directly on the window is given the fixed 120 × 40 place in the middle.
    if (control->parentWidget() == &window)
        control->setGeometry(100, 80, 120, 40);
    QVERIFY(showActive(window));

    QVERIFY(ringThicknessOf(window, control) >= focusBandWidth);
}

// No key pressed: the focus that a window gives its first control on showing
// is drawn too.
void TestFocusRing::ringFromTheFirstShowing()
{
    QWidget window;
    window.resize(240, 160);
    auto* button = new PictureButton([](QPainter& painter, const QRectF& area) { painter.fillRect(area, excelGreen); },
                                     QStringLiteral("Esporta"), &window);
    button->setGeometry(80, 50, 60, 60);
    QVERIFY(showActive(window));
    // The button is the only control that takes the focus, so showing the window gives it the
    // focus without a key press.
    QCOMPARE(QApplication::focusWidget(), button);
    const QImage shown = picture(window);

    // Unlike ringThicknessOf, the focused picture comes first and the focus is taken away
    // afterwards. The button's geometry is already in window coordinates because the window is its
    // parent.
    button->clearFocus();
    const QImage unfocused = picture(window);

    QVERIFY(ringThickness(unfocused, shown, button->geometry()) >= focusBandWidth);
}

void TestFocusRing::ringOnEveryControlOfEveryWindow_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"TfrmAvvio", "TfrmArchivio_Scadenze", "TfrmExpImminenti", "TfrmGuida", "TfrmInfo",
                             "TfrmSplash", "TfrmImporta"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestFocusRing::ringOnEveryControlOfEveryWindow()
{
    QFETCH(QString, name);
    std::unique_ptr<QWidget> window;
    // Any name not matched earlier falls through to the splash window.
    if (name == QLatin1String("TfrmAvvio"))
        window = std::make_unique<TfrmAvvio>();
    else if (name == QLatin1String("TfrmArchivio_Scadenze"))
        window = std::make_unique<TfrmArchivio_Scadenze>();
    else if (name == QLatin1String("TfrmExpImminenti"))
        window = std::make_unique<TfrmExpImminenti>();
    else if (name == QLatin1String("TfrmGuida"))
        window = std::make_unique<TfrmGuida>();
    else if (name == QLatin1String("TfrmInfo"))
        window = std::make_unique<TfrmInfo>();
    else if (name == QLatin1String("TfrmImporta"))
        window = importPreview();
    else
        window = std::make_unique<TfrmSplash>();
    QVERIFY(showActive(*window));

    const QList<QWidget*> controls = focusableControls(*window);
    // An empty list would let the loop pass without measuring anything.
    QVERIFY(!controls.isEmpty());
    QStringList thin;
    // Every control is measured before the verdict, so one failure message lists each thin ring
    // with its object name, accessible name and thickness in pixels.
    for (QWidget* control : controls) {
        const int thickness = ringThicknessOf(*window, control);
        if (thickness < focusBandWidth)
            thin << QStringLiteral("%1 \"%2\": %3 px").arg(control->objectName(), control->accessibleName()).arg(thickness);
    }
    QVERIFY2(thin.isEmpty(), qPrintable(thin.join(QStringLiteral("; "))));
}

// The factory that main() passes to runTests for this class.
QObject* makeFocusRingTest() { return new TestFocusRing; }

#include "focus_ring_test.moc"
