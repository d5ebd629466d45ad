#include "run/input.h"

namespace vetlomar::run {
namespace {

// Control down for as long as it lives: its key-up is sent however the scope
// is left, so a key that fails while it is down never leaves Control held for
// the whole system.
class ControlHeld {
 public:
  explicit ControlHeld(game::GamePort& port) : port_(port) { port_.ControlKey(true); }
  ~ControlHeld() { port_.ControlKey(false); }
  ControlHeld(const ControlHeld&) = delete;
  ControlHeld& operator=(const ControlHeld&) = delete;

 private:
  game::GamePort& port_;
};

}  // namespace

void PressKey(game::GamePort& port, std::uint8_t key, std::uint32_t flags) {
  game::KeyboardRecord record;
  record.virtualKey = key;
  record.scanCode = static_cast<std::uint16_t>(port.ScanCodeOf(key) & 0xFFu);
  record.flags = flags;
  port.SendKeyboardEvent(record);
}

void PressCtrlKey(game::GamePort& port, std::uint8_t key, std::uint32_t flags) {
  const ControlHeld control(port);
  PressKey(port, key, flags);
}

void PressKeyAndClick(game::GamePort& port, game::WindowHandle window, std::uint8_t key,
                      std::uint32_t flags) {
  PressKey(port, key, flags);
  ClickAtOrigin(port, window);
}

void ClickAtOrigin(game::GamePort& port, game::WindowHandle window) {
  Wait(port, 50);
  port.SendWindowMessage(window, game::kMessageLButtonDown, 0, 0);
  Wait(port, 50);
  port.SendWindowMessage(window, game::kMessageLButtonUp, 0, 0);
}

void Wait(game::GamePort& port, unsigned milliseconds) { port.Sleep(milliseconds); }

}  // namespace vetlomar::run
