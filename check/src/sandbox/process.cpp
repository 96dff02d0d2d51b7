// What the runners of every platform share.
#include "sandbox/process.hpp"

namespace check {

Deadlines deadlines_for(const Launch &launch, std::chrono::steady_clock::time_point start)
{
    const auto seconds = [](double s) {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(s));
    };
    Deadlines d;
    d.waits = !launch.wait_for.empty() && launch.stdin_mode == Stdin::data;
    d.wait_until = start + seconds(launch.wait_seconds);
    // The time limit counts besides the wait for the prompt.
    d.stop_at = start + seconds(launch.limits.wall_seconds + (d.waits ? launch.wait_seconds : 0.0));
    return d;
}

bool came_with_last(const std::string &out, std::size_t added, const std::string &text)
{
    const std::size_t from =
        out.size() > added + text.size() ? out.size() - added - text.size() : 0;
    return out.find(text, from) != std::string::npos;
}

} // namespace check
