// Compiles slowly, in little memory, so that the test can look at its
// sandbox while it does: the test puts many files of 1 MiB beside it.
template <unsigned long N> constexpr unsigned long slowly()
{
    unsigned long sum = N;
    for (unsigned long i = 0; i < 200000; i++)
        for (unsigned long j = 0; j < 200000; j++)
            sum += i ^ j;
    return sum;
}
static_assert(slowly<0>() != 1, "");

int main() { return 0; }
