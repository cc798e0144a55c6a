/*
 * Holds the one installed printing service and hands it out, stopping the program if none was
 * installed.
 */
#include "print/printing.h"

#include <QtGlobal>

namespace memora {

namespace {
Printing* installed = nullptr;
}

Printing& printing()
{
    if (!installed)
        qFatal("No printing service is installed");
    return *installed;
}

void installPrinting(Printing* printing) { installed = printing; }

}  // namespace memora
