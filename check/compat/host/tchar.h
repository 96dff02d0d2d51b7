// <tchar.h> of a program built without _UNICODE: every _T name is the
// char one.
#pragma once
#pragma GCC system_header
#include <stdio.h>

typedef char _TCHAR;
typedef char TCHAR;
#define _T(text) text
#define _TEXT(text) text
#define _tmain main
#define _tprintf printf
