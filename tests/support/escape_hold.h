// The Escape key on the simulated desktop as a player holds it through one
// drive of a path: down from the moment the drive before it gave back its
// capture (from the run's start for the first drive), or only once the
// drive's checks have read the game's window (its device context given
// back), and up again as soon as the run's question shows. Held from the
// drive's start it reaches the game's every dialog of that drive; held from
// its checks, the game showed them and the capture what it should.
#pragma once

#include <cstdint>

#include "tests/support/run_fakes.h"
#include "training/simulated_desktop.h"

namespace vetlomar::testing {

class EscapeHold {
 public:
  enum class From { DriveStart, Checked };

  // `drive` counts the run's drives from 0, the paths driven again among
  // them. Takes the desktop's escapeHeld and onEvent, and wraps the user's
  // onConfirm.
  EscapeHold(training::SimulatedDesktop& desktop, RecordingUser& user, std::uint32_t drive,
             From from = From::DriveStart)
      : held_(drive == 0 && from == From::DriveStart) {
    desktop.escapeHeld = [this](std::uint64_t) { return held_; };
    desktop.onEvent = [this, drive, from](const training::SimEvent& event) {
      if (event.op == training::SimOp::CopyToCapture && released_ == drive) copied_ = true;
      if (event.op == training::SimOp::ReleaseDc && copied_ && from == From::Checked) held_ = true;
      if (event.op != training::SimOp::ReleaseCapture) return;
      copied_ = false;
      if (++released_ == drive && from == From::DriveStart) held_ = true;
    };
    user.onConfirm = [this, then = user.onConfirm] {
      held_ = false;
      if (then) then();
    };
  }
  EscapeHold(const EscapeHold&) = delete;
  EscapeHold& operator=(const EscapeHold&) = delete;

 private:
  bool held_;
  std::uint32_t released_ = 0;  // captures given back so far: drives done
  bool copied_ = false;         // the drive held through has taken its capture
};

}  // namespace vetlomar::testing
