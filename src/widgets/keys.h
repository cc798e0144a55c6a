// The keys every window reads the same way.
#pragma once

class QAbstractButton;
class QEvent;
class QKeySequence;

namespace memora {

// Return, or Enter on the keypad.
bool isEnterKey(int key);

// A press of either.
bool isEnterPress(const QEvent* event);

// Clicks button when keys are pressed anywhere in its window, whichever
// control has the focus, and names the keys at the end of its tooltip (of
// its accessible name, for a button that has no tooltip).
void addShortcut(QAbstractButton* button, const QKeySequence& keys);

}  // namespace memora
