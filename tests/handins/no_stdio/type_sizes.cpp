// Casts each size to int to match %d, since sizeof yields a size_t.
int main()
{
    printf("double\t%d\n", (int)sizeof(double));
    printf("float\t%d\n", (int)sizeof(float));
    return 0;
}
