/*
 * Supplies the pictures drawn in the summary panel: the magnifier, the banner, plain gradient
 * boxes and a highlighted field. Each function returns an Artwork that captures its colours or
 * text by value and draws scaled to the rectangle it is later given. The banner reuses the alarm
 * clock and hourglass pictures from the shared artwork.
 */
#include "summaries/summary_artwork.h"

#include "colours/colours.h"
#include "widgets/artwork.h"

#include <QPainter>

namespace memora::art {

Artwork magnifier(const QColor& frame)
{
    return [=](QPainter& p, const QRectF& r) {
        const QRectF box = centredSquare(r);
        const qreal s = box.width();
        // For a 32-pixel square the lens is 18.56 across and sits 2.56 in from the top-left
        // corner, and the handle pen is 4.48 wide.
        const QRectF lens(box.left() + s * 0.08, box.top() + s * 0.08, s * 0.58, s * 0.58);
        // The handle is drawn before the lens, so the lens rim and fill cover the handle's inner
        // end.
        p.setPen(QPen(frame, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(lens.center() + QPointF(s * 0.24, s * 0.24), box.bottomRight() - QPointF(s * 0.1, s * 0.1));
        p.setPen(QPen(frame, s * 0.08));
        p.setBrush(verticalGradient(lens, QColor(230, 245, 255), QColor(170, 210, 240)));
        p.drawEllipse(lens);
    };
}

Artwork summaryBanner(const QString& subject)
{
    return [=](QPainter& p, const QRectF& r) {
        p.setPen(QPen(midGrey, 1));
        p.setBrush(verticalGradient(r, Qt::white, QColor(225, 225, 225)));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        // Both icons are squares of the banner height less 8, set 12 in from each end; for the
        // 53-high banner that makes them 45 pixels.
        const qreal icon = r.height() - 8;
        alarmClock(bannerRed)(p, QRectF(r.left() + 12, r.top() + 4, icon, icon));
        hourglass(hourglassSand, hourglassFrame)(p, QRectF(r.right() - 12 - icon, r.top() + 4, icon, icon));
        p.setFont(QFont(QStringLiteral("Verdana"), 18, QFont::Bold));
        p.setPen(bannerRed);
        p.drawText(r, Qt::AlignCenter, subject);
    };
}

Artwork gradientBox(const QColor& top, const QColor& bottom, const QColor& outline)
{
    return [=](QPainter& p, const QRectF& r) {
        p.setPen(QPen(outline, 1));
        p.setBrush(verticalGradient(r, top, bottom));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    };
}

Artwork fieldHighlight()
{
    return [](QPainter& p, const QRectF& r) {
        const QRectF frame = r.adjusted(1, 1, -1, -1);
        // The rounded frame's pen is itself a gold-to-white gradient, so the outline fades towards
        // the bottom.
        p.setPen(QPen(QBrush(verticalGradient(frame, gold, Qt::white)), 2));
        p.setBrush(QColor(255, 245, 140));
        p.drawRoundedRect(frame, 4, 4);
    };
}

}  // namespace memora::art
