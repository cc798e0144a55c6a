// The card editor's controls and pictures, placed on the fixed 988 x 660 window.
#include "editor/card_editor.h"

#include "editor/editor_artwork.h"
#include "editor/field_guard.h"
#include "widgets/artwork.h"
#include "colours/colours.h"
#include "widgets/picture.h"
#include "widgets/window_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace memora {

namespace {

constexpr int fieldHeight = 30;
// Each label sits this far above its field's top with the same left edge, so a field at y = 100
// gets its label at y = 82, ending exactly where the field begins.
constexpr int labelHeight = 18;

// A translucent white box grouping controls on the gradient.
QWidget* addBox(QWidget* window, const QRect& geometry, int alpha)
{
    // The box has no layout and only decorates; created before the controls placed on it, it is
    // stacked below them as an earlier sibling. Alpha is on Qt's 0 to 255 scale, so the card
    // area's 70 is fainter than the time boxes' 120 and the navigation box's 160.
    auto* box = new QWidget(window);
    box->setGeometry(geometry);
    box->setStyleSheet(QStringLiteral("background: rgba(255,255,255,%1); border-radius: 6px;").arg(alpha));
    return box;
}

QLabel* addLabel(QWidget* window, const QString& text, int x, int y, int width)
{
    QLabel* label = makeLabel(text, QFont(QStringLiteral("Verdana"), 9), darkBlue, window);
    label->setGeometry(x, y, width, labelHeight);
    return label;
}

// One font for edits, combos and the colon between the time combos, so their text lines up at the
// same height.
QFont fieldFont() { return QFont(QStringLiteral("Verdana"), 12, QFont::Bold); }

// An edit field with its label above it, guarded to the record field's
// capacity and characters.
QLineEdit* addField(QWidget* window, const char* name, const QString& label, Field field, const QRect& geometry,
                    CharacterSet characters = CharacterSet::Any)
{
    auto* edit = new QLineEdit(window);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setFont(fieldFont());
    // The guard is parented to the edit and goes with it; it limits what can be typed to the
    // record field's capacity and to the given characters.
    edit->setValidator(new FieldGuard(edit, fieldCapacity(field), characters));
    // Every label passed here ends in a colon, which chopped(1) drops: "Note:" gives the
    // accessible name "Note".
    edit->setAccessibleName(label.chopped(1));
    const int labelWidth = std::max(geometry.width(), 156);  // a short field can have a long label
    // For txtAvviso, 80 pixels wide at (660, 100), the label "Giorni di preavviso:" gets 156
    // pixels at (660, 82). setBuddy ties the label to the edit.
    addLabel(window, label, geometry.x(), geometry.y() - labelHeight, labelWidth)->setBuddy(edit);
    return edit;
}

// A time combo: a drop-down list of two-digit entries, its text guarded too.
QComboBox* addTimeCombo(QWidget* window, const char* name, const QString& label, Field field, int entries,
                        const QRect& geometry)
{
    auto* combo = new QComboBox(window);
    combo->setObjectName(QString::fromLatin1(name));
    // Editable so a time can be typed as well as chosen. NoInsert keeps typed text out of the
    // list, and no completer means typing does not fill in a matching entry.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    for (int i = 0; i < entries; ++i)
        combo->addItem(QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')));
    combo->setGeometry(geometry);
    combo->setFont(fieldFont());
    // The combo's validator guards its line edit; with CharacterSet::Any it only limits the
    // length.
    combo->setValidator(new FieldGuard(combo->lineEdit(), fieldCapacity(field), CharacterSet::Any));
    combo->setAccessibleName(label.chopped(1));
    // The text inside is what a screen reader meets first, and it is the field.
    combo->lineEdit()->setAccessibleName(label.chopped(1));
    // 20 pixels wider than the combo, so a 70-pixel combo gets a 90-pixel label for "Minuti:".
    addLabel(window, label, geometry.x(), geometry.y() - labelHeight, geometry.width() + 20)->setBuddy(combo);
    return combo;
}

}  // namespace

void TfrmArchivio_Scadenze::createCardArea()
{
    // The card area spans x 12 to 834, leaving 12 pixels before the command column at 846.
    addBox(this, QRect(12, 12, 822, 584), 70);
    imgTitolo = new Picture(art::titleBand(QStringLiteral("ARCHIVIO SCADENZE"), steelBlue.darker(120), 16),
                            QStringLiteral("ARCHIVIO SCADENZE"), this);
    imgTitolo->setObjectName(QStringLiteral("imgTitolo"));
    imgTitolo->setGeometry(24, 20, 796, 40);
    createTimeBoxes();
    createDescription();
    createContact();
    createReminder();
    txtNote = addField(this, "txtNote", QStringLiteral("Note:"), Field::Note, QRect(24, 546, 796, fieldHeight));
    // Never shown and given no geometry; it exists only as a control with an object name.
    lblOra = new QLabel(this);
    lblOra->setObjectName(QStringLiteral("lblOra"));
    lblOra->hide();
}

void TfrmArchivio_Scadenze::createTimeBoxes()
{
    addBox(this, QRect(24, 70, 300, 72), 120);
    (new Picture(art::deskCalendar(), QString(), this))->setGeometry(30, 78, 54, 58);
    txtData = addField(this, "txtData", QStringLiteral("Data scadenza:"),
                       Field::Data, QRect(92, 100, 160, fieldHeight));
    // Nothing can be typed into the due date; the calendar button beside it, at x 258, six pixels
    // past the field's end at 252, is the way in.
    txtData->setReadOnly(true);
    txtData->setAlignment(Qt::AlignCenter);
    impData = new PictureButton(art::calendarLeaf(calendarRed), QStringLiteral("Calendario"), this);
    impData->setObjectName(QStringLiteral("impData"));
    impData->setGeometry(258, 100, 30, 30);

    addBox(this, QRect(336, 70, 250, 72), 120);
    (new Picture(art::clock(darkBlue), QString(), this))->setGeometry(342, 82, 48, 48);
    txtOreApp = addTimeCombo(this, "txtOreApp", QStringLiteral("Ore:"),
                             Field::OreApp, hourEntries, QRect(400, 100, 70, fieldHeight));
    // Placed in the gap between the hours combo, which ends at 470, and the minutes combo, which
    // starts at 488.
    auto* colon = new QLabel(QStringLiteral(":"), this);
    colon->setGeometry(472, 100, 14, fieldHeight);
    colon->setAlignment(Qt::AlignCenter);
    colon->setFont(fieldFont());
    colon->setStyleSheet(QStringLiteral("color: %1;").arg(darkBlue.name()));
    txtMinutiApp = addTimeCombo(this, "txtMinutiApp", QStringLiteral("Minuti:"), Field::MinutiApp, minuteEntries,
                                QRect(488, 100, 70, fieldHeight));

    addBox(this, QRect(598, 70, 222, 72), 120);
    (new Picture(art::alarmClock(calendarRed), QString(), this))->setGeometry(604, 82, 48, 48);
    // Only digits are accepted for the days of notice.
    txtAvviso = addField(this, "txtAvviso", QStringLiteral("Giorni di preavviso:"),
                         Field::Avviso, QRect(660, 100, 80, fieldHeight),
                         CharacterSet::Digits);
    txtAvviso->setAlignment(Qt::AlignCenter);
}

void TfrmArchivio_Scadenze::createDescription()
{
    imgDescrizione = new Picture(art::titleBand(QStringLiteral("DESCRIZIONE IMPEGNO"), steelBlue, 10),
                                 QStringLiteral("DESCRIZIONE IMPEGNO"), this);
    imgDescrizione->setObjectName(QStringLiteral("imgDescrizione"));
    imgDescrizione->setGeometry(24, 154, 796, 26);
    txtTipologia = addField(this, "txtTipologia", QStringLiteral("Tipologia:"),
                            Field::Tipologia, QRect(24, 206, 260, fieldHeight));
    txtCausale = addField(this, "txtCausale", QStringLiteral("Causale:"),
                          Field::Causale, QRect(296, 206, 524, fieldHeight));
    txtDettagli = addField(this, "txtDettagli", QStringLiteral("Dettagli:"),
                           Field::Dettagli, QRect(24, 260, 796, fieldHeight));
}

void TfrmArchivio_Scadenze::createContact()
{
    imgContatto = new Picture(art::titleBand(QStringLiteral("DATI CONTATTO"), steelBlue, 10),
                              QStringLiteral("DATI CONTATTO"), this);
    imgContatto->setObjectName(QStringLiteral("imgContatto"));
    imgContatto->setGeometry(24, 302, 796, 26);
    (new Picture(art::person(steelBlue.darker(130)), QString(), this))->setGeometry(24, 340, 44, 84);
    txtContatto = addField(this, "txtContatto", QStringLiteral("Persona / Ditta:"),
                           Field::Contatto, QRect(76, 354, 250, fieldHeight));
    txtTel = addField(this, "txtTel", QStringLiteral("Telefono:"), Field::Tel, QRect(338, 354, 230, fieldHeight));
    txtCel = addField(this, "txtCel", QStringLiteral("Cellulare:"), Field::Cel, QRect(580, 354, 240, fieldHeight));
    txtEmail = addField(this, "txtEmail", QStringLiteral("E-mail:"), Field::Email, QRect(76, 408, 216, fieldHeight));
    // Field height, four pixels past txtEmail's end at 292, so the envelope sits on the same line
    // as the address.
    btnEmail = new PictureButton(art::envelope(iconGreen), QStringLiteral("Invia e-mail"), this);
    btnEmail->setObjectName(QStringLiteral("btnEmail"));
    btnEmail->setGeometry(296, 408, 30, fieldHeight);
    txtLuogo = addField(this, "txtLuogo", QStringLiteral("Luogo:"), Field::Luogo, QRect(338, 408, 300, fieldHeight));
    // Digits and a comma only; the amount is right-aligned as a number.
    txtImporto = addField(this, "txtImporto", QStringLiteral("Importo:"),
                          Field::Importo, QRect(650, 408, 170, fieldHeight),
                          CharacterSet::DigitsAndComma);
    txtImporto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TfrmArchivio_Scadenze::createReminder()
{
    const QString reminder = QStringLiteral(
        "Ricordarsi di spuntare la casella Impegno assolto nel momento in cui si \u00e8 ottemperato alla scadenza "
        "in modo da rimuoverla dalle scadenze imminenti.");
    // The text is passed both to the drawing and as the picture's second argument, as the title
    // bands do with their captions; purely decorative pictures pass an empty string there.
    imgPromemoria = new Picture(art::note(reminder, noteYellow), reminder, this);
    imgPromemoria->setObjectName(QStringLiteral("imgPromemoria"));
    imgPromemoria->setGeometry(24, 452, 540, 62);
    imgFreccia = new Picture(art::arrow(calendarRed), QString(), this);
    imgFreccia->setObjectName(QStringLiteral("imgFreccia"));
    imgFreccia->setGeometry(572, 466, 54, 34);

    // A sandy band from x 634 to 820 behind the check box and its tick; created first, so it is
    // stacked below both.
    auto* band = new QWidget(this);
    band->setGeometry(634, 458, 186, 50);
    band->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(sandyBrown.name()));
    chkOttemperata = new QCheckBox(QStringLiteral("Impegno assolto"), this);
    chkOttemperata->setObjectName(QStringLiteral("chkOttemperata"));
    chkOttemperata->setGeometry(644, 470, 140, 26);
    chkOttemperata->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    (new Picture(art::tick(QColor(30, 120, 40)), QString(), this))->setGeometry(784, 466, 32, 32);
}

void TfrmArchivio_Scadenze::createCommands()
{
    auto* column = new QWidget(this);
    // From x 846, 130 wide, the column ends at 976, leaving the same 12-pixel margin as on the
    // left of the 988-pixel window.
    column->setGeometry(846, 12, 130, 636);
    column->setStyleSheet(QStringLiteral("background: white; border-radius: 6px;"));
    // Thirteen commands of 42 pixels fill the column with 6 between them.
    const auto addCommand = [this](const char* name, const QString& caption, int row) {
        auto* button = new PictureButton(art::captionButton(caption, commandBlue, 10), caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // Row 12, Esci, lands at y = 22 + 12 × 48 = 598 and ends at 640, inside the column's
        // bottom at 648; x 854 with width 114 leaves 8 pixels on each side.
        button->setGeometry(854, 22 + row * 48, 114, 42);
        return button;
    };
    cmdNuovo = addCommand("cmdNuovo", QStringLiteral("Nuovo"), 0);
    cmdDuplica = addCommand("cmdDuplica", QStringLiteral("Duplica"), 1);
    cmdSalva = addCommand("cmdSalva", QStringLiteral("Salva"), 2);
    cmdTrova = addCommand("cmdTrova", QStringLiteral("Trova"), 3);
    cmdAnteprima = addCommand("cmdAnteprima", QStringLiteral("Anteprima"), 4);
    cmdStampa = addCommand("cmdStampa", QStringLiteral("Stampa"), 5);
    cmdAssolti = addCommand("cmdAssolti", QStringLiteral("Assolti"), 6);
    cmdDaAssolvere = addCommand("cmdDaAssolvere", QStringLiteral("Da assolvere"), 7);
    cmdScaduti = addCommand("cmdScaduti", QStringLiteral("Scaduti"), 8);
    cmdEsporta = addCommand("cmdEsporta", QStringLiteral("Esporta archivio"), 9);
    cmdImporta = addCommand("cmdImporta", QStringLiteral("Importa schede"), 10);
    cmdGuida = addCommand("cmdGuida", QStringLiteral("Guida"), 11);
    cmdEsci = addCommand("cmdEsci", QStringLiteral("Esci"), 12);
}

void TfrmArchivio_Scadenze::createNavigation()
{
    // Spans x 640 to 834, the card area's right edge, and y 608 to 648, level with the status
    // line.
    addBox(this, QRect(640, 608, 194, 40), 160);
    const auto addArrow = [this](const char* objectName, art::Step step, const QString& name, int x) {
        auto* button = new PictureButton(art::navigationArrow(step, steelBlue.darker(110)), name, this);
        button->setObjectName(QString::fromLatin1(objectName));
        button->setGeometry(x, 614, 30, 28);
        return button;
    };
    // Across the bar: arrows at 646 and 680, the number from 712 to 766, then arrows at 768 and
    // 802, ending at 832 inside the box.
    cmdPrimo = addArrow("cmdPrimo", art::Step::First, QStringLiteral("Prima scheda"), 646);
    cmdIndietro = addArrow("cmdIndietro", art::Step::Previous, QStringLiteral("Scheda precedente"), 680);
    lblPosizione = new QLabel(this);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setGeometry(712, 614, 54, 28);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    // No accessible name: a label without one is read by its text, and
    // announces each change of it.
    lblPosizione->setAccessibleDescription(QStringLiteral("Numero della scheda"));
    cmdAvanti = addArrow("cmdAvanti", art::Step::Next, QStringLiteral("Scheda successiva"), 768);
    cmdUltimo = addArrow("cmdUltimo", art::Step::Last, QStringLiteral("Ultima scheda"), 802);
}

void TfrmArchivio_Scadenze::createStatusLine()
{
    panInfo = new QLabel(this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    // From x 12 to 632, it stops 8 pixels before the navigation box at 640.
    panInfo->setGeometry(12, 608, 620, 40);
    panInfo->setIndent(10);
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("background: rgb(30,70,140); color: white; border-radius: 4px;"));
    panInfo->setAccessibleDescription(QStringLiteral("Riga di stato"));  // read by its text, as lblPosizione

    // Takes the focus at the start of a save, so the field being edited is
    // left first. It has no size, so it is never seen, Tab passes it by, and
    // assistive tools do not show it (installEditorAccessibility).
    btnFocus = new QPushButton(this);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setGeometry(0, 0, 0, 0);
    // NoFocus keeps Tab and clicks from reaching it, but a call to setFocus still gives it the
    // focus.
    btnFocus->setFocusPolicy(Qt::NoFocus);
}

}  // namespace memora
