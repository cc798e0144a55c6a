// TfrmImporta, the preview of an import: the cards a spreadsheet or a
// calendar gives, as they will be stored, before anything is written. The
// user sees which cards are already in the archive, which values were
// changed to fit, which rows give no card and why, and, for a sheet, chooses
// the field of each column; Importa appends the cards in one locked append,
// Annulla writes nothing.
//
// The file is read once: a change of a column's field makes the preview
// again from the rows kept in memory.
#pragma once

#include "import/card_import.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableView;

namespace memora {

class ImportedCardsModel;
class LeftOutRowsModel;
class Picture;

class TfrmImporta : public QDialog {
    Q_OBJECT
public:
    // The preview of source, the file at path as read; made by remake.
    TfrmImporta(QWidget* owner, const QString& path, ImportSource source);
    ~TfrmImporta() override;

    // Makes the preview again with each column's field as chosen. A sheet
    // lacking the due date or the reason shows why in lblAvviso and offers no
    // import. False when the archive could not be read: the preview is then
    // empty, and the caller says so.
    bool remake();

    const ImportPreview& preview() const { return m_preview; }
    // The cards Importa added; 0 before it, or when it failed.
    int added() const { return m_added; }

    Picture* imgTitolo = nullptr;
    QLabel* lblFile = nullptr;
    QLabel* lblColonne = nullptr;
    QScrollArea* panColonne = nullptr;
    QList<QComboBox*> cboColonne;  // one per column of a sheet, in the file's order
    QLabel* lblAvviso = nullptr;
    QLabel* lblSchede = nullptr;
    QTableView* grdSchede = nullptr;
    QLabel* lblEscluse = nullptr;
    QTableView* grdEscluse = nullptr;
    QLabel* lblConteggio = nullptr;
    QPushButton* btnImporta = nullptr;
    QPushButton* btnAnnulla = nullptr;

public slots:
    void btnImportaClick();
    void btnAnnullaClick();

private:
    void createControls();
    void createColumnChoices(QWidget* parent);
    void columnChosen(int column);
    ColumnFields chosenFields() const;
    void showPreview(const QString& problem);

    QString m_path;
    ImportSource m_source;
    ImportPreview m_preview;
    ImportedCardsModel* m_cards = nullptr;
    LeftOutRowsModel* m_leftOut = nullptr;
    int m_added = 0;
};

// The editor's "Importa schede": the user chooses a file, its preview opens,
// and after an import one message says how many cards were added. A file
// that cannot be read is said and opens no preview. Returns the cards added.
int importaSchede(QWidget* owner);

// The same from the file at path, with no choice of file.
int importFromFile(QWidget* owner, const QString& path);

// What the preview says and asks, for the tests that read it.
QString importCountText(const ImportPreview& preview, bool calendar);
QString importDoneText(int added);
extern const QString importChoiceTitle;
QString importChoiceFilter();

}  // namespace memora
