#include "export/view_definitions.h"

#include "rules/card_rules.h"

#include <QtGlobal>

namespace memora {

// Each view's row is found by its kind: a kind without a row fails the build
// (-Wswitch), and no order of rows can hand a view another's definition.
const ExportViewDefinition& exportViewDefinition(ExportViewKind kind)
{
    switch (kind) {
    case ExportViewKind::Scadenzario: {
        static const ExportViewDefinition view = {QStringLiteral("Riepilogo_Scadenze"),
                                                  QStringLiteral("Riepilogo Scadenze"), 13, nullptr, {}, false};
        return view;
    }
    case ExportViewKind::Imminenti: {
        static const ExportViewDefinition view = {QStringLiteral("Scadenze_Imminenti"),
                                                  QStringLiteral("Scadenze imminenti"), 14, &Imminente,
                                                  ImminenteFields, false};
        return view;
    }
    case ExportViewKind::Giornaliere: {
        static const ExportViewDefinition view = {QStringLiteral("Scadenze_Giornaliere"),
                                                  QStringLiteral("Scadenze del giorno"), 14, &DelGiorno,
                                                  DelGiornoFields, true};
        return view;
    }
    case ExportViewKind::Mensili: {
        static const ExportViewDefinition view = {QStringLiteral("Scadenze_Mensili"),
                                                  QStringLiteral("Scadenze del mese"), 14, &DelMese, DelMeseFields,
                                                  true};
        return view;
    }
    }
    qFatal("No export view of kind %d", int(kind));
}

}  // namespace memora
