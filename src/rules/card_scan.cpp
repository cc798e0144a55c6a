/*
 * Runs one pass over the archive file, decoding only the fields the filter needs before testing
 * each card and the remaining shown fields only for kept cards. Holes in a sparse file are not
 * read: the all-zero card stands for each record in them. runScan turns archive and memory
 * failures into an incomplete result, and summaryLines combines both to collect summary entries.
 */
#include "rules/card_scan.h"

#include "archive/archive_file.h"
#include "rules/summary_line.h"

#include <new>

namespace memora {

void scanArchive(ArchiveFile& archive, const CardFilter& filter, FieldSet shown,
                 const std::function<void(const TSchedaScadenza&, int)>& visit)
{
    // The all-zero card is decoded and tested once, so holes cost no per-record filtering.
    const TSchedaScadenza blank = decodeRecord(QByteArray(recordSize, '\0').constData());
    const bool keepsBlank = filter.keeps(blank);
    const FieldSet rest = shown - filter.reads;
    TSchedaScadenza card;
    while (!archive.atEnd()) {
        const int holeStart = archive.position();
        const int hole = archive.skipHole();
        // Card numbers are one-based: a hole of 3 records starting at position 5 yields cards 6, 7
        // and 8.
        for (int k = holeStart; keepsBlank && k < holeStart + hole; ++k)
            visit(blank, k + 1);
        if (archive.atEnd())
            break;
        const char* bytes = archive.readNextBytes();
        // Only the filter's fields are decoded first, so rejected cards skip decoding the rest.
        decodeFieldsInto(bytes, filter.reads, card);
        if (!filter.keeps(card))
            continue;
        decodeFieldsInto(bytes, rest, card);
        // After reading, the position is one past the record, which is its one-based number.
        visit(card, archive.position());
    }
}

ScanResult runScan(const std::function<void()>& scan)
{
    try {
        scan();
    } catch (const ArchiveError&) {
        return {false, false};
    } catch (const std::bad_alloc&) {
        return {false, true};
    }
    return {};
}

SummaryScan summaryLines(const QString& path, const CardFilter& filter)
{
    SummaryScan scan;
    // Only the ScanResult part is assigned, so entries appended before a failure stay in scan.
    static_cast<ScanResult&>(scan) = runScan([&] {
        ArchiveFile archive(path, ArchiveAccess::Read);
        // The reservation is sized to the record count, before any card is filtered.
        scan.entries.reserve(std::size_t(archive.recordCount()));
        scanArchive(archive, filter, RigaRiepilogoFields, [&](const TSchedaScadenza& card, int number) {
            scan.entries.append(card, number);
        });
    });
    return scan;
}

}  // namespace memora
