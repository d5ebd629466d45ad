// The exploration run: drives the game along every choice path of the chosen
// hero, writes one capture per kept path, and ends on every kind of outcome.
// It runs to its end on the calling (UI) thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game_port.h"
#include "run/run_services.h"

namespace vetlomar::run {

inline constexpr const char* kWindowMissingText = "Не найдено окно Героев 3!";
inline constexpr const char* kForegroundLostText = "Работа программы остановлена!";
inline constexpr const char* kPauseQuestion = "Приостановить работу программы?";
inline constexpr const char* kCancelledText = "Program was cancelled!";

// The level-up cheat code, typed letter by letter with Control held.
inline constexpr const char* kLevelUpCode = "NWCNEO";

// The capture rectangle's corner in the game window's client area.
inline constexpr int kCaptureLeft = 80;
inline constexpr int kCaptureTop = 282;

// What the skill checks may do to the run they are part of.
class RunContext {
 public:
  virtual ~RunContext() = default;
  // False when the game window is no longer in front: the user has been told
  // and the run is over.
  virtual bool ForegroundGuard() = 0;
  virtual game::GamePort& port() = 0;
  virtual RunUser& user() = 0;
};

enum class CheckAnswer {
  Go,              // keep the path / let it go on
  Discard,         // drop the path: no file, no stop or Escape check
  StopSkillFound,  // the stop check has told the user; the run ends
  ForegroundLost,  // a guard inside the check failed; the run ends
};

// The discard and stop checks, made at fixed points of every path. Both read
// the game window through `dc`, the device context of the current path.
class PathChecks {
 public:
  virtual ~PathChecks() = default;
  virtual CheckAnswer DiscardCheck(RunContext& run, game::DcHandle dc) = 0;
  virtual CheckAnswer StopCheck(RunContext& run, game::DcHandle dc) = 0;
};

// Keeps every path and never stops.
class NoChecks final : public PathChecks {
 public:
  CheckAnswer DiscardCheck(RunContext&, game::DcHandle) override { return CheckAnswer::Go; }
  CheckAnswer StopCheck(RunContext&, game::DcHandle) override { return CheckAnswer::Go; }
};


struct RunResult {
  RunEnd end = RunEnd::Completed;
  std::uint32_t pathsStarted = 0;
  std::uint32_t filesWritten = 0;
};

// The waits that depend on the map size index s and the hero index h.
unsigned SaveDialogWait(int s);
unsigned SaveConfirmWait(int s);
unsigned SaveSettleWait(int s);  // before the further 500
unsigned LoadWait(int s);
unsigned MapWait(int s);
unsigned CheatWait(int h);

// Drives the paths of `plan`; without one, every path of the N that the
// controls hold at the start.
RunResult ExecuteRun(game::GamePort& port, RunSettingsSource& settings, RunUser& user,
                     CaptureStore& store, PathChecks& checks, PathRecorder& recorder,
                     std::optional<RunPlan> plan = std::nullopt);

// A run that keeps nothing but its capture files.
inline RunResult ExecuteRun(game::GamePort& port, RunSettingsSource& settings, RunUser& user,
                            CaptureStore& store, PathChecks& checks) {
  NoRecorder nothing;
  return ExecuteRun(port, settings, user, store, checks, nothing);
}

}  // namespace vetlomar::run
