// hold-desktop.exe: keeps the desktop of its Wine prefix up until it is
// killed. Wine's desktop process (explorer.exe /desktop) ends some seconds
// after the last program using the desktop has ended, and the next program
// starts it again. Started so by a test, it holds the test's output open
// until it ends, and ctest waits that long for every test: about 12 s each on
// an idle machine, after a display had been idle for a while. The test
// command starts one of these on each display, with no output, before its
// tests; it shows no window.
#include <windows.h>

int main() {
  if (::GetDesktopWindow() == nullptr) return 1;
  ::Sleep(INFINITE);
}
