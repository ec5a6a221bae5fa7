// The drop-down announcement before the list opens, and the whole text of a shortened port.
#include "console/PortComboBox.h"

#include "console/CompactComboStyle.h"

#include <QHelpEvent>
#include <QToolTip>

namespace console {

PortComboBox::PortComboBox(QWidget* parent)
    : QComboBox(parent)
    , compactStyle(new CompactComboStyle) {
    compactStyle->setParent(this);
    setStyle(compactStyle);
}

void PortComboBox::showPopup() {
    emit dropDown();
    QComboBox::showPopup();
}

bool PortComboBox::ShowsWhole() const {
    return compactStyle->ShowsWhole(this, currentText());
}

// Asked when the mouse rests on the box, so the text is the one shown now, whatever renamed
// the entry meanwhile.
bool PortComboBox::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QComboBox::event(event);
    if (ShowsWhole())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this);
    return true;
}

} // namespace console
