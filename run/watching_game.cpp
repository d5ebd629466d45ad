#include "run/watching_game.h"

#include <algorithm>

#include "game/game_objects.h"

namespace vetlomar::run {

void WatchingGame::Watch(game::WindowHandle window, game::WindowSize client,
                         game::ScreenOffset offset) {
  window_ = window;
  client_ = client;
  offset_ = offset;
}

void WatchingGame::BeginPath(PathWatch how) {
  if (!watching()) return;
  inPath_ = true;
  how_ = how;
  wait_ = 0;
  outOfStep_ = false;
  sameFromHere_ = false;
  learning_ = !learnedOnce_;
  if (!learning_) return;
  waits_.clear();
  // The screen before the path's first key, looked at a few times to see
  // what moves on it.
  std::optional<Look> look = LookNow();
  for (int i = 1; i < kFirstLooks && look; ++i) look = LookTwice(look);
  settled_ = look ? Still(*look) : Look{};
  beforeKey_ = settled_;
}

std::optional<Look> WatchingGame::LookTwice(std::optional<Look> first) {
  if (!first) return std::nullopt;
  game().Sleep(kLookApart);
  const auto second = LookNow();
  if (!second || second->points.size() != first->points.size()) return std::nullopt;
  const std::size_t moved = Differing(*first, *second);
  if (moved * kMovingShare <= first->points.size()) {
    moves_.resize(first->points.size(), 0);
    for (std::size_t i = 0; i < moves_.size(); ++i)
      if (first->points[i] != second->points[i] && moves_[i] < kSeenMoving) ++moves_[i];
  }
  return Learned(*first, *second);
}

Look WatchingGame::Still(Look look) const {
  for (std::size_t i = 0; i < look.kept.size() && i < moves_.size(); ++i)
    if (moves_[i] >= kSeenMoving) look.kept[i] = false;
  return look;
}

void WatchingGame::EndPath() {
  if (!inPath_) return;
  inPath_ = false;
  if (learning_ && !waits_.empty()) learnedOnce_ = true;
  learning_ = false;
  // What was seen moving late in the path counts for the looks before too.
  for (LearnedWait& wait : waits_) {
    wait.before = Still(std::move(wait.before));
    wait.after = Still(std::move(wait.after));
    wait.endsEarly = wait.endsEarly && Differing(wait.before, wait.after) > 0;
  }
}

void WatchingGame::SameFromHere() {
  if (!inPath_) return;
  sameFromHere_ = true;
  if (learning_)
    for (LearnedWait& wait : waits_) wait.again = true;
}

void WatchingGame::SendKeyboardEvent(const game::KeyboardRecord& record) {
  if (inPath_) beforeKey_ = settled_;
  game().SendKeyboardEvent(record);
}

void WatchingGame::Sleep(unsigned milliseconds) {
  if (!inPath_) return game().Sleep(milliseconds);
  const std::size_t at = wait_++;
  const bool learnsAgain = at < waits_.size() && waits_[at].again;
  if (learning_ || (learnsAgain && how_ == PathWatch::Watched)) {
    if (at >= waits_.size()) waits_.resize(at + 1);
    return Learn(milliseconds, waits_[at]);
  }
  if (at >= waits_.size() || learnsAgain || (how_ == PathWatch::WatchedAgain && !sameFromHere_))
    return game().Sleep(milliseconds);
  const LearnedWait& wait = waits_[at];
  if (how_ == PathWatch::Checked) return Check(wait, milliseconds);
  if (!wait.endsEarly) {
    game().Sleep(milliseconds);
  } else if (!WatchFor(wait, milliseconds)) {
    throw ScreenDidNotCome{at};
  }
  settled_ = wait.after;
}

std::optional<Look> WatchingGame::LookNow() {
  const game::WindowDc dc(game(), window_);
  return ReadLook(game(), dc.get(), client_, offset_);
}

// After the fixed wait at least; a screen that has not changed yet is
// looked at again until it does, up to the wait's limit, so that a game
// slower than the fixed waits is still learned right. Then a second look a
// moment later leaves out what moves.
void WatchingGame::Learn(unsigned milliseconds, LearnedWait& wait) {
  game().Sleep(milliseconds);
  auto first = LookNow();
  const std::uint64_t limit = static_cast<std::uint64_t>(milliseconds) * kWaitLimitFactor;
  for (std::uint64_t waited = milliseconds;
       first && waited < limit && Differing(Still(*first), beforeKey_) == 0; waited += kPollStep) {
    game().Sleep(kPollStep);
    first = LookNow();
  }
  const auto learned = LookTwice(first);
  wait.before = Still(beforeKey_);
  wait.after = learned ? Still(*learned) : Look{};
  wait.endsEarly = !wait.after.Empty() && !wait.before.Empty() && Differing(wait.before, wait.after) > 0;
  wait.again = false;
  settled_ = wait.after;
}

bool WatchingGame::WatchFor(const LearnedWait& wait, unsigned milliseconds) {
  const std::uint64_t from = game().Milliseconds();
  const std::uint64_t limit = static_cast<std::uint64_t>(milliseconds) * kWaitLimitFactor;
  for (;;) {
    const auto seen = LookNow();
    if (!seen) {
      // The window cannot be looked at now: the fixed wait, as without watching.
      game().Sleep(milliseconds);
      return true;
    }
    if (Shows(*seen, wait.after, wait.before)) return true;
    const std::uint64_t waited = game().Milliseconds() - from;
    if (waited >= limit) return false;
    game().Sleep(static_cast<unsigned>(std::min<std::uint64_t>(kPollStep, limit - waited)));
  }
}

void WatchingGame::Check(const LearnedWait& wait, unsigned milliseconds) {
  game().Sleep(milliseconds);
  if (wait.endsEarly) {
    const auto seen = LookNow();
    if (seen && !Shows(*seen, wait.after, wait.before)) outOfStep_ = true;
  }
  settled_ = wait.after;
}

}  // namespace vetlomar::run
