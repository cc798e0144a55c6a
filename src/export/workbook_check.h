// Reads a finished workbook back before it replaces anything.
//
// libxlsxwriter copies each worksheet through temporary files whose writes it
// does not check, so a disk that fills up (or a size limit reached) while it
// closes the workbook can leave a sheet's XML cut short, or missing a piece,
// inside a zip file that is itself sound. Only reading the file tells.
#pragma once

#include <vector>

namespace memora {

// What one worksheet must hold: its rows that have cells, numbered from 1 in
// the XML, and the number of the last of them.
struct SheetRowsWritten {
    int rows = 0;
    int lastRow = 0;
};

// True when the zip file open for reading at descriptor is whole: every
// entry inflates to the size and checksum its directory gives, every XML
// part is well-formed to its end, and worksheet k (xl/worksheets/sheetk.xml,
// from 1) holds the rows sheets[k - 1] says, in increasing order.
bool workbookIsWhole(int descriptor, const std::vector<SheetRowsWritten>& sheets);

}  // namespace memora
