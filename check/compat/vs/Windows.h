// Visual Studio's file name: Windows finds <windows.h> by either.
#pragma once
#pragma GCC system_header
#include <windows.h>
