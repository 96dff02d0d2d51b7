// Where a check's time went, for a maintainer's profile (--timings): the
// stages' wall time, and the steps of the compiles, the runs and the runs
// under memcheck summed, each with its count. Written as JSON at the end.
#pragma once

#include "model/run.hpp"

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace check {

enum class Timed { compile, run, memcheck };

class Timings {
  public:
    // A stage ended, begun at start.
    void stage(const char *name, std::chrono::steady_clock::time_point start);
    // A run's steps, and the time its judging took.
    void add(Timed kind, const RunSteps &steps, double judged = 0);
    [[nodiscard]] std::string json() const;

  private:
    struct Sum {
        std::size_t count = 0;
        RunSteps steps;
        double judge = 0;
    };
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, double>> stages_;
    Sum sums_[3];
};

} // namespace check
