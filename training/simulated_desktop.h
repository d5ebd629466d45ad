// A desktop in memory for native tests: the training game's model behind a
// window, a virtual clock that waits advance (nothing sleeps), and a log of
// every operation with its virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_port.h"
#include "game/game_titles.h"
#include "training/game_model.h"

namespace vetlomar::training {

using game::CaptureHandle;
using game::CaptureImage;
using game::ColorRef;
using game::DcHandle;
using game::KeyboardRecord;
using game::WindowHandle;

inline constexpr WindowHandle kSimGameWindow = 1;
inline constexpr WindowHandle kSimOtherWindow = 2;

enum class SimOp {
  FindWindow, SetForeground, GetForeground, ClientSize, ProgramPath, Key, Control, Message, Sleep,
  GetDc, ReleaseDc, CreateCapture, CopyToCapture, ReadCapture, ReleaseCapture, EscapeState,
};

struct SimEvent {
  std::uint64_t time = 0;  // virtual milliseconds since the desktop was made
  SimOp op{};
  std::uint64_t a = 0, b = 0, c = 0, d = 0;  // the operation's arguments or result
  std::string text;                         // a window title searched for
};

// "t=<ms> <operation> <arguments>", one event per line, for readable diffs.
std::string Describe(const SimEvent& event);

// The display the game is shown on: how many top bits of each channel it
// keeps, and how a pixel read from it is widened back to 8 bits a channel.
struct SimDisplay {
  int redBits = 8, greenBits = 8, blueBits = 8;
  bool repeatTopBits = false;  // the low bits repeat the top ones, else they are 0

  // A colour drawn on this display, as a read of it answers.
  ColorRef Shown(ColorRef color) const;
  ColorRef KeptBits() const;
};

inline constexpr SimDisplay kSimTrueColor{};
inline constexpr SimDisplay kSim565{5, 6, 5};
inline constexpr SimDisplay kSim555{5, 5, 5};

struct SimOptions {
  std::string gameTitle = game::kRussianGameTitle;
  bool gamePresent = true;
  // Before the operation with this index (0-based, in log order) another
  // window takes the foreground.
  std::optional<std::size_t> loseForegroundAtEvent;
  // The key of the operation with this index (0-based, in log order) never
  // reaches the game, as on a busy computer: the desktop's log has it, the
  // game's has not.
  std::optional<std::size_t> loseKeyAtEvent;
  // The window is gone from the k-th look-up after the run's first one
  // (k = 1: before the first level-up) onwards.
  std::optional<int> vanishAtLookUp;
  // The game takes the foreground this many milliseconds after SetForeground
  // asks for it, with no window in front meanwhile: the window system hands
  // the activation to the game's own thread (about 25 ms under Wine).
  unsigned activationDelay = 0;
  // This operation throws, as the window system refusing it would: a key
  // that cannot be sent, a capture that cannot be made, copied or read.
  std::optional<SimOp> failingOperation;
  // What the failing operation throws: the window system's refusal (a
  // std::runtime_error), or a std::bad_alloc, as running out of memory would.
  bool failWithBadAlloc = false;
  // Calls of the failing operation that succeed before the first that fails.
  unsigned failingAfter = 0;
  // The game window's client area. The game's 800 by 600 picture sits at its
  // centre, black around it, as the HD mod draws it in a larger window. In a
  // smaller area the picture's edges are cut off, and no point outside the
  // client area can be read.
  game::WindowSize clientSize = game::kGameClientSize;
  // The program file of the game's process, as the system names it; empty:
  // the system does not tell.
  std::string gameProgram;
  SimDisplay display;
  // Off: the window system cannot read a rectangle in one transfer, and
  // ReadPixels answers nothing.
  bool areaReads = true;
  bool keepLog = true;         // off for very long runs
  bool renderCaptures = true;  // off: captures hold no pixels
  // The game; its pace, map size, seed and rules make it keep time on the
  // desktop's virtual clock (model.pace > 0), lose the keys and clicks that
  // come during a change of screen, and play by the HotA rules.
  training::ModelOptions model;
};

class SimulatedDesktop final : public game::GamePort {
 public:
  explicit SimulatedDesktop(SimOptions options = {});

