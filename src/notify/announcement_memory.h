// The memory of what the checks announced, one small file per archive under
// the user's state folder, never in the archive. A memory that is missing or
// cannot be read is empty, so its cards are announced again: a damaged file
// may repeat a notification but never silence one.
#pragma once

#include "notify/announcements.h"

#include <QByteArray>
#include <QString>

namespace memora {

// $XDG_STATE_HOME/memora, or ~/.local/state/memora where it is not set.
QString announcementFolder();

// The memory file of the archive at archivePath in folder: named from the
// archive's absolute path, so two program folders keep two memories.
QString announcementMemoryPath(const QString& folder, const QString& archivePath);

AnnouncementMemory readAnnouncementMemory(const QString& path);

// Writes memory as the whole file at path, creating its folder; false when
// it could not.
bool writeAnnouncementMemory(const QString& path, const AnnouncementMemory& memory);

// The file's text, and the memory read back from it (empty when damaged).
QByteArray memoryText(const AnnouncementMemory& memory);
AnnouncementMemory memoryFromText(const QByteArray& text);

}  // namespace memora
