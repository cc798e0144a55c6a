/*
 * Recognises the two notification options: "--avvisa" alone, or "--scheda" followed by a decimal
 * card number from 1; any other arguments give false or nothing.
 */
#include "notify/notify_options.h"

#include <QByteArray>

#include <cstring>

namespace memora {

bool isNotifyCommand(int argc, const char* const argv[])
{
    return argc == 2 && std::strcmp(argv[1], "--avvisa") == 0;
}

std::optional<int> cardToOpen(int argc, const char* const argv[])
{
    if (argc != 3 || std::strcmp(argv[1], "--scheda") != 0)
        return std::nullopt;
    bool number = false;
    const int card = QByteArray(argv[2]).toInt(&number);
    // 0, negative numbers and text such as "12a" give nothing.
    if (!number || card < 1)
        return std::nullopt;
    return card;
}

}  // namespace memora
