#include "rows.cpp"

int main()
{
    row("double desetinna c. ", "\t ", int(sizeof(double)));
    row("float desetinna c. ", "\t ", int(sizeof(float)));
    row("int cela c. ", "\t\t ", int(sizeof(int)));
    row("char znaky ", "\t\t ", int(sizeof(char)));
    row("FILE soubor ", "\t\t ", int(sizeof(std::FILE)));
}
