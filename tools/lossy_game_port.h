// The game as it is when the computer is busy: keys that never reach it, or
// a level-up dialog not yet drawn when it is read. A port in front of the
// simulated desktop, or of any game port (then it only loses keys), that
// forwards everything but the keys it is told to lose and the dialogs it is
// told to blank, counted by path driven (one
// capture released per path) and by level-up (one Tab per level-up's cheat
// line) within the path.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "game/forwarding_game_port.h"
#include "training/simulated_desktop.h"

namespace vetlomar::tools {

class LossyGamePort final : public game::ForwardingGamePort {
 public:
  explicit LossyGamePort(training::SimulatedDesktop& desktop)
      : ForwardingGamePort(desktop),
        dialogShows_([&desktop] { return desktop.model().screen() == training::Screen::LevelUp; }) {}
  // In front of another game, the training game's own window, say.
  explicit LossyGamePort(game::GamePort& game) : ForwardingGamePort(game) {}

  // Key `virtualKey` of level-up `level` (1 to N) of path `path` never
  // arrives; a lost Tab loses that whole level-up.
  void Lose(std::uint32_t path, int level, unsigned virtualKey) {
    lost_.insert({path, level, virtualKey});
  }

  // Every read of the window's pixels while the level-up dialog of level-up
  // `level` of driven path `path` shows comes back black.
  void Blank(std::uint32_t path, int level) { blank_.insert({path, level}); }
  // Every read of the window's pixels comes back black, in front of any
  // game: in a run with no condition on, the level-up dialogs are all that
  // is read that way, and none of them is read.
  void BlankEveryRead() { blankAll_ = true; }

  // Told of each key it passes on, once it has: the path driven (counted
  // from 0, a path driven again counting anew), the level-up (1 to N, 0
  // before the first) and the key.
  std::function<void(std::uint32_t path, int level, unsigned virtualKey)> afterKey;

  void SendKeyboardEvent(const game::KeyboardRecord& record) override {
    if (record.virtualKey == 9) ++level_;  // Tab
    if (lost_.count({path_, level_, record.virtualKey}) != 0) return;
    game().SendKeyboardEvent(record);
    if (afterKey) afterKey(path_, level_, record.virtualKey);
  }
  void ReleaseCapture(game::CaptureHandle capture) override {
    game().ReleaseCapture(capture);
    ++path_;
    level_ = 0;
  }

  std::vector<game::ColorRef> ReadPixels(game::DcHandle dc, int left, int top, int width,
                                         int height) override {
    if (blankAll_ || (dialogShows_ && dialogShows_() && blank_.count({path_, level_}) != 0))
      return std::vector<game::ColorRef>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return game().ReadPixels(dc, left, top, width, height);
  }

 private:
  std::function<bool()> dialogShows_;  // the level-up dialog is on the screen
  std::set<std::tuple<std::uint32_t, int, unsigned>> lost_;
  std::set<std::pair<std::uint32_t, int>> blank_;
  bool blankAll_ = false;
  std::uint32_t path_ = 0;
  int level_ = 0;
};

}  // namespace vetlomar::tools
