// The game as a run that watches it sees it: each wait of a path ends as
// soon as the window shows the screen that comes next, instead of after its
// fixed time. What each screen looks like is learned from the live game on
// the run's first path, at each of its waits, never shipped; every later
// wait looks again every kPollStep until the screen shows, for at most its
// fixed wait times kWaitLimitFactor, or twice as long after the screen
// before it as it took to come on the first path, if that is longer. A wait whose
// screen looked as the one before its key when learned (the game showed
// nothing of the key) ends at once: the next screen that does come shows
// whether the keys before it reached the game.
//
// A path is a chain of steps (the reload, each level-up's cheat code, each
// choice, the hero screen), and each step's waits are learned the first time
// the step comes: every level-up shows the same screens, whatever it offers.
//
// Stands in front of the run's stretched game, so that a pass that doubles
// every wait doubles these limits too. Outside a path, and in a run that
// does not watch, every operation goes through unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/forwarding_game_port.h"
#include "game/screen_offset.h"
#include "run/screen_look.h"

namespace vetlomar::run {

// ms between two looks of a wait: a look costs a few ms under Wine, and a
// screen that shows is seen this much later at most.
inline constexpr unsigned kPollStep = 10;
inline constexpr unsigned kLookApart = 120;        // ms between a learned wait's two looks
inline constexpr unsigned kWaitLimitFactor = 3;    // the limit, in fixed waits
// Looks a moment apart, at the first path's start, to see what moves.
inline constexpr int kFirstLooks = 8;
// Two looks that differ in at most this share of their points show one
// screen with parts that move; more, a screen that changed between them.
inline constexpr std::size_t kMovingShare = 20;  // one in 20
// Looks after those two, at most, while the screen goes on changing.
inline constexpr int kSettlingLooks = 8;

// Thrown out of a wait whose screen did not come within its limit: the
// path's keys are out of step with the game, and the path is driven again.
struct ScreenDidNotCome {
  std::size_t wait = 0;  // the wait's place in its step, from 0
};

// How a path is driven.
enum class PathWatch {
  Watched,       // its waits end as their screens show (the first path learns them)
  WatchedAgain,  // driven again after a screen did not come: the waits before
                 // its load key at their fixed times, as the game may be anywhere
  Checked,       // at the fixed waits, each screen only looked at
};

// The cheat save comes once a run, before the first path, and is learned as
// it is driven: each of its waits at least its fixed time, and until its
// screen changes.
enum class PathStep { CheatSave, Reload, LevelUpCode, Choice, HeroScreen };
inline constexpr std::size_t kPathSteps = 5;

class WatchingGame final : public game::ForwardingGamePort {
 public:
  explicit WatchingGame(game::GamePort& game) : ForwardingGamePort(game) {}

  // A run that watches: its window, found once, and the window's client
  // area and screen offset then. `newDialogShows` tells whether the window
  // shows a level-up dialog that offers other skills than the one just
  // answered (false when it cannot tell).
  void Watch(game::WindowHandle window, game::WindowSize client, game::ScreenOffset offset,
             std::function<bool()> newDialogShows);
  bool watching() const { return window_ != 0; }

  // Between these two the waits are the path's (or the cheat save's);
  // outside them every wait is its fixed time.
  void BeginPath(PathWatch how);
  void EndPath();
  // The waits from here on are those of `step`.
  void Step(PathStep step);
  // From this wait on the reload is the same on every path; the waits
  // before it differ on the run's first path (it starts where the cheat save
  // left the game, not at a hero screen) and are learned again on the next.
  void SameFromHere();
  // After a choice: the game showed another level-up dialog at once (HotA's
  // Learning, a mod's extra level), which the path's next choice answers.
  bool DialogAgain() const { return dialogAgain_; }
  // A checked path saw a screen that was not the one learned.
  bool OutOfStep() const { return outOfStep_; }

  void Sleep(unsigned milliseconds) override;
  void SendKeyboardEvent(const game::KeyboardRecord& record) override;

 private:
  // What one wait of a step learned.
  struct LearnedWait {
    Look before;  // the screen before its key
    Look after;   // the screen it ends on
    bool endsEarly = false;  // they differ: the wait can end as soon as `after` shows
    bool again = false;      // learned before SameFromHere on the first path
    // When it came after the screen before it, on the path that learned it:
    // a game slower than the fixed waits shows it during a later wait than
    // its key's own.
    std::uint64_t sinceChange = 0;
  };
  struct LearnedStep {
    std::vector<LearnedWait> waits;
    bool learned = false;
  };

  std::optional<Look> LookNow();
  // Two looks a moment apart, learned; what moved between them counts as
  // moving from now on.
  std::optional<Look> LookTwice(std::optional<Look> first);
  // `look` without the points seen moving anywhere so far; `times`, how
  // often a point must have been seen moving to be left out.
  Look Still(Look look, int times = kSeenMoving) const;
  void EndStep();
  bool ShowsNow(Look seen, const LearnedWait& wait) const;
  // Whether `seen` is a level-up dialog other than the one just answered.
  bool ShowsNewDialog(const Look& seen);
  void Learn(unsigned milliseconds, LearnedWait& wait);
  // False when the screen did not show within the wait's limit.
  bool WatchFor(const LearnedWait& wait, unsigned milliseconds);
  void Check(const LearnedWait& wait, unsigned milliseconds);

  game::WindowHandle window_ = 0;
  game::WindowSize client_;
  game::ScreenOffset offset_;
  std::function<bool()> newDialogShows_;
  bool inPath_ = false;
  PathWatch how_ = PathWatch::Watched;
  std::optional<PathStep> step_;  // none: the path's steps have not begun
  bool learning_ = false;   // the step's waits are being learned
  bool sameFromHere_ = false;
  bool dialogAgain_ = false;
  std::size_t wait_ = 0;    // the next wait's place in its step
  std::array<LearnedStep, kPathSteps> steps_{};
  // How often each point moved between two looks of one screen, on the
  // waits learned so far: a moving part of a screen (the map's water, say)
  // is left out of every look, also of those learned before it was seen
  // moving. A point seen moving once may have been a change of screen that
  // came between the two looks.
  std::vector<int> moves_;
  static constexpr int kSeenMoving = 3;
  Look settled_;    // the screen the last wait ended on
  Look beforeKey_;  // the screen before the last key
  std::uint64_t changedAt_ = 0;  // when the screen last changed as learned
  bool outOfStep_ = false;
};

}  // namespace vetlomar::run
