/*
 * Keeps the one installed Platform, which it does not own, behind platform(); that call stops the
 * program until installPlatform has run, and today, programDirectory and archiveFile all read
 * through it.
 */
#include "platform/platform.h"

#include "archive/archive_file.h"

namespace memora {

namespace {
Platform* installed = nullptr;
}

Platform& platform()
{
    if (!installed)
        qFatal("No platform is installed");
    return *installed;
}

void installPlatform(Platform* platform) { installed = platform; }

QDate today() { return platform().clock->today(); }

QString programDirectory() { return platform().directory->path(); }

QString archiveFile() { return archivePath(programDirectory()); }

}  // namespace memora
