/*
 * Divides the game's elapsed time by a factor; SetFactor reads the stretched clock first, so
 * changes apply only from then on.
 */
#include "run/slower_game.h"

namespace vetlomar::run {

void SlowerGame::SetFactor(unsigned factor) {
  if (factor == 0) factor = 1;
  from_ = Milliseconds();
  gameFrom_ = game_.Milliseconds();
  factor_ = factor;
}

std::uint64_t SlowerGame::Milliseconds() {
  if (factor_ == 1 && from_ == gameFrom_) return game_.Milliseconds();
  return from_ + (game_.Milliseconds() - gameFrom_) / factor_;
}

}  // namespace vetlomar::run
