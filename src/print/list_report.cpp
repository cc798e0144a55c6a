/*
 * Prints a summary list: it builds the landscape list template, fills in the title and lines, lays
 * the report out with today's date and sends it through the installed printing service.
 */
#include "print/list_report.h"

#include "platform/platform.h"
#include "print/list_template.h"
#include "print/printing.h"
#include "print/report_layout.h"

namespace memora {

void StampaRiepilogo(QWidget* parent, const QString& title, const QStringList& lines)
{
    ReportTemplate report = listTemplate();
    fillListTemplate(report, title, lines);
    printing().print(parent, layoutReport(report, today()));
}

}  // namespace memora
