#include "run/watching_game.h"

#include <algorithm>
#include <utility>

#include "game/game_objects.h"

namespace vetlomar::run {

void WatchingGame::Watch(game::WindowHandle window, game::WindowSize client,
                         game::ScreenOffset offset, std::function<bool()> newDialogShows) {
  window_ = window;
  client_ = client;
  offset_ = offset;
  newDialogShows_ = std::move(newDialogShows);
}

void WatchingGame::BeginPath(PathWatch how) {
  if (!watching()) return;
  inPath_ = true;
  how_ = how;
  step_.reset();
  outOfStep_ = false;
  sameFromHere_ = false;
  dialogAgain_ = false;
  if (!settled_.Empty()) {
    changedAt_ = game().Milliseconds();
    return;
  }
  // The screen before the run's first key, looked at a few times to see
  // what moves on it.
  std::optional<Look> look = LookNow();
  for (int i = 1; i < kFirstLooks && look; ++i) look = LookTwice(look);
  settled_ = look ? Still(*look) : Look{};
  beforeKey_ = settled_;
  changedAt_ = game().Milliseconds();
}

void WatchingGame::EndPath() {
  if (!inPath_) return;
  EndStep();
  inPath_ = false;
  step_.reset();
  // What was seen moving late counts for the looks learned before too.
  for (LearnedStep& step : steps_) {
    for (LearnedWait& wait : step.waits) {
      wait.before = Still(std::move(wait.before));
      wait.after = Still(std::move(wait.after));
      wait.endsEarly = wait.endsEarly && Differing(wait.before, wait.after) > 0;
    }
  }
}

void WatchingGame::Step(PathStep step) {
  if (!inPath_) return;
  EndStep();
  step_ = step;
  wait_ = 0;
  learning_ = !steps_[static_cast<std::size_t>(step)].learned;
  if (learning_) steps_[static_cast<std::size_t>(step)].waits.clear();
  if (step == PathStep::Choice) dialogAgain_ = false;
}

void WatchingGame::EndStep() {
  if (!step_) return;
  LearnedStep& step = steps_[static_cast<std::size_t>(*step_)];
  // A choice that brought another dialog showed no screen of a choice's own.
  if (learning_ && !dialogAgain_) step.learned = true;
  learning_ = false;
}

void WatchingGame::SameFromHere() {
  if (!inPath_ || !step_) return;
  sameFromHere_ = true;
  if (learning_)
    for (LearnedWait& wait : steps_[static_cast<std::size_t>(*step_)].waits) wait.again = true;
}

void WatchingGame::SendKeyboardEvent(const game::KeyboardRecord& record) {
  if (inPath_) beforeKey_ = settled_;
  game().SendKeyboardEvent(record);
}

void WatchingGame::Sleep(unsigned milliseconds) {
  if (!inPath_ || !step_) return game().Sleep(milliseconds);
  std::vector<LearnedWait>& waits = steps_[static_cast<std::size_t>(*step_)].waits;
  const std::size_t at = wait_++;
  // The next dialog shows already: nothing to wait for, but at the fixed waits.
  if (dialogAgain_ && how_ != PathWatch::Checked) return;
  const bool learnsAgain = at < waits.size() && waits[at].again;
  if (learning_ || (learnsAgain && how_ == PathWatch::Watched)) {
    if (at >= waits.size()) waits.resize(at + 1);
    return Learn(milliseconds, waits[at]);
  }
  if (at >= waits.size() || learnsAgain ||
      (how_ == PathWatch::WatchedAgain && *step_ == PathStep::Reload && !sameFromHere_))
    return game().Sleep(milliseconds);
  const LearnedWait& wait = waits[at];
  if (how_ == PathWatch::Checked) return Check(wait, milliseconds);
  if (!wait.endsEarly) {
    // Nothing to wait for where the game showed nothing of this key even at
    // three times the wait: its keys are checked by the next screen that does
    // come. A path driven again after one did not waits here as without
    // watching, as does a wait whose screen could not be looked at.
    if (how_ == PathWatch::WatchedAgain || wait.before.Empty() || wait.after.Empty())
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

std::optional<Look> WatchingGame::LookTwice(std::optional<Look> first) {
  if (!first) return std::nullopt;
  game().Sleep(kLookApart);
  auto second = LookNow();
  if (!second || second->points.size() != first->points.size()) return std::nullopt;
  std::size_t moved = Differing(*first, *second);
  // The screen changed between the two: looked at again until it settles.
  for (int more = 0; more < kSettlingLooks && moved * kMovingShare > first->points.size(); ++more) {
    first = std::move(second);
    game().Sleep(kLookApart);
    second = LookNow();
    if (!second || second->points.size() != first->points.size()) return std::nullopt;
    moved = Differing(*first, *second);
  }
  if (moved * kMovingShare <= first->points.size()) {
    moves_.resize(first->points.size(), 0);
    for (std::size_t i = 0; i < moves_.size(); ++i)
      if (first->points[i] != second->points[i] && moves_[i] < kSeenMoving) ++moves_[i];
  }
  return Learned(*first, *second);
}

Look WatchingGame::Still(Look look, int times) const {
  for (std::size_t i = 0; i < look.kept.size() && i < moves_.size(); ++i)
    if (moves_[i] >= times) look.kept[i] = false;
  return look;
}

// Whether `seen` shows the screen `wait` ends on. Besides the points seen
// moving often enough to be left out of every look, those seen moving at
// all are left out of `seen` too, unless they tell the two screens of the
// wait apart: the water of a map under a notice that differs from the
// dialog before it in a few points would otherwise hide the notice.
bool WatchingGame::ShowsNow(Look seen, const LearnedWait& wait) const {
  for (std::size_t i = 0; i < seen.kept.size() && i < moves_.size(); ++i) {
    const bool tells = i < wait.before.kept.size() && i < wait.after.kept.size() &&
                       wait.before.kept[i] && wait.after.kept[i] &&
                       wait.before.points[i] != wait.after.points[i];
    if (moves_[i] > 0 && !tells) seen.kept[i] = false;
  }
  return Shows(seen, wait.after, wait.before);
}

// The level-up dialog as the cheat code's last wait learned it; a choice's
// wait that sees one, and one that offers other skills, ends there.
bool WatchingGame::ShowsNewDialog(const Look& seen) {
  if (step_ != PathStep::Choice || !newDialogShows_) return false;
  const auto& code = steps_[static_cast<std::size_t>(PathStep::LevelUpCode)];
  if (!code.learned || code.waits.empty()) return false;
  const LearnedWait& dialog = code.waits.back();
  if (!dialog.endsEarly || !ShowsNow(seen, dialog)) return false;
  dialogAgain_ = newDialogShows_();
  return dialogAgain_;
}

// After the fixed wait at least; a screen that has not changed yet is
// looked at again until it does, up to the wait's limit, so that a game
// slower than the fixed waits is still learned right: changed, that is,
// beyond every point ever seen moving. Then a second look a moment later
// leaves out what moves.
void WatchingGame::Learn(unsigned milliseconds, LearnedWait& wait) {
  const std::uint64_t from = game().Milliseconds();
  game().Sleep(milliseconds);
  auto first = LookNow();
  // The limit is on the clock: under a slow window system the looks
  // themselves take a good part of it.
  const std::uint64_t limit = from + static_cast<std::uint64_t>(milliseconds) * kWaitLimitFactor;
  while (first && game().Milliseconds() < limit &&
         Differing(Still(*first, 1), Still(beforeKey_, 1)) == 0) {
    game().Sleep(
        static_cast<unsigned>(std::min<std::uint64_t>(kPollStep, limit - game().Milliseconds())));
    first = LookNow();
  }
  if (first && ShowsNewDialog(*first)) return;
  const std::uint64_t changedAt = game().Milliseconds();
  // A screen that has not changed since the last wait ended is the one that
  // wait learned: a second look would learn nothing new of it.
  std::optional<Look> learned;
  if (first && Differing(Still(*first, 1), Still(settled_, 1)) > 0)
    learned = LookTwice(first);
  else if (first)
    learned = Learned(*first, settled_);
  wait.before = Still(beforeKey_);
  wait.after = learned ? Still(*learned) : Look{};
  wait.endsEarly = !wait.after.Empty() && !wait.before.Empty() && Differing(wait.before, wait.after) > 0;
  wait.again = false;
  wait.sinceChange = changedAt - changedAt_;
  if (wait.endsEarly) changedAt_ = changedAt;
  settled_ = wait.after;
}

bool WatchingGame::WatchFor(const LearnedWait& wait, unsigned milliseconds) {
  const std::uint64_t from = game().Milliseconds();
  const std::uint64_t limit = std::max<std::uint64_t>(
      static_cast<std::uint64_t>(milliseconds) * kWaitLimitFactor,
      changedAt_ + 2 * wait.sinceChange > from ? changedAt_ + 2 * wait.sinceChange - from : 0);
  // One device context for all the wait's looks.
  const game::WindowDc dc(game(), window_);
  for (;;) {
    const auto seen = ReadLook(game(), dc.get(), client_, offset_);
    if (!seen) {
      // The window cannot be looked at now: the fixed wait, as without watching.
      game().Sleep(milliseconds);
      return true;
    }
    if (ShowsNow(*seen, wait) || ShowsNewDialog(*seen)) {
      changedAt_ = game().Milliseconds();
      return true;
    }
    const std::uint64_t waited = game().Milliseconds() - from;
    if (waited >= limit) return false;
    game().Sleep(static_cast<unsigned>(std::min<std::uint64_t>(kPollStep, limit - waited)));
  }
}

void WatchingGame::Check(const LearnedWait& wait, unsigned milliseconds) {
  game().Sleep(milliseconds);
  if (wait.endsEarly) {
    const auto seen = LookNow();
    if (seen && !ShowsNow(*seen, wait) && !ShowsNewDialog(*seen)) outOfStep_ = true;
  }
  settled_ = wait.after;
}

}  // namespace vetlomar::run
