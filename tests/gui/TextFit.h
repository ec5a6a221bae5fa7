// Whether the texts a person reads are drawn whole: captions, values, button and box texts,
// group titles and table headings, each against the place the window gives it.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace console {

// Why a widget's own text would be cut; empty when it is drawn whole or the widget has no
// text of its own.
QString Clipping(const QWidget* widget);

// Every text drawn cut among the visible widgets under `area` (itself included), one line each:
// the text and why.
QStringList CutTexts(const QWidget* area);

} // namespace console
