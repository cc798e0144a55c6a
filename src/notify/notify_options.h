// The two options that start Memora for its desktop notifications, apart
// from the rest of the command line: a scheduler's check, and the window
// a notification's action opens.
//
//   memora --avvisa      one check: the imminent cards as desktop notifications
//   memora --scheda N    the windows, with the card editor showing card N
#pragma once

#include <optional>

namespace memora {

bool isNotifyCommand(int argc, const char* const argv[]);

// The card of "--scheda N", N a card number from 1; nothing for any other
// arguments.
std::optional<int> cardToOpen(int argc, const char* const argv[]);

}  // namespace memora
