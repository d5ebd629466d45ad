// vetlomar-run: one whole run against whatever game window has the title, from
// the command line, with the run's boxes as plain message boxes. Captures go to
// Res in the current directory, as they do for the utility itself.
//
//   vetlomar-run.exe [--levels N] [--hero H] [--map S] [--title russian|english]
//
// N is 1 to 20 (default 2), H the hero number 1 to 8 (default 1), S the map
// size index 0 to 3 (default 0).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "game/win32_capture_store.h"
#include "game/win32_game_port.h"
#include "game/win32_run_user.h"
#include "game/win32_text.h"
#include "run/run_driver.h"

namespace {

using vetlomar::run::TRunSettings;

constexpr const char* kRussianTitle = "Герои Меча и Магии III";
constexpr const char* kEnglishTitle = "Heroes of Might and Magic III";

std::optional<int> ParseNumber(const char* text, int low, int high) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<TRunSettings> ParseArguments(int argc, char** argv) {
  TRunSettings settings;
  settings.levelCount = 2;
  settings.heroIndex = 0;
  settings.mapSizeIndex = 0;
  settings.windowTitle = kRussianTitle;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return std::nullopt;
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--levels") {
      const auto n = ParseNumber(value, 1, 20);
      if (!n) return std::nullopt;
      settings.levelCount = *n;
    } else if (option == "--hero") {
      const auto hero = ParseNumber(value, 1, 8);
      if (!hero) return std::nullopt;
      settings.heroIndex = *hero - 1;
    } else if (option == "--map") {
      const auto size = ParseNumber(value, 0, 3);
      if (!size) return std::nullopt;
      settings.mapSizeIndex = *size;
    } else if (option == "--title") {
      if (std::strcmp(value, "russian") == 0) {
        settings.windowTitle = kRussianTitle;
      } else if (std::strcmp(value, "english") == 0) {
        settings.windowTitle = kEnglishTitle;
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return settings;
}

const char* EndName(vetlomar::run::RunEnd end) {
  using vetlomar::run::RunEnd;
  switch (end) {
    case RunEnd::WindowMissingAtStart: return "game window not found";
    case RunEnd::WindowMissingBeforeLevelUp: return "game window gone before a level-up";
    case RunEnd::ForegroundLost: return "game window no longer in front";
    case RunEnd::WriteFailed: return "capture file could not be written";
    case RunEnd::Cancelled: return "cancelled with Escape";
    case RunEnd::Stopped: return "stop skill found";
    case RunEnd::Completed: return "all paths done";
  }
  return "unknown";
}

std::string CaptureFolder() {
  wchar_t buffer[MAX_PATH];
  const DWORD length = ::GetFullPathNameW(L"Res", MAX_PATH, buffer, nullptr);
  if (length == 0 || length >= MAX_PATH) return "Res";
  return vetlomar::game::WideToUtf8(std::wstring(buffer, length));
}

}  // namespace

int main(int argc, char** argv) {
  // Paths and titles are printed as UTF-8.
  ::SetConsoleOutputCP(CP_UTF8);
  const auto settings = ParseArguments(argc, argv);
  if (!settings) {
    std::fprintf(stderr,
                 "usage: vetlomar-run.exe [--levels 1-20] [--hero 1-8] [--map 0-3] "
                 "[--title russian|english]\n");
    return 2;
  }

  vetlomar::game::Win32GamePort port;
  vetlomar::game::Win32RunUser user;
  vetlomar::game::Win32CaptureStore store;
  vetlomar::run::FixedSettings source(*settings);
  vetlomar::run::NoChecks checks;

  const auto start = std::chrono::steady_clock::now();
  const auto result = vetlomar::run::ExecuteRun(port, source, user, store, checks);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

  std::printf("run ended: %s\n", EndName(result.end));
  std::printf("paths started: %u, capture files written: %u, in %s\n",
              static_cast<unsigned>(result.pathsStarted),
              static_cast<unsigned>(result.filesWritten), CaptureFolder().c_str());
  std::printf("wall time: %.3f s\n", wall.count());
  return result.end == vetlomar::run::RunEnd::Completed ? 0 : 1;
}
