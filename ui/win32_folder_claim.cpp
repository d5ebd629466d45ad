#include "ui/win32_folder_claim.h"

#include <cstdint>

#include "win32/files.h"

namespace vetlomar::ui {
namespace {

// What the claim's shared memory holds: the claiming copy's window.
struct Claim {
  volatile LONG64 window;
};

constexpr DWORD kStartingCopyWait = 5000;
constexpr DWORD kWaitStep = 50;

}  // namespace

// A kernel object's name may not hold a backslash after its namespace, and
// a path may be longer than a name: the name carries a hash of the path.
std::wstring FolderClaimName(const std::wstring& fullPath) {
  std::wstring folded = fullPath;
  while (folded.size() > 3 && (folded.back() == L'\\' || folded.back() == L'/')) folded.pop_back();
  if (!folded.empty()) ::CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
  std::uint64_t hash = 14695981039346656037ull;
  for (const wchar_t c : folded) {
    hash ^= static_cast<std::uint16_t>(c == L'/' ? L'\\' : c);
    hash *= 1099511628211ull;
  }
  wchar_t digits[17];
  for (int i = 15; i >= 0; --i, hash >>= 4) digits[i] = L"0123456789abcdef"[hash & 15];
  digits[16] = L'\0';
  return std::wstring(L"Local\\Vetlomar.Folder.") + digits;
}

Win32FolderClaim::Win32FolderClaim() {
  const std::wstring name = FolderClaimName(win32::FullPathName(L"."));
  mapping_.reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(Claim), name.c_str()));
  // Without the shared memory there is no claim to keep or to find: the
  // copy runs as it always did.
  if (!mapping_) {
    claimed_ = true;
    return;
  }
  claimed_ = ::GetLastError() != ERROR_ALREADY_EXISTS;
  view_ = ::MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Claim));
}

Win32FolderClaim::~Win32FolderClaim() {
  if (view_ != nullptr) ::UnmapViewOfFile(view_);
}

void Win32FolderClaim::SetWindow(HWND window) {
  if (!claimed_ || view_ == nullptr) return;
  ::InterlockedExchange64(&static_cast<Claim*>(view_)->window,
                          static_cast<LONG64>(reinterpret_cast<std::uintptr_t>(window)));
}

bool Win32FolderClaim::BringHolderToFront() const {
  if (view_ == nullptr) return false;
  for (DWORD waited = 0;; waited += kWaitStep) {
    const LONG64 value = ::InterlockedCompareExchange64(&static_cast<Claim*>(view_)->window, 0, 0);
    const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
    if (window != nullptr && ::IsWindow(window)) {
      if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
      ::SetForegroundWindow(window);
      return true;
    }
    if (waited >= kStartingCopyWait) return false;
    ::Sleep(kWaitStep);
  }
}

}  // namespace vetlomar::ui
