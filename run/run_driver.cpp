#include "run/run_driver.h"

#include <cstddef>
#include <stdexcept>

#include "game/game_objects.h"
#include "game/screen_offset.h"
#include "run/choice_path.h"
#include "run/fast_pairs.h"
#include "run/input.h"
#include "run/mending_pass.h"
#include "run/offer_reading.h"
#include "run/path_keys.h"
#include "run/sibling_cells.h"
#include "run/watching_game.h"
#include "skills/bmp_reader.h"
#include "skills/cell_checks.h"
#include "skills/cell_names.h"

namespace vetlomar::run {

namespace {

// What the checks of a path answer.
enum class CheckAnswer {
  Go,              // keep the path / let it go on
  Discard,         // drop the path: no file, no stop check
  StopSkillFound,  // the run ends, once the drive is one to go by
  ForegroundLost,  // a guard between the slots failed; the run ends
};

// What the checks made of one drive of a path: how it ended before they
// decided it (a guard, a cancel, a capture not written), or what it is to be
// recorded as, a stop condition's message, and whether the window's own
// Escape question was answered No in the pass after its file.
struct Decision {
  std::optional<RunEnd> end;
  PathResult result = PathResult::Kept;
  skills::CellNames cells{};
  std::string stopMessage{};
  bool pausedInPass = false;
};

class Run {
 public:
  Run(game::GamePort& port, const RunParts& parts, std::optional<RunPlan> plan)
      : slower_(port), watching_(slower_), port_(watching_), settings_(parts.settings),
        user_(parts.user), keys_(watching_, settings_, window_),
        store_(parts.store), slots_(parts.slots), iconFiles_(parts.iconFiles),
        recorder_(parts.recorder != nullptr ? *parts.recorder : nothingKept_), plan_(plan),
        preparation_(parts.preparation), texts_(texts::WindowTextsOf(settings_.Language())) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The one end of every run. What a path held has gone back by the time a
  // failure gets here: its holders were left with the scope.
  RunResult Execute() {
    const game::FineWaits fine(port_);
    result_.end = Guarded([this] { return Drive(); });
    if (started_) {
      // Once the last path is driven, those the record finds do not fit are
      // driven again, and the record judges anew after each pass.
      for (RecordEnd record = EndRecord(); result_.end == RunEnd::Completed && mending_;
           record = EndRecord()) {
        const int passes = mending_->passes();
        result_.end = Guarded([&] {
          return mending_->Drive(record.misfits, [this](std::uint32_t j) { return DrivePath(j); })
              .value_or(RunEnd::Completed);
        });
        if (mending_->passes() == passes) break;
      }
      user_.EndProgress();
    }
    if (result_.end == RunEnd::Completed) user_.PlayEndSound();
    return result_;
  }

 private:
  // A call on the game's window that failed, a capture that could not be
  // made or read among them, is told in the standard error box, as a capture
  // that could not be written is, and the path writes no file.
  template <class Driving>
  RunEnd Guarded(const Driving& driving) {
    try {
      return driving();
    } catch (const std::runtime_error& failure) {
      return Failed(RunEnd::GameCallFailed, failure.what());
    } catch (const std::exception& failure) {
      return Failed(RunEnd::Failed, failure.what());
    } catch (...) {
      return Failed(RunEnd::Failed, "Unknown error.");
    }
  }

  RunEnd Failed(RunEnd end, const char* text) {
    user_.ShowError(text);
    return end;
  }

  // False when the game window is no longer in front: the user has been told
  // and the run is over.
  bool ForegroundGuard() {
    if (port_.Foreground() == window_) return true;
    user_.ShowMessage(texts_.foregroundLost);
    return false;
  }

