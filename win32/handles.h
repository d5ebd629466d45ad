// Every handle we hold, as one move-only owner: UniqueHandle<Traits> closes
// its handle the way the handle's kind requires, once, whichever way its
// scope is left. The kinds below are all the program has.
#pragma once

#include <windows.h>

#include <utility>

namespace vetlomar::win32 {

template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != Traits::Invalid(); }

  // Gives the handle up without closing it.
  [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
  void reset(Handle handle = Traits::Invalid()) noexcept {
    const Handle previous = std::exchange(handle_, handle);
    if (previous != Traits::Invalid()) Traits::Close(previous);
  }

 private:
  Handle handle_ = Traits::Invalid();
};

namespace traits {

// A kind whose "none" is null and which `close` frees.
template <typename H, void (*close)(H) noexcept>
struct Closed {
  using Handle = H;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { close(handle); }
};

// A kind whose "none" is INVALID_HANDLE_VALUE, as CreateFileW and
// FindFirstFileW give it.
template <void (*close)(HANDLE) noexcept>
struct ClosedOrInvalid {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) noexcept { close(handle); }
};

inline void CloseKernelHandle(HANDLE handle) noexcept { ::CloseHandle(handle); }
inline void CloseFind(HANDLE handle) noexcept { ::FindClose(handle); }
// An object still selected into a DC is not deleted; a Selection puts the
// former object back before its owner goes.
template <typename Object>
void DeleteGdiObject(Object object) noexcept {
  ::DeleteObject(object);
}
inline void DeleteMemoryDc(HDC dc) noexcept { ::DeleteDC(dc); }
inline void FreeMenu(HMENU menu) noexcept { ::DestroyMenu(menu); }
inline void FreeAccelerators(HACCEL table) noexcept { ::DestroyAcceleratorTable(table); }
inline void FreeIcon(HICON icon) noexcept { ::DestroyIcon(icon); }
inline void Unhook(HHOOK hook) noexcept { ::UnhookWindowsHookEx(hook); }
inline void FreeLocal(HLOCAL memory) noexcept { ::LocalFree(memory); }

}  // namespace traits

// Processes and threads.
using UniqueKernelHandle = UniqueHandle<traits::Closed<HANDLE, traits::CloseKernelHandle>>;
using UniqueFile = UniqueHandle<traits::ClosedOrInvalid<traits::CloseKernelHandle>>;
using UniqueFind = UniqueHandle<traits::ClosedOrInvalid<traits::CloseFind>>;
using UniqueBitmap = UniqueHandle<traits::Closed<HBITMAP, traits::DeleteGdiObject<HBITMAP>>>;
using UniqueFont = UniqueHandle<traits::Closed<HFONT, traits::DeleteGdiObject<HFONT>>>;
using UniqueBrush = UniqueHandle<traits::Closed<HBRUSH, traits::DeleteGdiObject<HBRUSH>>>;
// CreateCompatibleDC's DCs; a window's DC is a WindowDc.
using UniqueMemoryDc = UniqueHandle<traits::Closed<HDC, traits::DeleteMemoryDc>>;
using UniqueMenu = UniqueHandle<traits::Closed<HMENU, traits::FreeMenu>>;
using UniqueAccelerators = UniqueHandle<traits::Closed<HACCEL, traits::FreeAccelerators>>;
using UniqueIcon = UniqueHandle<traits::Closed<HICON, traits::FreeIcon>>;
using UniqueHook = UniqueHandle<traits::Closed<HHOOK, traits::Unhook>>;
// What the system allocated for us with LocalAlloc (FormatMessageW's text,
// CommandLineToArgvW's array).
using UniqueLocalMemory = UniqueHandle<traits::Closed<HLOCAL, traits::FreeLocal>>;

}  // namespace vetlomar::win32
