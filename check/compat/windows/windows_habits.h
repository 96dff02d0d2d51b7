// Put before every compile for Windows. The check gives a program no
// console: there Windows' _getch returns at once where a console would
// wait for a key. It reads the standard input instead, as on the host, so
// that a wait for a key at the end of main is seen on both.
#pragma once
#pragma GCC system_header
#include <conio.h>
#include <stdio.h>

static inline int windows_habits_getch(void) { return getchar(); }
#define _getch windows_habits_getch
#define _getche windows_habits_getch
#define getch windows_habits_getch
#define getche windows_habits_getch
