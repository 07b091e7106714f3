#include <gtest/gtest.h>

#include "reliability/sequences.h"

namespace varnholt::reliability {
namespace {

// A bounded share of the seeds that full_run walks through; the same seed
// gives the same sequence on every machine.
constexpr std::uint64_t kSeeds = 3000;
constexpr int kMaxEvents = 200;

TEST(RandomSequences, CoreAgreesWithModelAfterEveryEvent) {
    int failures = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds && failures < 3; ++seed) {
        const Outcome o = RunSeed(seed, kMaxEvents);
        if (!o.ok()) {
            ++failures;
            ADD_FAILURE() << Report(seed, o);
        }
    }
}

// Sequences that once made the core and the model disagree.
struct Regression {
    const char* what;
    std::vector<Event> events;
    friend void PrintTo(const Regression& r, std::ostream* os) { *os << r.what; }
};

Event Click(int x, int y) { return {Event::Click, {x, y}}; }
Event Paste(std::string text) {
    Event e{Event::Paste};
    e.text = std::move(text);
    return e;
}
Event Press(Button b) {
    Event e{Event::Press};
    e.button = b;
    return e;
}

Event Unit(int index) {
    Event e{Event::Unit};
    e.unit = index;
    return e;
}

class Regressions : public testing::TestWithParam<Regression> {};

TEST_P(Regressions, CoreAgreesWithModel) {
    const Outcome o = Replay(GetParam().events);
    EXPECT_TRUE(o.ok()) << "after event " << o.failedAt << ": " << o.why << "\n" << Describe(o.events);
}

INSTANTIATE_TEST_SUITE_P(
    Found, Regressions,
    testing::Values(
        // A value too small for a double is 0, not an unusable text.
        Regression{"TinyScaleValue",
                   {Paste("0." + std::string(400, '0') + "1"), Click(510, 510), Click(520, 510),
                    Click(530, 530), Click(540, 540), Press(Button::Accumulate)}},
        // 10^308 m banked, then a route of 8 x 10^307 m: the readout's sum
        // and the next bank both overflow; random runs seldom get there.
        Regression{"SumBeyondTheLargestDouble",
                   {Unit(1), Paste("1" + std::string(305, '0')), Click(510, 510), Click(511, 510),
                    Click(600, 600), Click(601, 600), Press(Button::Accumulate), Unit(0),
                    Paste("8" + std::string(307, '0')), Click(600, 600), Click(601, 600),
                    Press(Button::Accumulate)}}),
    [](const testing::TestParamInfo<Regression>& info) { return info.param.what; });

}  // namespace
}  // namespace varnholt::reliability
