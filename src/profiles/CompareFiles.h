// `mirelund --compare A B`: two profiles' differences as text, without a window.
#pragma once

#include <string>

namespace profiles {

struct Comparison {
    // 0 when the two hold the same settings, 1 when they differ, 2 when one cannot be read
    // as a profile.
    int iExitCode = 0;
    std::string sText; // for stdout, or for stderr with exit code 2; ends with a line end
};

// Paths as UTF-8, named in the text as they are given.
Comparison CompareProfileFiles(const std::string& left, const std::string& right);

} // namespace profiles
