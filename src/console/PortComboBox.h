// The COM port drop-down: announces that its list is about to open, so the list can be
// rebuilt from the system's ports first. A port named with a long adapter name is drawn
// shortened with an ellipsis and read whole in the box's tooltip.
#pragma once

#include <QComboBox>

namespace console {

class CompactComboStyle;

class PortComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit PortComboBox(QWidget* parent = nullptr);
    void showPopup() override;
    // Whether the chosen port's text is drawn whole.
    bool ShowsWhole() const;

signals:
    void dropDown();

protected:
    bool event(QEvent* event) override;

private:
    CompactComboStyle* compactStyle;
};

} // namespace console
