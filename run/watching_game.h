// The game as a run that watches it sees it: each wait of a path ends as
// soon as the window shows the screen that comes next, instead of after its
// fixed time. What each screen looks like is learned from the live game on
// the run's first path, at each of its waits, never shipped; every later
// path's wait looks again every kPollStep until the screen shows, for at most
// its fixed wait times kWaitLimitFactor. A wait whose screen looks as the one
// before its key (nothing visible changed) keeps its fixed wait.
//
// Stands in front of the run's stretched game, so that a pass that doubles
// every wait doubles these limits too. Outside a path, and in a run that
// does not watch, every operation goes through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/forwarding_game_port.h"
#include "game/screen_offset.h"
#include "run/screen_look.h"

namespace vetlomar::run {

inline constexpr unsigned kPollStep = 30;          // ms between two looks of a wait
inline constexpr unsigned kLookApart = 120;        // ms between a learned wait's two looks
inline constexpr unsigned kWaitLimitFactor = 3;    // the limit, in fixed waits
// Looks a moment apart, at the first path's start, to see what moves.
inline constexpr int kFirstLooks = 4;
// Two looks that differ in at most this share of their points show one
// screen with parts that move; more, a screen that changed between them.
inline constexpr std::size_t kMovingShare = 20;  // one in 20

// Thrown out of a wait whose screen did not come within its limit: the
// path's keys are out of step with the game, and the path is driven again.
struct ScreenDidNotCome {
  std::size_t wait = 0;  // the wait's place in the path, from 0
};

// How a path is driven.
enum class PathWatch {
  Watched,       // its waits end as their screens show (the first path learns them)
  WatchedAgain,  // driven again after a screen did not come: the waits before
                 // its load key at their fixed times, as the game may be anywhere
  Checked,       // at the fixed waits, each screen only looked at
};

class WatchingGame final : public game::ForwardingGamePort {
 public:
  explicit WatchingGame(game::GamePort& game) : ForwardingGamePort(game) {}

  // A run that watches: its window, found once, and the window's client
  // area and screen offset then.
  void Watch(game::WindowHandle window, game::WindowSize client, game::ScreenOffset offset);
  bool watching() const { return window_ != 0; }

  // Between these two the waits are the path's; outside them every wait is
  // its fixed time.
  void BeginPath(PathWatch how);
  void EndPath();
  // From this wait on the path is the same as every other path's; the waits
  // before it differ on the run's first path (it starts where the cheat save
  // left the game, not at a hero screen) and are learned again on the next.
  void SameFromHere();
  // A checked path saw a screen that was not the one learned.
  bool OutOfStep() const { return outOfStep_; }

  void Sleep(unsigned milliseconds) override;
  void SendKeyboardEvent(const game::KeyboardRecord& record) override;

 private:
  // What one wait of a path learned.
  struct LearnedWait {
    Look before;  // the screen before its key
    Look after;   // the screen it ends on
    bool endsEarly = false;  // they differ: the wait can end as soon as `after` shows
    bool again = false;      // learned before SameFromHere on the first path
  };

  std::optional<Look> LookNow();
  // Two looks a moment apart, learned; what moved between them counts as
  // moving from now on.
  std::optional<Look> LookTwice(std::optional<Look> first);
  // `look` without the points seen moving anywhere so far.
  Look Still(Look look) const;
  void Learn(unsigned milliseconds, LearnedWait& wait);
  // False when the screen did not show within the wait's limit.
  bool WatchFor(const LearnedWait& wait, unsigned milliseconds);
  void Check(const LearnedWait& wait, unsigned milliseconds);

  game::WindowHandle window_ = 0;
  game::WindowSize client_;
  game::ScreenOffset offset_;
  bool inPath_ = false;
  PathWatch how_ = PathWatch::Watched;
  bool learning_ = false;     // the first path: every wait learns
  bool learnedOnce_ = false;  // a first path was driven to its end
  bool sameFromHere_ = false;
  std::size_t wait_ = 0;      // the next wait's place in the path
  std::vector<LearnedWait> waits_;
  // How often each point moved between two looks of one screen, on the
  // waits learned so far: a moving part of a screen (the map's water, say)
  // is left out of every look, also of those learned before it was seen
  // moving. A point seen moving once may have been a change of screen that
  // came between the two looks.
  std::vector<int> moves_;
  static constexpr int kSeenMoving = 3;
  Look settled_;    // the screen the last wait ended on
  Look beforeKey_;  // the screen before the last key
  bool outOfStep_ = false;
};

}  // namespace vetlomar::run
