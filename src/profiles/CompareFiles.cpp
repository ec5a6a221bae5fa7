#include "profiles/CompareFiles.h"

#include "profiles/ProfileCompare.h"
#include "profiles/ProfileFile.h"

namespace profiles {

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
    comparison.sText += both + " differ in " + std::to_string(differences.size()) +
                        (differences.size() == 1 ? " value:\n" : " values:\n");
    for (const Difference& difference : differences)
        comparison.sText += "  " + DifferenceLine(difference, left, right) + "\n";
    return comparison;
}

} // namespace profiles
