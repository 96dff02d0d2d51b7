// rect_area.cpp : This file contains the 'main' function. Program execution begins and ends there.
//

#include "pch.h"

#include <cstdio>
#include <iostream>

int main()
{
    int a = 2;
    int b = 9;
    int S = a * b;

    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, S);
    printf("Obsah obdelnika o stranach %d a %d je %d\n", a, b, a * b);
    return 0;
}
