// A stand-in for the compiler's validator library in the tests: it only
// has to exist where the loader looks for it.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
