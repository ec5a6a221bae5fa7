// The merge edits the combo box without its handlers running: only the operator's pick is
// a port change.
#include "console/ComPortList.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace console {

int ComPortList::Count() const {
    return box->count();
}

// This returns the bare port kept as data, not the shown text, which may carry the adapter's name.
std::string ComPortList::Text(int index) const {
    return box->itemData(index).toString().toStdString();
}

void ComPortList::Insert(int index, const std::string& text) {
    const QSignalBlocker blocker(box);
    const QString port = QString::fromStdString(text);
    // The text and the data both start as the port; Describe later changes only the text.
    box->insertItem(index, port, port);
}

void ComPortList::Describe(int index, const std::string& name, bool noDevice) {
    const QString port = box->itemData(index).toString();
    const QString beside = noDevice ? QStringLiteral("no device") : QString::fromStdString(name);
    // For example, COM3 shows "COM3 – no device" when there is no device, "COM3 – name" when a
    // name is given, and just "COM3" when the name is empty.
    const QString shown = beside.isEmpty() ? port : port + QStringLiteral(" \u2013 ") + beside;
    // The text is written only when it differs, so describing an item again with the same name
    // leaves the box untouched.
    if (box->itemText(index) != shown) {
        const QSignalBlocker blocker(box);
        box->setItemText(index, shown);
    }
}

void ComPortList::Remove(int index) {
    const QSignalBlocker blocker(box);
    box->removeItem(index);
}

int ComPortList::Selected() const {
    // This is -1 when the box holds no items.
    return box->currentIndex();
}

void ComPortList::Select(int index) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

} // namespace console
