// How every window tells the user that the archive failed it: which message,
// in which box, and when it comes.
#pragma once

#include "platform/platform.h"

class QWidget;

namespace memora {

struct ScanResult;

// The one way a window tells the user that it could not open, read or write
// the archive: MsgArchivioInaccessibile at once, in a message box of kind. The
// card editor shows it as an error; the list windows, the search and the
// choice of a line in a summary or search in a plain box.
void reportArchiveFailure(QWidget* window, MessageKind kind);

// How a list window reports its scan: when result is incomplete it says so
// in a plain box, with MsgArchivioInaccessibile when the archive could not be
// read to its end and MsgElencoIncompleto when the list could not hold every
// card, and changes nothing of what the window shows. The message is posted to
// window's event queue, so it comes once the window is on screen, over what it
// lists, even when the list was loaded while the window was being shown.
void reportIncompleteScan(QWidget* window, const ScanResult& result);

}  // namespace memora
