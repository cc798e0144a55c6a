/*
 * Writes a benchmark archive of generated cards. generateArchive encodes each card that makeCard
 * draws, appending them in order, then flushes and syncs the file. makeCard takes its dates,
 * times, amounts and texts from the one generator passed in, and its texts from three fixed
 * Italian lists.
 */
#include "archive_generator.h"

#include "archive/card_record.h"
#include "archive/text_conventions.h"

#include <QFile>

#include <random>

#include <unistd.h>

namespace memora::bench {

namespace {

const QStringList types = {QStringLiteral("Pagamento"), QStringLiteral("Incasso"), QStringLiteral("Appuntamento"),
                           QStringLiteral("Riunione"), QStringLiteral("Compleanno"),
                           QStringLiteral("Scadenza fiscale")};
const QStringList reasons = {QStringLiteral("Rata mutuo casa"), QStringLiteral("Bolletta luce e gas del bimestre"),
                             QStringLiteral("Visita dal dentista"), QStringLiteral("Assicurazione auto"),
                             QStringLiteral("Riunione con il commercialista per il bilancio annuale"),
                             QStringLiteral("Tassa rifiuti"), QStringLiteral("Canone di locazione dell'ufficio")};
const QStringList contacts = {QStringLiteral("Banca Popolare"), QStringLiteral("Studio Rossi & Associati"),
                              QStringLiteral("Dott. Bianchi"), QStringLiteral("Enel Energia"),
                              QStringLiteral("Comune di Milano"), QStringLiteral("Ferri S.r.l.")};

TSchedaScadenza makeCard(std::mt19937& random, QDate today)
{
    // Indexes by the next draw modulo the list's size, so every list it gets must be non-empty.
    auto pick = [&](const QStringList& list) { return list[int(random() % unsigned(list.size()))]; };
    TSchedaScadenza card;
    // The draw gives 0 to 1460, so the due date lies from 730 days before today to 730 after; a
    // draw of 0 gives today minus 730 days.
    const QDate due = today.addDays(int(random() % 1461) - 730);
    const int hour = int(random() % 24);
    const int minute = int(random() % 60);
    card.Data = formatDate(due);
    // Padded to two digits, so hour 7 reads "07" and Ora becomes, say, "07:05".
    card.OreApp = QString::number(hour).rightJustified(2, u'0');
    card.MinutiApp = QString::number(minute).rightJustified(2, u'0');
    card.Ora = card.OreApp + u':' + card.MinutiApp;
    card.Avviso = QString::number(random() % 31);
    card.Tipologia = pick(types);
    card.Causale = pick(reasons);
    card.Dettagli = QStringLiteral("Riferimento pratica n. %1").arg(random() % 100000);
    card.Contatto = pick(contacts);
    card.Tel = QStringLiteral("02 %1").arg(random() % 10000000);
    card.Cel = QStringLiteral("333 %1").arg(random() % 10000000);
    card.Email = QStringLiteral("ufficio@esempio.example");
    card.Luogo = QStringLiteral("Milano");
    // Euros 0 to 4999 and cents padded to two digits: draws 1234 and 5 give "1234,05".
    card.Importo = QStringLiteral("%1,%2").arg(random() % 5000).arg(random() % 100, 2, 10, QLatin1Char('0'));
    // About one card in four gets a note, and about one in three below is fulfilled.
    card.Note = random() % 4 == 0 ? QStringLiteral("Chiamare prima") : QString();
    card.Assolto = random() % 3 == 0 ? flagFulfilled : flagPending;
    return card;
}

}  // namespace

void generateArchive(const QString& path, int count, QDate today)
{
    QFile file(path);
    // Truncate drops any earlier archive at the path, so the file holds only these count records.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // A fixed seed: the same count and today give the same sequence of cards on every run.
    std::mt19937 random(12345);
    for (int i = 0; i < count; ++i)
        file.write(encodeRecord(makeCard(random, today)));
    // On disk before anything is timed: the kernel writing a gigabyte back
    // in the background would slow whatever runs meanwhile.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        qFatal("cannot write %s", qPrintable(path));
}

}  // namespace memora::bench
