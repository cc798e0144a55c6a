/*
 * Builds the help texts from text files compiled in as Qt resources. Each topic is read and split
 * into paragraphs on every call, then joined with paragraphSeparator under a title. helpTopic maps
 * each id to its title and file, relatedHelpTopics lists what follows a topic, and helpPage joins
 * a topic with its related ones into one text. The resource is registered on the first read,
 * before any file is opened.
 */
#include "info/help_topics.h"

#include <QFile>
#include <QStringList>

// The topic texts are compiled into memora_core, a static library, so their
// resource must be registered by hand; this cannot sit inside a namespace.
static int registerHelpTexts()
{
    Q_INIT_RESOURCE(help_topics);
    return 0;
}

namespace memora {

namespace {

// The paragraphs of a topic file: blank lines separate paragraphs, and the
// lines of one paragraph are joined with a blank, so the files can be edited
// with short lines.
QStringList paragraphsOf(const QString& fileName)
{
    // A function-local static runs registerHelpTexts once, on the first call, however many topics
    // are read afterwards.
    [[maybe_unused]] static const int registered = registerHelpTexts();
    QFile file(QStringLiteral(":/help/") + fileName);
    // A missing file gives no paragraphs, so the topic keeps its title and has an empty text.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList paragraphs;
    QStringList lines;
    // Text mode turns line ends into '\n'. For the lines "a", " b", "", "", "c" the paragraphs are
    // "a b" and "c": a run of blank lines ends one paragraph and adds no empty one.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().isEmpty()) {
            lines.append(line.trimmed());
        } else if (!lines.isEmpty()) {
            paragraphs.append(lines.join(u' '));
            lines.clear();
        }
    }
    // The last paragraph needs no blank line after it.
    if (!lines.isEmpty())
        paragraphs.append(lines.join(u' '));
    return paragraphs;
}

HelpTopic topic(const QString& title, const QStringList& paragraphs)
{
    return {title, paragraphs.join(paragraphSeparator)};
}

}  // namespace

HelpTopic helpTopic(HelpTopicId id)
{
    switch (id) {
    case HelpTopicId::Sguardo:
        return topic(QStringLiteral("Uno sguardo a Memora."), paragraphsOf(QStringLiteral("uno_sguardo.txt")));
    case HelpTopicId::Archivio:
        return topic(QStringLiteral("Applicazione Archivio Scadenze."),
                     paragraphsOf(QStringLiteral("uno_sguardo.txt")).mid(1, 10));
    case HelpTopicId::Visualizzazione:
        return topic(QStringLiteral("Visualizzazione scadenze."), paragraphsOf(QStringLiteral("visualizzazione.txt")));
    case HelpTopicId::Esportazione:
        return topic(QStringLiteral("Esportazione archivio scadenze in Microsoft Excel."),
                     paragraphsOf(QStringLiteral("esportazione.txt")));
    case HelpTopicId::CartellaDiLavoro:
        return topic(QStringLiteral("Esportazione in una cartella di lavoro (.xlsx)."),
                     paragraphsOf(QStringLiteral("cartella_di_lavoro.txt")));
    case HelpTopicId::Calendario:
        return topic(QStringLiteral("Le scadenze nel calendario (.ics)."), paragraphsOf(QStringLiteral("calendario.txt")));
    case HelpTopicId::Cartella:
        return topic(QStringLiteral("Dove si trovano i file esportati."), paragraphsOf(QStringLiteral("cartella.txt")));
    case HelpTopicId::RigaDiComando:
        return topic(QStringLiteral("Memora dalla riga di comando."), paragraphsOf(QStringLiteral("riga_di_comando.txt")));
    case HelpTopicId::Avvisi:
        return topic(QStringLiteral("Gli avvisi sul desktop."), paragraphsOf(QStringLiteral("avvisi.txt")));
    }
    // Reached only by a value outside the enumeration, which gives an empty title and text.
    return {};
}

QList<HelpTopicId> relatedHelpTopics(HelpTopicId id)
{
    switch (id) {
    case HelpTopicId::Sguardo:
        return {HelpTopicId::Avvisi, HelpTopicId::Cartella, HelpTopicId::RigaDiComando};
    case HelpTopicId::Visualizzazione:
    case HelpTopicId::Esportazione:
        return {HelpTopicId::CartellaDiLavoro, HelpTopicId::Calendario, HelpTopicId::Cartella,
                HelpTopicId::RigaDiComando};
    // The other topics have no related ones, so their page is the topic alone.
    default:
        return {};
    }
}

HelpTopic helpPage(HelpTopicId id)
{
    HelpTopic page = helpTopic(id);
    for (const HelpTopicId related : relatedHelpTopics(id)) {
        const HelpTopic more = helpTopic(related);
        // For Sguardo the text becomes its own paragraphs, then "Gli avvisi sul desktop." and its
        // paragraphs, then the folder topic and the command-line topic, each piece set apart by
        // the separator.
        page.text += paragraphSeparator + more.title + paragraphSeparator + more.text;
    }
    return page;
}

}  // namespace memora