  RunEnd Drive() {
    window_ = port_.FindTopLevelWindow(settings_.WindowTitle());
    if (window_ == 0) {
      user_.ShowMessage(texts_.windowMissing);
      return RunEnd::WindowMissingAtStart;
    }
    // Once, as the window is found: a game that changes its window's size
    // during a run has its hero screen read where it was at the start.
    offset_ = game::ScreenOffsetOf(port_.ClientSize(window_));
    if (preparation_ != nullptr && !preparation_->Prepare(window_, user_)) return RunEnd::WriteFailed;
    LoadIcons();
    const std::uint32_t pathCount = PathCount(settings_.LevelCount());
    const RunPlan plan = plan_.value_or(RunPlan{{0, pathCount - 1}, 0, false});
    StartRecord(plan);
    mending_.emplace(slower_, user_, plan);
    if (plan.watch)
      watching_.Watch(window_, port_.ClientSize(window_), offset_, [this] { return NewDialogShows(); });
    watching_.BeginPath(PathWatch::Watched);
    keys_.StoreCheatSave();
    watching_.EndPath();
    FastPairs pairs(plan);
    const std::uint64_t startedAt = port_.Milliseconds();
    for (std::uint32_t j = plan.start; j <= plan.range.last && j < pathCount; ++j) {
      user_.ShowProgress(pairs.Progress(j, port_.Milliseconds() - startedAt));
      if (const auto end = DrivePath(j); end != RunEnd::Completed) return end;
      if (!pairs.DerivesAfter(j) || DrivesSiblingOf(offers_)) continue;
      if (const auto end = DeriveSibling(j + 1)) {
        if (*end != RunEnd::Completed) return *end;
        ++j;
      } else if (pairs.CouldNotDerive()) {
        recorder_.FastModeLeft();
      }
    }
    return RunEnd::Completed;
  }

  // Path `j`, whose L sibling was just driven, from that path's cells and
  // its last dialog: its never and stop conditions by the skills it has, as
  // its capture would have shown them. Nothing when it cannot be derived
  // and is to be driven; else how it ends, Completed to go on.
  std::optional<RunEnd> DeriveSibling(std::uint32_t j) {
    if (!iconsComplete_ || offers_.size() != static_cast<std::size_t>(settings_.LevelCount()))
      return std::nullopt;
    const auto cells = SiblingCells(lastCells_, offers_.back());
    if (!cells) return std::nullopt;
    const std::string letters = LetterForm(BitForm(j, settings_.LevelCount()));
    for (int k = 1; k <= 3; ++k)
      if (CellShowingSlot(*cells, slots_.never(k), icons_) != 0)
        return Record(j, letters, PathResult::Dropped, *cells) ? RunEnd::Completed
                                                               : RunEnd::WriteFailed;
    for (int k = 1; k <= 3; ++k) {
      const int cell = CellShowingSlot(*cells, slots_.stop(k), icons_);
      if (cell == 0) continue;
      ShowOverTheGame(texts::StopMessage(k, cell));
      return Record(j, letters, PathResult::Stopped, *cells) ? RunEnd::Stopped
                                                             : RunEnd::WriteFailed;
    }
    return Record(j, letters, PathResult::Derived, *cells) ? RunEnd::Completed
                                                           : RunEnd::WriteFailed;
  }

  // Minimise and restore bring the utility to the front over the game, so
  // the message is seen; the pass lets the window repaint before the box.
  void ShowOverTheGame(const std::string& message) {
    user_.MinimizeApp();
    user_.RestoreApp();
    user_.ProcessMessages();
    user_.ShowMessage(message);
  }

  // One path, from the reload to the release of its capture. Completed means
  // "go on with the next path".
  RunEnd DrivePath(std::uint32_t j) {
    for (;;)
      if (const auto end = DriveOnce(j)) return *end;
  }

