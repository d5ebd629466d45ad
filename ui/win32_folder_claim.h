// One copy of the utility for one folder: two copies in the same folder
// would write the same Res. The first copy started in a folder claims it
// and names its window there; a later one finds the claim, brings that
// window to the front and ends. A copy in another folder claims its own.
#pragma once

#include <windows.h>

#include <string>

#include "win32/handles.h"

namespace vetlomar::ui {

class Win32FolderClaim {
 public:
  // Claims the current folder, unless another copy holds it.
  Win32FolderClaim();
  Win32FolderClaim(const Win32FolderClaim&) = delete;
  Win32FolderClaim& operator=(const Win32FolderClaim&) = delete;
  ~Win32FolderClaim();

  // False when another copy holds the folder.
  bool claimed() const { return claimed_; }
  // The claiming copy's main window, once it exists.
  void SetWindow(HWND window);
  // Brings the holding copy's window to the front, waiting briefly for it
  // while that copy is still starting; false when none showed.
  bool BringHolderToFront() const;

 private:
  win32::UniqueKernelHandle mapping_;
  void* view_ = nullptr;
  bool claimed_ = false;
};

// The name of the claim of a folder: the same for every spelling of its
// full path that the file system takes as one (letter case).
std::wstring FolderClaimName(const std::wstring& fullPath);

}  // namespace vetlomar::ui
