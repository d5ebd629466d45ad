// The game as the run sees it while it drives paths again: every wait, and
// the clock that waits and their limits are measured by, stretched by a
// factor. Everything else goes through unchanged, so at a factor of 1 the
// run's keys, waits and guards are exactly what they always were.
#pragma once

#include <cstdint>

#include "game/forwarding_game_port.h"

namespace vetlomar::run {

class SlowerGame final : public game::ForwardingGamePort {
 public:
  explicit SlowerGame(game::GamePort& game) : ForwardingGamePort(game), game_(game) {}

  // From now on every wait lasts `factor` times as long, and the clock runs
  // that many times slower, so that a limit measured by it is as much longer.
  void SetFactor(unsigned factor);
  unsigned factor() const { return factor_; }

  void Sleep(unsigned milliseconds) override { game_.Sleep(milliseconds * factor_); }
  std::uint64_t Milliseconds() override;

 private:
  game::GamePort& game_;
  unsigned factor_ = 1;
  // Where the stretched clock stood, and the game's, when the factor was set.
  std::uint64_t from_ = 0;
  std::uint64_t gameFrom_ = 0;
};

}  // namespace vetlomar::run
