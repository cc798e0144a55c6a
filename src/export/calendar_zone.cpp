#include "export/calendar_zone.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace memora {

namespace {

// Offsets stay within a day of UTC; two days either side of a wall-clock time
// hold every instant it can stand for.
constexpr qint64 wallClockReach = 2 * 24 * 3600;

// Links to links are followed this far, so that a loop ends.
constexpr int linkDepth = 8;

// Folders of the database that copy it whole: "posix/" the same zones,
// "right/" the same with leap seconds counted, taken as the zones they copy.
const QLatin1String databaseCopies[] = {QLatin1String("posix/"), QLatin1String("right/")};

// The zone's first change after the change at at. Asked from the very instant
// of the last change its zone file lists, Qt 6.4 finds none, and so misses
// every change the file's rule gives after it (after 2037).
QTimeZone::OffsetData changeAfter(const QTimeZone& zone, const QDateTime& at)
{
    return zone.nextTransition(at.addSecs(1));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isZoneFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "TZif";
}

// The name a path inside the database gives: its path under the folder, a
// copy of the database's taken as the zone it copies.
QByteArray nameInFolder(const QString& path, const QString& zoneFolder)
{
    const QString folder = QDir::cleanPath(zoneFolder) + u'/';
    QString name = QDir::cleanPath(path);
    if (!name.startsWith(folder))
        return {};
    name.remove(0, folder.size());
    for (const QLatin1String copy : databaseCopies)
        if (name.startsWith(copy))
            name.remove(0, copy.size());
    return QFile::encodeName(name);
}

// The database's zone whose file holds the same bytes as bytes: first the
// name the machine gives in hint (several names may share one file), then
// the first in the order of names.
QByteArray zoneWithBytes(const QByteArray& bytes, const QByteArray& hint, const QString& zoneFolder)
{
    if (isZoneName(hint, zoneFolder) && fileBytes(QDir(zoneFolder).filePath(QFile::decodeName(hint))) == bytes)
        return hint;
    QStringList names;
    for (QDirIterator files(zoneFolder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QFileInfo file = files.nextFileInfo();
        if (file.size() == bytes.size())
            names << QDir(zoneFolder).relativeFilePath(file.filePath());
    }
    names.sort();
    for (const QString& name : names) {
        const bool inCopy = std::any_of(std::begin(databaseCopies), std::end(databaseCopies),
                                        [&name](QLatin1String copy) { return name.startsWith(copy); });
        if (!inCopy && fileBytes(QDir(zoneFolder).filePath(name)) == bytes)
            return QFile::encodeName(name);
    }
    return {};
}

// The zone of the zone file at path: by its place in the database, by the
// file a link leads to, or by the database file it is a copy of.
QByteArray zoneOfFile(const QString& path, const ZoneSetting& setting, const QByteArray& hint, int links = 0)
{
    QByteArray name = nameInFolder(path, setting.zoneFolder);
    if (isZoneName(name, setting.zoneFolder))
        return name;
    const QFileInfo file(path);
    if (file.isSymLink())
        return links < linkDepth ? zoneOfFile(file.symLinkTarget(), setting, hint, links + 1) : QByteArray();
    const QByteArray bytes = fileBytes(path);
    return bytes.startsWith("TZif") ? zoneWithBytes(bytes, hint, setting.zoneFolder) : QByteArray();
}

// The zone name /etc/timezone gives, which a copied /etc/localtime can belie.
QByteArray staleName(const QString& timezoneFile)
{
    return fileBytes(timezoneFile).split('\n').value(0).trimmed();
}

}  // namespace

QString zoneDatabaseFolder() { return QStringLiteral("/usr/share/zoneinfo"); }

ZoneSetting systemZoneSetting()
{
    ZoneSetting setting = {std::nullopt, QStringLiteral("/etc/localtime"), QStringLiteral("/etc/timezone"),
                           zoneDatabaseFolder()};
    if (qEnvironmentVariableIsSet("TZ"))
        setting.tz = qgetenv("TZ");
    return setting;
}

bool isZoneName(const QByteArray& name, const QString& zoneFolder)
{
    return !name.isEmpty() && !name.startsWith('/') && !name.contains("..")
           && isZoneFile(QDir(zoneFolder).filePath(QFile::decodeName(name)));
}

// As the C library reads the setting: an empty TZ is UTC; a leading colon is
// dropped; then TZ is a file (absolute, or a name in the database) or else a
// POSIX rule; without TZ the zone is /etc/localtime's, and UTC without it.
QByteArray zoneName(const ZoneSetting& setting)
{
    if (setting.tz && setting.tz->isEmpty())
        return QByteArrayLiteral("UTC");
    const QByteArray given = setting.tz ? setting.tz->mid(setting.tz->startsWith(':') ? 1 : 0) : QByteArray();
    if (given.isEmpty()) {
        if (!QFileInfo::exists(setting.localtime))
            return QByteArrayLiteral("UTC");
        return zoneOfFile(setting.localtime, setting, staleName(setting.timezoneFile));
    }
    if (given.startsWith('/'))
        return zoneOfFile(QFile::decodeName(given), setting, {});
    return isZoneName(given, setting.zoneFolder) ? given : QByteArray();
}

QTimeZone machineTimeZone(const ZoneSetting& setting)
{
    const QByteArray name = zoneName(setting);
    if (!name.isEmpty()) {
        const QTimeZone zone(name);
        if (zone.isValid())
            return zone;
    }
    const QTimeZone system = QTimeZone::systemTimeZone();
    return system.isValid() ? system : QTimeZone::utc();
}

// Walks the spans of one offset around the wall-clock time: an instant is
// one the time stands for when the offset in force then gives the time.
WallClockInstant wallClockInstant(const QTimeZone& zone, QDate date, QTime time)
{
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    qint64 spanStart = wall - wallClockReach;
    QDateTime at = QDateTime::fromSecsSinceEpoch(spanStart, Qt::UTC);
    int offset = zone.offsetFromUtc(at);
    std::vector<qint64> instants;
    std::optional<qint64> skipped;
    for (;;) {
        const QTimeZone::OffsetData change = changeAfter(zone, at);
        const bool changes = change.atUtc.isValid() && change.atUtc.toSecsSinceEpoch() <= wall + wallClockReach;
        const qint64 spanEnd = changes ? change.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::max();
        const qint64 instant = wall - offset;
        if (instant >= spanStart && instant < spanEnd)
            instants.push_back(instant);
        if (!changes)
            break;
        if (!skipped && instant >= spanEnd && wall - change.offsetFromUtc < spanEnd)
            skipped = instant;
        spanStart = spanEnd;
        offset = change.offsetFromUtc;
        at = change.atUtc;
    }
    if (instants.empty())
        return {skipped.value_or(wall - offset), false};
    return {instants.front(), instants.size() == 1};
}

std::vector<ZoneObservance> zoneObservances(const QTimeZone& zone, qint64 firstUtc, qint64 lastUtc)
{
    const QDateTime first = QDateTime::fromSecsSinceEpoch(firstUtc, Qt::UTC);
    std::vector<QTimeZone::OffsetData> changes;
    const QTimeZone::OffsetData inForce = zone.previousTransition(first.addSecs(1));
    if (inForce.atUtc.isValid())
        changes.push_back(inForce);
    for (QTimeZone::OffsetData change = changeAfter(zone, first); change.atUtc.isValid();
         change = changeAfter(zone, change.atUtc)) {
        changes.push_back(change);
        if (change.atUtc.toSecsSinceEpoch() > lastUtc)
            break;
    }

    std::vector<ZoneObservance> observances;
    if (changes.empty() || changes.front().atUtc > first) {
        // No change before the first event: its offset has held as far back as the zone knows.
        const int offset = zone.offsetFromUtc(first);
        observances.push_back(
            {zone.daylightTimeOffset(first) != 0, offset, offset, zone.abbreviation(first), {first.addSecs(offset)}});
    }
    for (const QTimeZone::OffsetData& change : changes) {
        const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        const ZoneObservance kind = {change.daylightTimeOffset != 0, before, change.offsetFromUtc,
                                     change.abbreviation, {}};
        auto same = std::find_if(observances.begin(), observances.end(), [&kind](const ZoneObservance& o) {
            return o.daylight == kind.daylight && o.offsetFrom == kind.offsetFrom && o.offsetTo == kind.offsetTo
                   && o.abbreviation == kind.abbreviation;
        });
        if (same == observances.end())
            same = observances.insert(observances.end(), kind);
        same->onsets.push_back(change.atUtc.addSecs(before));
    }
    return observances;
}

}  // namespace memora
