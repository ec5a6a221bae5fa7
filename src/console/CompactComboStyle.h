// A combo-box look with a narrow arrow, so that the Settings band's small boxes still show
// their values whole; a value wider than its box is drawn shortened with an ellipsis. A box
// holding a value taken from a profile has its field drawn yellow.
#pragma once

#include <QProxyStyle>

class QComboBox;

namespace console {

class CompactComboStyle : public QProxyStyle {
    Q_OBJECT
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    // The value is drawn in the narrowed field, whatever field the base style would use.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    // Whether text is drawn whole in box, which has this style.
    bool ShowsWhole(const QComboBox* box, const QString& text) const;

    // Whether box, which has this style, is drawn as holding a value taken from a profile.
    static void MarkFromProfile(QComboBox* box, bool fromProfile);
    static bool FromProfile(const QWidget* box);
};

} // namespace console
