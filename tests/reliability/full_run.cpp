// The full random run, too long for every build: walks seeds 1..N (default
// 100000) of up to 200 events each and prints a report per failing seed.
// Usage: reliability_full [sequences] [first-seed] [max-events]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "reliability/sequences.h"

int main(int argc, char** argv) {
    using namespace varnholt::reliability;
    const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
    const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const int maxEvents = argc > 3 ? std::atoi(argv[3]) : 200;
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t failures = 0, events = 0;
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        const Outcome o = RunSeed(seed, maxEvents);
        events += o.events.size();
        if (!o.ok() && ++failures <= 5) std::printf("%s\n", Report(seed, o).c_str());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%llu sequences, %llu events, %llu failing, %.1f s\n",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(events),
                static_cast<unsigned long long>(failures), took.count());
    return failures == 0 ? 0 : 1;
}
