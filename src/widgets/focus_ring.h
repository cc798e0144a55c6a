// The keyboard focus shown as a ring around whichever control has it, in
// every window, from the window's first showing.
#pragma once

namespace memora {

// Width of each of the ring's two bands, a dark one next to the control and
// a light one around it: whatever the colour behind the ring, one of the two
// stands out from it at least 3:1.
inline constexpr int focusBandWidth = 2;

// Draws the ring from now on: installs the program's style and has one ring
// follow the keyboard focus. Called once, at start-up, after QApplication.
void showKeyboardFocus();

}  // namespace memora
