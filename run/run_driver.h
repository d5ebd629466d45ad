// The exploration run: drives the game along every choice path of the chosen
// hero, checks each path's skill cells against the condition slots, writes
// one capture per kept path, and ends on every kind of outcome. It runs to
// its end on the calling (UI) thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/file_port.h"
#include "game/game_port.h"
#include "run/run_services.h"
#include "skills/condition_slots.h"
#include "texts/window_texts.h"

namespace vetlomar::run {

// The Russian table's texts of the run's boxes (texts/window_texts.h); a run
// shows those of its own language.
inline constexpr const char* kForegroundLostText = texts::kRussianWindowTexts.foregroundLost;
// After the run's first path, when none of its cells showed a skill that the
// icon files name.
inline constexpr const char* kNoSkillQuestion = texts::kRussianWindowTexts.noSkillQuestion;

// The level-up cheat code, typed letter by letter with Control held.
inline constexpr const char* kLevelUpCode = "NWCNEO";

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

// What a run works with besides the game and its plan.
struct RunParts {
  RunSettingsSource& settings;
  RunUser& user;
  CaptureStore& store;
  // The never and stop conditions are the active ones, each read at the
  // moment of its own check: a slot switched on or off, or reloaded, in an
  // event-loop pass of the run counts from then on.
  const skills::ConditionSlots& slots;
  // Where the 84 icon files are read, at every run's start once it is
  // prepared (its preparation may replace them): each path's cells and each
  // level-up dialog's offers are named by them, and only when all could be
  // read. None: nothing is named.
  files::FilePort* iconFiles = nullptr;
  // None: the run keeps nothing but its capture files.
  PathRecorder* recorder = nullptr;
  // When given, between finding the window and the record's start.
  RunPreparation* preparation = nullptr;
};

// Drives the paths of `plan`; without one, every path of the N that the
// controls hold at the start. Whatever fails inside, the run ends through
// its one end: the error box, the record's and the progress's end,
// everything it held given back.
RunResult ExecuteRun(game::GamePort& port, const RunParts& parts,
                     std::optional<RunPlan> plan = std::nullopt);

}  // namespace vetlomar::run