  WindowHandle FindTopLevelWindow(const std::string& titleUtf8) override;
  void SetForeground(WindowHandle window) override;
  WindowHandle Foreground() override;
  game::WindowSize ClientSize(WindowHandle window) override;
  std::optional<std::string> ProgramPathOf(WindowHandle window) override;
  void SendKeyboardEvent(const KeyboardRecord& record) override;
  unsigned ScanCodeOf(unsigned virtualKey) override;
  void ControlKey(bool down) override;
  void SendWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override;
  void Sleep(unsigned milliseconds) override;
  // The virtual clock; reading it is no operation of the log.
  std::uint64_t Milliseconds() override { return now_; }
  void BeginFineWaits() override { ++fineWaits_; }
  void EndFineWaits() override { --fineWaits_; }
  DcHandle GetWindowDc(WindowHandle window) override;
  void ReleaseWindowDc(WindowHandle window, DcHandle dc) override;
  CaptureHandle CreateCapture(int width, int height) override;
  void CopyToCapture(CaptureHandle capture, DcHandle source, int sourceX, int sourceY, int width,
                     int height) override;
  CaptureImage ReadCapture(CaptureHandle capture) override;
  void ReleaseCapture(CaptureHandle capture) override;
  ColorRef GetPixel(DcHandle dc, int x, int y) override;
  std::vector<ColorRef> ReadPixels(DcHandle dc, int left, int top, int width,
                                   int height) override;
  ColorRef KeptColorBits(DcHandle dc) override;
  bool EscapeDown() override;

  training::GameModel& model() { return model_; }
  const std::vector<SimEvent>& log() const { return log_; }
  std::uint64_t now() const { return now_; }
  std::uint64_t eventCount() const { return eventCount_; }
  std::uint64_t pixelReads() const { return pixelReads_; }  // GetPixel calls
  std::uint64_t areaReads() const { return areaReads_; }    // ReadPixels calls answered
  std::size_t heldDcs() const { return dcs_.size(); }
  std::size_t heldCaptures() const { return captures_.size(); }
  // Holders of the fine timer now: 1 while a run drives the game.
  int fineWaitsHeld() const { return fineWaits_; }

  // Whether the Escape key is down, given the virtual time; off by default.
  // EscapeDown reports it, and the window in front receives it as a held key
  // comes: once as it goes down, then again after the keyboard's repeat delay
  // and at its repeat rate, each at the desktop's next operation. Held while
  // the game is in front, it reaches the game's model.
  std::function<bool(std::uint64_t now)> escapeHeld;
  // Told of every operation once it is done, as the log would show it, also
  // when the log is off.
  std::function<void(const SimEvent&)> onEvent;
  // Another window brought to the front from outside, now.
  void BringOtherWindowToFront() {
    foreground_ = kSimOtherWindow;
    activationAt_.reset();
  }
  // The game window closes now.
  void CloseGame() { gamePresent_ = false; }

 private:
  void BeforeOperation();
  void PassHeldEscape();
  // Whether this call of `op` is one that fails, as the options ask; the
  // failure itself; and the two together.
  bool Refuses(SimOp op);
  [[noreturn]] void Refuse(SimOp op) const;
  void FailIfAsked(SimOp op);
  void Record(SimOp op, std::uint64_t a = 0, std::uint64_t b = 0, std::uint64_t c = 0,
              std::uint64_t d = 0, std::string text = {});
  bool GameInFront() const { return gamePresent_ && foreground_ == kSimGameWindow; }
  // The game window's client point (x, y) as it shows.
  ColorRef ClientPixel(int x, int y) const;

  SimOptions options_;
  training::GameModel model_;
  bool gamePresent_;
  WindowHandle foreground_ = 0;
  std::optional<std::uint64_t> activationAt_;  // when a pending SetForeground takes effect
  std::optional<std::uint64_t> escapeRepeatAt_;  // while Escape is held: its next repeat
  bool controlDown_ = false;
  int fineWaits_ = 0;
  unsigned failingCalls_ = 0;  // calls of the failing operation so far
  int lookUps_ = 0;
  std::uint64_t now_ = 0;
  std::uint64_t eventCount_ = 0;
  std::uint64_t pixelReads_ = 0;
  std::uint64_t areaReads_ = 0;
  std::vector<SimEvent> log_;
  DcHandle nextDc_ = 100;
  std::map<DcHandle, WindowHandle> dcs_;
  CaptureHandle nextCapture_ = 1000;
  std::map<CaptureHandle, CaptureImage> captures_;
  // The last area read, by the model's version then.
  struct AreaRead {
    std::uint64_t version = 0;
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const AreaRead&, const AreaRead&) = default;
  };
  std::optional<std::pair<AreaRead, std::vector<ColorRef>>> lastArea_;
};

}  // namespace vetlomar::training
