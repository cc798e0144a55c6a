#include "widgets/keys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcut>

namespace memora {

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool isEnterPress(const QEvent* event)
{
    return event->type() == QEvent::KeyPress && isEnterKey(static_cast<const QKeyEvent*>(event)->key());
}

// A shortcut clicks without moving the focus, as a mouse click on a picture
// button does: the field being typed into keeps it.
void addShortcut(QAbstractButton* button, const QKeySequence& keys)
{
    auto* shortcut = new QShortcut(keys, button);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    const QString tip = button->toolTip().isEmpty() ? button->accessibleName() : button->toolTip();
    button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keys.toString(QKeySequence::NativeText)));
}

}  // namespace memora
