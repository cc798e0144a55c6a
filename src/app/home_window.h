// TfrmAvvio, the home window: the imminent cards, the status pictures, the
// alert, the calendar for the day and month views, and the way into the card
// editor. It keeps no cards: every showing rebuilds the list from the archive.
#pragma once

#include "rules/card_scan.h"

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QFileSystemWatcher;
class QPushButton;
class QTimer;

namespace memora {

class Picture;
class PictureButton;
class SummaryList;

class TfrmAvvio : public QWidget {
    Q_OBJECT
public:
    TfrmAvvio();

    // The window that APRI ARCHIVIO shows in place of this one.
    void setEditor(QWidget* editor) { m_editor = editor; }

    QCalendarWidget* calAppuntamenti = nullptr;
    PictureButton* btnGiorno = nullptr;
    PictureButton* btnMese = nullptr;
    PictureButton* btnArchivio = nullptr;
    PictureButton* appApriArchivio = nullptr;
    SummaryList* lstRecords = nullptr;
    QPushButton* btnCaricaLista = nullptr;
    PictureButton* btnExcel = nullptr;
    PictureButton* btnStampa = nullptr;
    PictureButton* imgGuida = nullptr;
    PictureButton* imgInfo = nullptr;
    PictureButton* imgCopyright = nullptr;
    PictureButton* imgMivrenaSoftware = nullptr;
    PictureButton* imgEsci = nullptr;
    Picture* imgPresenti = nullptr;
    Picture* imgAssenti = nullptr;
    Picture* imgScadenzeSI = nullptr;
    Picture* imgScadenzeNO = nullptr;

public slots:
    void btnCaricaListaClick();
    void appApriArchivioClick();
    void btnStampaClick();
    void imgGuidaClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgMivrenaSoftwareClick();
    void imgEsciClick();
    void btnExcelClick();
    void btnGiornoClick();
    void btnMeseClick();
    // Rebuilds the list when the day or the archive file changed since it was
    // listed. The file watcher and, for folders whose changes are not
    // reported (network folders), a timer ask it.
    void refreshIfStale();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void createControls();
    void createDecoration();
    // The status pictures: the present pair, the none pair, or neither when
    // the archive could not be read and no imminent card was found before.
    enum class ImminentState { None, Present, Unknown };
    void showImminentState(ImminentState state);
    void showListState();
    // The list rebuilt in place while the window is open: the selected card
    // and the scroll position stay, and the alert sounds only for a card
    // that was not listed before.
    void refresh();
    void playAlert();

    // What the list was built from: the day and the archive file as they were.
    struct ArchiveStamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const ArchiveStamp& other) const
        {
            return exists == other.exists && size == other.size && modified == other.modified;
        }
    };
    static ArchiveStamp stampOf(const QString& path);
    void announceImminentState();

    QWidget* m_editor = nullptr;
    ScanResult m_listRead;  // how the last filling of the list went
    QDate m_listedDay;
    ArchiveStamp m_listedStamp;
    bool m_archiveWritten = false;  // the watcher saw the archive written since it was listed
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_changeSettles = nullptr;  // one refresh for the burst of signals a save gives
    QTimer* m_staleCheck = nullptr;
};

}  // namespace memora
