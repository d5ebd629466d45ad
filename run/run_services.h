// What a run needs from its surroundings besides the game: the settings it
// reads at each use, the user it reports to, and the store for its captures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_port.h"
#include "game/game_titles.h"
#include "run/path_range.h"
#include "skills/cell_names.h"
#include "skills/icon_set.h"
#include "texts/language.h"

namespace vetlomar::run {

// The step-2 controls as the run reads them, each whenever it is used.
class RunSettingsSource {
 public:
  virtual ~RunSettingsSource() = default;
  virtual int LevelCount() = 0;     // N, 1 to 20
  virtual int HeroIndex() = 0;      // h, 0 to 7
  virtual std::string WindowTitle() = 0;  // UTF-8
  virtual int MapSizeIndex() = 0;   // s, 0 to 3
  // The language the run's boxes and results speak, fixed for the run.
  virtual texts::Language Language() { return texts::Language::Russian; }
};

// Fixed settings, for tests and the command-line harness.
struct TRunSettings {
  int levelCount = 2;
  int heroIndex = 0;
  std::string windowTitle = game::kRussianGameTitle;
  int mapSizeIndex = 3;
  texts::Language language = texts::Language::Russian;
  friend bool operator==(const TRunSettings&, const TRunSettings&) = default;
};

class FixedSettings final : public RunSettingsSource {
 public:
  explicit FixedSettings(TRunSettings settings) : settings_(std::move(settings)) {}
  int LevelCount() override { return settings_.levelCount; }
  int HeroIndex() override { return settings_.heroIndex; }
  std::string WindowTitle() override { return settings_.windowTitle; }
  int MapSizeIndex() override { return settings_.mapSizeIndex; }
  texts::Language Language() override { return settings_.language; }
  TRunSettings& settings() { return settings_; }

 private:
  TRunSettings settings_;
};

// Where a run stands, for the player to see while the game covers the
// utility.
struct RunProgress {
  std::uint32_t path = 0;   // the path being driven, from 1 within the run's range
  std::uint32_t paths = 0;  // the paths of the range
  // The time the rest of the range will take, the path being driven
  // included, by the mean time of the paths done so far; once two are done.
  std::optional<std::uint64_t> leftMs;
  // After the last path: the paths that did not fit the others are being
  // driven again, `path` of `paths`.
  bool again = false;
  friend bool operator==(const RunProgress&, const RunProgress&) = default;
};

// The user-facing services of the run: message boxes, one event-loop pass,
// the end-of-run sound and the run's progress.
class RunUser {
 public:
  virtual ~RunUser() = default;
  virtual void ShowMessage(const std::string& text) = 0;  // information box, OK
  virtual void ShowError(const std::string& text) = 0;    // the standard error box
  virtual bool Confirm(const std::string& question) = 0;  // Yes / No; true on Yes only
  virtual void ProcessMessages() = 0;                     // one event-loop pass
  virtual void PlayEndSound() = 0;                        // returns at once
  virtual void MinimizeApp() = 0;
  virtual void RestoreApp() = 0;
  // The user has already asked, outside the run's own Escape check, for the
  // run to end (the window's Escape timer, answered Yes in an event-loop pass
  // or while a box of the run was open).
  virtual bool CancelRequested() { return false; }
  // True when the last event-loop pass showed the window's Escape question,
  // answered No, and no other box of ours. That box took the foreground from
  // the game although the user never switched away, so the run gives the
  // foreground back instead of stopping at its next guard. Any other box in
  // the pass (the about box, say) means the user did switch away, and the
  // guard stops the run.
  virtual bool AskedInLastPass() { return false; }
  // At the start of every path, and once at every end of a run that began
  // to drive paths.
  virtual void ShowProgress(const RunProgress&) {}
  virtual void EndProgress() {}
};

// A user who is shown nothing and answers every question No: for runs that
// only the clock or the files are wanted of.
class QuietUser final : public RunUser {
 public:
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string&) override {}
  bool Confirm(const std::string&) override { return false; }
  void ProcessMessages() override {}
  void PlayEndSound() override {}
  void MinimizeApp() override {}
  void RestoreApp() override {}
};

// Where capture files go. Write replaces an existing file and never leaves a
// partial one; on failure it returns the error box's text,
// "Cannot create file "<full path>". <system reason>".
class CaptureStore {
 public:
  virtual ~CaptureStore() = default;
  virtual std::optional<std::string> Write(const std::string& relativeName,
                                           const game::CaptureImage& image) = 0;
};

