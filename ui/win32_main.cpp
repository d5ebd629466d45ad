// vetlomar.exe: the application titled "Vetlomar", its main window, and the
// start-up order: the folder's claim, window, sound, hot key, then step 1 on
// the screen.
#include <windows.h>
#include <commctrl.h>

#include <objbase.h>

#include <exception>
#include <string>
#include <variant>

#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "results/run_records.h"
#include "run/file_capture_store.h"
#include "skills/win32_default_picture.h"
#include "ui/command_line.h"
#include "ui/main_form.h"
#include "ui/win32_folder_claim.h"
#include "ui/win32_form_services.h"
#include "ui/win32_main_window.h"
#include "ui/win32_sound.h"
#include "win32/process.h"

namespace {

// The shell's objects (the task bar button's progress) need COM on this
// thread for as long as the window lives.
class ComApartment {
 public:
  ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (initialised_) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace vetlomar;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  const ComApartment com;

  // A second start in the folder shows the first copy's window instead.
  ui::Win32FolderClaim claim;
  if (!claim.claimed()) {
    claim.BringHolderToFront();
    return 0;
  }
  ui::Win32FormServices services;
  const auto options = ui::ParseCommandLine(win32::CommandLineArguments());
  if (const auto* error = std::get_if<std::string>(&options)) {
    services.ShowError(*error);
    return 2;
  }
  try {
    ui::Win32SoundPlayer sound;
    game::Win32GamePort port;
    files::Win32FilePort files;
    run::FileCaptureStore store(files);
    ui::TFMain form(services, sound, port, store, files, skills::LoadDefaultPicture());
    results::RunRecords records(files, [&port] { return port.Milliseconds(); }, form.slots());
    form.SetRecords(records);
    if (const auto& paths = std::get<ui::StartOptions>(options).paths) form.SetPathRange(*paths);
    ui::Win32MainWindow window(form, services);
    claim.SetWindow(window.hwnd());
    if (!form.Start()) return 1;
    window.ShowCentred();
    return window.RunEventLoop();
  } catch (const std::exception& error) {
    services.ShowError(error.what());
  } catch (...) {
    services.ShowError("Unknown error.");
  }
  return 1;
}
