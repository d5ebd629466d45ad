// vetlomar.exe as a peer process for the window's tests: the test driver's
// Utility in a fresh run directory of its own, without icon files (these
// tests change no slot's combo), and what the tests read of its controls.
#pragma once

#include <windows.h>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::testing {

using namespace std::chrono_literals;
using driver::ClassOf;
using driver::FindControl;
using driver::OtherWindow;
using driver::RunDirectory;
using driver::TextOf;
using driver::Utility;
using driver::RussianTitle;
using driver::TrainingGame;
using driver::TrainingGameOptions;
using driver::WaitUntil;
using win32::FolderEntries;
using win32::ProgramFolder;

// The layout of the window's tests: the program, its sound and Res.
inline RunDirectory WindowTestLayout() {
  RunDirectory layout;
  layout.withIcons = false;
  return layout;
}

// A window's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND window) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace vetlomar::testing
