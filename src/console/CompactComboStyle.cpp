// The arrow keeps 12 pixels at the right; the text gets the rest, shortened if it needs more.
// The yellow of a value from a profile is painted here over what the base style drew, since
// Windows' own style draws a box from its theme whatever the box's palette says.
#include "console/CompactComboStyle.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>

namespace console {

namespace {
constexpr int kArrowWidth = 12;
const QColor kFromProfile(255, 236, 140);
const char* const kFromProfileProperty = "fromProfile";

// Where the value's text goes inside the field.
QRect TextRect(const QRect& field) {
    return field.adjusted(1, 0, 0, 0);
}
} // namespace

void CompactComboStyle::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ComboBox || !FromProfile(widget))
        return;
    const QRect field = subControlRect(CC_ComboBox, option, SC_ComboBoxEditField, widget);
    painter->fillRect(field, kFromProfile);
    // The yellow covers the field where some styles show the focus.
    if (option->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = field.adjusted(1, 1, -1, -1);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl subControl, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        const QRect r = option->rect;
        if (subControl == SC_ComboBoxArrow)
            return {r.right() - kArrowWidth, r.top() + 1, kArrowWidth, r.height() - 2};
        if (subControl == SC_ComboBoxEditField)
            return {r.left() + 2, r.top() + 1, r.width() - kArrowWidth - 3, r.height() - 2};
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void CompactComboStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (element != CE_ComboBoxLabel || !combo) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
    const QRect text = TextRect(field);
    painter->save();
    painter->setClipRect(field);
    // Dark on the yellow, whatever the theme's text colour.
    QPalette palette = combo->palette;
    if (FromProfile(widget))
        palette.setColor(QPalette::ButtonText, Qt::black);
    drawItemText(painter, text, Qt::AlignLeft | Qt::AlignVCenter, palette,
                 combo->state & State_Enabled,
                 combo->fontMetrics.elidedText(combo->currentText, Qt::ElideRight, text.width()),
                 QPalette::ButtonText);
    painter->restore();
}

bool CompactComboStyle::ShowsWhole(const QComboBox* box, const QString& text) const {
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QRect field = subControlRect(CC_ComboBox, &option, SC_ComboBoxEditField, box);
    return box->fontMetrics().horizontalAdvance(text) <= TextRect(field).width();
}

void CompactComboStyle::MarkFromProfile(QComboBox* box, bool fromProfile) {
    box->setProperty(kFromProfileProperty, fromProfile);
    box->update();
}

bool CompactComboStyle::FromProfile(const QWidget* box) {
    return box != nullptr && box->property(kFromProfileProperty).toBool();
}

} // namespace console
