/*
 * Keeps, for each archive, a small text file recording for each card the last state it was
 * announced in and the day of that announcement. The file lives in the XDG state folder and is
 * named from a hash of the archive's absolute path. memoryText and memoryFromText turn the memory
 * into a header line plus one tab-separated line per card, and back. Reading rejects the whole
 * file on any malformed line and gives an empty memory, just as a missing file does.
 */
#include "notify/announcement_memory.h"

#include "archive/file_replacement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace memora {

namespace {

const QByteArray header = QByteArrayLiteral("memora-avvisi 1");

// Each state written has one letter; a state not listed is written as '?', which stateOf refuses,
// so such a file reads back empty.
constexpr struct {
    DueState state;
    char letter;
} stateLetters[] = {{DueState::Coming, 'I'}, {DueState::DueToday, 'O'}, {DueState::Overdue, 'S'}};

char letterOf(DueState state)
{
    for (const auto& entry : stateLetters)
        if (entry.state == state)
            return entry.letter;
    return '?';
}

bool stateOf(const QByteArray& letter, DueState* state)
{
    for (const auto& entry : stateLetters)
        if (letter.size() == 1 && letter[0] == entry.letter) {
            *state = entry.state;
            return true;
        }
    return false;
}

// The texts of a card are the user's: encoded so that no tab or line break
// of theirs can split a line of the file.
QByteArray encoded(const QString& text) { return text.toUtf8().toPercentEncoding(); }
QString decoded(const QByteArray& text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text)); }

}  // namespace

QString announcementFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as the XDG base directory rules require.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(state).filePath(QStringLiteral("memora"));
}

QString announcementMemoryPath(const QString& folder, const QString& archivePath)
{
    const QByteArray absolute = QFileInfo(archivePath).absoluteFilePath().toUtf8();
    // Keeps 32 hex digits of the SHA-256, so the name is "avvisi-" followed by 32 digits; a
    // relative path and the full path of the same file give one name.
    const QByteArray hash = QCryptographicHash::hash(absolute, QCryptographicHash::Sha256).toHex().left(32);
    return QDir(folder).filePath(QStringLiteral("avvisi-%1").arg(QString::fromLatin1(hash)));
}

QByteArray memoryText(const AnnouncementMemory& memory)
{
    QByteArray text = header + '\n';
    // Each card gives its number, due, time, notice, state letter and ISO day, separated by tabs,
    // and every line ends in '\n'.
    for (const auto& [card, last] : memory)
        text += QByteArray::number(card.cardNumber) + '\t' + encoded(card.due) + '\t' + encoded(card.time) + '\t'
                + encoded(card.notice) + '\t' + letterOf(last.state) + '\t'
                + last.day.toString(Qt::ISODate).toLatin1() + '\n';
    return text;
}

AnnouncementMemory memoryFromText(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    // A well-formed text ends in '\n', so its split ends in an empty piece: "memora-avvisi 1\n"
    // leaves no card lines and gives an empty memory, while a text cut off mid-line fails here.
    if (lines.isEmpty() || lines.takeFirst() != header || lines.isEmpty() || !lines.takeLast().isEmpty())
        return {};
    AnnouncementMemory memory;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        // One bad line discards the whole file, not just that line.
        if (fields.size() != 6)
            return {};
        bool numbered = false;
        const int cardNumber = fields[0].toInt(&numbered);
        LastAnnouncement last;
        last.day = QDate::fromString(QString::fromLatin1(fields[5]), Qt::ISODate);
        if (!numbered || cardNumber < 1 || !stateOf(fields[4], &last.state) || !last.day.isValid())
            return {};
        // A card key seen twice keeps its last line.
        memory[{cardNumber, decoded(fields[1]), decoded(fields[2]), decoded(fields[3])}] = last;
    }
    return memory;
}

AnnouncementMemory readAnnouncementMemory(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return memoryFromText(file.readAll());
}

bool writeAnnouncementMemory(const QString& path, const AnnouncementMemory& memory)
{
    // If the folder cannot be made, replaceFile is not called and false comes back; a short write
    // also gives false.
    return QDir().mkpath(QFileInfo(path).path()) && replaceFile(path, QString(), [&](QIODevice& file) {
               const QByteArray bytes = memoryText(memory);
               return file.write(bytes) == bytes.size();
           });
}

}  // namespace memora
