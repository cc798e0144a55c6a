/*
 * Implements the helpers that the export tests share. It compares a picture button's pixels with
 * those of a freshly built button and checks where an icon stands beside the banner. It builds
 * views and timed cards, and runs outside programs through QProcess. runTool underlies both
 * pythonHas's probe and convertToCsv, whose LibreOffice output readCsv and parseCsv split back
 * into rows.
 */
#include "export_fixtures.h"

#include "export/export_artwork.h"
#include "export/export_window.h"
#include "fake_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace memora::test {

namespace {

// What the button paints, on nothing: no background of its own or its window's.
QImage paintedAlone(QWidget& button)
{
    // The image is premultiplied ARGB filled with transparency. render gets only DrawChildren,
    // without DrawWindowBackground, so only what the button and its children paint reaches the
    // image.
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

bool showsArtwork(PictureButton& button, const Artwork& artwork)
{
    // A second button built from the artwork alone, given button's font and size, paints what a
    // button showing that artwork paints. Equal images mean that button shows it.
    PictureButton same(artwork, QString(), nullptr);
    same.setFont(button.font());
    same.resize(button.size());
    return paintedAlone(same) == paintedAlone(button);
}

bool standsInTheBand(const QWidget& icon, const QWidget& before, const QWidget& next)
{
    const QRect place = icon.geometry();
    const QRect band = before.geometry();
    // QRect's right() and bottom() are inclusive (left + width - 1). So left() > band.right()
    // means the icon shares no column with before, and right() < next.left() keeps it clear of
    // next.
    return place.width() == place.height() && place.width() > 0 && place.left() > band.right()
        && place.top() >= band.top() && place.bottom() <= band.bottom() && place.right() < next.geometry().left();
}

std::unique_ptr<ExportView> makeView(ExportViewKind kind, QDate day)
{
    switch (kind) {
    case ExportViewKind::Scadenzario: return std::make_unique<TfrmExpScadenzario>();
    case ExportViewKind::Imminenti: return std::make_unique<TfrmExpImminenti>();
    case ExportViewKind::Giornaliere: return std::make_unique<TfrmExpGiornaliere>(nullptr, day);
    case ExportViewKind::Mensili: return std::make_unique<TfrmExpMensili>(nullptr, day);
    }
    // Reached only for a value outside the four enumerators, and it gives the caller a null view.
    return nullptr;
}

TSchedaScadenza cardAt(const QString& date, const QString& hour, const QString& minutes, const QString& notice,
                       const QString& flag)
{
    TSchedaScadenza card = makeCard(date, notice, flag);
    card.OreApp = hour;
    card.MinutiApp = minutes;
    // A card without an hour gets an empty Ora. Otherwise Ora is hour, colon, minutes, so 09 and
    // 30 give 09:30.
    card.Ora = hour.isEmpty() ? QString() : hour + u':' + minutes;
    return card;
}

ToolRun runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // LibreOffice's first start in a new profile can take minutes on a slow machine.
    const bool finished = process.waitForFinished(300000);
    ToolRun run;
    // A start failure, a timeout, a crash or a nonzero exit all count as failure. Standard output
    // is still read, so a caller sees whatever was printed.
    run.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    run.output = process.readAllStandardOutput();
    if (!run.ok)
        qWarning("%s failed: %s", qPrintable(QFileInfo(program).fileName()),
                 process.readAllStandardError().constData());
    return run;
}

bool pythonHas(const QString& python, const QString& module)
{
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    // The probe is the import itself: python exits with 0 only when the import succeeds within the
    // minute.
    return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// Walks the text once, character by character. Inside quotes, a doubled quote is one quote, and
// commas and line breaks are data. Outside quotes, a comma ends a cell, LF ends a row and CR is
// dropped. A last row without a final LF is still kept, and an empty text gives no rows.
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            rows << (row << cell);
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!row.isEmpty() || !cell.isEmpty())
        rows << (row << cell);
    return rows;
}

QString officeProgram() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

bool convertToCsv(const QString& work, const QStringList& files, const QString& outFolder,
                  const QString& filterOptions, const QProcessEnvironment& environment)
{
    // The profile folder lies inside work, so each work folder gives LibreOffice a profile of its
    // own.
    const QString profile = QStringLiteral("-env:UserInstallation=file://%1/profile").arg(work);
    return runTool(officeProgram(),
                   QStringList{profile, QStringLiteral("--headless"), QStringLiteral("--norestore"),
                               QStringLiteral("--convert-to"),
                               QStringLiteral("csv:Text - txt - csv (StarCalc):") + filterOptions,
                               QStringLiteral("--outdir"), outFolder}
                       + files,
                   environment)
        .ok;
}

QList<QStringList> readCsv(const QString& path)
{
    QFile csv(path);
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    // The whole file is read as UTF-8; a file that cannot be opened gives no rows.
    return parseCsv(QString::fromUtf8(csv.readAll()));
}

}  // namespace memora::test
