#include "ui/win32_form_services.h"

#include <shellapi.h>

#include "ui/win32_run_user.h"
#include "win32/handles.h"
#include "win32/files.h"
#include "win32/text.h"
#include "win32/window.h"

namespace vetlomar::ui {

void Win32FormServices::Dispatch(MSG& message) { win32::Dispatch(message, preTranslate); }

void Win32FormServices::ProcessMessages() { win32::ProcessPendingMessages(preTranslate); }

void Win32FormServices::PostQuit() { ::PostQuitMessage(0); }

bool Win32FormServices::RegisterHotKey(int id) {
  return ::RegisterHotKey(boxes_.owner(), id, MOD_CONTROL, 'Q') != FALSE;
}

void Win32FormServices::UnregisterHotKey(int id) { ::UnregisterHotKey(boxes_.owner(), id); }

bool Win32FormServices::EscapeDown() {
  // The physical key: the user holds it while the game has the focus.
  return ::GetAsyncKeyState(VK_ESCAPE) < 0;
}

bool Win32FormServices::OwnWindowInFront() {
  const HWND front = ::GetForegroundWindow();
  if (front == nullptr) return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(front, &process);
  return process == ::GetCurrentProcessId();
}

void Win32FormServices::MinimizeApp() { MinimizeWindow(boxes_.owner()); }

void Win32FormServices::RestoreApp() { RestoreWindowToFront(boxes_.owner()); }

bool Win32FormServices::FileExists(const std::string& relativeName) {
  const DWORD attributes =
      ::GetFileAttributesW(win32::FullPathName(win32::Utf8ToWide(relativeName)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace {

constexpr DWORD kWineBrowserWait = 10000;

bool UnderWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine's own launcher hands the page to the browser of the system Wine runs
// on. It ends once it has, with 0, or at once with another code when it
// finds none; one that is still going after a while has found one.
bool OpenWithWineBrowser(const std::wstring& path) {
  wchar_t system[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  const std::wstring launcher = std::wstring(system) + L"\\winebrowser.exe";
  if (::GetFileAttributesW(launcher.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  std::wstring line = L"\"" + launcher + L"\" \"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(launcher.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
    return false;
  ::CloseHandle(process.hThread);
  const win32::UniqueKernelHandle running(process.hProcess);
  if (::WaitForSingleObject(running.get(), kWineBrowserWait) == WAIT_TIMEOUT) return true;
  DWORD code = 1;
  return ::GetExitCodeProcess(running.get(), &code) && code == 0;
}

}  // namespace

// The full path, so that the shell opens our file and searches nowhere else.
std::optional<std::string> Win32FormServices::OpenDocument(const std::string& relativeName) {
  const std::wstring path = win32::FullPathName(win32::Utf8ToWide(relativeName));
  SHELLEXECUTEINFOW open{};
  open.cbSize = sizeof open;
  open.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  open.hwnd = boxes_.owner();
  open.lpVerb = L"open";
  open.lpFile = path.c_str();
  open.nShow = SW_SHOWNORMAL;
  if (::ShellExecuteExW(&open)) return std::nullopt;
  if (UnderWine() && OpenWithWineBrowser(path)) return std::nullopt;
  return win32::WideToUtf8(path);
}

}  // namespace vetlomar::ui