  // One drive of path `j`; nothing when the path is to be driven again. The
  // Escape key held during a drive reached the game too, and may have closed
  // one of its dialogs: a drive with the key down at its end, or asked about
  // by the window's own question in its pass, decides nothing, neither a
  // never nor a stop condition; unless the pause question stops the run, the
  // path is driven again. Only a drive that is one to go by is recorded.
  std::optional<RunEnd> DriveOnce(std::uint32_t j) {
    ++result_.pathsStarted;
    const std::string path = BitForm(j, settings_.LevelCount());
    if (const auto end = DriveWatched(path); end != RunEnd::Completed) return end;

    const game::CaptureBitmap capture(port_, game::kCaptureWidth, game::kCaptureHeight);
    const Decision decided = CheckAndKeep(path, capture.get());
    if (decided.end) return decided.end;
    const std::string letters = LetterForm(path);
    const auto record = [&](PathResult result) {
      return Record(j, letters, result, decided.cells);
    };

    if (port_.EscapeDown()) {
      // Yes, or the window's own question answered Yes while this one was
      // open: the run ends with what this drive showed, its stop condition
      // not acted on.
      if (user_.Confirm(texts_.pauseQuestion) || user_.CancelRequested()) {
        const PathResult result =
            decided.result == PathResult::Stopped ? PathResult::Kept : decided.result;
        return record(result) ? Cancel() : RunEnd::WriteFailed;
      }
      // The question took the foreground from the game; No means drive
      // again, not be stopped by the next guard.
      keys_.HandForegroundBack();
      if (!ForegroundGuard()) return RunEnd::ForegroundLost;
      return std::nullopt;
    }
    if (decided.pausedInPass) return std::nullopt;

    if (decided.result == PathResult::Stopped) {
      ShowOverTheGame(decided.stopMessage);
      return record(PathResult::Stopped) ? RunEnd::Stopped : RunEnd::WriteFailed;
    }
    if (!record(decided.result)) return RunEnd::WriteFailed;
    // A dropped path is decided too: it goes on to the next at once.
    const RunEnd end = AskIfTheFirstPathShowedNoSkill();
    if (end != RunEnd::Completed || decided.result == PathResult::Dropped) return end;
    return ForegroundGuard() ? RunEnd::Completed : RunEnd::ForegroundLost;
  }

  // DriveToHeroScreen, watched when the run watches: where a screen does
  // not come within its limit, the path is driven again from its reload at
  // once, and then once more at the fixed waits, its screens only looked at.
  RunEnd DriveWatched(const std::string& path) {
    outOfStep_ = false;
    for (const PathWatch how : {PathWatch::Watched, PathWatch::WatchedAgain, PathWatch::Checked}) {
      watching_.BeginPath(how);
      try {
        const RunEnd end = DriveToHeroScreen(path);
        watching_.EndPath();
        outOfStep_ = watching_.OutOfStep();
        return end;
      } catch (const ScreenDidNotCome&) {
        watching_.EndPath();
      } catch (...) {
        watching_.EndPath();
        throw;
      }
    }
    return RunEnd::Completed;  // a checked path never throws
  }

  // The reload, the hero selection, the level-ups along `path` and the
  // closing Enter. Completed: the hero screen shows the path's skills.
  RunEnd DriveToHeroScreen(const std::string& path) {
    offers_.clear();
    keys_.Reload();
    keys_.SelectHero();

    // A dialog that shows again after a choice takes the path's next letter
    // without the cheat: the path still makes N choices.
    bool dialogAgain = false;
    for (int k = 0; k < settings_.LevelCount(); ++k) {
      if (!dialogAgain) {
        window_ = port_.FindTopLevelWindow(settings_.WindowTitle());
        if (window_ == 0) return RunEnd::WindowMissingBeforeLevelUp;
        if (!ForegroundGuard()) return RunEnd::ForegroundLost;
        keys_.TypeLevelUpCode();
        if (!ForegroundGuard()) return RunEnd::ForegroundLost;
        keys_.CheatWait();
      }
      ReadOffers();
      const auto at = static_cast<std::size_t>(k);
      keys_.Choose(at >= path.size() || path[at] == '0');
      if (!ForegroundGuard()) return RunEnd::ForegroundLost;
      dialogAgain = watching_.DialogAgain();
    }

    keys_.SettleBeforeHeroScreen();
    if (!ForegroundGuard()) return RunEnd::ForegroundLost;
    keys_.OpenHeroScreen();
    keys_.SettleOnHeroScreen();
    if (!ForegroundGuard()) return RunEnd::ForegroundLost;
    return RunEnd::Completed;
  }

