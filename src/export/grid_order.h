// The order of a grid's rows by one of its columns.
#pragma once

namespace memora {

class ExportGridModel;

// Reorders whole rows so that column is ascending, comparing its texts
// case-insensitively with the collation of the user's locale. Rows with
// equal texts may end in any order between them.
void OrdinaGriglia(ExportGridModel& grid, int column);

}  // namespace memora
