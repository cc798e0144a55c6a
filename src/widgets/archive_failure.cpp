/*
 * Implements both archive-failure reports. Each sends its text through the platform message
 * service.
 */
#include "widgets/archive_failure.h"

#include "archive/archive_file.h"
#include "rules/card_scan.h"

#include <QMetaObject>
#include <QWidget>

namespace memora {

void reportArchiveFailure(QWidget* window, MessageKind kind)
{
    platform().messages->show(window, kind, MsgArchivioInaccessibile);
}

void reportIncompleteScan(QWidget* window, const ScanResult& result)
{
    if (result.complete)
        return;
    const QString text = result.outOfMemory ? MsgElencoIncompleto : MsgArchivioInaccessibile;
    // The text is captured by value, so the queued call keeps its own copy after this function
    // returns.
    QMetaObject::invokeMethod(
        window, [window, text] { platform().messages->show(window, MessageKind::Plain, text); },
        Qt::QueuedConnection);
}

}  // namespace memora
