// A detector's section: its heading and model, what is missing, its settings as last confirmed
// and its latest events in the order they happened; and the items the page asks about it.
#include "reports/SiteBookSectionHtml.h"

#include "reports/ReportHtml.h"
#include "reports/SiteBook.h"

namespace reports {

namespace {

// The book holds bare numbers for spreadsheets; the page gives them their units.
std::string UnitOf(std::size_t column) {
    // Appended to the column's name in the settings table, so the zone length's row reads as its
    // column name followed by ", m"; columns without a case get no unit.
    switch (column) {
    case cZoneLength:
        return ", m";
    case cSensitivity:
        return ", %";
    case cVmin:
    case cVmax:
        return ", m/s";
    case cSupply:
        return ", V";
    default:
        return {};
    }
}

// Every field goes through HtmlEscape, so no text from the book can open markup on the page.
std::string Cell(std::string_view text) {
    return "<td>" + HtmlEscape(text) + "</td>";
}

// Used both under the heading and to tell apart sections whose headings alone would be the same.
std::string FirstBooked(const SiteBookSection& detector) {
    return "first booked " + detector.sFirstDateTime;
}

std::string Settings(const PackedLine& settings) {
    const std::vector<std::string>& columns = SiteBookColumns();
    std::string table = "<table><tr><th colspan=\"2\">Settings as last confirmed (" +
                        HtmlEscape(settings[cDateTime]) + ")</th></tr>";
    // Walks the columns from cPort through cSupply by index, so it relies on those settings
    // sitting next to each other in SiteBookColumns()'s order; the address row is dropped only
    // when the address is empty.
    for (std::size_t c = cPort; c <= cSupply; ++c)
        if (c != cAddress || !settings[c].empty())
            table += "<tr><th>" + HtmlEscape(columns[c]) + UnitOf(c) + "</th>" + Cell(settings[c]) +
                     "</tr>";
    // The profile sits after cSupply, outside the loop, and gets its own row only when one was
    // named.
    if (!settings[cProfile].empty())
        table += "<tr><th>" + HtmlEscape(columns[cProfile]) + "</th>" +
                 Cell(TypedText(settings[cProfile])) + "</tr>";
    return table + "</table>";
}

std::string WalkTest(const PackedLine& line, const LinkTarget& link) {
    const std::string folder(line[cWalkTestFolder]);
    // A line without a walk-test folder leaves the walk-test cell empty.
    if (folder.empty())
        return {};
    // An empty target from `link` means no link: the folder's name is then shown as plain text.
    const std::string target = link(folder);
    std::string cell =
        target.empty() ? HtmlEscape(folder)
                       : "<a href=\"" + HtmlEscape(target) + "\">" + HtmlEscape(folder) + "</a>";
    if (line[cEvent] == kEventWalkTestWithoutSummary)
        cell += "<br>The summary is missing: the run ended before it was written; the folder holds "
                "the pictures.";
    const std::vector<std::string>& columns = SiteBookColumns();
    // Each count column, from cFirstCount up to but not including cProfile, is added as "name:
    // value" on its own line of the cell.
    for (std::size_t c = cFirstCount; c < cProfile; ++c)
        cell += "<br>" + HtmlEscape(columns[c]) + ": " + HtmlEscape(line[c]);
    return cell;
}

// The event, and the settings profile its values came from.
std::string EventCell(const PackedLine& line) {
    std::string cell = "<td>" + HtmlEscape(line[cEvent]);
    if (!line[cProfile].empty())
        cell += "<br>from the profile \"" + HtmlEscape(TypedText(line[cProfile])) + "\"";
    return cell + "</td>";
}

// The events kept, in the book's order, which is the order they happened in: their local times
// repeat in the hour the clocks go back, so they are not sorted by them. After a word on those
// left out.
std::string History(const SiteBookSection& detector, const LinkTarget& link) {
    const std::vector<const PackedLine*> events = detector.EventsKept();
    std::string history;
    // The events dropped from the section are counted, not listed: with 120 events and 50 kept,
    // the page says "The 70 earlier events, from …".
    if (detector.iEvents > events.size())
        history += "<p>The " + CountText(detector.iEvents - events.size(), "earlier event") +
                   ", from " + HtmlEscape(detector.sFirstDateTime) +
                   ", are left out here; the site book holds them.</p>";
    history += "<table><tr><th>Date and time</th><th>Event</th><th>Zone length, m</th>"
               "<th>Setup method</th><th>PL</th><th>LL</th><th>HL</th><th>Walk test</th></tr>";
    for (const PackedLine* event : events) {
        const PackedLine& e = *event;
        history += "<tr>" + Cell(e[cDateTime]) + EventCell(e) + Cell(e[cZoneLength]) +
                   Cell(e[cSetupMethod]) + Cell(e[cPL]) + Cell(e[cLL]) + Cell(e[cHL]) + "<td>" +
                   WalkTest(e, link) + "</td></tr>";
    }
    return history + "</table>";
}

} // namespace

std::string CountText(std::uint64_t count, const char* noun) {
    // Only a count of exactly 1 drops the "s", so 0 gives "0 lines" and 1 gives "1 line"; the noun
    // is made plural by adding "s" alone.
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string Heading(const SiteBookSection& detector) {
    // Built from the latest line, so a detector moved to another position is headed by where it is
    // now; the text is not escaped here, and callers escape it.
    const PackedLine& latest = detector.Latest();
    return "Unit " + std::string(latest[cUnitId]) + ", position " + std::string(latest[cPosition]);
}

std::string SectionHtml(const SiteBookSection& detector, const LinkTarget& link) {
    const PackedLine& latest = detector.Latest();
    std::string section = "<section><h2>" + HtmlEscape(Heading(detector)) + "</h2><p>" +
                          HtmlEscape(latest[cModel]) + ", version " + HtmlEscape(latest[cVersion]) +
                          "; " + HtmlEscape(FirstBooked(detector)) + "</p>";
    if (detector.bUnconfirmed)
        section += "<p class=\"mark\">A change of its settings was never confirmed.</p>";
    if (!detector.bWalkTested)
        section += "<p class=\"mark\">Never walk-tested.</p>";
    // The settings table appears only when some line confirmed the settings.
    if (detector.lastSettings)
        section += Settings(*detector.lastSettings);
    return section + History(detector, link) + "</section>\n";
}

std::vector<std::string> AskAbout(const SiteBookSection& detector, bool sharesHeading) {
    // A walk-tested, confirmed detector yields no items, so it is left out of the list; any other
    // detector yields one or two.
    if (detector.bWalkTested && !detector.bUnconfirmed)
        return {};
    std::string which = Heading(detector);
    // The first-booked time is added where the heading alone could name more than one section, or
    // where the position is not a position by IsPosition.
    if (sharesHeading || !IsPosition(detector.Latest()[cPosition]))
        which += " (" + FirstBooked(detector) + ")";
    // Escaped once, after the time is added, so both items can carry `which` into their markup as
    // it stands.
    which = HtmlEscape(which);
    std::vector<std::string> items;
    if (detector.bUnconfirmed)
        items.push_back("<li>" + which +
                        ": a change of its settings was never confirmed by the detector</li>");
    if (!detector.bWalkTested)
        items.push_back("<li>" + which + ": never walk-tested</li>");
    return items;
}

} // namespace reports
