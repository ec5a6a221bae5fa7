/*
 * Lets the Settings page edit a profile with no detector attached. DetectorOf fills a
 * DetectorStatus from the profile, giving absent values defaults, and EditedProfile replays the
 * page's Apply commands onto that same status. It then reads a profile back with ProfileOf and
 * drops each default the edit left alone. The commands must have been made against
 * DetectorOf(opened), since that is the status EditedProfile rebuilds and replays them on.
 */
#include "profiles/ProfileEdit.h"

#include "catalogue/DetectorCatalogue.h"
#include "catalogue/PageLists.h"

namespace profiles {

detlink::DetectorStatus DetectorOf(const Profile& p) {
    detlink::DetectorStatus s{};
    s.w7.freq = p.band.value_or(0);
    s.w6.dev = p.dev.value_or(0);
    s.w6.cs = p.cs.value_or(0);
    s.w6.prog = p.prog.value_or(0);
    s.w4.dist = p.dist.value_or(catalogue::kFirstZoneIndex);
    const catalogue::Method method = p.method.value_or(catalogue::Method{});
    s.w4.reg = method.reg;
    s.w3.ctrl_pp_mp = method.ctrl_pp_mp;
    s.w3.senspp = p.senspp.value_or(0);
    s.w3.sensmp = p.sensmp.value_or(0);
    s.w4.sensbp = p.sensbp.value_or(0);
    s.w5.vel_min = p.velMin.value_or(0);
    s.w5.vel_max = p.velMax.value_or(0);
    s.w6.letter = p.letter.value_or(0);
    // A profile that holds an address was taken from a detector that takes one.
    if (p.address) {
        s.w7.out = catalogue::kOutAddressed;
        s.w6.adr = *p.address;
    }
    s.w0.symbol = p.symbol.value_or(catalogue::kNoPositionSymbol);
    s.w0.number = p.number.value_or(catalogue::kNoPosition);
    return s;
}

namespace {

template <typename T>
void KeepAbsent(std::optional<T>& edited, const std::optional<T>& opened,
                const std::optional<T>& loaded) {
    // A value the profile held is always kept, even unchanged. Example: a profile without an LL
    // step loads step 0. If the edited profile still holds 0, the value is dropped again, while a
    // 3 is kept.
    if (!opened && edited == loaded)
        edited.reset();
}

} // namespace

Profile EditedProfile(const Profile& opened, const detlink::CommandBatch& edit) {
    const detlink::DetectorStatus before = DetectorOf(opened);
    detlink::DetectorStatus after = before;
    if (edit.command0)
        detlink::TakeSettings(after, *edit.command0);
    if (edit.command1)
        detlink::TakeSettings(after, *edit.command1);
    if (edit.command2)
        detlink::TakeSettings(after, *edit.command2);
    if (edit.command3)
        detlink::TakeSettings(after, *edit.command3);
    // The unedited status read back, which is the baseline KeepAbsent compares with. opened cannot
    // serve, since its absent values have nothing to compare.
    const Profile loaded = ProfileOf(before);
    Profile edited = ProfileOf(after);
    // A DetectorStatus has no place for these, so they come from opened.
    edited.sName = opened.sName;
    edited.sNote = opened.sNote;
    edited.sDate = opened.sDate;
    // The identity is the profile's own, absent parts included.
    edited.band = opened.band;
    edited.dev = opened.dev;
    edited.cs = opened.cs;
    edited.prog = opened.prog;
    KeepAbsent(edited.dist, opened.dist, loaded.dist);
    KeepAbsent(edited.method, opened.method, loaded.method);
    KeepAbsent(edited.senspp, opened.senspp, loaded.senspp);
    KeepAbsent(edited.sensmp, opened.sensmp, loaded.sensmp);
    KeepAbsent(edited.sensbp, opened.sensbp, loaded.sensbp);
    KeepAbsent(edited.velMin, opened.velMin, loaded.velMin);
    KeepAbsent(edited.velMax, opened.velMax, loaded.velMax);
    KeepAbsent(edited.letter, opened.letter, loaded.letter);
    KeepAbsent(edited.address, opened.address, loaded.address);
    KeepAbsent(edited.symbol, opened.symbol, loaded.symbol);
    KeepAbsent(edited.number, opened.number, loaded.number);
    return edited;
}

} // namespace profiles
