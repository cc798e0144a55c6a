/*
 * Draws the export views' pictures with QPainter: two title banners, three file icons and two
 * button pictures, each an Artwork lambda that paints into whatever rectangle it is handed and
 * takes every size from that rectangle's height or shorter side. The ICS and XLSX icons share
 * FileIcon's layout, drawFoldedPage's page and drawKindLabel's band; the banners shrink their
 * titles with fittedFont.
 */
#include "export/export_artwork.h"

#include "colours/colours.h"
#include "widgets/artwork.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace memora::art {

namespace {

// The font made smaller, when it must, until text fits width.
QFont fittedFont(QFont font, const QString& text, qreal width)
{
    // Steps down half a point at a time and stops at 6 points even if the text still overflows: a
    // 20-point title 300 wide for a width of 200 shrinks until its advance is 200 or less.
    while (font.pointSizeF() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

void drawClock(QPainter& p, const QRectF& dial)
{
    p.setPen(QPen(clockNavy, 2.5));
    p.setBrush(verticalGradient(dial, Qt::white, QColor(215, 225, 245)));
    p.drawEllipse(dial);
    p.setPen(QPen(clockNavy, 1.5));
    // Each of the 12 ticks is the same short line rotated 30 degrees a step about the centre; save
    // and restore undo the translate and rotate, which would otherwise add up from tick to tick.
    for (int hour = 0; hour < 12; ++hour) {
        p.save();
        p.translate(dial.center());
        p.rotate(hour * 30.0);
        p.drawLine(QPointF(0, -dial.height() * 0.42), QPointF(0, -dial.height() * 0.36));
        p.restore();
    }
    p.setPen(QPen(alarmRed, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(dial.center(), dial.center() + QPointF(0, -dial.height() * 0.32));
    p.drawLine(dial.center(), dial.center() + QPointF(dial.width() * 0.22, dial.height() * 0.08));
}

void drawCalendarPage(QPainter& p, const QRectF& page)
{
    p.setPen(QPen(frameGrey, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 4, 4);
    const QRectF band(page.left(), page.top(), page.width(), page.height() * 0.3);
    p.setBrush(alarmRed);
    p.drawRoundedRect(band, 4, 4);
    p.setPen(charcoal);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            // Cells share the page's width less 4 on each side, with 3 of each share left as gap:
            // a page 40 wide gives columns 8 apart and cells 5 wide.
            const QRectF cell(page.left() + 4 + column * (page.width() - 8) / 4,
                              band.bottom() + 4 + row * (page.bottom() - band.bottom() - 8) / 3,
                              (page.width() - 8) / 4 - 3, (page.bottom() - band.bottom() - 8) / 3 - 3);
            p.fillRect(cell, cellGrey);
        }
}

// The parts of a file's icon in r: a page as tall as the icon's side, and
// the band across its foot, as wide as the side, that names the file's kind.
struct FileIcon {
    // The page is 0.8 side wide and centred; the label, a full side wide, stands 0.1 side past
    // each edge of the page, its foot 0.08 side above the page's. For r of 40 by 40: side 36, page
    // 28.8 by 36, label 36 by about 10.
    explicit FileIcon(const QRectF& r)
        : side(qMin(r.width(), r.height()) - 4),
          page(r.center().x() - side * 0.4, r.center().y() - side / 2, side * 0.8, side),
          label(r.center().x() - side / 2, page.bottom() - side * 0.36, side, side * 0.28)
    {
    }
    // Declared before page and label because members are initialised in declaration order and both
    // read side; moved below them it would be read before it is set.
    qreal side;
    QRectF page;
    QRectF label;
};

// The icon's white page outlined in line, its top right corner folded over
// by fold and the fold's back in foldColour.
void drawFoldedPage(QPainter& p, const FileIcon& icon, qreal fold, const QColor& line, const QColor& foldColour)
{
    const QRectF& page = icon.page;
    // corner lies fold in from the right edge and fold down from the top; the outline cuts that
    // corner off diagonally, and the triangle drawn next fills the cut with foldColour under the
    // same pen.
    const QPointF corner(page.right() - fold, page.top() + fold);
    p.setPen(QPen(line, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({page.topLeft(), QPointF(corner.x(), page.top()), QPointF(page.right(), corner.y()),
                             page.bottomRight(), page.bottomLeft()}));
    p.setBrush(foldColour);
    p.drawPolygon(QPolygonF({QPointF(corner.x(), page.top()), corner, QPointF(page.right(), corner.y())}));
}

// The file's kind ("XLSX", "ICS") in white on the icon's band, shaded from
// top to bottom.
void drawKindLabel(QPainter& p, const FileIcon& icon, const QString& kind, const QColor& top, const QColor& bottom)
{
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(icon.label, top, bottom));
    p.drawRoundedRect(icon.label, 3, 3);
    // The font is 17% of the icon's side and never under 6 points: a side of 36 gives int(6.12), 6
    // points.
    p.setFont(QFont(QStringLiteral("Verdana"), qMax(6, int(icon.side * 0.17)), QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(icon.label, Qt::AlignCenter, kind);
}

}  // namespace

Artwork excelBanner()
{
    return [](QPainter& p, const QRectF& r) {
        // Inset by 1 so the outline is not clipped; a translucent black copy of the title, 2 right
        // and 2 down and drawn first, shades the white one, which fits the band less 8 on either
        // side.
        const QRectF band = r.adjusted(1, 1, -1, -1);
        p.setPen(QPen(excelGreen.darker(140), 1));
        p.setBrush(verticalGradient(band, excelGreen.lighter(140), excelGreen));
        p.drawRoundedRect(band, 8, 8);
        const QString title = QStringLiteral("ESPORTAZIONE IN EXCEL");
        p.setFont(fittedFont(QFont(QStringLiteral("Verdana"), int(r.height() * 0.3), QFont::Bold), title,
                             band.width() - 16));
        p.setPen(QColor(0, 0, 0, 70));
        p.drawText(band.translated(2, 2), Qt::AlignCenter, title);
        p.setPen(Qt::white);
        p.drawText(band, Qt::AlignCenter, title);
    };
}

Artwork deadlinesBanner(const QString& title)
{
    // The lambda keeps its own copy of title. A square clock at the left and a page 0.9 side wide
    // at the right leave the title the middle less 10 beyond each: r of 300 by 40 gives side 34
    // and a title area 212 wide.
    return [=](QPainter& p, const QRectF& r) {
        const qreal side = r.height() - 6;
        drawClock(p, QRectF(r.left() + 3, r.top() + 3, side, side));
        drawCalendarPage(p, QRectF(r.right() - side * 0.9 - 3, r.top() + 5, side * 0.9, side - 4));
        const QRectF titleArea = r.adjusted(side + 10, 0, -side - 10, 0);
        QFont font(QStringLiteral("Verdana"), int(r.height() * 0.32), QFont::Bold);
        font.setItalic(true);
        p.setFont(fittedFont(font, title, titleArea.width()));
        p.setPen(alarmRed);
        p.drawText(titleArea, Qt::AlignCenter, title);
    };
}

Artwork spreadsheetIcon()
{
    return [](QPainter& p, const QRectF& r) {
        const qreal side = qMin(r.width(), r.height()) - 4;
        // Laid out without FileIcon: the sheet is shifted right by 0.12 side, and the green badge,
        // drawn after the four rule lines, covers their left ends.
        const QRectF sheet(r.center().x() - side / 2 + side * 0.12, r.center().y() - side / 2, side * 0.88, side);
        p.setPen(QPen(excelGreen.darker(150), 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(sheet, 3, 3);
        p.setPen(QPen(excelGreen.lighter(150), 1));
        for (int line = 1; line < 5; ++line) {
            const qreal y = sheet.top() + line * sheet.height() / 5;
            p.drawLine(QPointF(sheet.left() + sheet.width() * 0.45, y), QPointF(sheet.right() - 2, y));
        }
        const QRectF badge(r.center().x() - side / 2, r.center().y() - side * 0.3, side * 0.58, side * 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(verticalGradient(badge, excelGreen.lighter(130), excelGreen));
        p.drawRoundedRect(badge, 3, 3);
        QFont font(QStringLiteral("Verdana"), qMax(6, int(side * 0.32)), QFont::Bold);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, QStringLiteral("X"));
    };
}

Artwork calendarFileIcon()
{
    return [](QPainter& p, const QRectF& r) {
        const FileIcon icon(r);
        // The fold is 0.3 of the page's width; the two short charcoal strokes cross the red band's
        // top edge, 3 above and 3 below it, at 25% and 60% of its width.
        drawFoldedPage(p, icon, icon.page.width() * 0.3, frameGrey, QColor(215, 215, 215));
        const QRectF band(icon.page.left() + 4, icon.page.top() + icon.side * 0.14, icon.page.width() - 8,
                          icon.side * 0.2);
        p.setPen(Qt::NoPen);
        p.setBrush(verticalGradient(band, alarmRed.lighter(130), alarmRed));
        p.drawRoundedRect(band, 2, 2);
        p.setPen(QPen(charcoal, 2, Qt::SolidLine, Qt::RoundCap));
        for (const qreal x : {band.left() + band.width() * 0.25, band.left() + band.width() * 0.6})
            p.drawLine(QPointF(x, band.top() - 3), QPointF(x, band.top() + 3));
        // Two rows of days, one marked, leave room below for the file's kind:
        // the banners' calendar page, with three rows, would not.
        const qreal top = band.bottom() + 3;
        const qreal cell = band.width() / 4;
        // The two rows split the height between the band and 2 above the label, so no day reaches
        // the label; the second row's third cell is the one filled red.
        const qreal rowHeight = (icon.label.top() - 2 - top) / 2;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column) {
                const QRectF day(band.left() + column * cell + 1, top + row * rowHeight + 1, cell - 2, rowHeight - 2);
                p.fillRect(day, row == 1 && column == 2 ? alarmRed : cellGrey);
            }
        drawKindLabel(p, icon, QStringLiteral("ICS"), alarmRed.lighter(115), alarmRed.darker(120));
    };
}

Artwork workbookIcon()
{
    return [](QPainter& p, const QRectF& r) {
        const FileIcon icon(r);
        const qreal fold = icon.side * 0.22;
        drawFoldedPage(p, icon, fold, workbookGreen.darker(130), workbookGreen.lighter(170));
        const QRectF table(icon.page.left() + icon.side * 0.1, icon.page.top() + fold + 2,
                           icon.page.width() - icon.side * 0.2, icon.side * 0.3);
        p.setPen(QPen(workbookGreen.lighter(140), 1));
        for (int line = 0; line <= 3; ++line) {
            const qreal y = table.top() + line * table.height() / 3;
            p.drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
        }
        for (int line = 0; line <= 3; ++line) {
            const qreal x = table.left() + line * table.width() / 3;
            p.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
        }
        drawKindLabel(p, icon, QStringLiteral("XLSX"), workbookGreen.lighter(125), workbookGreen);
    };
}

Artwork exitDoor()
{
    return [](QPainter& p, const QRectF& r) {
        const qreal side = qMin(r.width(), r.height()) - 4;
        // The frame sits right of centre; the door polygon keeps the frame's left edge and narrows
        // to 70% of its width, lower at the top and higher at the bottom, so the dark frame shows
        // beside it.
        const QRectF frame(r.center().x() - side * 0.2, r.center().y() - side / 2, side * 0.6, side);
        p.setPen(QPen(QColor(90, 60, 30), 2));
        p.setBrush(QColor(60, 40, 25));
        p.drawRect(frame);
        QPolygonF door;
        door << frame.topLeft() << QPointF(frame.left() + frame.width() * 0.7, frame.top() + side * 0.08)
             << QPointF(frame.left() + frame.width() * 0.7, frame.bottom() - side * 0.02) << frame.bottomLeft();
        p.setBrush(verticalGradient(frame, QColor(205, 150, 90), QColor(150, 95, 45)));
        p.drawPolygon(door);
        p.setPen(QPen(alarmRed, side * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal y = r.center().y();
        const QPointF tip(r.center().x() - side * 0.48, y);
        p.drawLine(QPointF(frame.left() + frame.width() * 0.35, y), tip);
        p.drawLine(tip, tip + QPointF(side * 0.16, -side * 0.14));
        p.drawLine(tip, tip + QPointF(side * 0.16, side * 0.14));
    };
}

Artwork pointingHand()
{
    return [](QPainter& p, const QRectF& r) {
        const qreal h = r.height();
        const qreal w = r.width();
        QPainterPath hand;
        hand.addRoundedRect(QRectF(r.left() + w * 0.05, r.top() + h * 0.3, w * 0.5, h * 0.6), h * 0.12, h * 0.12);
        hand.addRoundedRect(QRectF(r.left() + w * 0.4, r.top() + h * 0.32, w * 0.56, h * 0.16), h * 0.08, h * 0.08);
        for (int finger = 0; finger < 3; ++finger)
            hand.addRoundedRect(QRectF(r.left() + w * 0.4, r.top() + h * (0.5 + finger * 0.13), w * 0.22, h * 0.12),
                                h * 0.06, h * 0.06);
        // With the winding rule the overlaps of the rectangles count as filled, so simplified
        // merges them into one outline and the pen draws no seams inside the hand.
        hand.setFillRule(Qt::WindingFill);
        p.setPen(QPen(QColor(150, 100, 60), 1.2));
        p.setBrush(verticalGradient(r, QColor(255, 225, 190), QColor(235, 185, 140)));
        p.drawPath(hand.simplified());
        // Filled after the hand and with no pen, so the blue strip covers the palm's left edge.
        p.fillRect(QRectF(r.left(), r.top() + h * 0.34, w * 0.1, h * 0.52), QColor(50, 90, 160));
    };
}

}  // namespace memora::art
