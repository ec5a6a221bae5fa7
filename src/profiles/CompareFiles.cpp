/*
 * Builds the text and exit code of a comparison of two profile files. Both files are loaded before
 * anything is checked, so read errors in either are reported together, with exit code 2 and no
 * other text. Otherwise each file's unused lines come first, then either one line saying the
 * settings match (code 0) or a count and a column table of the differing values (code 1).
 */
#include "profiles/CompareFiles.h"

#include "profiles/ProfileCompare.h"
#include "profiles/ProfileFile.h"

#include <algorithm>

namespace profiles {

namespace {

// One line a value, its name and each side's text in columns; each detector's own values
// marked, since a profile opened on another detector leaves them unless asked.
std::string SideBySide(const std::vector<Difference>& differences, const std::string& left,
                       const std::string& right) {
    // Column widths come from the longest name and the longest left text, with the left header
    // counted too. The right column is never padded.
    std::size_t nameWidth = 0;
    std::size_t leftWidth = left.size();
    for (const Difference& d : differences) {
        nameWidth = std::max(nameWidth, d.sName.size());
        leftWidth = std::max(leftWidth, d.sLeft.size());
    }
    const auto row = [&](const std::string& name, const std::string& a, const std::string& b,
                         const char* mark) {
        // Each column is padded to its width plus two spaces. With the names "PL" and "Vmax, m/s",
        // "PL" is followed by 9 − 2 + 2 = 9 spaces.
        std::string line = "  " + name + std::string(nameWidth - name.size() + 2, ' ') + a +
                           std::string(leftWidth - a.size() + 2, ' ') + b + mark;
        // Trims the padding that is left when the right text and the mark are both empty.
        while (line.ends_with(' '))
            line.pop_back();
        return line + "\n";
    };
    std::string text = row("", left, right, "");
    for (const Difference& d : differences)
        text += row(d.sName, d.sLeft, d.sRight, d.bOwn ? "  (this detector's own)" : "");
    return text;
}

} // namespace

Comparison CompareProfileFiles(const std::string& left, const std::string& right) {
    const ProfileLoad a = LoadProfile(left);
    const ProfileLoad b = LoadProfile(right);
    Comparison comparison;
    for (const ProfileLoad* load : {&a, &b})
        if (!load->sError.empty()) {
            comparison.iExitCode = 2;
            comparison.sText += load->sError + "\n";
        }
    if (comparison.iExitCode != 0)
        return comparison;
    for (const auto& [path, load] : {std::pair{&left, &a}, std::pair{&right, &b}})
        for (const std::string& ignored : load->reading.ignored)
            comparison.sText += '"' + *path + "\": " + ignored + ": not used\n";
    const std::vector<Difference> differences = Differences(a.reading.profile, b.reading.profile);
    const std::string both = '"' + left + "\" and \"" + right + '"';
    if (differences.empty()) {
        comparison.sText += both + " hold the same settings.\n";
        return comparison;
    }
    comparison.iExitCode = 1;
    // Two differences read "differ in 2 values"; a single one reads "1 value".
    comparison.sText += both + " differ in " + std::to_string(differences.size()) +
                        (differences.size() == 1 ? " value" : " values") +
                        ", the first's beside the second's:\n";
    comparison.sText += SideBySide(differences, "first", "second");
    return comparison;
}

} // namespace profiles
