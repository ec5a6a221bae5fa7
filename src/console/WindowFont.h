// The families of the window's text, which its dialogs share: Windows' Tahoma, for which the
// fixed layout was drawn, and where it is missing a condensed sans of about its widths.
#pragma once

#include <QString>
#include <QStringList>

namespace console {

inline const QString kWindowFontFamily = QStringLiteral("Tahoma");

inline QStringList WindowFontFamilies() {
    return {kWindowFontFamily, QStringLiteral("DejaVu Sans Condensed"),
            QStringLiteral("Liberation Sans Narrow")};
}

} // namespace console
