// What a run takes from the game port and must give back: the game window's
// device context, a capture bitmap and the fine timer. Each holder owns one
// and gives it back in its destructor, so no way out of a path or a run, an
// exception included, leaves one behind. The first two are move-only: two
// holders never give back the same object.
#pragma once

#include <utility>

#include "game/game_port.h"

namespace vetlomar::game {

// The client-area device context of a window. It carries its window, since a
// window DC is released against the window it was taken from.
class WindowDc {
 public:
  WindowDc(GamePort& port, WindowHandle window)
      : port_(&port), window_(window), dc_(port.GetWindowDc(window)) {}
  ~WindowDc() { Release(); }
  WindowDc(WindowDc&& other) noexcept
      : port_(other.port_), window_(other.window_), dc_(std::exchange(other.dc_, 0)) {}
  WindowDc& operator=(WindowDc&& other) noexcept {
    if (this != &other) {
      Release();
      port_ = other.port_;
      window_ = other.window_;
      dc_ = std::exchange(other.dc_, 0);
    }
    return *this;
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  DcHandle get() const { return dc_; }

 private:
  void Release() noexcept {
    if (dc_ != 0) port_->ReleaseWindowDc(window_, std::exchange(dc_, 0));
  }

  GamePort* port_;
  WindowHandle window_;
  DcHandle dc_;
};

// A bitmap compatible with the display, of the given size. Making one throws
// when the system cannot (GamePort::CreateCapture): a holder always holds one.
class CaptureBitmap {
 public:
  CaptureBitmap(GamePort& port, int width, int height)
      : port_(&port), capture_(port.CreateCapture(width, height)) {}
  ~CaptureBitmap() { Release(); }
  CaptureBitmap(CaptureBitmap&& other) noexcept
      : port_(other.port_), capture_(std::exchange(other.capture_, 0)) {}
  CaptureBitmap& operator=(CaptureBitmap&& other) noexcept {
    if (this != &other) {
      Release();
      port_ = other.port_;
      capture_ = std::exchange(other.capture_, 0);
    }
    return *this;
  }
  CaptureBitmap(const CaptureBitmap&) = delete;
  CaptureBitmap& operator=(const CaptureBitmap&) = delete;

  CaptureHandle get() const { return capture_; }

 private:
  void Release() noexcept {
    if (capture_ != 0) port_->ReleaseCapture(std::exchange(capture_, 0));
  }

  GamePort* port_;
  CaptureHandle capture_;
};

// The system's finest timer for as long as it lives.
class FineWaits {
 public:
  explicit FineWaits(GamePort& port) : port_(port) { port_.BeginFineWaits(); }
  ~FineWaits() { port_.EndFineWaits(); }
  FineWaits(const FineWaits&) = delete;
  FineWaits& operator=(const FineWaits&) = delete;

 private:
  GamePort& port_;
};

}  // namespace vetlomar::game
