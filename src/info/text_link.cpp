#include "info/text_link.h"

#include "widgets/keys.h"

#include <QKeyEvent>
#include <QPainter>

namespace memora {

TextLink::TextLink(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setAccessibleName(text);
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    setFont(linkFont);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TextLink::setColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

QSize TextLink::sizeHint() const { return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(8, 6); }

void TextLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_colour);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// Enter on a focused link follows it: the window's default button would
// otherwise take the key and close the window with nothing opened.
void TextLink::keyPressEvent(QKeyEvent* event)
{
    if (isEnterKey(event->key())) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace memora
