/*
 * Answers whether a profile holds any value to apply, and fills a profile from a detector's
 * reported status. The address and position are set only where the status shows the detector has
 * them.
 */
#include "profiles/Profile.h"

#include "catalogue/DetectorCatalogue.h"
#include "catalogue/PageLists.h"

namespace profiles {

// Band, dev, cs, prog, name, note and date are not counted, so a profile holding only its identity
// holds nothing.
bool HoldsSettings(const Profile& p) {
    return p.dist || p.method || p.senspp || p.sensmp || p.sensbp || p.velMin || p.velMax ||
           p.letter || p.address || p.symbol || p.number;
}

Profile ProfileOf(const detlink::DetectorStatus& s) {
    Profile p;
    p.band = s.w7.freq;
    p.dev = s.w6.dev;
    p.cs = s.w6.cs;
    p.prog = s.w6.prog;
    p.dist = s.w4.dist;
    // The bit tells the two special methods apart and means nothing beside the others.
    p.method = catalogue::Method{s.w4.reg, s.w4.reg == catalogue::RegSpecial ? s.w3.ctrl_pp_mp : 0};
    p.senspp = s.w3.senspp;
    p.sensmp = s.w3.sensmp;
    p.sensbp = s.w4.sensbp;
    p.velMin = s.w5.vel_min;
    p.velMax = s.w5.vel_max;
    p.letter = s.w6.letter;
    // An unaddressed detector or an invalid address code leaves address as none.
    if (catalogue::IsAddressed(s.w6.dev, s.w7.out) && catalogue::IsValidAddress(s.w6.adr))
        p.address = s.w6.adr;
    // kNoPosition leaves symbol and number both none, never one without the other.
    if (s.w0.number != catalogue::kNoPosition) {
        p.symbol = s.w0.symbol;
        p.number = s.w0.number;
    }
    return p;
}

} // namespace profiles
