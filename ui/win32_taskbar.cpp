/*
 * The first Show with a window asks the shell for its list, and later calls reuse the answer, be
 * it a list or null. COM must already be initialised on the thread by then, since a failure is
 * kept too.
 */
#include "ui/win32_taskbar.h"

namespace vetlomar::ui {

ITaskbarList3* Win32Taskbar::List() {
  if (asked_) return list_.get();
  asked_ = true;
  ITaskbarList3* list = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                IID_ITaskbarList3, reinterpret_cast<void**>(&list))))
    return nullptr;
  list_.reset(list);
  // A list that fails to initialise is released at once, so callers see null.
  if (FAILED(list_->HrInit())) list_.reset();
  return list_.get();
}

void Win32Taskbar::Show(HWND window, TaskbarProgress state, std::uint64_t done,
                        std::uint64_t total) {
  ITaskbarList3* list = window != nullptr ? List() : nullptr;
  if (list == nullptr) return;
  switch (state) {
    case TaskbarProgress::None:
      list->SetProgressState(window, TBPF_NOPROGRESS);
      return;
    case TaskbarProgress::Normal:
    case TaskbarProgress::Paused:
      // The value goes first because setting it can turn the button to the normal state, which
      // would undo a pause.
      list->SetProgressValue(window, done, total);
      list->SetProgressState(window, state == TaskbarProgress::Normal ? TBPF_NORMAL : TBPF_PAUSED);
      return;
  }
}

}  // namespace vetlomar::ui
