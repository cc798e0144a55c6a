/*
 * Builds the one-band portrait information sheet for a single card, then fills it from the card's
 * controls. cardTemplate lays out a shaded title bar, thirteen framed rows each pairing a label
 * with a named value box, and a gold footer bar. fillCardTemplate then writes text into those
 * value boxes by name. The names in rows and the footer name must therefore match the ones setBox
 * uses, and the template must be built before it is filled.
 */
#include "print/card_template.h"

#include "archive/card_record.h"
#include "archive/text_conventions.h"
#include "colours/colours.h"

namespace memora {

namespace {

// The first row starts at 7, just below the title bar, which runs from 1 to 6.8 (top 1, height
// 5.8).
constexpr qreal firstRowTop = 7;
// Rows are 5 apart but only 4.6 tall, which leaves a 0.4 gap between neighbouring frames.
constexpr qreal rowPitch = 5;
constexpr qreal rowHeight = 4.6;
constexpr qreal frameLeft = 1;
constexpr qreal frameWidth = 188;

struct Row {
    const char* label;
    const char* box;
};

// The rows top to bottom: label text and the name of the value box.
constexpr Row rows[] = {
    {"Data scadenza:", "txtData"},   {"Ora:", "txtOra"},         {"Tipologia:", "txtTipologia"},
    {"Causale:", "txtCausale"},      {"Dettagli:", "txtDettagli"}, {"Persona / Ditta:", "txtContatto"},
    {"Telefono:", "txtTel"},         {"Cellulare:", "txtCel"},     {"E-mail:", "txtEmail"},
    {"Luogo:", "txtLuogo"},          {"Importo:", "txtImporto"},   {"Note:", "txtNote"},
    {"Impegno assolto:", "txtOttemperata"},
};
constexpr int rowCount = int(std::size(rows));

TextStyle arial(qreal pointSize, Qt::Alignment horizontal)
{
    TextStyle style;
    style.pointSize = pointSize;
    style.alignment = horizontal | Qt::AlignVCenter;
    return style;
}

TextBox box(const QString& name, const QRectF& rect, const QString& text, const TextStyle& style)
{
    TextBox result;
    result.name = name;
    result.rect = rect;
    result.setText(text);
    result.style = style;
    return result;
}

void addRows(Band& page)
{
    for (int index = 0; index < rowCount; ++index) {
        // Worked example: the last row (index 12) has top 7 + 12 × 5 = 67 and ends at 71.6, well
        // above the footer bar at 76.
        const qreal top = firstRowTop + index * rowPitch;
        page.shapes.push_back({Shape::Kind::Rectangle, QRectF(frameLeft, top, frameWidth, rowHeight), Qt::black, {}});
        // The label box has no name because only value boxes are filled later. It sits 0.5 below
        // the frame top with height 3.5, inside the 4.6 frame.
        page.boxes.push_back(box(QString(), QRectF(2, top + 0.5, 37.8, 3.5), QString::fromUtf8(rows[index].label),
                                 arial(7, Qt::AlignLeft)));
        page.boxes.push_back(box(QString::fromLatin1(rows[index].box), QRectF(44, top + 0.5, 144, 3.5), QString(),
                                 arial(7, Qt::AlignLeft)));
    }
    // rowsHeight = 12 × 5 + 4.6 = 64.6, so the divider at x = 42 runs from 7 to 71.6. It separates
    // the labels, which end at 2 + 37.8 = 39.8, from the values, which start at 44.
    const qreal rowsHeight = (rowCount - 1) * rowPitch + rowHeight;
    page.shapes.push_back({Shape::Kind::Line, QRectF(42, firstRowTop, 0, rowsHeight), Qt::black, {}});
}

// Looks the box up by name in the whole report and replaces its text.
void setBox(ReportTemplate& report, const char* name, const QString& text)
{
    report.box(QString::fromLatin1(name)).setText(text);
}

}  // namespace

ReportTemplate cardTemplate()
{
    // The band's 81.8 height is the footer bar's top (76) plus its 5.8 height. Its width of 190
    // holds the frame, which spans 1 to 189.
    Band page{QStringLiteral("Scheda"), BandKind::Title, 81.8, 190, {}, {}};
    page.shapes.push_back({Shape::Kind::Rectangle, QRectF(frameLeft, 1, frameWidth, 5.8), {}, lightSteelBlue});
    page.boxes.push_back(box(QStringLiteral("titArcataSup"), QRectF(2, 2, 185.8, 4.2),
                             QStringLiteral("SCHEDA INFORMATIVA SCADENZA"), arial(9, Qt::AlignHCenter)));
    addRows(page);
    page.shapes.push_back({Shape::Kind::Rectangle, QRectF(frameLeft, 76, frameWidth, 5.8), {}, gold});
    page.boxes.push_back(box(QStringLiteral("txtCalce"), QRectF(2, 77, 185.8, 4.2), QStringLiteral("Data e ora stampa"),
                             arial(8, Qt::AlignHCenter)));
    return {QStringLiteral("Scheda Scadenza"), QPageLayout::Portrait, {page}};
}

void fillCardTemplate(ReportTemplate& report, const CardControls& card, QDate day, QTime time)
{
    // Forces portrait orientation, whatever the template held.
    report.orientation = QPageLayout::Portrait;
    // The fulfilled/pending flag text is chosen from the checkbox, not typed by the user.
    setBox(report, "txtOttemperata", card.chkOttemperata ? flagFulfilled : flagPending);
    setBox(report, "txtData", trimmed(card.txtData));
    // Hours and minutes are trimmed separately, then joined by clockText.
    setBox(report, "txtOra", clockText(trimmed(card.txtOreApp), trimmed(card.txtMinutiApp)));
    setBox(report, "txtTipologia", trimmed(card.txtTipologia));
    setBox(report, "txtCausale", trimmed(card.txtCausale));
    setBox(report, "txtDettagli", trimmed(card.txtDettagli));
    setBox(report, "txtContatto", trimmed(card.txtContatto));
    setBox(report, "txtTel", trimmed(card.txtTel));
    setBox(report, "txtCel", trimmed(card.txtCel));
    setBox(report, "txtEmail", trimmed(card.txtEmail));
    setBox(report, "txtLuogo", trimmed(card.txtLuogo));
    setBox(report, "txtImporto", trimmed(card.txtImporto));
    setBox(report, "txtNote", trimmed(card.txtNote));
    // Overwrites the footer's placeholder "Data e ora stampa" with the given day and time. The
    // time is formatted to the second, e.g. "14:05:09".
    setBox(report, "txtCalce", QStringLiteral("Stampa eseguita in data ") + formatDate(day) + QStringLiteral(" alle ore ")
                                   + time.toString(QStringLiteral("hh:mm:ss")));
}

}  // namespace memora
