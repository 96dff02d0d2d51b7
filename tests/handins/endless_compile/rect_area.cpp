// The compiler takes for ever, in little memory: constants computed by
// loops nested three deep, each as long as the compiler lets it go on.
template <unsigned long N> constexpr unsigned long forever()
{
    unsigned long sum = N;
    for (unsigned long i = 0; i < 200000; i++)
        for (unsigned long j = 0; j < 200000; j++)
            for (unsigned long k = 0; k < 200000; k++)
                sum += i ^ j ^ k;
    return sum;
}
static_assert(forever<0>() != 1, "");
static_assert(forever<1>() != 1, "");
static_assert(forever<2>() != 1, "");
static_assert(forever<3>() != 1, "");
static_assert(forever<4>() != 1, "");
static_assert(forever<5>() != 1, "");
static_assert(forever<6>() != 1, "");
static_assert(forever<7>() != 1, "");
static_assert(forever<8>() != 1, "");
static_assert(forever<9>() != 1, "");

int main()
{
    return 0;
}
