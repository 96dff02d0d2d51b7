// <conio.h>'s key reads. Windows reads them from the console, not from the
// standard input; here there is no console, and they read the standard
// input: at its end they return EOF.
#pragma once
#pragma GCC system_header
#include <stdio.h>

static inline int _getch(void) { return getchar(); }
static inline int _getche(void) { return getchar(); }
static inline int getch(void) { return getchar(); }
static inline int getche(void) { return getchar(); }
// No key ever waits on a console that is not there.
static inline int _kbhit(void) { return 0; }
static inline int kbhit(void) { return 0; }
