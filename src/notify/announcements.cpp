/*
 * Decides which imminent cards a check announces, and writes the texts of its notifications.
 * checkArchive moves the earlier memory into a Check, scans the archive with the imminent filter
 * and feeds each card found to Check::add. add keys each card by number, due date, time and
 * notice, asks toAnnounce about it against its last announcement, and records the new or the kept
 * announcement in the memory after. cardNotification builds each card's text from dueState,
 * timeShown and amountShown. notificationsFor then folds more than notificationsAtMost of those
 * into one.
 */
#include "notify/announcements.h"

#include "archive/archive_file.h"
#include "archive/text_conventions.h"
#include "rules/card_rules.h"

#include <QTime>

#include <algorithm>

namespace memora {

namespace {

bool allDigits(QStringView text)
{
    // An empty view counts as all digits, so an amount with no comma, or with nothing after it,
    // passes this test.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The whole part's digits in groups of three, dots between them.
QString grouped(QStringView digits)
{
    // Leading zeros go but one digit stays: "007" becomes "7" and "000" becomes "0".
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.mid(1);
    QString text;
    for (qsizetype k = 0; k < digits.size(); ++k) {
        // A dot goes before each digit that starts a group of three counted from the right: for
        // "1250", k = 1 leaves 3 digits, giving "1.250".
        if (k > 0 && (digits.size() - k) % 3 == 0)
            text += u'.';
        text += digits[k];
    }
    // Only an empty whole part gets here empty, as in ",50", which then shows "0,50 €".
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// "alle 09:30" for a card with a whole time, nothing for one without.
QString timeShown(const QString& ora)
{
    const QString time = trimmed(ora);
    // " 09:30 " gives " alle 09:30"; a time that does not read as hh:mm after trimming gives
    // nothing.
    return QTime::fromString(time, QStringLiteral("hh:mm")).isValid() ? QStringLiteral(" alle ") + time : QString();
}

}  // namespace

AnnouncedCard announcedCard(const TSchedaScadenza& card, int cardNumber)
{
    return {cardNumber, trimmed(card.Data), trimmed(card.Ora), trimmed(card.Avviso)};
}

DueState dueState(const TSchedaScadenza& card, QDate today)
{
    // A date that parseDate cannot read counts as today, so the card is DueToday.
    const QDate due = parseDate(card.Data).value_or(today);
    return due > today ? DueState::Coming : due == today ? DueState::DueToday : DueState::Overdue;
}

bool toAnnounce(DueState state, const LastAnnouncement* last, QDate today)
{
    // A card with no memory is always announced, whether it is newly imminent or its due date,
    // time or notice changed.
    if (!last)
        return true;
    switch (state) {
    case DueState::Coming:
        // Once announced, a card that is still coming waits for its due day.
        return false;
    case DueState::DueToday:
        // On the due day an earlier Coming announcement lets it through once; one already made as
        // DueToday does not.
        return last->state != DueState::DueToday;
    case DueState::Overdue:
        // Overdue repeats daily: an overdue announcement made yesterday lets today's through, one
        // made today does not.
        return last->state != DueState::Overdue || last->day != today;
    }
    return true;
}

QString amountShown(const QString& importo)
{
    const QString text = trimmed(importo);
    // Only the first comma splits whole from cents; a second comma lands in the cents, fails the
    // digit test, and the text is shown unchanged.
    const qsizetype comma = text.indexOf(u',');
    const QStringView whole = comma < 0 ? QStringView(text) : QStringView(text).left(comma);
    const QStringView cents = comma < 0 ? QStringView() : QStringView(text).mid(comma + 1);
    const QString euro = QStringLiteral(" \u20ac");
    if (!allDigits(whole) || !allDigits(cents))
        return text + euro;  // not the editor's form: shown as it stands rather than hidden
    // Empty text, or only zeros and commas, means no amount: "" and "0,00" show nothing, while
    // "0,50" goes on.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0' || c == u','; }))
        return QString();
    // "1250,50" gives "1.250" and ",50", so "1.250,50 €".
    return grouped(whole) + (cents.isEmpty() ? QString() : QStringLiteral(",") + cents.toString()) + euro;
}

Notification cardNotification(const TSchedaScadenza& card, int cardNumber, QDate today)
{
    const DueState state = dueState(card, today);
    const QString due = trimmed(card.Data);
    // The body opens with "Scaduta il" for an overdue card and "Scade il" otherwise, then the
    // trimmed due date and any whole time.
    QStringList parts = {(state == DueState::Overdue ? QStringLiteral("Scaduta il ") : QStringLiteral("Scade il "))
                         + due + timeShown(card.Ora)};
    // Type, amount and contact follow only when not empty, joined with " · ".
    for (const QString& part : {trimmed(card.Tipologia), amountShown(card.Importo), trimmed(card.Contatto)})
        if (!part.isEmpty())
            parts << part;
    QString summary = trimmed(card.Causale);
    // A card with no reason is named by its due date instead.
    if (summary.isEmpty())
        summary = QStringLiteral("Scadenza del ") + due;
    return {summary, parts.join(QStringLiteral(" \u00b7 ")),
            state == DueState::Coming ? Urgency::Normal : Urgency::Critical, cardNumber};
}

std::vector<Notification> notificationsFor(const std::vector<Notification>& cards)
{
    // With at most notificationsAtMost cards, five, the list comes back unchanged, one
    // notification each.
    if (cards.size() <= std::size_t(notificationsAtMost))
        return cards;
    QStringList reasons;
    Urgency urgency = Urgency::Normal;
    // With 7 cards the body lists the first 5 summaries, then "e altre 2", under the summary "7
    // scadenze da ricordare".
    for (std::size_t k = 0; k < cards.size(); ++k) {
        if (k < std::size_t(notificationsAtMost))
            reasons << cards[k].summary;
        // Critical is 2 and Normal 1, so one critical card makes the whole notification critical.
        urgency = std::max(urgency, cards[k].urgency);
    }
    reasons << QStringLiteral("e altre %1").arg(cards.size() - std::size_t(notificationsAtMost));
    // Card number 0 makes the notification's action open the home window.
    return {{QStringLiteral("%1 scadenze da ricordare").arg(cards.size()), reasons.join(u'\n'), urgency, 0}};
}

void Check::add(const TSchedaScadenza& card, int cardNumber)
{
    // Data, Ora and Avviso are part of the key, so editing any of them finds no memory and
    // announces the card again.
    const AnnouncedCard key = announcedCard(card, cardNumber);
    const auto found = m_before.find(key);
    const LastAnnouncement* last = found == m_before.end() ? nullptr : &found->second;
    const DueState state = dueState(card, m_today);
    if (toAnnounce(state, last, m_today)) {
        m_announce.push_back(cardNotification(card, cardNumber, m_today));
        // An announced card is remembered with its present state and today.
        m_after[key] = {state, m_today};
    } else {
        // last is not null here, since toAnnounce returns true when it is; the earlier
        // announcement carries over unchanged. Only cards passed to add reach m_after, so cards no
        // longer imminent drop out of the memory.
        m_after[key] = *last;
    }
}

CheckScan checkArchive(const QString& path, AnnouncementMemory memory, QDate today)
{
    CheckScan scan{{}, Check(std::move(memory), today)};
    // The filter asks Imminente about each card on today, reading ImminenteFields.
    const CardFilter imminent = {ImminenteFields, [today](const TSchedaScadenza& card) { return Imminente(card, today); }};
    // complete comes from runScan; cards added before a failure stay in scan.check.
    scan.complete = runScan([&] {
        ArchiveFile archive(path, ArchiveAccess::Read);
        scanArchive(archive, imminent, AnnouncedFields,
                    [&](const TSchedaScadenza& card, int number) { scan.check.add(card, number); });
    }).complete;
    return scan;
}

}  // namespace memora
