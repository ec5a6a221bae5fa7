/*
 * Turns the detector's raw codes and readings into texts without units: each goes through its
 * scale in ValueScales, and fractional values through FormatFixed with the caller's decimal
 * separator.
 */
#include "catalogue/ValueTexts.h"

#include "catalogue/NumberFormat.h"
#include "catalogue/ValueScales.h"

namespace catalogue {

// Any negative index, not only -1, reads kNoValueText; every other index is left to SensOfIndex.
std::string SensitivityText(int sensitivityIndex) {
    return sensitivityIndex < 0 ? std::string(kNoValueText)
                                : std::to_string(SensOfIndex(sensitivityIndex));
}

std::string ZoneLengthText(int distIndex) {
    return std::to_string(ZoneLengthOfIndex(distIndex));
}

// One decimal for the minimum speed and the supply, three for the signal level in millivolts; the
// maximum speed and zone length are whole numbers.
std::string MinSpeedText(int code, char decimalSeparator) {
    return FormatFixed(MinSpeedOfCode(code), 1, decimalSeparator);
}

std::string MaxSpeedText(int code) {
    return std::to_string(MaxSpeedOfCode(code));
}

std::string SupplyText(double volts, char decimalSeparator) {
    return FormatFixed(volts, 1, decimalSeparator);
}

std::string SignalLevelText(int ref, int raw, int amplif, char decimalSeparator) {
    return FormatFixed(SignalMillivolts(ref, raw, amplif), 3, decimalSeparator);
}

} // namespace catalogue
