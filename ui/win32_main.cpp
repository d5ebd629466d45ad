// vetlomar.exe: the application titled "Vetlomar", its main window, and the
// start-up order: window, sound, hot key, then step 1 on the screen.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <string>

#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "results/run_results.h"
#include "run/file_capture_store.h"
#include "skills/file_icon_services.h"
#include "skills/win32_default_picture.h"
#include "ui/main_form.h"
#include "ui/win32_form_services.h"
#include "ui/win32_main_window.h"
#include "ui/win32_sound.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace vetlomar;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);

  ui::Win32FormServices services;
  try {
    ui::Win32SoundPlayer sound;
    game::Win32GamePort port;
    files::Win32FilePort files;
    run::FileCaptureStore store(files);
    // The event-loop pass of an icon load is the window's own; its error box
    // is the window's too.
    skills::FileSlotIconServices icons(files);
    icons.onProcessMessages = [&services] { services.ProcessMessages(); };
    ui::TFMain form(services, sound, port, store, icons, skills::LoadDefaultPicture());
    results::RunResults results(files, port, form.slots());
    form.SetRecorder(results);
    ui::Win32MainWindow window(form, services);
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
