// Settings file keys: formats, fall-backs and the Apply's order of writing.
#include "records/SettingsFile.h"

#include "catalogue/NumberFormat.h"
#include "catalogue/ValueScales.h"
#include "records/FilterLists.h"
#include "records/SettingsKeys.h"

#include <algorithm>
#include <vector>

namespace records {
namespace {

// The number of sensitivity steps, indices 0 to 31, matching the keys "PP0" to "PP31". They fill
// rows 1 to 32 of the sensitivity table, since every cell is set at row i + 1.
constexpr int kSteps = 32;
// Zones run from 2 to 31. Each is placed at row d - 1, so zone 2 fills row 1 and zone 31 fills row
// 30 of the zone-length table.
constexpr int kFirstZone = 2;
constexpr int kLastZone = 31;
// The largest threshold mode accepted. ReadProperties clamps into -1..kLastThresholdMode, so 7
// reads as 3 and -5 reads as -1.
constexpr int kLastThresholdMode = 3;

// Keeps a stored position only when it indexes the list. With four entries, 3 stays 3, while 4 and
// -2 both give -1.
int ListPosition(int stored, std::size_t listSize) {
    return stored >= 0 && stored < static_cast<int>(listSize) ? stored : -1;
}

} // namespace

// Turns a list position into the integer written in that entry of kSignalScalingEntries. A
// position outside the list, or an entry that does not parse as an integer, gives 1.
int PointsPerSecondOf(int selectPosition) {
    if (ListPosition(selectPosition, kSignalScalingEntries.size()) < 0) {
        return 1;
    }
    // selectPosition has passed ListPosition, so it is non-negative and inside the list when it is
    // cast and used as an index.
    return catalogue::ParseInteger(kSignalScalingEntries[static_cast<std::size_t>(selectPosition)])
        .value_or(1);
}

SettingsFile::SettingsFile(std::string path, char decimalSeparator)
    : ini(std::move(path))
    , cDecimal(decimalSeparator) {}

// A missing key gives the fall-back at once. Otherwise the text is tried under the user's
// separator first, then under the other one, and only when both fail does the fall-back apply.
double SettingsFile::ReadFloat(const char* section, const std::string& key, double fallback) const {
    const std::optional<std::string> text = ini.Read(section, key);
    if (!text)
        return fallback;
    // Written under the user's separator, read under another's: the same folder is used on
    // machines, or with locales, that differ. The tool never writes a thousands separator.
    const char other = cDecimal == ',' ? '.' : ',';
    if (const std::optional<double> value = catalogue::ParseReal(*text, cDecimal))
        return *value;
    return catalogue::ParseReal(*text, other).value_or(fallback);
}

// A missing key and a value that does not parse both give the fall-back, so no caller can tell the
// two apart.
int SettingsFile::ReadInteger(const char* section, const std::string& key, int fallback) const {
    const std::optional<std::string> text = ini.Read(section, key);
    return text ? catalogue::ParseInteger(*text).value_or(fallback) : fallback;
}

// Each field falls back to the matching field of current. The two list positions are checked
// against the lists' sizes at the time of reading.
PropertySettings SettingsFile::ReadProperties(const PropertySettings& current) const {
    PropertySettings s;
    s.dblKdc = ReadFloat(keys::kKoef, keys::kKdc, current.dblKdc);
    s.dblUrd = ReadFloat(keys::kKoef, keys::kUrd, current.dblUrd);
    s.iSelect = ListPosition(ReadInteger(keys::kFilter, keys::kSelect, current.iSelect),
                             kSignalScalingEntries.size());
    s.iMaxTenPercent =
        ListPosition(ReadInteger(keys::kFilter, keys::kMaxTenPercent, current.iMaxTenPercent),
                     kFluctuationEntries.size());
    // Any stored value other than 0 reads as true.
    s.bSignalDuringAlarm =
        ReadInteger(keys::kDisplay, keys::kSignalDuringAlarm, current.bSignalDuringAlarm) != 0;
    s.iThresholdExcess =
        std::clamp(ReadInteger(keys::kDisplay, keys::kThresholdExcess, current.iThresholdExcess),
                   -1, kLastThresholdMode);
    return s;
}

void SettingsFile::ReadTables(catalogue::SensitivityTable& sensitivity,
                              catalogue::ZoneLengthTable& zoneLength) const {
    // For each step, the three percentages come from their own sections, with per-index defaults.
    // Column 0 gets the step's sensitivity, and columns 1 to 3 are formatted with the user's
    // separator.
    for (int i = 0; i < kSteps; ++i) {
        const double pl =
            ReadFloat(keys::kPP, keys::Indexed(keys::kPP, i), catalogue::DefaultPLPercent(i));
        const double ll =
            ReadFloat(keys::kMP, keys::Indexed(keys::kMP, i), catalogue::DefaultLLPercent(i));
        const double hl =
            ReadFloat(keys::kBP, keys::Indexed(keys::kBP, i), catalogue::DefaultHLPercent(i));
        sensitivity.SetCell(i + 1, 0, std::to_string(catalogue::SensOfIndex(i)));
        sensitivity.SetCell(i + 1, 1, catalogue::FormatUpTo4Decimals(pl, cDecimal));
        sensitivity.SetCell(i + 1, 2, catalogue::FormatUpTo4Decimals(ll, cDecimal));
        sensitivity.SetCell(i + 1, 3, catalogue::FormatUpTo4Decimals(hl, cDecimal));
    }
    // Column 1 comes from Freq10Dist and column 2 from Freq24Dist, each defaulting to
    // DefaultThresholdCount with the same first argument, 0 or 1, as its column index less one.
    for (int d = kFirstZone; d <= kLastZone; ++d) {
        zoneLength.SetCell(d - 1, 0, std::to_string(catalogue::ZoneLengthOfIndex(d)));
        zoneLength.SetCell(
            d - 1, 1,
            std::to_string(ReadInteger(keys::kSens, keys::Indexed(keys::kFreq10Dist, d),
                                       catalogue::DefaultThresholdCount(0, d))));
        zoneLength.SetCell(
            d - 1, 2,
            std::to_string(ReadInteger(keys::kSens, keys::Indexed(keys::kFreq24Dist, d),
                                       catalogue::DefaultThresholdCount(1, d))));
    }
}

int SettingsFile::ReadComPort() const {
    return ReadInteger(keys::kConnection, keys::kComPort, 0);
}

bool SettingsFile::ReadSiteBookKept() const {
    return ReadInteger(keys::kSiteBook, keys::kKeep, 1) != 0;
}

bool SettingsFile::ReadToneOn() const {
    // Only exactly 1 turns the tone on, so 2 reads as off. The site book is the opposite: any
    // value other than 0 keeps it.
    return ReadInteger(keys::kTone, keys::kOn, 0) == 1;
}

double SettingsFile::ReadToneVolume() const {
    constexpr int kDefaultPercent = 50;
    // The percentage is clamped before dividing: 75 gives 0.75, 150 gives 1.0 and a missing key
    // gives 0.5.
    return std::clamp(ReadInteger(keys::kTone, keys::kVolume, kDefaultPercent), 0, 100) / 100.0;
}

StartUpSettings SettingsFile::LoadAtStartUp(catalogue::SensitivityTable& sensitivity,
                                            catalogue::ZoneLengthTable& zoneLength) const {
    StartUpSettings s;
    // No present state is passed, so every fall-back comes from a default-constructed
    // PropertySettings.
    s.properties = ReadProperties();
    catalogue::Kdc = s.properties.dblKdc;
    catalogue::Urd = s.properties.dblUrd;
    // The rate comes from the position already checked by ReadProperties; -1 there gives 1.
    s.iPointsPerSecond = PointsPerSecondOf(s.properties.iSelect);
    ReadTables(sensitivity, zoneLength);
    s.iComPort = ReadComPort();
    return s;
}

files::WriteOutcome SettingsFile::WriteProperties(const PropertySettings& settings,
                                                  catalogue::SensitivityTable& sensitivity,
                                                  catalogue::ZoneLengthTable& zoneLength) {
    std::vector<IniEntry> entries = {
        {keys::kKoef, keys::kKdc, catalogue::FormatGeneral(settings.dblKdc, cDecimal)},
        {keys::kKoef, keys::kUrd, catalogue::FormatGeneral(settings.dblUrd, cDecimal)},
        {keys::kFilter, keys::kSelect, std::to_string(settings.iSelect)},
        {keys::kFilter, keys::kMaxTenPercent, std::to_string(settings.iMaxTenPercent)},
        {keys::kDisplay, keys::kSignalDuringAlarm, settings.bSignalDuringAlarm ? "1" : "0"},
    };
    // The table values are read back out of the cells by TablePL, TableLL and TableHL, then
    // written with FormatGeneral rather than the four-decimal display format.
    for (int i = 0; i < kSteps; ++i) {
        entries.push_back({keys::kPP, keys::Indexed(keys::kPP, i),
                           catalogue::FormatGeneral(catalogue::TablePL(sensitivity, i), cDecimal)});
        entries.push_back({keys::kMP, keys::Indexed(keys::kMP, i),
                           catalogue::FormatGeneral(catalogue::TableLL(sensitivity, i), cDecimal)});
        entries.push_back({keys::kBP, keys::Indexed(keys::kBP, i),
                           catalogue::FormatGeneral(catalogue::TableHL(sensitivity, i), cDecimal)});
    }
    for (int d = kFirstZone; d <= kLastZone; ++d) {
        entries.push_back({keys::kSens, keys::Indexed(keys::kFreq10Dist, d),
                           std::to_string(catalogue::TableThresholdCount(zoneLength, 0, d))});
        entries.push_back({keys::kSens, keys::Indexed(keys::kFreq24Dist, d),
                           std::to_string(catalogue::TableThresholdCount(zoneLength, 1, d))});
    }
    // ThresholdExcess belongs to Display but is added last, after all the zone entries.
    entries.push_back(
        {keys::kDisplay, keys::kThresholdExcess, std::to_string(settings.iThresholdExcess)});
    // Every entry goes out in one write. Only on success are the tables re-read, so the cells take
    // the file's values in the "#.####" form. On failure the cells keep what was typed.
    files::WriteOutcome outcome = ini.WriteStrings(entries);
    if (outcome) {
        ReadTables(sensitivity, zoneLength);
    }
    return outcome;
}

files::WriteOutcome SettingsFile::WriteComPort(int comPort) {
    return ini.WriteString(keys::kConnection, keys::kComPort, std::to_string(comPort));
}

files::WriteOutcome SettingsFile::WriteToneOn(bool on) {
    return ini.WriteString(keys::kTone, keys::kOn, on ? "1" : "0");
}

} // namespace records
