// pch.h: This is a precompiled header file.
#ifndef PCH_H
#define PCH_H

#include <cstdio>

const int a = 2;
const int b = 9;

#endif //PCH_H
