// A tooltip text that does not stand out from its ground is drawn black or white, whichever
// does; a readable one is left as the platform gives it.
#include "console/ReadableToolTips.h"

#include "console/Contrast.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace console {

namespace {

// Tooltips are not active windows, but the theme may fill either group.
QPalette Readable(QPalette palette) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor ground = palette.color(group, QPalette::ToolTipBase);
        if (ContrastRatio(palette.color(group, QPalette::ToolTipText), ground) >= kReadableContrast)
            continue;
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        palette.setColor(group, QPalette::ToolTipText,
                         ContrastRatio(black, ground) >= ContrastRatio(white, ground) ? black
                                                                                      : white);
    }
    return palette;
}

} // namespace

void ReadableToolTips::Install() {
    if (qApp->findChild<ReadableToolTips*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        qApp->installEventFilter(new ReadableToolTips(qApp));
}

bool ReadableToolTips::eventFilter(QObject* watched, QEvent* event) {
    // Polish comes after the style's own polish; a palette changed later comes as PaletteChange.
    if ((event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) &&
        watched->isWidgetType() && watched->inherits("QTipLabel")) {
        auto* tip = static_cast<QWidget*>(watched);
        const QPalette readable = Readable(tip->palette());
        if (readable != tip->palette())
            tip->setPalette(readable);
    }
    return false;
}

} // namespace console
