// Scenario lines as written in a script or on the command line, and what an event imposes.
#include "Scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    const char* line;
    // True when ParseEvent returns an event.
    bool valid;
    bool error; // a rejected line that is not a comment or blank must say why
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class ScenarioLine : public testing::TestWithParam<LineCase> {};

TEST_P(ScenarioLine, ParsesOrExplains) {
    const LineCase& c = GetParam();
    std::string error;
    // Blank lines and comment lines return no event and leave error empty, so callers can skip
    // them silently. Every other rejection must fill error.
    EXPECT_EQ(sim::ParseEvent(c.line, error).has_value(), c.valid);
    EXPECT_EQ(!error.empty(), c.error) << error;
}

// dis needs a level from 1 to 3. walk needs a positive duration. A negative or non-numeric start
// time is rejected.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioLine,
    testing::Values(LineCase{"2 walk 1.5 900", true, false}, LineCase{"0 silence 3", true, false},
                    LineCase{"1 dis 2 3", true, false}, LineCase{"0 cut 2", true, false},
                    LineCase{"0 flood 2", true, false}, LineCase{"0 replug 2", true, false},
                    LineCase{"", false, false}, LineCase{"# a comment", false, false},
                    LineCase{"1 dis 2", false, true}, LineCase{"1 dis 2 4", false, true},
                    LineCase{"1 dance 2", false, true}, LineCase{"1 walk", false, true},
                    LineCase{"1 walk 0", false, true}, LineCase{"-1 walk 1", false, true},
                    LineCase{"x walk 1", false, true}));

TEST(Scenario, WalkRisesToItsPeakAndFallsBackWithinItsDuration) {
    std::string error;
    sim::Scenario scenario;
    // Both events start at 1, and At reports the state of each independently.
    scenario.Add(*sim::ParseEvent("1 walk 2 800", error));
    scenario.Add(*sim::ParseEvent("1 malfunction 0.5", error));
    // -1 means no walk is active: before 1.0, and again from 3.0, the end of the 2-second walk.
    EXPECT_EQ(scenario.At(0.99).walkLevel, -1);
    EXPECT_EQ(scenario.At(1.0).walkLevel, 0);
    // The walk rises from 0 at its start to its peak of 800 at its midpoint (2.0). It then falls
    // halfway back by 2.5, giving 400.
    EXPECT_EQ(scenario.At(2.0).walkLevel, 800);
    EXPECT_EQ(scenario.At(2.5).walkLevel, 400);
    EXPECT_EQ(scenario.At(3.0).walkLevel, -1);
    EXPECT_TRUE(scenario.At(1.2).malfunction);
    // The malfunction covers 1.0 up to 1.5, and 1.5 itself is already outside it.
    EXPECT_FALSE(scenario.At(1.5).malfunction);
}

} // namespace
