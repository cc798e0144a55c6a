/*
 * Turns a navigation command and the shown card number into a step, reads the card that step
 * names, and writes the editor's card over an existing card or at the archive's end.
 * navigationStep only computes, while navigate and saveCard each open their own ArchiveFile,
 * navigate for reading and saveCard for reading and writing, so no open file outlives a call.
 */
#include "editor/card_store.h"

#include "archive/archive_file.h"
#include "archive/text_conventions.h"

namespace memora {

namespace {

using Kind = NavigationStep::Kind;

NavigationStep show(int card) { return {Kind::ShowCard, card, false}; }

NavigationStep fromNumber(NavigationCommand command, int recordCount, QStringView number)
{
    const std::optional<int> n = parseWholeNumber(number);
    if (!n)
        return {Kind::BadNumber, 0, false};
    // Avanti from card n shows n + 1 only while n < recordCount: in a 5-card archive, n = 5 gives
    // Nothing. Indietro from n shows n − 1.
    if (command == NavigationCommand::Avanti)
        return *n < recordCount ? show(*n + 1) : NavigationStep{};
    return *n == 1 ? NavigationStep{} : show(*n - 1);
}

}  // namespace

NavigationStep navigationStep(NavigationCommand command, int recordCount, QStringView cardNumber)
{
    const QStringView number = trimmedView(cardNumber);
    // Tested before the empty-archive case, so Indietro on card 1 does nothing even when the count
    // reads 0.
    if (command == NavigationCommand::Indietro && number == u"1")
        return {};
    if (recordCount == 0)
        return {Kind::EmptyArchive, 0, command == NavigationCommand::Avanti};
    if (command == NavigationCommand::Ultimo)
        return show(recordCount);
    // A new card, with an empty number, goes to card 1 for Avanti and Indietro as well.
    if (command == NavigationCommand::Primo || number.isEmpty())
        return show(1);
    return fromNumber(command, recordCount, number);
}

// Cards are never removed, so the card the count leads to is still there
// when it is read.
Navigation navigate(const QString& path, NavigationCommand command, QStringView cardNumber)
{
    const int recordCount = ArchiveFile(path, ArchiveAccess::Read).recordCount();
    Navigation result{navigationStep(command, recordCount, cardNumber), {}};
    if (result.step.kind == Kind::ShowCard)
        result.card = readCard(path, result.step.card);
    return result;
}

int saveCard(const QString& path, const TSchedaScadenza& card, std::optional<int> n)
{
    ArchiveFile archive(path, ArchiveAccess::ReadWrite);
    int written;
    if (!n) {
        written = archive.append(card);
    } else {
        // Numbers are 1-based: card 1 is record 0, and 0, a negative number or one past the count
        // is refused before anything is written.
        if (*n < 1 || *n > archive.recordCount())
            throw archiveError("the card number names no card of the archive", path);
        archive.seek(*n - 1);
        archive.write(card);
        written = archive.position();
    }
    archive.close();  // the save is done only when the file closed cleanly
    return written;
}

}  // namespace memora
