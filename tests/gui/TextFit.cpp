#include "TextFit.h"

#include "console/AlarmsGroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>

namespace console {

namespace {

// The part of the widget's own rectangle that its ancestors up to the window leave visible.
QRect VisibleRect(const QWidget* widget) {
    QRect visible = widget->rect();
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        visible &= QRect(widget->mapFrom(w, QPoint(0, 0)), w->size());
        if (w->isWindow())
            break;
    }
    return visible;
}

QString TooBig(const QFontMetrics& metrics, const QString& text, const QRect& place) {
    const int width = metrics.horizontalAdvance(text);
    if (width <= place.width() && metrics.height() <= place.height())
        return QString();
    return QStringLiteral(" text %1 x %2 in %3 x %4")
        .arg(width)
        .arg(metrics.height())
        .arg(place.width())
        .arg(place.height());
}

QString Text(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return widget->objectName();
}

// Where a line of text aligned in `place` puts ink: from the top of its capitals, not of
// its line, which holds room for accents above them.
QRect Letters(const QFontMetrics& metrics, const QString& text, Qt::Alignment alignment,
              const QRect& place) {
    QRect line =
        QStyle::alignedRect(Qt::LeftToRight, alignment,
                            QSize(metrics.horizontalAdvance(text), metrics.height()), place);
    line.setTop(line.top() + metrics.ascent() - metrics.capHeight());
    return line;
}

// Where a label draws its text, in its own coordinates.
QRect LabelText(const QLabel* label) {
    return Letters(QFontMetrics(label->font()), label->text(),
                   QStyle::visualAlignment(Qt::LeftToRight, label->alignment()),
                   label->contentsRect());
}

// What a widget paints over what lies under it, in its parent's coordinates: a label only its
// text, anything else but a check or radio box its whole rectangle.
QRect Painted(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return LabelText(label).translated(label->pos());
    // A check or radio box paints only its box and caption, never over a caption beside it.
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return QRect();
    return widget->geometry();
}

// A widget painted over the text: a visible sibling stacked above it.
QString Covered(const QWidget* widget, const QRect& text) {
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return QString();
    const QRect drawn = text.translated(widget->pos());
    const QObjectList& siblings = parent->children();
    QString why;
    for (qsizetype k = siblings.indexOf(widget) + 1; k < siblings.size(); ++k) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings[k]);
        if (sibling && sibling->isVisibleTo(parent) && !sibling->isWindow() &&
            Painted(sibling).intersects(drawn))
            why += QStringLiteral(" under %1 \"%2\"")
                       .arg(QString::fromLatin1(sibling->metaObject()->className()), Text(sibling));
    }
    return why;
}

QString LabelClipping(const QLabel* label) {
    if (label->text().isEmpty() || label->wordWrap())
        return QString();
    const QFontMetrics metrics(label->font());
    QString why = TooBig(metrics, label->text(), label->contentsRect());
    if (VisibleRect(label) != label->rect())
        why += QStringLiteral(" partly outside its parents");
    return why + Covered(label, LabelText(label));
}

QString GroupClipping(const QGroupBox* group) {
    if (group->title().isEmpty())
        return QString();
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    // The alarm group draws its caption itself.
    const auto* alarms = dynamic_cast<const AlarmsGroup*>(group);
    const QRect title = alarms ? alarms->CaptionRect()
                               : group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                QStyle::SC_GroupBoxLabel, group);
    const QFontMetrics metrics(group->font());
    QString why;
    // Blanks after a title keep room for what is drawn beside it; they need not fit.
    const QString letters = group->title().trimmed();
    if (!group->rect().contains(title) || metrics.horizontalAdvance(letters) > title.width())
        why += QStringLiteral(" title outside the group");
    // The frame may run under its parent's edge, and so may the top of the title's line,
    // which holds no ink; its capitals may not.
    const QRect ink = Letters(metrics, letters, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!VisibleRect(group).contains(ink.adjusted(0, 1, 0, 0)))
        why += QStringLiteral(" title partly outside its parents");
    return why;
}

QString ButtonClipping(const QAbstractButton* button) {
    if (button->text().isEmpty())
        return QString();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(button))
        return QString();
    QRect room = button->style()->subElementRect(contents, &option, button);
    // A push button's caption may use the frame's padding, but not the frame itself.
    QString why = TooBig(QFontMetrics(button->font()), button->text(), room);
    if (VisibleRect(button) != button->rect())
        why += QStringLiteral(" partly outside its parents");
    return why;
}

// A heading row lower than the style draws its captions, or a heading column narrower.
QString HeaderClipping(const QHeaderView* header) {
    const QAbstractItemModel* model = header->model();
    if (!model)
        return QString();
    QString why;
    for (int k = 0; k < header->count(); ++k) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = model->headerData(k, header->orientation()).toString();
        const QSize needed =
            header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        const bool cut = header->orientation() == Qt::Horizontal
                             ? needed.height() > header->height()
                             : needed.width() > header->width();
        if (cut && !option.text.isEmpty())
            why += QStringLiteral(" heading \"%1\" needs %2 x %3 in a header of %4 x %5")
                       .arg(option.text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(header->width())
                       .arg(header->height());
    }
    return why;
}

} // namespace

QString Clipping(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return LabelClipping(label);
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return GroupClipping(group);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return ButtonClipping(button);
    if (const auto* header = qobject_cast<const QHeaderView*>(widget))
        return HeaderClipping(header);
    return QString();
}

QStringList CutTexts(const QWidget* area) {
    QList<const QWidget*> widgets{area};
    for (const QWidget* child : area->findChildren<QWidget*>())
        widgets.push_back(child);
    QStringList cut;
    for (const QWidget* widget : widgets) {
        if (!widget->isVisibleTo(area->window()))
            continue;
        const QString why = Clipping(widget);
        if (!why.isEmpty())
            cut << QStringLiteral("%1 \"%2\":%3")
                       .arg(QString::fromLatin1(widget->metaObject()->className()), Text(widget),
                            why);
    }
    return cut;
}

} // namespace console
