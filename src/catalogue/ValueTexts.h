// The texts of the detector's values without their units, as the status panel shows them
// (with the unit beside) and the site book keeps them (the unit in its column's name): one
// place, so the two never read a value differently.
#pragma once

#include <string>

namespace catalogue {

// What a value reads when the detector does not give it.
inline constexpr const char* kNoValueText = "---";

// The sensitivity of a step, or kNoValueText for no step (-1: manual setup without one).
std::string SensitivityText(int sensitivityIndex);
std::string ZoneLengthText(int distIndex);
std::string MinSpeedText(int code, char decimalSeparator);
std::string MaxSpeedText(int code);
std::string SupplyText(double volts, char decimalSeparator);
std::string SignalLevelText(int ref, int raw, int amplif, char decimalSeparator);

} // namespace catalogue
