/*
 * Builds every window of the program once: the home window is owned apart, and all the others sit
 * in m_others in creation order. The card editor and the home window are wired to each other, and
 * the editor is also passed to the calendar window. openCard shows the editor and loads one card,
 * read afresh from the archive, into it. useItalian sets the Italian locale and installs Qt's
 * translation and the program's own, both owned by the application object.
 */
#include "app/program.h"

#include "app/home_window.h"
#include "archive/archive_file.h"
#include "editor/card_editor.h"
#include "editor/date_picker.h"
#include "export/export_window.h"
#include "info/help_window.h"
#include "info/info_window.h"
#include "info/splash_window.h"
#include "platform/platform.h"
#include "print/card_print_windows.h"
#include "summaries/search_window.h"
#include "summaries/status_summaries.h"
#include "widgets/archive_failure.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace memora {

Program::Program() : m_home(std::make_unique<TfrmAvvio>())
{
    m_others.push_back(std::make_unique<TfrmGuida>());
    m_others.push_back(std::make_unique<TfrmInfo>());
    m_others.push_back(std::make_unique<TfrmSplash>());
    auto editor = std::make_unique<TfrmArchivio_Scadenze>();
    editor->setHome(m_home.get());
    m_home->setEditor(editor.get());
    m_editor = editor.get();
    // Taken before the move below, which leaves editor empty; the window itself stays where it is,
    // so m_editor and this pointer stay valid as long as m_others holds it.
    TfrmArchivio_Scadenze* currentCard = editor.get();
    m_others.push_back(std::move(editor));
    m_others.push_back(std::make_unique<TfrmCalendario>(nullptr, currentCard));
    m_others.push_back(std::make_unique<TfrmExpImminenti>());
    m_others.push_back(std::make_unique<TfrmExpGiornaliere>());
    m_others.push_back(std::make_unique<TfrmExpMensili>());
    m_others.push_back(std::make_unique<TfrmExpScadenzario>());
    m_others.push_back(std::make_unique<TfrmConfermati>());
    m_others.push_back(std::make_unique<TfrmScaduti>());
    m_others.push_back(std::make_unique<TfrmAssolti>());
    m_others.push_back(std::make_unique<TfrmTrovaScadenze>());
    m_others.push_back(std::make_unique<TfrmStampaScadenza>());
    m_others.push_back(std::make_unique<TfrmStartup>());
}

Program::~Program() = default;

void Program::openCard(int cardNumber)
{
    // The editor is shown before the read, so on a failure it stays open with no card loaded.
    m_editor->show();
    try {
        // readCard opens the archive for reading alone, and throws ArchiveError for a number
        // outside 1 to the record count.
        m_editor->CaricaScheda(readCard(archiveFile(), cardNumber), cardNumber);
    } catch (const ArchiveError&) {
        reportArchiveFailure(m_editor, MessageKind::Error);
    }
}

void useItalian()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Parented to the application, which owns it whether or not the load succeeds.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // With prefix "_" this looks for qtbase_it in Qt's translations folder.
    if (translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    // The texts of Qt's dialogs that the translation above lacks.
    auto* ours = new QTranslator(QCoreApplication::instance());
    if (ours->load(QStringLiteral(":/translations/memora_it.qm")))
        QCoreApplication::installTranslator(ours);
}

}  // namespace memora
