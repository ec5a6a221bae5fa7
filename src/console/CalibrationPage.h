// The Calibration page's controls: signal and maximum labels, the reset button, the tone's
// check box, the chart.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace console {

class CalibrationPage : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationPage(QWidget* parent = nullptr);
    // Places the chart below the top row, following the page's width; returns it.
    template <typename Chart> Chart* SetChart(Chart* chart) {
        PlaceChart(chart);
        return chart;
    }

    QLabel* lSignal;
    QLabel* lTuneUpMax;
    QPushButton* btnTuneUpClear;
    // The alignment tone, on or off.
    QCheckBox* chbTone;

private:
    void PlaceChart(QWidget* chart);
};

} // namespace console
