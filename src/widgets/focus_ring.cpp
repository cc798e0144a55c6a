#include "widgets/focus_ring.h"

#include "colours/colours.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace memora {

namespace {

constexpr int ringWidth = 2 * focusBandWidth;

// Fills the band of the given width just inside the rectangle's edge.
void fillBand(QPainter& painter, const QRect& outer, int width, const QColor& colour)
{
    QPainterPath band;
    band.setFillRule(Qt::OddEvenFill);
    band.addRect(outer);
    band.addRect(outer.adjusted(width, width, -width, -width));
    painter.fillPath(band, colour);
}

// The application's style with the focus frame drawn as the ring, above the
// controls around it, so a ring that reaches over a neighbour is still whole.
class FocusRingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return ringWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element != CE_FocusFrame) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        fillBand(*painter, option->rect, focusBandWidth, focusRingLight);
        fillBand(*painter, option->rect.adjusted(focusBandWidth, focusBandWidth, -focusBandWidth, -focusBandWidth),
                 focusBandWidth, focusRingDark);
        painter->restore();
    }
};

// Whether the widget is an inner part of a control that takes the focus and
// hands it on to it (a spin box's text field, a calendar's day grid); a
// button that a group with no focus of its own (a dialog's button box) hands
// the focus to is a control of its own.
bool isPartOfControl(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && !widget->isWindow() && parent->focusProxy() == widget && parent->focusPolicy() != Qt::NoFocus;
}

// The control whose outline shows the focus: a control whose inner part has
// the focus is ringed whole, as the user sees it, not its part clipped by it.
QWidget* ringedControl(QWidget* focused)
{
    QWidget* control = focused;
    while (isPartOfControl(control))
        control = control->parentWidget();
    return control;
}

// One ring, moved to the control that takes the focus; it lives in that
// control's parent, so it goes when the window goes.
class FocusRingFollower : public QObject {
public:
    explicit FocusRingFollower(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
        follow(QApplication::focusWidget());
    }

private:
    void follow(QWidget* focused)
    {
        if (!focused || focused->isWindow()) {
            if (m_frame)
                m_frame->setWidget(nullptr);
            return;
        }
        QWidget* control = ringedControl(focused);
        if (!m_frame)
            m_frame = new QFocusFrame(control);
        m_frame->setWidget(control);
    }

    QPointer<QFocusFrame> m_frame;
};

}  // namespace

void showKeyboardFocus()
{
    // On the style the application chose (the platform's, or -style).
    QApplication::setStyle(new FocusRingStyle(QApplication::style()->name()));
    new FocusRingFollower(qApp);
}

}  // namespace memora
