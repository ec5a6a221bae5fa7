// Layout of the status panel: one caption and one centred value per line, 16 pixels apart.
#include "console/StatusPanel.h"

#include "console/PortComboBox.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

namespace console {

namespace {

constexpr int kCaptionX = 3;
// Captions get the room Windows' Tahoma needs for "Setup method:"; values are short.
constexpr int kCaptionWidth = 74;
constexpr int kValueX = 77;
constexpr int kValueWidth = 70;
constexpr int kLineHeight = 15;

QLabel* Caption(QWidget* parent, const char* text, int y) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(kCaptionX, y, kCaptionWidth, kLineHeight);
    return label;
}

// Room left between a caption's text and a value that spills into the caption column.
constexpr int kSpillGap = 3;

} // namespace

QLabel* StatusPanel::Line(const char* caption, int y) {
    QLabel* name = Caption(this, caption, y);
    auto* value = new QLabel(QStringLiteral("---"), this);
    value->setGeometry(kValueX, y, kValueWidth, kLineHeight);
    value->setAlignment(Qt::AlignCenter);
    lines.emplace_back(name, value);
    return value;
}

void StatusPanel::SetValue(QLabel* value, const QString& text) {
    value->setText(text);
    FitValue(value);
}

void StatusPanel::FitValue(QLabel* value) {
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [value](const auto& pair) { return pair.second == value; });
    if (line == lines.end())
        return;
    const QLabel* caption = line->first;
    const int needed = value->fontMetrics().horizontalAdvance(value->text()) + 1;
    const int right = kValueX + kValueWidth;
    const int left =
        caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()) + kSpillGap;
    const int width = std::clamp(needed, kValueWidth, std::max(kValueWidth, right - left));
    if (value->width() != width)
        value->setGeometry(right - width, value->y(), width, kLineHeight);
}

StatusPanel::StatusPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Parameters"), parent) {
    lModel = Line("Detector:", 16);
    lVersion = Line("Version:", 32);
    lOutput = Line("Output type:", 48);
    lUnitId = Line("Unit ID:", 64);
    lPosition = Line("Position:", 80);
    lPositionCaption = lines.back().first;
    lAddress = Line("Address:", 96);
    lAddressCaption = lines.back().first;
    lState = Line("Mode:", 112);
    lState->setAutoFillBackground(true);
    lDist = Line("Zone length:", 128);
    lRegul = Line("Setup method:", 144);
    lSens = Line("Sensitivity:", 160);
    lSpeed = Line("Speed:", 176);
    lAver = Line("Signal level:", 192);
    lPower = Line("Power:", 208);
    lConnection = Caption(this, "Connection <F4>", 228);
    lConnection->setGeometry(kCaptionX, 228, 141, kLineHeight);
    lConnection->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    cbComPort = new PortComboBox(this);
    cbComPort->setGeometry(8, 244, 133, 21);
    SetPositionVisible(false);
    SetAddressVisible(false);
}

void StatusPanel::SetPositionVisible(bool visible) {
    lPositionCaption->setVisible(visible);
    lPosition->setVisible(visible);
}

void StatusPanel::SetAddressVisible(bool visible) {
    lAddressCaption->setVisible(visible);
    lAddress->setVisible(visible);
}

void StatusPanel::SetState(const QString& text, const QColor& background,
                           const QColor& foreground) {
    SetValue(lState, text);
    QPalette palette = lState->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, foreground);
    lState->setPalette(palette);
}

// The values behind which the frame shows change many times a second, and the style draws
// the frame from a scaled picture each time: drawn once, it is copied from then on. The title
// is drawn by the style itself, so its text keeps the screen's antialiasing.
void StatusPanel::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    if (frameCache.isNull() || frameCache.size() != size() * ratio) {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        titleRect =
            style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        frameCache = QPixmap(size() * ratio);
        frameCache.setDevicePixelRatio(ratio);
        frameCache.fill(Qt::transparent);
        QStylePainter painter(&frameCache, this);
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }
    const QRect dirty = event->rect();
    if (dirty.intersects(titleRect)) {
        QGroupBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(dirty, frameCache,
                       QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

void StatusPanel::changeEvent(QEvent* event) {
    frameCache = QPixmap();
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        for (const auto& [caption, value] : lines)
            FitValue(value);
}

} // namespace console
