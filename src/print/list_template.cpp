/*
 * Defines the landscape summary-list report as three bands: a title bar, a data band holding every
 * line in one monospaced box, and a footer bar carrying the print date. listTemplate builds the
 * empty report. fillListTemplate must run on it next, since it finds the boxes and band by the
 * names given here and sizes them to the lines.
 */
#include "print/list_template.h"

#include "colours/colours.h"

namespace memora {

namespace {

// Every dimension here goes through units(); all three bands share this width.
constexpr qreal bandWidth = units(1046.93);
constexpr qreal barHeight = units(30.236);

TextBox textBox(const QString& name, const QRectF& rect, const TextStyle& style)
{
    TextBox box;
    box.name = name;
    box.rect = rect;
    box.style = style;
    return box;
}

TextStyle barStyle(qreal pointSize)
{
    TextStyle style;
    style.family = QStringLiteral("Verdana");
    style.pointSize = pointSize;
    style.bold = true;
    style.colour = Qt::white;
    style.background = slateGrey;
    style.alignment = Qt::AlignCenter;
    return style;
}

Band titleBand()
{
    TextBox title = textBox(QStringLiteral("txtTitolo"),
                            QRectF(units(7.559), units(3.780), units(1031.81), units(18.898)), barStyle(9));
    title.setText(QStringLiteral("Riepilogo"));
    // "Riepilogo" is only the default text; fillListTemplate replaces it with the caller's title.
    return {QStringLiteral("ReportTitle"), BandKind::Title, barHeight, bandWidth, {}, {title}};
}

Band dataBand()
{
    TextStyle monospaced;
    monospaced.family = QStringLiteral("Courier New");
    monospaced.pointSize = 8;
    TextBox lines = textBox(QStringLiteral("txtRiepilogo"), QRectF(units(11.339), 0, units(1031.81), units(102.047)),
                            monospaced);
    // Each line is given the fixed listLineHeight, which fillListTemplate also uses to size the
    // box.
    lines.lineHeight = listLineHeight;
    return {QStringLiteral("MasterData"), BandKind::Data, units(105.827), bandWidth, {}, {lines}};
}

Band footerBand()
{
    TextBox footer = textBox(QStringLiteral("txtPagina"),
                             QRectF(units(11.339), units(7.559), units(1028.03), units(18.898)), barStyle(8));
    footer.setText(QStringLiteral("Stampa eseguita in data [DATE]"));
    // The [DATE] marker goes together with replacesDate, which flags this box for the date
    // substitution.
    footer.replacesDate = true;
    return {QStringLiteral("Footer"), BandKind::Footer, barHeight, bandWidth, {}, {footer}};
}

}  // namespace

ReportTemplate listTemplate()
{
    return {QStringLiteral("Riepilogo dati"), QPageLayout::Landscape, {titleBand(), dataBand(), footerBand()}};
}

void fillListTemplate(ReportTemplate& report, const QString& title, const QStringList& lines)
{
    report.box(QStringLiteral("txtTitolo")).setText(title);
    TextBox& linesBox = report.box(QStringLiteral("txtRiepilogo"));
    linesBox.lines = lines;
    // The box grows with the number of lines: for example, 10 lines make it 10 × listLineHeight
    // tall.
    linesBox.setHeight(lines.size() * listLineHeight);
    // The band is resized to the box plus listBandSpace, so the layout sees the real height rather
    // than the template's units(105.827).
    report.band(QStringLiteral("MasterData")).setHeight(linesBox.rect.height() + listBandSpace);
}

}  // namespace memora
