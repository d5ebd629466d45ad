// Waiting on another program: every wait has a deadline and fails loudly.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace vetlomar::driver {

using namespace std::chrono_literals;

// Polls `ready` until it holds or the deadline passes; whether it held.
template <typename Ready>
bool HoldsWithin(Ready ready, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Polls `ready` until it holds; throws naming `what` when the deadline passes.
template <typename Ready>
void WaitUntil(Ready ready, std::chrono::milliseconds timeout, const std::string& what) {
  if (!HoldsWithin(ready, timeout))
    throw std::runtime_error("timed out after " + std::to_string(timeout.count()) +
                             " ms waiting for " + what);
}

}  // namespace vetlomar::driver
