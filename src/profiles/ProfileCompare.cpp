// The differences between two sets of settings, and the model and version rules of a profile
// opened on another detector.
#include "profiles/ProfileCompare.h"

#include "catalogue/DetectorCatalogue.h"
#include "catalogue/ValueTexts.h"

#include <array>

namespace profiles {

namespace {

// Adds a row only when the two sides differ: two nones or two equal values add nothing. A none
// side is shown as kNoValue against the other side's text.
template <typename T, typename Text>
void Compare(std::vector<Difference>& out, const char* name, const std::optional<T>& left,
             const std::optional<T>& right, Text text, bool own = false) {
    if (left == right)
        return;
    out.push_back({name, left ? text(*left) : kNoValue, right ? text(*right) : kNoValue, own});
}

// Needs both band and dev, so two profiles that each lack one of them compare equal, since both
// give kNoValue.
std::string ModelOf(const Profile& p) {
    return p.band && p.dev ? catalogue::ModelName(*p.band, *p.dev) : kNoValue;
}

std::string VersionOf(const Profile& p) {
    return p.cs && p.prog ? catalogue::VersionText(*p.cs, *p.prog) : kNoValue;
}

std::string PositionOf(const Profile& p) {
    return p.symbol && p.number ? catalogue::PositionText(*p.symbol, *p.number) : kNoValue;
}

std::string StepText(int step) {
    return "step " + std::to_string(step);
}

} // namespace

// Rows come out in a fixed order: model, version, the shared settings, then each detector's own
// values. The model and version rows set the last field true, and position, Unit ID and address
// rows are marked as the detector's own.
std::vector<Difference> Differences(const Profile& left, const Profile& right) {
    std::vector<Difference> out;
    if (ModelOf(left) != ModelOf(right))
        out.push_back({"Model", ModelOf(left), ModelOf(right), false, true});
    if (VersionOf(left) != VersionOf(right))
        out.push_back({"Version", VersionOf(left), VersionOf(right), false, true});
    Compare(out, "Setup method", left.method, right.method, [](const catalogue::Method& m) {
        return catalogue::RegulationName(m.reg, m.ctrl_pp_mp);
    });
    Compare(out, "Zone length, m", left.dist, right.dist, catalogue::ZoneLengthText);
    Compare(out, "PL", left.senspp, right.senspp, StepText);
    Compare(out, "LL", left.sensmp, right.sensmp, StepText);
    Compare(out, "HL", left.sensbp, right.sensbp, StepText);
    Compare(out, "Vmin, m/s", left.velMin, right.velMin,
            [](int code) { return catalogue::MinSpeedText(code, '.'); });
    Compare(out, "Vmax, m/s", left.velMax, right.velMax, catalogue::MaxSpeedText);
    // Position is compared as one text, so a change of symbol or number gives a single row. A
    // profile holding only one of the two shows none.
    if (PositionOf(left) != PositionOf(right))
        out.push_back({kPositionName, PositionOf(left), PositionOf(right), true});
    Compare(out, kUnitIdName, left.letter, right.letter, catalogue::UnitIdText, true);
    Compare(
        out, kAddressName, left.address, right.address, [](int adr) { return std::to_string(adr); },
        true);
    return out;
}

// With the names "first" and "second" this gives "PL: first step 2, second step 4".
std::string DifferenceLine(const Difference& d, const std::string& leftName,
                           const std::string& rightName) {
    return d.sName + ": " + leftName + " " + d.sLeft + ", " + rightName + " " + d.sRight;
}

namespace {

std::string MethodText(const catalogue::Method& m) {
    return catalogue::RegulationName(m.reg, m.ctrl_pp_mp);
}

// The thresholds the setup method gives the page, where it gives them, in place of the
// profile's own steps.
void FitThresholds(Fitting& fitting, const Profile& detector,
                   const catalogue::ZoneLengthTable& zones) {
    Profile& p = fitting.profile;
    // Takes the profile's method, else the detector's. FitToDetector may already have dropped a
    // method the version does not offer, and the thresholds are then judged under the detector's
    // method.
    const std::optional<catalogue::Method> method = p.method ? p.method : detector.method;
    if (!method)
        return;
    const int position = catalogue::MethodPosition(method->reg, method->ctrl_pp_mp);
    const std::string under = "under " + MethodText(*method) + " ";
    // Keeps a value that is none or equal to what the method gives. Any other value is listed with
    // its reason and cleared, so it is never applied.
    const auto refuse = [&](std::optional<int>& value, const std::string& name,
                            const std::string& text, std::optional<int> given,
                            const std::string& reason) {
        if (!value || value == given)
            return;
        fitting.refused.push_back(name + " " + text + ": " + under + reason);
        value.reset();
    };
    // Under any method but the automatic one, a zone length other than the detector's is refused.
    if (position != catalogue::MethodAuto && p.dist)
        refuse(p.dist, "Zone length", catalogue::ZoneLengthText(*p.dist) + " m", detector.dist,
               "the Settings page does not set the zone length");
    const std::array<std::pair<const char*, std::optional<int>*>, 3> steps = {
        std::pair{"PL", &p.senspp}, std::pair{"LL", &p.sensmp}, std::pair{"HL", &p.sensbp}};
    // Listed in the same order as steps, so index i pairs each step with the detector's.
    const std::array<std::optional<int>, 3> detectorSteps = {detector.senspp, detector.sensmp,
                                                             detector.sensbp};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        auto [name, step] = steps[i];
        if (!*step)
            continue;
        switch (position) {
        // The given step is the table's threshold count for the detector's band and the zone,
        // using the profile's zone, else the detector's. A count at or past the version's step
        // count becomes kFallbackStep. Without a zone, band or cs, nothing is refused.
        case catalogue::MethodAuto: {
            const std::optional<int> zone = p.dist ? p.dist : detector.dist;
            if (!zone || !detector.band || !detector.cs)
                break;
            int given = catalogue::TableThresholdCount(zones, *detector.band, *zone);
            if (given >= catalogue::SensitivityStepCount(*detector.cs))
                given = catalogue::kFallbackStep;
            refuse(*step, name, StepText(**step), given,
                   "the zone length sets it, to " + StepText(given));
            break;
        }
        // LL and HL must follow PL, taken from the profile if it holds one, else from the
        // detector. With PL 3, an LL of 5 is refused and an LL of 3 is kept; PL itself passes.
        case catalogue::MethodManual:
            if (i > 0) {
                const std::optional<int> given = p.senspp ? p.senspp : detector.senspp;
                refuse(*step, name, StepText(**step), given,
                       "the sensitivity sets it" + (given ? ", to " + StepText(*given) : ""));
            }
            break;
        // PL and LL are kept only where they match the detector's; HL passes.
        case catalogue::MethodSpecial2:
            if (i < 2)
                refuse(*step, name, StepText(**step), detectorSteps[i],
                       "the Settings page sets HL only");
            break;
        // Every other method keeps all three steps.
        default:
            break;
        }
    }
}

// Each detector's own values where the detector has their boxes.
void FitOwnValues(Fitting& fitting, const Profile& detector, const std::string& model) {
    Profile& p = fitting.profile;
    // Unit ID is refused only when it differs from the detector's and the known model keeps its
    // own. When dev is unknown, it stays.
    if (p.letter && p.letter != detector.letter && detector.dev &&
        !catalogue::UnitIdEditable(*detector.dev)) {
        fitting.refused.push_back(std::string(kUnitIdName) + " " +
                                  catalogue::UnitIdText(*p.letter) + ": the " + model +
                                  " keeps its own Unit ID");
        p.letter.reset();
    }
    // A detector profile without an address refuses any address the profile holds.
    if (p.address && !detector.address) {
        fitting.refused.push_back(std::string(kAddressName) + " " + std::to_string(*p.address) +
                                  ": the detector takes no address");
        p.address.reset();
    }
    // Position is refused when the detector lacks symbol or number. A profile holding only one of
    // the two is left alone.
    if (p.symbol && p.number && !(detector.symbol && detector.number)) {
        fitting.refused.push_back(std::string(kPositionName) + " " + PositionOf(p) +
                                  ": the detector reports no position");
        p.symbol.reset();
        p.number.reset();
    }
}

} // namespace

