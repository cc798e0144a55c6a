// The machine's time zone as a calendar file names and describes it, from the
// system's own zone database: the zone's IANA name however TZ or
// /etc/localtime gives it, the instant a card's wall-clock time stands for,
// and the zone's observances over the span of the exported events.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace memora {

// Where the C library looks for the machine's zone.
struct ZoneSetting {
    std::optional<QByteArray> tz;  // the TZ variable, when it is set
    QString localtime;             // /etc/localtime
    QString timezoneFile;          // /etc/timezone, a name that may be stale
    QString zoneFolder;            // the zone database, /usr/share/zoneinfo
};

// The system's zone database, /usr/share/zoneinfo.
QString zoneDatabaseFolder();

// The setting of this process and machine, read now.
ZoneSetting systemZoneSetting();

// The IANA name of the zone the setting gives, whether TZ holds a name, a
// path or ":path", or /etc/localtime is a link or a copy of a database file;
// an empty text when it names none (a POSIX rule in TZ, a file of no zone).
QByteArray zoneName(const ZoneSetting& setting);

// True when name is a zone of the database in zoneFolder.
bool isZoneName(const QByteArray& name, const QString& zoneFolder);

// The zone of the setting: the database's zone of its IANA name, or the
// system's own reading of TZ (a POSIX rule) when it has none.
QTimeZone machineTimeZone(const ZoneSetting& setting);

// The instant a wall-clock time of zone stands for, as RFC 5545 reads it: in
// an hour that happens twice the first, in an hour that is skipped the time
// taken with the offset before the skip. single is false in both cases.
struct WallClockInstant {
    qint64 utcSeconds = 0;
    bool single = true;
};
WallClockInstant wallClockInstant(const QTimeZone& zone, QDate date, QTime time);

// One STANDARD or DAYLIGHT part of a zone's description: every change to the
// same offset and abbreviation, each given as the wall-clock time it happens
// at in the offset before it (onsets, as plain dates and times).
struct ZoneObservance {
    bool daylight = false;
    int offsetFrom = 0;
    int offsetTo = 0;
    QString abbreviation;
    std::vector<QDateTime> onsets;  // Qt::UTC, standing for wall-clock times
};

// The observances that give zone's offset at every instant from firstUtc to
// lastUtc: from the change in force at firstUtc, every change up to lastUtc
// and the first after it, so that a zone that still changes is described
// with both its standard and its daylight time; in the order of their first
// onsets.
std::vector<ZoneObservance> zoneObservances(const QTimeZone& zone, qint64 firstUtc, qint64 lastUtc);

}  // namespace memora