  // From the copy of the game window into `capture` to what the checks
  // decided of the path, which is recorded once the drive is known to be one
  // to go by: the checks read the window itself through its device context,
  // which goes back when this returns, before the Escape check.
  Decision CheckAndKeep(const std::string& path, game::CaptureHandle capture) {
    const game::WindowDc dc(port_, window_);
    port_.CopyToCapture(capture, dc.get(), game::kCaptureLeft + offset_.x,
                        game::kCaptureTop + offset_.y, game::kCaptureWidth, game::kCaptureHeight);
    if (!ForegroundGuard()) return {RunEnd::ForegroundLost};

    const std::string letters = LetterForm(path);
    if (!ForegroundGuard()) return {RunEnd::ForegroundLost};
    switch (DiscardCheck(dc.get())) {
      case CheckAnswer::Go: break;
      case CheckAnswer::Discard:
        return {std::nullopt, PathResult::Dropped, Named(port_.ReadCapture(capture))};
      case CheckAnswer::StopSkillFound: return {RunEnd::Stopped};
      case CheckAnswer::ForegroundLost: return {RunEnd::ForegroundLost};
    }

    const game::CaptureImage image = port_.ReadCapture(capture);
    if (const auto error = store_.Write(CaptureFileName(letters), image)) {
      user_.ShowError(*error);
      return {RunEnd::WriteFailed};
    }
    ++result_.filesWritten;
    user_.ProcessMessages();
    // A cancel confirmed in that pass comes first: its box has just taken the
    // foreground from the game, and the guard would report that instead.
    if (user_.CancelRequested()) return {Cancel()};
    const bool paused = user_.AskedInLastPass();
    if (paused) keys_.HandForegroundBack();
    if (!ForegroundGuard()) return {RunEnd::ForegroundLost};

    Decision kept{std::nullopt, PathResult::Kept, Named(image), {}, paused};
    switch (StopCheck(dc.get(), kept.stopMessage)) {
      case CheckAnswer::StopSkillFound: kept.result = PathResult::Stopped; break;
      case CheckAnswer::ForegroundLost: return {RunEnd::ForegroundLost};
      case CheckAnswer::Go:
      case CheckAnswer::Discard: break;
    }
    return kept;
  }

  // The never slots in order. The guard runs before the second and the third
  // whether or not any slot is active, so the user taking the foreground
  // ends the run here too.
  CheckAnswer DiscardCheck(game::DcHandle dc) {
    for (int k = 1; k <= 3; ++k) {
      if (k > 1 && !ForegroundGuard()) return CheckAnswer::ForegroundLost;
      if (skills::CellShowing(port_, dc, slots_.never(k), skills::kScanSource, offset_) != 0)
        return CheckAnswer::Discard;
    }
    return CheckAnswer::Go;
  }

  // The stop slots in order, with the guard before the second and the third
  // and after the last. The first that finds its skill has its `message`
  // name the lowest cell that shows it.
  CheckAnswer StopCheck(game::DcHandle dc, std::string& message) {
    for (int k = 1; k <= 3; ++k) {
      if (k > 1 && !ForegroundGuard()) return CheckAnswer::ForegroundLost;
      const int cell = skills::CellShowing(port_, dc, slots_.stop(k), skills::kScanSource, offset_);
      if (cell == 0) continue;
      message = texts::StopMessage(k, cell);
      return CheckAnswer::StopSkillFound;
    }
    if (!ForegroundGuard()) return CheckAnswer::ForegroundLost;
    return CheckAnswer::Go;
  }

  // Once a run, after its first decided path: a path whose cells show no
  // skill the icon files name means every capture to come is wasted, and a
  // run may take hours, so the player is asked before it goes on. No ends
  // the run as a cancel does, the path's file and index line kept.
  RunEnd AskIfTheFirstPathShowedNoSkill() {
    if (firstPathLooked_) return RunEnd::Completed;
    firstPathLooked_ = true;
    if (!iconsComplete_ || skills::AnyNamed(lastCells_)) return RunEnd::Completed;
    // As for a stop condition's message: the question must show over the game.
    user_.MinimizeApp();
    user_.RestoreApp();
    user_.ProcessMessages();
    if (user_.CancelRequested()) return Cancel();  // confirmed in that pass
    // No, and a box that a quit request closed, end the run.
    if (!user_.Confirm(texts_.noSkillQuestion)) return Cancel();
    // The window's own Escape question, asked while this one was open.
    if (user_.CancelRequested()) return Cancel();
    keys_.HandForegroundBack();
    return RunEnd::Completed;
  }