enum class RunEnd {
  WindowMissingAtStart,
  WindowMissingBeforeLevelUp,
  ForegroundLost,
  WriteFailed,
  GameCallFailed,  // the game port could not do what was asked: the error box said why
  Failed,          // anything else went wrong (memory, say): the error box said what
  Cancelled,
  Stopped,
  Completed,
};

// What became of a path that the run finished with.
enum class PathResult {
  Kept,     // its capture file was written and no stop condition showed
  Dropped,  // a never condition showed: no file
  Stopped,  // a stop condition showed: its file was written and the run ends
  // A fast run's sibling of a driven path, kept by the skills that path's
  // last dialog implies: no capture. A derived path that a never or a stop
  // condition decides is Dropped or Stopped, with `derived` set.
  Derived,
};

// What the level-up dialog showed at one level-up, read during its cheat
// wait: the icon index (skills::IconIndexOf) of each offer, kOfferNotNamed
// where no icon file names what its place shows, kOfferNotRead when the run
// did not read the dialog. A lone offer is `first`, with `second` not named;
// a dialog with no offer names neither.
inline constexpr int kOfferNotNamed = -1;
inline constexpr int kOfferNotRead = -2;
struct DialogOffers {
  int first = kOfferNotRead;
  int second = kOfferNotRead;
  bool Read() const { return first != kOfferNotRead; }
  bool AnyNamed() const { return first >= 0 || second >= 0; }
  friend bool operator==(const DialogOffers&, const DialogOffers&) = default;
};

struct FinishedPath {
  std::uint32_t number = 0;  // the path index j
  std::string letters;       // the letter form, "LRRL"
  PathResult result = PathResult::Kept;
  // What its cells show, as the run named them from its capture, or for a
  // derived path from its sibling's; none named when the run had no
  // complete set of icon files to name them by.
  skills::CellNames cells{};
  // Per level-up in order, what its dialog offered; empty when the run read
  // no dialog (it had no complete set of icon files to name them by).
  const std::vector<DialogOffers>& offers;
  // A watching run drove the path three times, and at the last, at the
  // fixed waits, the game still did not show the screens it learned: its
  // keys may have gone out of step, and its result is not to be trusted.
  bool outOfStep = false;
};

// What the record says at a run's end: the error box's text, when
// something could not be kept, and the paths whose results do not fit the
// others' (their keys went wrong), in path order, which a run that drove its
// last path drives again.
struct RecordEnd {
  std::optional<std::string> error;
  std::vector<std::uint32_t> misfits{};
};

// What the run keeps about its paths besides their pictures: told when the
// driving begins, of every path once its checks have decided it, in path
// order, and of the run's end. A text that comes back is the error box's
// ("Cannot create file …"): what could not be kept ends the run as a capture
// that could not be written does.
class PathRecorder {
 public:
  virtual ~PathRecorder() = default;
  // The game window was found; `settings` as the controls hold them now,
  // `plan` the paths the run is to drive, `icons` the icon files the run
  // names the cells and offers by, as far as they could be read.
  virtual void RunStarted(const TRunSettings& settings, const RunPlan& plan,
                          const skills::IconFiles& icons) = 0;
  virtual std::optional<std::string> PathFinished(const FinishedPath& path) = 0;
  // After every end of a run that started, whichever way it ended, and
  // again after each pass that drove paths again; a path driven again is
  // told to PathFinished once more, and replaces what was told of it.
  virtual RecordEnd RunEnded(RunEnd end) = 0;
  // A fast run drives every path from here on: too many dialogs could not
  // be read.
  virtual void FastModeLeft() {}
};

// The recorder of a run that keeps nothing but its captures.
class NothingKept final : public PathRecorder {
 public:
  void RunStarted(const TRunSettings&, const RunPlan&, const skills::IconFiles&) override {}
  std::optional<std::string> PathFinished(const FinishedPath&) override { return std::nullopt; }
  RecordEnd RunEnded(RunEnd) override { return {}; }
};

// What is done once the game window is found and before anything at all is
// sent to it: the moment to set the run's files right with the user (the
// game's own icons, gamefiles/game_icons_offer.h). False ends the run there,
// its box having said why.
class RunPreparation {
 public:
  virtual ~RunPreparation() = default;
  virtual bool Prepare(game::WindowHandle gameWindow, RunUser& user) = 0;
};

}  // namespace vetlomar::run
