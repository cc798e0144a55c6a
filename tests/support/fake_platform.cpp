/*
 * Provides the recording fakes, the FakePlatform that puts them in place of the program's real
 * platform, and small file helpers that tests use to seed and inspect archives. FakePlatform's
 * constructor builds each fake into a slot it owns and keeps a typed reference for the test,
 * points the program directory at a fresh temporary folder, and only then installs the platform
 * and the printing. The destructor uninstalls both before any member is destroyed. Each fake
 * appends what it was asked to public lists or counters that a test reads afterwards. The write
 * helpers stop the test with qFatal when a file cannot be written.
 */
#include "fake_platform.h"

#include "archive/archive_file.h"
#include "print/report_painter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QWidget>

#include <algorithm>

namespace memora::test {

// The title is recorded before showing, and inside runs while the dialog is visible so a script
// can act on it; the dialog is closed afterwards whether or not inside was set, so no modal loop
// ever waits for a user.
void FakeModal::run(QDialog& dialog)
{
    shownTitles.append(dialog.windowTitle());
    dialog.show();
    if (inside)
        inside(dialog);
    dialog.close();
}

// The path is recorded even when nothing is there; the result is true only for an existing regular
// file, so a directory also fails.
bool FakeSound::load(const QString& path)
{
    loaded.append(path);
    return QFileInfo(path).isFile();
}

// The dialog and its parent are counted even on cancel; the document is kept only when confirm is
// true.
bool FakePrinting::print(QWidget* parent, const ReportDocument& document)
{
    ++dialogs;
    parents.append(parent);
    if (confirm)
        printed.push_back(document);
    return confirm;
}

bool writePdf(const ReportDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(document.name);
    return renderReport(document, writer);
}

namespace {
// Moves the new fake into slot and returns a reference to it; moving the unique_ptr does not move
// the object, so the reference stays valid as long as slot keeps it.
template <typename Fake, typename Base>
Fake& installFake(std::unique_ptr<Base>& slot)
{
    auto fake = std::make_unique<Fake>();
    Fake& ref = *fake;
    slot = std::move(fake);
    return ref;
}

class TempDirectory : public ProgramDirectory {
public:
    explicit TempDirectory(QString path) : m_path(std::move(path)) {}
    QString path() const override { return m_path; }

private:
    QString m_path;
};
}  // namespace

// The references can be bound here because m_platform and m_printing are declared before them.
FakePlatform::FakePlatform()
    : clock(installFake<FakeClock>(m_platform.clock)),
      messages(installFake<FakeMessages>(m_platform.messages)),
      modal(installFake<FakeModal>(m_platform.modal)),
      desktop(installFake<FakeDesktop>(m_platform.desktop)),
      files(installFake<FakeFiles>(m_platform.files)),
      sound(installFake<FakeSound>(m_platform.sound)),
      printing(installFake<FakePrinting>(m_printing))
{
    m_platform.directory = std::make_unique<TempDirectory>(m_dir.path());
    installPlatform(&m_platform);
    installPrinting(m_printing.get());
}

// Uninstalls in the reverse order of installing, while the fakes still exist, so the program holds
// no pointer to destroyed objects.
FakePlatform::~FakePlatform()
{
    installPrinting(nullptr);
    installPlatform(nullptr);
}

QString FakePlatform::archive() const { return archivePath(m_dir.path()); }

TSchedaScadenza makeCard(const QString& date, const QString& notice, const QString& flag, const QString& reason)
{
    TSchedaScadenza card;
    card.Data = date;
    card.OreApp = QStringLiteral("09");
    card.MinutiApp = QStringLiteral("30");
    card.Ora = QStringLiteral("09:30");
    card.Avviso = notice;
    card.Tipologia = QStringLiteral("Pagamento");
    card.Causale = reason;
    card.Contatto = QStringLiteral("Banca");
    card.Importo = QStringLiteral("0,00");
    card.Assolto = flag;
    return card;
}

// Truncates, so the file holds exactly the encoded cards, back to back in the given order.
void writeArchive(const QString& path, const QList<TSchedaScadenza>& cards)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    for (const TSchedaScadenza& card : cards)
        file.write(encodeRecord(card));
}

// A missing or unreadable file gives an empty array, just as an empty file does.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write fails the same way a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

bool anyWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}

}  // namespace memora::test
