// The exploration run: drives the game along every choice path of the chosen
// hero, checks each path's skill cells against the condition slots, writes
// one capture per kept path, and ends on every kind of outcome. It runs to
// its end on the calling (UI) thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game_port.h"
#include "run/run_services.h"
#include "skills/condition_slots.h"
#include "texts/window_texts.h"

namespace vetlomar::run {

// The Russian table's texts of the run's boxes (texts/window_texts.h); a run
// shows those of its own language.
inline constexpr const char* kWindowMissingText = texts::kRussianWindowTexts.windowMissing;
inline constexpr const char* kForegroundLostText = texts::kRussianWindowTexts.foregroundLost;
inline constexpr const char* kPauseQuestion = texts::kRussianWindowTexts.pauseQuestion;
inline constexpr const char* kCancelledText = texts::kRussianWindowTexts.cancelled;
// After the run's first path, when none of its cells showed a skill that the
// icon files name.
inline constexpr const char* kNoSkillQuestion = texts::kRussianWindowTexts.noSkillQuestion;

// The level-up cheat code, typed letter by letter with Control held.
inline constexpr const char* kLevelUpCode = "NWCNEO";

// The capture rectangle's corner in an 800 by 600 client area; a larger one
// shows it further in by its screen offset (game/screen_offset.h).
inline constexpr int kCaptureLeft = 80;
inline constexpr int kCaptureTop = 282;

// "1-st required skill is found in the 2-th cell!" and its 2-nd and 3-rd forms.
std::string StopMessage(int stopSlotNumber, int cellNumber);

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
// controls hold at the start. The never and stop conditions are the active
// ones of `slots`, each read at the moment of its own check: a slot switched
// on or off, or reloaded, in an event-loop pass of the run counts from then
// on. Whatever fails inside, the run ends through its one end: the error
// box, the record's and the progress's end, everything it held given back.
// `preparation`, when given, comes between finding the window and the record.
RunResult ExecuteRun(game::GamePort& port, RunSettingsSource& settings, RunUser& user,
                     CaptureStore& store, const skills::ConditionSlots& slots,
                     PathRecorder& recorder, std::optional<RunPlan> plan = std::nullopt,
                     RunPreparation* preparation = nullptr);

// A run that keeps nothing but its capture files.
inline RunResult ExecuteRun(game::GamePort& port, RunSettingsSource& settings, RunUser& user,
                            CaptureStore& store, const skills::ConditionSlots& slots) {
  NoRecorder nothing;
  return ExecuteRun(port, settings, user, store, slots, nothing);
}

}  // namespace vetlomar::run
