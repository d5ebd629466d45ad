// vetlomar-icons.exe: the icon files of the player's own game, from its
// archive (extract) or from its hero screen (capture), and a check of the
// files against the screen. Run in the utility's folder; `help` says more.
#include <windows.h>

#include <algorithm>
#include <string>

#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "icontool/icon_commands.h"
#include "win32/process.h"
#include "win32/text.h"

namespace {

// A console shows UTF-16 text as it is; a pipe or a file gets UTF-8 bytes.
void Print(DWORD which, const std::string& utf8) {
  if (utf8.empty()) return;
  const HANDLE handle = ::GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) {
    const std::wstring wide = vetlomar::win32::Utf8ToWide(utf8);
    std::size_t done = 0;
    while (done < wide.size()) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      if (!::WriteConsoleW(handle, wide.data() + done, chunk, &written, nullptr) || written == 0)
        return;
      done += written;
    }
    return;
  }
  std::size_t done = 0;
  while (done < utf8.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(utf8.size() - done, 1u << 20));
    if (!::WriteFile(handle, utf8.data() + done, chunk, &written, nullptr) || written == 0) return;
    done += written;
  }
}

}  // namespace

int main() {
  using namespace vetlomar;
  try {
    game::Win32GamePort port;
    files::Win32FilePort files;
    const icontool::CommandOutput output =
        icontool::RunIconTool(win32::CommandLineArguments(), port, files);
    Print(STD_OUTPUT_HANDLE, output.out);
    Print(STD_ERROR_HANDLE, output.errors);
    return output.exitCode;
  } catch (const std::exception& failure) {
    Print(STD_ERROR_HANDLE, std::string(icontool::kProgramName) +
                                ": unexpected failure: " + failure.what() + "\n");
    return icontool::kExitFailed;
  }
}
