/*
 * Every box goes through one helper, which turns the UTF-8 text and caption into wide strings and
 * passes on the current owner. The callers differ only in caption, buttons and icon, and only the
 * question looks at the answer.
 */
#include "ui/win32_message_boxes.h"

#include "texts/window_texts.h"
#include "win32/message_box.h"
#include "win32/text.h"

namespace vetlomar::ui {
namespace {

// The captions are the same in both languages.
constexpr const char* kApplicationTitle = texts::kRussianWindowTexts.applicationTitle;
constexpr const char* kConfirmCaption = texts::kRussianWindowTexts.confirmCaption;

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
  // Any result other than IDYES counts as a refusal, so a box that ends without an answer does not
  // confirm.
  return Box(owner_, question, kConfirmCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

void Win32MessageBoxes::CloseAll() { win32::CloseThreadMessageBoxes(); }

}  // namespace vetlomar::ui
