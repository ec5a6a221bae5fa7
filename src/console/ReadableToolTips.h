// Keeps every tooltip's text readable on its ground, whatever style draws it: the reason a port
// cannot be opened is read in one.
#pragma once

#include <QObject>

namespace console {

// Watches the application's events for tooltips being polished or given a new palette. A
// palette set for tooltips beforehand is not enough: Windows' own style polishes each tooltip
// with its theme's text colour, a light grey on white with some themes.
class ReadableToolTips final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Watches the application's tooltips, once however often it is asked.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace console
