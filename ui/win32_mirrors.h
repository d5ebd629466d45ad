// The mirror of each control kind, one file apiece: win32_container.cpp,
// win32_label.cpp, win32_memo.cpp, win32_edit.cpp, win32_combo_box.cpp,
// win32_check_box.cpp, win32_image.cpp and win32_speed_button.cpp.
#pragma once

#include <memory>

#include "ui/win32_control.h"

namespace vetlomar::ui {

// The mirror of `model`, its real control made under `parent` with every
// property applied; null for the form, which is the main window itself.
std::unique_ptr<Win32Control> CreateMirror(Control& model, MirrorContext& context, HWND parent);

std::unique_ptr<Win32Control> MakeContainerMirror(Control& model, MirrorContext& context,
                                                  HWND parent);
std::unique_ptr<Win32Control> MakeLabelMirror(Control& model, MirrorContext& context, HWND parent);
std::unique_ptr<Win32Control> MakeMemoMirror(Memo& model, MirrorContext& context, HWND parent);
std::unique_ptr<Win32Control> MakeEditMirror(Control& model, MirrorContext& context, HWND parent);
std::unique_ptr<Win32Control> MakeComboBoxMirror(ComboBox& model, MirrorContext& context,
                                                 HWND parent);
std::unique_ptr<Win32Control> MakeCheckBoxMirror(CheckBox& model, MirrorContext& context,
                                                 HWND parent);
std::unique_ptr<Win32Control> MakeImageMirror(Image& model, MirrorContext& context, HWND parent);
std::unique_ptr<Win32Control> MakeSpeedButtonMirror(Control& model, MirrorContext& context,
                                                    HWND parent);

}  // namespace vetlomar::ui
