/*
 * Implements the program's printing service. Printing goes through the print dialog to a
 * high-resolution printer. Preview builds the preview window and runs it modally through the
 * platform's modal runner.
 */
#include "print/system_printing.h"

#include "platform/platform.h"
#include "print/preview_window.h"
#include "print/print_dialog.h"

#include <QPrinter>

namespace memora {

namespace {

class SystemPrinting : public Printing {
public:
    bool print(QWidget* parent, const ReportDocument& document) override
    {
        // A fresh printer is made for every print call.
        QPrinter printer(QPrinter::HighResolution);
        return printThroughDialog(parent, document, printer);
    }
    void preview(QWidget* parent, const ReportDocument& document) override
    {
        // The window lives on the stack, so it is destroyed once the modal run returns.
        PreviewWindow window(document, parent);
        platform().modal->run(window);
    }
};

}  // namespace

std::unique_ptr<Printing> makeSystemPrinting() { return std::make_unique<SystemPrinting>(); }

}  // namespace memora