Fitting FitToDetector(const Profile& profile, const Profile& detector,
                      const catalogue::ZoneLengthTable& zones) {
    // Starts from a full copy of the profile, with the refused list and the warning empty.
    Fitting fitting{profile, {}, {}};
    Profile& p = fitting.profile;
    const std::string model = ModelOf(detector);
    // The range checks run first, so FitThresholds sees values already dropped and falls back on
    // the detector's. Zone indices run from kFirstZoneIndex to last; with five zones, last is
    // kFirstZoneIndex + 4.
    if (p.dist && detector.dev) {
        const int last = catalogue::kFirstZoneIndex + catalogue::ZoneLengthCount(*detector.dev) - 1;
        if (*p.dist > last) {
            fitting.refused.push_back("Zone length " + catalogue::ZoneLengthText(*p.dist) +
                                      " m: the " + model + " offers " +
                                      catalogue::ZoneLengthText(catalogue::kFirstZoneIndex) +
                                      " to " + catalogue::ZoneLengthText(last) + " m");
            p.dist.reset();
        }
    }
    // The method and step checks need the detector's cs; without it, both stay as they are.
    if (detector.cs) {
        const std::string version = "version " + VersionOf(detector);
        if (p.method &&
            !catalogue::SettingsMethodPosition(*detector.cs, p.method->reg, p.method->ctrl_pp_mp)) {
            fitting.refused.push_back("Setup method " + MethodText(*p.method) + ": " + version +
                                      " does not offer it");
            p.method.reset();
        }
        // Steps run from 0 to steps − 1, so with eight steps, step 8 is refused.
        const int steps = catalogue::SensitivityStepCount(*detector.cs);
        for (auto [name, step] :
             {std::pair{"PL", &p.senspp}, std::pair{"LL", &p.sensmp}, std::pair{"HL", &p.sensbp}}) {
            if (*step && **step >= steps) {
                fitting.refused.push_back(std::string(name) + " " + StepText(**step) + ": " +
                                          version + " has steps 0 to " + std::to_string(steps - 1));
                step->reset();
            }
        }
    }
    FitThresholds(fitting, detector, zones);
    FitOwnValues(fitting, detector, model);
    // Versions are compared as pairs, cs first and then prog, so (2, 0) counts as newer than (1,
    // 9). This gives only a warning; no value is cleared for it.
    const bool newer = p.cs && p.prog && detector.cs && detector.prog &&
                       std::pair{*p.cs, *p.prog} > std::pair{*detector.cs, *detector.prog};
    if (newer)
        fitting.sWarning = "The profile was taken from version " + VersionOf(profile) +
                           ", newer than this detector's " + VersionOf(detector) +
                           ": check each value before Apply.";
    return fitting;
}

} // namespace profiles
