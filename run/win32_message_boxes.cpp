/*
 * Shows messages and yes-or-no questions as Win32 message boxes, all through Box, which turns
 * UTF-8 into wide text.
 */
#include "run/win32_message_boxes.h"

#include "run/run_services.h"
#include "win32/message_box.h"
#include "win32/text.h"

namespace vetlomar::run {
namespace {

int Box(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return win32::ShowCentredMessageBox(owner, win32::Utf8ToWide(text), win32::Utf8ToWide(caption),
                                      type);
}

}  // namespace

void Win32MessageBoxes::ShowMessage(const std::string& text) {
  Box(owner_, text, kApplicationTitle, MB_OK);
}

void Win32MessageBoxes::ShowError(const std::string& text) {
  Box(owner_, text, kApplicationTitle, MB_OK | MB_ICONERROR);
}

bool Win32MessageBoxes::Confirm(const std::string& question) {
  // A result other than IDYES counts as no; MB_DEFBUTTON1 makes Yes the button that Enter presses.
  return Box(owner_, question, kConfirmCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

void Win32MessageBoxes::CloseAll() { win32::CloseThreadMessageBoxes(); }

}  // namespace vetlomar::run
