// Which imminent cards a check announces, and the texts of its desktop
// notifications. Plain functions of the cards, the memory of what earlier
// checks said and today, so a check is decided without a bus or a window.
#pragma once

#include "archive/card_record.h"
#include "rules/card_scan.h"

#include <QDate>
#include <QString>

#include <map>
#include <tuple>
#include <vector>

namespace memora {

// The fields a check reads of every card: the imminent rule's and the texts'.
constexpr FieldSet AnnouncedFields = {Field::Data, Field::Ora, Field::Avviso, Field::Assolto, Field::Tipologia,
                                      Field::Causale, Field::Contatto, Field::Importo};

// Where an imminent card stands on a day, in the order a card goes through.
enum class DueState { Coming, DueToday, Overdue };

// A card as its announcements know it: a card whose due date, time or notice
// changed is another card for them, so it is announced again.
struct AnnouncedCard {
    int cardNumber = 0;
    QString due;     // Data, trimmed
    QString time;    // Ora, trimmed
    QString notice;  // Avviso, trimmed
    bool operator<(const AnnouncedCard& other) const
    {
        return std::tie(cardNumber, due, time, notice)
               < std::tie(other.cardNumber, other.due, other.time, other.notice);
    }
    bool operator==(const AnnouncedCard& other) const { return !(*this < other) && !(other < *this); }
};

// The last announcement of a card: in which state, on which day.
struct LastAnnouncement {
    DueState state = DueState::Coming;
    QDate day;
    bool operator==(const LastAnnouncement& other) const { return state == other.state && day == other.day; }
};

// What the checks have said, card by card: only the cards imminent at the
// last check, so it stays as small as the home window's list.
using AnnouncementMemory = std::map<AnnouncedCard, LastAnnouncement>;

AnnouncedCard announcedCard(const TSchedaScadenza& card, int cardNumber);

// The state of a card that is imminent on today (Imminente).
DueState dueState(const TSchedaScadenza& card, QDate today);

// Whether a card in state today is to be announced, given its last
// announcement (none: never announced). Once when first found imminent,
// again on its due day, once a day while overdue; never twice on one day in
// one state.
bool toAnnounce(DueState state, const LastAnnouncement* last, QDate today);

enum class Urgency { Normal = 1, Critical = 2 };  // the values of the notification's urgency hint

// One desktop notification. cardNumber is the card its action opens in the
// card editor; 0 opens the home window.
struct Notification {
    QString summary;
    QString body;
    Urgency urgency = Urgency::Normal;
    int cardNumber = 0;
};

// A card's notification: its reason, and its due date and time, type, amount
// and contact, those present.
Notification cardNotification(const TSchedaScadenza& card, int cardNumber, QDate today);

// More cards than this in one check give one notification for all of them.
constexpr int notificationsAtMost = 5;

// The notifications for the cards to announce, in the order given: one each,
// or, beyond notificationsAtMost, one that counts them.
std::vector<Notification> notificationsFor(const std::vector<Notification>& cards);

// The amount of a card as the notification shows it ("1.250,50 €"), or
// nothing for none or zero.
QString amountShown(const QString& importo);

// One check over the imminent cards of the archive, in file order: what it
// announces, and the memory it leaves once those are delivered.
class Check {
public:
    Check(AnnouncementMemory memory, QDate today) : m_before(std::move(memory)), m_today(today) {}

    // An imminent card found by the scan.
    void add(const TSchedaScadenza& card, int cardNumber);

    const std::vector<Notification>& cardsToAnnounce() const { return m_announce; }
    // The memory after the check, once the announcements are delivered: the
    // cards still imminent, those announced now with today.
    const AnnouncementMemory& memoryAfter() const { return m_after; }

private:
    AnnouncementMemory m_before;
    AnnouncementMemory m_after;
    QDate m_today;
    std::vector<Notification> m_announce;
};

// One check of the archive at path: its imminent cards on today against
// memory. A scan that failed keeps the cards found before the failure.
struct CheckScan : ScanResult {
    Check check;
};
CheckScan checkArchive(const QString& path, AnnouncementMemory memory, QDate today);

}  // namespace memora
