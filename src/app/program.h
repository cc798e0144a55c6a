// The program's windows, created once at start-up in a fixed order with the
// home window first. Of these only the home window and the card editor are
// ever shown; every other window is opened as a new instance by its button.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

namespace memora {

class TfrmAvvio;
class TfrmArchivio_Scadenze;

class Program {
public:
    Program();
    ~Program();

    TfrmAvvio& home() { return *m_home; }
    // Shows the card editor on card cardNumber in place of the home window,
    // as a notification's action asks; a card that cannot be read is
    // reported, and the editor shows no card.
    void openCard(int cardNumber);

private:
    std::unique_ptr<TfrmAvvio> m_home;
    TfrmArchivio_Scadenze* m_editor = nullptr;  // one of m_others
    std::vector<std::unique_ptr<QWidget>> m_others;  // in creation order
};

// Qt's own dialogs (message-box buttons, the print dialog) in Italian, with
// the program's own translation of the texts Qt's lacks
// (resources/translations), and Italian as the default locale for calendars
// and number formats.
void useItalian();

}  // namespace memora
