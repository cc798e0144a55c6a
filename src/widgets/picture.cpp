/*
 * Draws caller-supplied artwork in two widgets, a plain Picture and a clickable PictureButton.
 * Each paint event calls the stored Artwork with an antialiased painter and the widget's whole
 * rectangle as a QRectF; while the button is held down, that rectangle moves one pixel right and
 * down, so the artwork looks pressed. Both turn mouse tracking on, so hovered is emitted on every
 * pointer move over them, with or without a button held.
 */
#include "widgets/picture.h"

#include "widgets/keys.h"

#include <QKeyEvent>
#include <QPainter>

namespace memora {

Picture::Picture(Artwork artwork, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), m_artwork(std::move(artwork))
{
    setAccessibleName(accessibleName);
    setMouseTracking(true);
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_artwork(painter, QRectF(rect()));
}

void Picture::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered();
    QWidget::mouseMoveEvent(event);
}

PictureButton::PictureButton(Artwork artwork, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), m_artwork(std::move(artwork))
{
    setText(caption);
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the focus in the field that has it, so Tab goes on from
    // there and Enter does not press the picture again.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
}

void PictureButton::setDescription(const QString& description)
{
    setAccessibleDescription(description);
    setToolTip(description);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF area(rect());
    if (isDown())
        area.translate(1, 1);
    m_artwork(painter, area);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered();
    QAbstractButton::mouseMoveEvent(event);
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    // Return and keypad Enter click the button; every other key, Space among them, goes to
    // QAbstractButton.
    if (isEnterKey(event->key())) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace memora
