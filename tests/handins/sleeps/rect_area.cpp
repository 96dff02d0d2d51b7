// Waits for ever without using the processor.
#include <chrono>
#include <thread>

int main()
{
    std::this_thread::sleep_for(std::chrono::hours(1));
    return 0;
}
