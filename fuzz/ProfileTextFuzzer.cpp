// Fuzzes a settings profile's text: read, written back and read again.
//
// Input: the file's bytes.
#include "catalogue/DetectorCatalogue.h"
#include "catalogue/PageLists.h"
#include "profiles/ProfileText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void RequireWithin(const std::optional<int>& value, int first, int last) {
    Require(!value || (*value >= first && *value <= last));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const profiles::ProfileReading reading = profiles::ReadProfileText(bytes);
    const profiles::Profile& p = reading.profile;
    if (!reading.sDamaged.empty()) {
        // Nothing of a file that is no profile is kept.
        Require(p == profiles::Profile{});
        return 0;
    }
    // Every value kept is one the detector can hold.
    Require(p.band && p.dev && p.cs && p.prog);
    RequireWithin(p.dist, catalogue::kFirstZoneIndex, 31);
    for (const std::optional<int>* step : {&p.senspp, &p.sensmp, &p.sensbp})
        RequireWithin(*step, 0, catalogue::kSensitivitySteps - 1);
    RequireWithin(p.velMin, 0, 3);
    RequireWithin(p.velMax, 0, 3);
    RequireWithin(p.letter, 0, 3);
    RequireWithin(p.address, catalogue::kMinAddress, catalogue::kMaxAddress);
    RequireWithin(p.symbol, 0, static_cast<int>(catalogue::SymbolList().size()) - 1);
    RequireWithin(p.number, 0, 99);
    Require(p.symbol.has_value() == p.number.has_value());
    Require(!p.method ||
            (p.method->reg >= 0 && p.method->reg <= 3 &&
             (p.method->ctrl_pp_mp == 0 || p.method->reg == catalogue::RegSpecial)));

    // Written back, it reads as the same profile with nothing left out; the name, note and
    // date only lose their line breaks and tabs.
    const profiles::ProfileReading again = profiles::ReadProfileText(profiles::ProfileText(p));
    Require(again.sDamaged.empty());
    Require(again.ignored.empty());
    profiles::Profile settingsOnly = again.profile;
    settingsOnly.sName = p.sName;
    settingsOnly.sNote = p.sNote;
    settingsOnly.sDate = p.sDate;
    Require(settingsOnly == p);
    return 0;
}
