// A game port that goes through to another and tells where a run's time
// went: the area reads of the screen's looks, the device contexts taken for
// them, the sleeps asked for and how long they took, the keys and clicks
// sent. Measured on the steady clock, in microseconds.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/forwarding_game_port.h"

namespace vetlomar::testing {

// Times each overridden call: it reads the clock, forwards to the wrapped port, and adds the
// elapsed microseconds to one of five running totals. A call that is not overridden here goes
// unmeasured, so its time falls into "the rest" of Summary. The totals start at zero with the
// object and nothing resets them, so use one object per run and ask for Summary after the run's
// end. The counters are plain integers without locks, meant for calls from one thread.
class MeasuringGamePort final : public game::ForwardingGamePort {
 public:
  explicit MeasuringGamePort(game::GamePort& game) : ForwardingGamePort(game) {}

  struct Cost {
    std::uint64_t count = 0;
    std::uint64_t us = 0;
    std::uint64_t pixels = 0;  // area reads: pixels read
  };
  Cost areaReads, smallReads, dcs, sleeps, keys;
  // Milliseconds, while sleeps.us holds what the sleeps took in microseconds; Summary prints both,
  // so oversleeping shows.
  std::uint64_t sleptAsked = 0;
  std::map<unsigned, std::uint64_t> sleepsOf;  // by the time asked: how many

  game::DcHandle GetWindowDc(game::WindowHandle window) override {
    const std::uint64_t from = Now();
    const game::DcHandle dc = game().GetWindowDc(window);
    Add(dcs, from);
    return dc;
  }
  void ReleaseWindowDc(game::WindowHandle window, game::DcHandle dc) override {
    const std::uint64_t from = Now();
    game().ReleaseWindowDc(window, dc);
    // Adds time but no count, so dcs.count stays the number of contexts taken while dcs.us covers
    // taking and releasing.
    dcs.us += Now() - from;
  }
  std::vector<game::ColorRef> ReadPixels(game::DcHandle dc, int left, int top, int width,
                                         int height) override {
    const std::uint64_t from = Now();
    std::vector<game::ColorRef> pixels = game().ReadPixels(dc, left, top, width, height);
    // The split is by pixels: 800 by 600 is 480,000 and counts as an area read, 44 by 44 is 1,936
    // and counts as a small one.
    Cost& cost = width * height >= 100'000 ? areaReads : smallReads;
    Add(cost, from);
    cost.pixels += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    return pixels;
  }
  void Sleep(unsigned milliseconds) override {
    const std::uint64_t from = Now();
    game().Sleep(milliseconds);
    sleptAsked += milliseconds;
    ++sleepsOf[milliseconds];
    Add(sleeps, from);
  }
  void SendKeyboardEvent(const game::KeyboardRecord& record) override {
    const std::uint64_t from = Now();
    game().SendKeyboardEvent(record);
    Add(keys, from);
  }

  std::string Summary(std::uint64_t wallMs) const {
    // The totals do not overlap, as no measured call runs inside another, so wall time less this
    // sum is the time spent elsewhere.
    const std::uint64_t measured = areaReads.us + smallReads.us + dcs.us + sleeps.us + keys.us;
    char text[640];
    std::snprintf(text, sizeof text,
                  "wall %llu ms: area reads %llu, %.0f ms (%.2f ms each, %llu pixels each); "
                  "other reads %llu, %.0f ms; window DCs %llu, %.0f ms; sleeps %llu, asked %llu ms, "
                  "took %.0f ms; keys %llu, %.0f ms; the rest %.0f ms",
                  U(wallMs), U(areaReads.count), Ms(areaReads.us),
                  areaReads.count ? Ms(areaReads.us) / static_cast<double>(areaReads.count) : 0.0,
                  U(areaReads.count ? areaReads.pixels / areaReads.count : 0), U(smallReads.count),
                  Ms(smallReads.us), U(dcs.count), Ms(dcs.us), U(sleeps.count), U(sleptAsked),
                  Ms(sleeps.us), U(keys.count), Ms(keys.us),
                  static_cast<double>(wallMs) - Ms(measured));
    std::string summary = text;
    summary += "; sleeps by ms asked:";
    // The map is ordered by key: sleeps of 20, 5 and 20 ms give " 5x1 20x2".
    for (const auto& [ms, count] : sleepsOf)
      summary += " " + std::to_string(ms) + "x" + std::to_string(count);
    return summary;
  }

 private:
  // %llu needs exactly unsigned long long, and std::uint64_t is unsigned long on some platforms.
  static unsigned long long U(std::uint64_t value) { return value; }
  static double Ms(std::uint64_t us) { return static_cast<double>(us) / 1000.0; }
  static std::uint64_t Now() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
  void Add(Cost& cost, std::uint64_t from) {
    // Call this after the forwarded call returns, as the clock is read here for the end time.
    ++cost.count;
    cost.us += Now() - from;
  }
};

}  // namespace vetlomar::testing
