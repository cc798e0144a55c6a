// The calendar of cards of an archive, read as the export views and the
// command line read them (NumberedCards); the writer itself knows no archive.
// An archive that cannot be read throws ArchiveError through the writer.
#pragma once

#include "archive/archive_file.h"
#include "export/calendar_file.h"

#include <utility>
#include <vector>

namespace memora::test {

inline bool writeArchiveCalendar(QIODevice& out, const CalendarSource& source, std::vector<int> numbers)
{
    ArchiveFile archive(source.archivePath, ArchiveAccess::Read);
    const NumberedCards cards(archive, std::move(numbers));
    return writeCalendar(out, source, [&](const CalendarCardVisit& visit) { return cards.forEach(visit); });
}

inline bool writeArchiveCalendarFile(const QString& path, const CalendarSource& source, std::vector<int> numbers)
{
    ArchiveFile archive(source.archivePath, ArchiveAccess::Read);
    const NumberedCards cards(archive, std::move(numbers));
    return writeCalendarFile(path, source, [&](const CalendarCardVisit& visit) { return cards.forEach(visit); });
}

}  // namespace memora::test
