// vetlomar-icons.exe: the icon files of the player's own game, from its
// archive (extract) or from its hero screen (capture), and a check of the
// files against the screen. Run in the game's folder; `help` says more.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/win32_game_port.h"
#include "game/win32_text.h"
#include "icontool/icon_commands.h"
#include "icontool/win32_icon_store.h"

namespace {

std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (argv == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(vetlomar::game::WideToUtf8(argv[i]));
  ::LocalFree(argv);
  return arguments;
}

// A console shows UTF-16 text as it is; a pipe or a file gets UTF-8 bytes.
void Print(DWORD which, const std::string& utf8) {
  if (utf8.empty()) return;
  const HANDLE handle = ::GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) {
    std::wstring wide = vetlomar::game::Utf8ToWide(utf8);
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
  try {
    vetlomar::game::Win32GamePort port;
    vetlomar::icontool::Win32IconStore files;
    const vetlomar::icontool::CommandOutput output =
        vetlomar::icontool::RunIconTool(Arguments(), port, files);
    Print(STD_OUTPUT_HANDLE, output.out);
    Print(STD_ERROR_HANDLE, output.errors);
    return output.exitCode;
  } catch (const std::exception& failure) {
    Print(STD_ERROR_HANDLE, std::string(vetlomar::icontool::kProgramName) +
                                ": unexpected failure: " + failure.what() + "\n");
    return vetlomar::icontool::kExitFailed;
  }
}
