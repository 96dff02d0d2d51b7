// The compiler reads /dev/zero for ever.
#include "/dev/zero"

int main()
{
    return 0;
}
