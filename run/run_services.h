// What a run needs from its surroundings besides the game: the settings it
// reads at each use, the user it reports to, and the store for its captures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_port.h"
#include "game/game_titles.h"
#include "run/path_range.h"
#include "skills/icon_set.h"
#include "texts/language.h"
#include "texts/window_texts.h"

namespace vetlomar::run {

// The caption of the information and error boxes, and of the question.
inline constexpr const char* kApplicationTitle = texts::kRussianWindowTexts.applicationTitle;
inline constexpr const char* kConfirmCaption = texts::kRussianWindowTexts.confirmCaption;
// The end-of-run sound, beside the program.
inline constexpr const char* kSoundFile = "Blip.wav";

// The map sizes as the Russian second step names them, by map size index
// (with the blanks of their radio buttons).
inline constexpr std::array<const char*, 4> kMapSizeTexts = texts::kRussianWindowTexts.mapSizes;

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
  // The path's capture, as the checks saw the game window.
  const game::CaptureImage& capture;
  // Per level-up in order, what its dialog offered; empty when the run read
  // no dialog (its recorder gave no icon files to name them by).
  const std::vector<DialogOffers>& offers;
  // A fast run's derived path: its cells, [n - 1] for cell n, each an icon
  // index or kCellEmpty / kCellUnknown (run/sibling_cells.h); `capture`
  // then holds no pixels.
  const std::array<int, 8>* derived = nullptr;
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
  // `plan` the paths the run is to drive.
  virtual void RunStarted(const TRunSettings& settings, const RunPlan& plan) = 0;
  virtual std::optional<std::string> PathFinished(const FinishedPath& path) = 0;
  // After every end of a run that started, whichever way it ended.
  virtual std::optional<std::string> RunEnded(RunEnd end) = 0;
  // Whether any cell of the path last finished was named a skill, exactly or
  // near; nothing where the recorder cannot tell: it names no cells, or
  // could not read every icon file at the run's start.
  virtual std::optional<bool> LastPathNamedASkill() const { return std::nullopt; }
  // The icon files that the level-up dialog's offers are named by, all 84 of
  // them; none, by default: the run then reads no dialog.
  virtual const skills::IconFiles* OfferIcons() const { return nullptr; }
  // The cells of the path last finished as they were named, each an icon
  // index or kCellEmpty / kCellUnknown (run/sibling_cells.h); nothing when
  // the recorder names no cells: a fast run then drives every path.
  virtual std::optional<std::array<int, 8>> LastPathCells() const { return std::nullopt; }
  // A fast run drives every path from here on: too many dialogs could not
  // be read.
  virtual void FastModeLeft() {}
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

class NoRecorder final : public PathRecorder {
 public:
  void RunStarted(const TRunSettings&, const RunPlan&) override {}
  std::optional<std::string> PathFinished(const FinishedPath&) override { return std::nullopt; }
  std::optional<std::string> RunEnded(RunEnd) override { return std::nullopt; }
};

}  // namespace vetlomar::run
