// The help topics: a title and Italian paragraphs, shown by the help window
// and laid out in the user guide Guida.pdf.
//
// The paragraphs live as text files in resources/help, compiled into the
// program; the topic of the card editor is paragraphs 2 to 11 of the overview.
// A window's help page is its own topic followed by the topics on the same
// subject that came after it (the workbook, the calendar file, ...).
#pragma once

#include <QList>
#include <QString>

namespace memora {

struct HelpTopic {
    QString title;
    QString text;  // paragraphs joined by an empty line, "\r\n\r\n"
};

enum class HelpTopicId {
    Sguardo,
    Archivio,
    Visualizzazione,
    Esportazione,
    CartellaDiLavoro,
    Calendario,
    Cartella,
    RigaDiComando,
    Avvisi
};

// Every topic, in the order the guide presents them.
inline constexpr HelpTopicId helpTopicIds[] = {
    HelpTopicId::Sguardo,          HelpTopicId::Archivio,   HelpTopicId::Visualizzazione,
    HelpTopicId::Esportazione,     HelpTopicId::CartellaDiLavoro, HelpTopicId::Calendario,
    HelpTopicId::Cartella,         HelpTopicId::RigaDiComando,    HelpTopicId::Avvisi};

// The separator between two paragraphs of a topic's text.
inline const QString paragraphSeparator = QStringLiteral("\r\n\r\n");

HelpTopic helpTopic(HelpTopicId id);

// The topics a window's help shows after its own topic, in order.
QList<HelpTopicId> relatedHelpTopics(HelpTopicId id);

// What a window whose own topic is id shows in its help: that topic's title,
// its paragraphs, then each related topic's title and paragraphs.
HelpTopic helpPage(HelpTopicId id);

}  // namespace memora
