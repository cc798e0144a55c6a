/*
 * Builds Artwork values: closures that paint a figure into whatever rectangle they are later
 * handed, capturing colour, caption or step by value so they outlive the call that made them. The
 * title band and the arrow button share one look: a face filled top to bottom from a lighter tint
 * of the colour to the colour itself, edged by a darker tint. Nothing is painted until a returned
 * closure is called with a painter and a rectangle.
 */
#include "editor/editor_artwork.h"

#include "widgets/artwork.h"
#include "colours/colours.h"

#include <QPainter>
#include <QPainterPath>

namespace memora::art {

namespace {

QLinearGradient downward(const QRectF& r, const QColor& colour)
{
    return verticalGradient(r, colour.lighter(140), colour);
}

}  // namespace

Artwork titleBand(const QString& caption, const QColor& colour, int pointSize)
{
    return [=](QPainter& p, const QRectF& r) {
        p.setPen(QPen(colour.darker(140), 1));
        p.setBrush(downward(r, colour));
        // Inset by half a pixel so the one-pixel edge falls wholly inside r instead of half
        // outside it.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.setFont(QFont(QStringLiteral("Verdana"), pointSize, QFont::Bold));
        // A shadow: the caption first goes one pixel down and right in translucent black, then
        // white over it.
        p.setPen(QColor(0, 0, 0, 80));
        p.drawText(r.translated(1, 1), Qt::AlignCenter, caption);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, caption);
    };
}

Artwork navigationArrow(Step step, const QColor& colour)
{
    return [=](QPainter& p, const QRectF& r) {
        const QRectF face = r.adjusted(1, 1, -1, -1);
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(downward(face, colour));
        p.drawRoundedRect(face, 4, 4);
        // Next and Last point right; First and Last add a bar at the tip.
        const bool forward = step == Step::Next || step == Step::Last;
        const bool toEnd = step == Step::First || step == Step::Last;
        const QRectF glyph = centredSquare(face, face.height() * 0.25);
        const qreal tip = forward ? glyph.right() : glyph.left();
        // The back edge sits a fifth of the glyph in from the side facing the tip: for a glyph 10
        // wide pointing right, tip at right, back at left + 2.
        const qreal back = forward ? glyph.left() + glyph.width() * 0.2 : glyph.right() - glyph.width() * 0.2;
        QPolygonF triangle;
        triangle << QPointF(back, glyph.top()) << QPointF(tip, glyph.center().y()) << QPointF(back, glyph.bottom());
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(triangle);
        if (toEnd) {
            const qreal bar = glyph.width() * 0.14;
            // The bar stands just past the tip, outside the glyph square, on either side.
            const qreal x = forward ? glyph.right() : glyph.left() - bar;
            p.drawRect(QRectF(x, glyph.top(), bar, glyph.height()));
        }
    };
}

Artwork calendarLeaf(const QColor& colour)
{
    return [=](QPainter& p, const QRectF& r) {
        const QRectF leaf = centredSquare(r, 2);
        p.setPen(QPen(frameGrey, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(leaf, 3, 3);
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(leaf.left(), leaf.top(), leaf.width(), leaf.height() * 0.3), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(colour.darker(130));
        // Three columns of squares 0.8 cells wide at 0.8, 2.0 and 3.2 cells in: for a leaf 20
        // wide, cell 4 gives squares at 3.2, 8 and 12.8; rows start below the coloured band that
        // covers 30% of the height.
        const qreal cell = leaf.width() / 5;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                p.drawRect(QRectF(leaf.left() + cell * (0.8 + column * 1.2), leaf.top() + leaf.height() * 0.42
                                  + row * cell * 1.2, cell * 0.8, cell * 0.8));
    };
}

Artwork tick(const QColor& colour)
{
    return [=](QPainter& p, const QRectF& r) {
        const QRectF box = centredSquare(r, 2);
        QPainterPath mark;
        mark.moveTo(box.left() + box.width() * 0.12, box.top() + box.height() * 0.55);
        mark.lineTo(box.left() + box.width() * 0.4, box.bottom() - box.height() * 0.12);
        mark.lineTo(box.right() - box.width() * 0.08, box.top() + box.height() * 0.12);
        // Pen width scales with the box, so the tick keeps its weight at any size.
        p.setPen(QPen(colour, box.width() * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
    };
}

}  // namespace memora::art
