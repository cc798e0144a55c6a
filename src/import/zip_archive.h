// The ZIP container of a workbook, read with zlib: its list of parts and
// each part inflated as it is read, so no part is ever unpacked whole.
//
// QuaZip, the usual Qt reader, carries its own copy of minizip and exports
// its functions under minizip's names; linked beside libxlsxwriter, which
// writes the workbooks through the system's minizip, it takes over those
// calls and the workbook export crashes. This reader has no such names.
#pragma once

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QString>

#include <memory>

namespace memora {

class ZipArchive {
public:
    // Opens the file and reads its central directory. Throws ImportError
    // when it is not a ZIP file this reader takes (stored or deflated parts,
    // no encryption, no ZIP64).
    explicit ZipArchive(const QString& path);

    // The part named name, inflated as it is read, or nullptr when the
    // archive has none. The device reads the archive's file: one at a time.
    std::unique_ptr<QIODevice> openPart(const QString& name);

private:
    struct Entry {
        quint16 method;
        quint32 compressedSize;
        quint32 headerOffset;
    };

    QString m_path;
    QFile m_file;
    QHash<QString, Entry> m_entries;
};

}  // namespace memora
