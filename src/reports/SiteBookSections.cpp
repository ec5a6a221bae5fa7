// A detector's section kept as its last events, its latest settings and what the page asks
// about; lines go to the section of their detector.
#include "reports/SiteBookSections.h"

#include "reports/SiteBook.h"

#include <algorithm>
#include <utility>

namespace reports {

namespace {

// The model, unit ID and position that make two connections one detector; empty where the
// position is not a real one, as no two such connections are known to be one detector.
std::string DetectorKey(std::string_view model, std::string_view unit, std::string_view position) {
    // An empty key is never put in byDetector, so a line without a real position joins no earlier
    // section.
    if (!IsPosition(position))
        return {};
    // The NULs between fields keep ("ab","c") and ("a","bc") apart, as no field read from the book
    // holds a control character.
    std::string key(model);
    ((key += '\0') += unit) += '\0';
    return key += position;
}

std::string DetectorKey(const std::vector<std::string>& fields) {
    return DetectorKey(fields[cModel], fields[cUnitId], fields[cPosition]);
}

std::string DetectorKey(const PackedLine& line) {
    return DetectorKey(line[cModel], line[cUnitId], line[cPosition]);
}

} // namespace

bool IsPosition(std::string_view position) {
    return !position.empty() && position != kNoPositionText;
}

// Sizes every field plus its NUL first, for one allocation: "a" and "bc" take five bytes.
PackedLine::PackedLine(const std::vector<std::string>& fields) {
    std::size_t size = 0;
    for (const std::string& field : fields)
        size += field.size() + 1;
    bytes.reserve(size);
    for (const std::string& field : fields)
        (bytes += field) += '\0';
}

// Skips `column` NULs; a column past the last field gives an empty view. With "a\0bc\0", column 1
// gives "bc".
std::string_view PackedLine::operator[](std::size_t column) const {
    std::string_view rest = bytes;
    for (std::size_t i = 0; i < column; ++i) {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos)
            return {};
        rest.remove_prefix(end + 1);
    }
    return rest.substr(0, rest.find('\0'));
}

void SiteBookSection::Add(const std::vector<std::string>& fields) {
    // Counted before the increment, so only the section's first event sets its first date.
    if (iEvents++ == 0)
        sFirstDateTime = fields[cDateTime];
    // A ring: events are appended until kEventsShown are kept, then the oldest, at iNextEvent, is
    // overwritten. The 51st event replaces slot 0 and leaves slot 1 the oldest.
    if (lastEvents.size() < kEventsShown) {
        lastEvents.emplace_back(fields);
    } else {
        lastEvents[iNextEvent] = PackedLine(fields);
        iNextEvent = (iNextEvent + 1) % kEventsShown;
    }
    const std::string& event = fields[cEvent];
    if (event == kEventWalkTest || event == kEventWalkTestWithoutSummary)
        bWalkTested = true;
    if (event == kEventSettingsConfirmed || event == kEventIdentified)
        lastSettings.emplace(fields);
    if (event == kEventSettingsConfirmed)
        bUnconfirmed = false;
    if (event == kEventSettingsNotConfirmed)
        bUnconfirmed = true;
}

// Needs one event kept, as the modulo is by the size. Before the ring is full this is the last
// slot; when it is full with iNextEvent 3, it is slot 2.
const PackedLine& SiteBookSection::Latest() const {
    return lastEvents[(iNextEvent + lastEvents.size() - 1) % lastEvents.size()];
}

std::vector<const PackedLine*> SiteBookSection::EventsKept() const {
    std::vector<const PackedLine*> events;
    for (std::size_t i = 0; i < lastEvents.size(); ++i)
        events.push_back(&lastEvents[(iNextEvent + i) % lastEvents.size()]);
    return events;
}

SiteBookSections::SiteBookSections(SiteBookSectionSink& sink)
    : sink(sink) {}

void SiteBookSections::Line(std::vector<std::string> fields) {
    ++contents.iEvents;
    const std::size_t section = SectionFor(fields);
    SiteBookSection& detector = contents.detectors[section];
    // Taken before Add changes Latest; a new section has no Latest, and its empty key names no
    // entry of byDetector.
    const std::string previous =
        detector.iEvents == 0 ? std::string() : DetectorKey(detector.Latest());
    detector.Add(fields);
    Rename(section, previous, DetectorKey(fields));
    Settle();
}

void SiteBookSections::Damaged(std::string text) {
    // Every damaged line is counted; only the first kDamagedNamed keep their text.
    if (contents.iDamaged++ < kDamagedNamed)
        contents.damaged.push_back(std::move(text));
}

void SiteBookSections::End() {
    bEnded = true;
    Settle();
}

std::size_t SiteBookSections::SectionFor(const std::vector<std::string>& fields) {
    const auto open = byPort.find(fields[cPort]);
    // An Identified line skips its port's open connection, so it opens a section or goes on in an
    // earlier one.
    if (fields[cEvent] != kEventIdentified && open != byPort.end() &&
        open->second.sModel == fields[cModel])
        return open->second.iSection;
    const auto found = byDetector.find(DetectorKey(fields));
    // The section last to take this detector's key goes on; with none, a new place on the page is
    // opened.
    const std::size_t section =
        found != byDetector.end() ? found->second.back() : contents.iDetectors++;
    if (open == byPort.end()) {
        byPort.emplace(fields[cPort], Connection{section, fields[cModel]});
        return section;
    }
    const std::size_t left =
        std::exchange(open->second, Connection{section, fields[cModel]}).iSection;
    // The port's earlier section may now be reached by no port.
    if (left != section)
        Disconnected(left);
    return section;
}

void SiteBookSections::Rename(std::size_t section, const std::string& previous,
                              const std::string& key) {
    if (key == previous)
        return;
    if (const auto known = byDetector.find(previous); known != byDetector.end()) {
        // The section leaves its old key's list; a key with no section left is dropped.
        std::erase(known->second, section);
        if (known->second.empty())
            byDetector.erase(known);
    }
    if (!key.empty())
        byDetector[key].push_back(section);
}

void SiteBookSections::Disconnected(std::size_t section) {
    // Finished only when no port still leads to it, it is not settled yet and its latest line has
    // no real position.
    const bool connected = std::any_of(byPort.begin(), byPort.end(), [&](const auto& port) {
        return port.second.iSection == section;
    });
    if (!connected && section >= iSettled &&
        !IsPosition(contents.detectors.at(section).Latest()[cPosition]))
        finished.insert(section);
}

void SiteBookSections::Settle() {
    while (iSettled < contents.iDetectors) {
        const auto section = contents.detectors.find(iSettled);
        if (finished.erase(iSettled) > 0) {
            sink.Finished(section->second);
            contents.detectors.erase(section);
        } else if (bEnded || IsPosition(section->second.Latest()[cPosition]) ||
                   finished.size() > kFinishedHeldBack) {
            // Kept at the book's end, with a real position, or once 257 finished sections wait
            // behind it, so that they can go on.
            sink.Kept();
        } else {
            // Still connected, without a position: it may yet be finished.
            break;
        }
        ++iSettled;
    }
}

} // namespace reports