  // The icon files are read anew for every run: the player may have
  // captured or extracted them between two runs, and the preparation may
  // just have replaced them.
  void LoadIcons() {
    if (iconFiles_ == nullptr) return;
    icons_ = skills::LoadIconFiles(*iconFiles_);
    iconsComplete_ = icons_.Loaded() == skills::kIconCount;
  }

  void StartRecord(const RunPlan& plan) {
    recorder_.RunStarted(TRunSettings{settings_.LevelCount(), settings_.HeroIndex(),
                                      settings_.WindowTitle(), settings_.MapSizeIndex(),
                                      settings_.Language()},
                         plan, icons_);
    started_ = true;
  }

  // The cells of a capture, as its file will show them.
  skills::CellNames Named(const game::CaptureImage& image) const {
    if (!iconsComplete_) return {};
    return skills::NameCells(skills::PictureOf(image), icons_);
  }

  // False when the record could not be kept: the error box has said why.
  bool Record(std::uint32_t j, const std::string& letters, PathResult result,
              const skills::CellNames& cells) {
    lastCells_ = cells;
    const auto error = recorder_.PathFinished({j, letters, result, cells, offers_, outOfStep_});
    if (error) user_.ShowError(*error);
    return !error;
  }

  // The record's last word, unless it already failed to be written: the same
  // failure would only be told twice.
  RecordEnd EndRecord() {
    RecordEnd record = recorder_.RunEnded(result_.end);
    if (record.error && result_.end != RunEnd::WriteFailed) {
      user_.ShowError(*record.error);
      if (result_.end == RunEnd::Completed) result_.end = RunEnd::WriteFailed;
    }
    return record;
  }

  RunEnd Cancel() {
    user_.ShowMessage(texts_.cancelled);
    return RunEnd::Cancelled;
  }

  // At the end of the cheat wait the dialog shows: its offers are read
  // through a device context of their own, given back at once, so that
  // nothing of the path's keys, waits or guards changes.
  void ReadOffers() {
    if (!iconsComplete_) return;
    const game::WindowDc dc(port_, window_);
    offers_.push_back(ReadDialogOffers(port_, dc.get(), offset_, icons_));
  }

  // After a choice: the window shows a level-up dialog whose offers are
  // named, and are not those of the dialog just answered.
  bool NewDialogShows() {
    if (!iconsComplete_ || offers_.empty()) return false;
    const game::WindowDc dc(port_, window_);
    const DialogOffers now = ReadDialogOffers(port_, dc.get(), offset_, icons_);
    return now.Read() && now.AnyNamed() && now != offers_.back();
  }

  // The game, its waits stretched while paths are driven again, and in
  // front of it the game as a watching run sees it.
  SlowerGame slower_;
  WatchingGame watching_;
  game::GamePort& port_;
  RunSettingsSource& settings_;
  RunUser& user_;
  PathKeys keys_;
  CaptureStore& store_;
  const skills::ConditionSlots& slots_;
  files::FilePort* iconFiles_;
  NothingKept nothingKept_;
  PathRecorder& recorder_;
  std::optional<RunPlan> plan_;
  RunPreparation* preparation_;
  // The boxes speak the run's language, fixed at its start.
  const texts::WindowTexts& texts_;

  bool started_ = false;  // the game window was found and the record begun
  bool firstPathLooked_ = false;  // the first decided path's skills were looked at
  game::WindowHandle window_ = 0;
  // Where the game's 800 by 600 screens lie in its client area.
  game::ScreenOffset offset_;
  // The icon files of this run, which name its cells and its dialogs' offers
  // only when all could be read.
  skills::IconFiles icons_;
  bool iconsComplete_ = false;
  bool outOfStep_ = false;  // of the path being driven
  skills::CellNames lastCells_{};     // of the path last recorded
  std::vector<DialogOffers> offers_;  // the path's level-ups so far
  std::optional<MendingPass> mending_;  // once the plan is known
  RunResult result_;
};

}  // namespace

RunResult ExecuteRun(game::GamePort& port, const RunParts& parts, std::optional<RunPlan> plan) {
  return Run(port, parts, plan).Execute();
}

}  // namespace vetlomar::run
