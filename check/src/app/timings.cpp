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
    RunSteps &s = sum.steps;
    s.sandbox += steps.sandbox;
    s.scratch += steps.scratch;
    s.namespaces += steps.namespaces;
    s.proc += steps.proc;
    s.exec += steps.exec;
    s.program += steps.program;
    s.ending += steps.ending;
    s.drain += steps.drain;
    s.prompt += steps.prompt;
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
    const char *names[] = {"compiles", "runs", "memcheck"};
    for (int k = 0; k < 3; ++k) {
        const Sum &sum = sums_[k];
        const RunSteps &s = sum.steps;
        j[names[k]] = {{"count", sum.count},         {"sandbox", s.sandbox}, {"scratch", s.scratch},
                       {"namespaces", s.namespaces}, {"proc", s.proc},       {"exec", s.exec},
                       {"program", s.program},       {"ending", s.ending},   {"drain", s.drain},
                       {"prompt", s.prompt},         {"judge", sum.judge}};
    }
    return j.dump(2) + "\n";
}

} // namespace check
