// vetlomar-run: one whole run against whatever game window has the title, from
// the command line, with the run's boxes as plain message boxes. Captures go to
// Res in the current directory, as they do for the utility itself.
//
//   vetlomar-run.exe [--levels N] [--hero H] [--map S] [--title russian|english]
//                    [--never LSS]... [--stop LSS]...
//
// N is 1 to 20 (default 2), H the hero number 1 to 8 (default 1), S the map
// size index 0 to 3 (default 0). Up to three --never and three --stop
// conditions switch slots on in the order given, each with the icon
// Data\Skills\44x44\LSS.bmp (L the level 0 to 2, SS the skill 01 to 28).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/win32_file_port.h"
#include "game/game_titles.h"
#include "game/win32_game_port.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "ui/win32_run_user.h"
#include "skills/cell_checks.h"
#include "skills/win32_default_picture.h"
#include "win32/files.h"
#include "win32/text.h"

namespace {

using vetlomar::game::kEnglishGameTitle;
using vetlomar::game::kRussianGameTitle;
using vetlomar::run::TRunSettings;

std::optional<int> ParseNumber(const char* text, int low, int high) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

struct Condition {
  vetlomar::skills::SlotKind kind;
  int level, skill;
};

// "LSS": the level digit and the two-digit skill number of an icon file.
std::optional<Condition> ParseCondition(vetlomar::skills::SlotKind kind, const char* text) {
  if (std::strlen(text) != 3) return std::nullopt;
  const auto level = ParseNumber(std::string(text, 1).c_str(), 0, 2);
  const auto skill = ParseNumber(text + 1, 1, 28);
  if (!level || !skill) return std::nullopt;
  return Condition{kind, *level, *skill};
}

std::optional<TRunSettings> ParseArguments(int argc, char** argv,
                                           std::vector<Condition>& conditions) {
  TRunSettings settings;
  settings.levelCount = 2;
  settings.heroIndex = 0;
  settings.mapSizeIndex = 0;
  settings.windowTitle = kRussianGameTitle;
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
        settings.windowTitle = kRussianGameTitle;
      } else if (std::strcmp(value, "english") == 0) {
        settings.windowTitle = kEnglishGameTitle;
      } else {
        return std::nullopt;
      }
    } else if (option == "--never" || option == "--stop") {
      const auto kind = option == "--never" ? vetlomar::skills::SlotKind::Never
                                            : vetlomar::skills::SlotKind::Stop;
      const auto condition = ParseCondition(kind, value);
      if (!condition) return std::nullopt;
      conditions.push_back(*condition);
    } else {
      return std::nullopt;
    }
  }
  for (const auto kind : {vetlomar::skills::SlotKind::Never, vetlomar::skills::SlotKind::Stop}) {
    if (std::count_if(conditions.begin(), conditions.end(),
                      [&](const Condition& c) { return c.kind == kind; }) > 3)
      return std::nullopt;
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
    case RunEnd::GameCallFailed: return "a call on the game window failed";
    case RunEnd::Failed: return "the run failed";
    case RunEnd::Cancelled: return "cancelled with Escape";
    case RunEnd::Stopped: return "stop skill found";
    case RunEnd::Completed: return "all paths done";
  }
  return "unknown";
}

std::string CaptureFolder() {
  return vetlomar::win32::WideToUtf8(vetlomar::win32::FullPathName(L"Res"));
}

}  // namespace

int main(int argc, char** argv) {
  // Paths and titles are printed as UTF-8.
  ::SetConsoleOutputCP(CP_UTF8);
  std::vector<Condition> conditions;
  const auto settings = ParseArguments(argc, argv, conditions);
  if (!settings) {
    std::fprintf(stderr,
                 "usage: vetlomar-run.exe [--levels 1-20] [--hero 1-8] [--map 0-3] "
                 "[--title russian|english] [--never LSS]... [--stop LSS]... "
                 "(at most three of each)\n");
    return 2;
  }

  // The slots as the second step would hold them: each condition's icon
  // loaded, and the slot switched on.
  vetlomar::files::Win32FilePort files;
  vetlomar::skills::ConditionSlots slots(vetlomar::skills::LoadDefaultPicture());
  int used[2] = {0, 0};
  for (const Condition& condition : conditions) {
    const bool never = condition.kind == vetlomar::skills::SlotKind::Never;
    vetlomar::skills::TConditionSlot& slot =
        never ? slots.never(++used[1]) : slots.stop(++used[0]);
    if (const auto error =
            vetlomar::skills::LoadSlotIcon(slot, condition.level, condition.skill - 1, files, {})) {
      std::fprintf(stderr, "%s\n", error->c_str());
      return 2;
    }
    slot.active = true;
  }

  vetlomar::game::Win32GamePort port;
  vetlomar::ui::Win32RunUser user;
  vetlomar::run::FileCaptureStore store(files);
  vetlomar::run::FixedSettings source(*settings);

  const auto start = std::chrono::steady_clock::now();
  const auto result = vetlomar::run::ExecuteRun(port, {source, user, store, slots});
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

  std::printf("run ended: %s\n", EndName(result.end));
  std::printf("paths started: %u, capture files written: %u, in %s\n",
              static_cast<unsigned>(result.pathsStarted),
              static_cast<unsigned>(result.filesWritten), CaptureFolder().c_str());
  std::printf("wall time: %.3f s\n", wall.count());
  return result.end == vetlomar::run::RunEnd::Completed ? 0 : 1;
}
