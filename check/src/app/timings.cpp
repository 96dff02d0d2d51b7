/*
 * Gathers how long the parts of a check took and turns them into one JSON text. Stages are listed
 * as they end, while the steps of single runs are added into one sum per kind; one mutex guards
 * both, so threads may add side by side.
 */
#include "app/timings.hpp"

#include <nlohmann/json.hpp>

namespace check {

void Timings::stage(const char *name, std::chrono::steady_clock::time_point start)
{
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::lock_guard<std::mutex> lock(mutex_);
    stages_.emplace_back(name, seconds);
}

void Timings::add(Timed kind, const RunSteps &steps, double judged)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    Sum &sum = sums_[static_cast<int>(kind)];
    ++sum.count;
    // The table run_steps pairs a name with a member pointer, and json() walks it too, so both
    // cover the same steps.
    for (const auto &step : run_steps) {
        sum.steps.*step.field += steps.*step.field;
    }
    sum.judge += judged;
}

std::string Timings::json() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::ordered_json j;
    nlohmann::ordered_json stages = nlohmann::ordered_json::object();
    for (const auto &[name, seconds] : stages_) {
        stages[name] = seconds;
    }
    j["stages"] = stages;
    // In the order of Timed, whose values index sums_.
    const char *names[] = {"compiles", "runs", "memcheck"};
    for (int k = 0; k < 3; ++k) {
        const Sum &sum = sums_[k];
        nlohmann::ordered_json kind{{"count", sum.count}};
        for (const auto &step : run_steps) {
            kind[step.name] = sum.steps.*step.field;
        }
        kind["judge"] = sum.judge;
        j[names[k]] = kind;
    }
    return j.dump(2) + "\n";
}

} // namespace check
