// Paper and the preview, for documents the report engine has laid out: a seam
// like those of src/platform, which cannot hold it because it speaks of the
// report engine's documents. main() installs the system's (system_printing.h)
// beside the platform; tests install a recorder.
#pragma once

class QWidget;

namespace memora {

struct ReportDocument;

class Printing {
public:
    virtual ~Printing() = default;
    // Offers the print dialog (printer, copies) and prints the document
    // unless the user cancels there. Returns whether it was printed.
    virtual bool print(QWidget* parent, const ReportDocument& document) = 0;
    // Shows the document in the modal preview window, from which it can also
    // be printed; returns when the window has closed.
    virtual void preview(QWidget* parent, const ReportDocument& document) = 0;
};

// The installed printing service. REQUIRES: installPrinting was called; the
// program stops with a message otherwise.
Printing& printing();
// Installs a printing service; the caller keeps it alive while the program runs.
void installPrinting(Printing* printing);

}  // namespace memora
