// bench-run: how much a whole run costs beyond its own fixed waits. Starts the
// training game, runs N = 2 and N = 3 at map size 0 with hero 1, with no slot
// active and then with three never and three stop slots active (icons that
// no path shows, so every cell is scanned on every path), and sets each run's
// wall time beside the sum of every Sleep the run asked for (its waits and the
// pauses inside its clicks), counted on the way to the real port. Not a test:
// it prints figures.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "driver/win32_training_game.h"
#include "files/win32_file_port.h"
#include "game/game_titles.h"
#include "game/win32_game_port.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "skills/cell_checks.h"
#include "skills/icon_set.h"
#include "skills/win32_default_picture.h"
#include "win32/files.h"
#include "win32/gdi.h"
#include "win32/window.h"

namespace {

using namespace vetlomar;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Where a run's time goes beyond what it asked to sleep.
struct Breakdown {
  double sleepOvershootMs = 0;  // slept longer than asked
  double messagesMs = 0;        // SendMessage: the game handling the clicks
  double captureMs = 0;         // create, copy and read the capture
  double writeMs = 0;           // capture files to disk
  double inputMs = 0;           // SendInput and keybd_event
  double lookupMs = 0;          // finding the window, asking for the foreground one
  double checksMs = 0;          // reading the skill cells for the slots' checks
};

// The real port, with the time of every Sleep added up, and the time spent in
// the calls that can take long.
class CountingPort final : public game::GamePort {
 public:
  explicit CountingPort(Breakdown& breakdown) : breakdown_(breakdown) {}

  game::WindowHandle FindTopLevelWindow(const std::string& title) override {
    const auto start = Clock::now();
    const game::WindowHandle window = real_.FindTopLevelWindow(title);
    breakdown_.lookupMs += MsSince(start);
    return window;
  }
  void SetForeground(game::WindowHandle window) override { real_.SetForeground(window); }
  game::WindowHandle Foreground() override {
    const auto start = Clock::now();
    const game::WindowHandle window = real_.Foreground();
    breakdown_.lookupMs += MsSince(start);
    return window;
  }
  game::WindowSize ClientSize(game::WindowHandle window) override {
    return real_.ClientSize(window);
  }
  void SendKeyboardEvent(const game::KeyboardRecord& record) override {
    const auto start = Clock::now();
    real_.SendKeyboardEvent(record);
    breakdown_.inputMs += MsSince(start);
  }
  unsigned ScanCodeOf(unsigned virtualKey) override {
    const auto start = Clock::now();
    const unsigned scanCode = real_.ScanCodeOf(virtualKey);
    breakdown_.inputMs += MsSince(start);
    return scanCode;
  }
  void ControlKey(bool down) override {
    const auto start = Clock::now();
    real_.ControlKey(down);
    breakdown_.inputMs += MsSince(start);
  }
  void SendWindowMessage(game::WindowHandle window, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
    const auto start = Clock::now();
    real_.SendWindowMessage(window, message, wParam, lParam);
    breakdown_.messagesMs += MsSince(start);
  }
  std::uint64_t Milliseconds() override { return real_.Milliseconds(); }
  void Sleep(unsigned milliseconds) override {
    sleptMs += milliseconds;
    const auto start = Clock::now();
    real_.Sleep(milliseconds);
    breakdown_.sleepOvershootMs += MsSince(start) - milliseconds;
  }
  game::DcHandle GetWindowDc(game::WindowHandle window) override {
    return real_.GetWindowDc(window);
  }
  void ReleaseWindowDc(game::WindowHandle window, game::DcHandle dc) override {
    real_.ReleaseWindowDc(window, dc);
  }
  game::CaptureHandle CreateCapture(int width, int height) override {
    const auto start = Clock::now();
    const game::CaptureHandle capture = real_.CreateCapture(width, height);
    breakdown_.captureMs += MsSince(start);
    return capture;
  }
  void CopyToCapture(game::CaptureHandle capture, game::DcHandle source, int x, int y, int width,
                     int height) override {
    const auto start = Clock::now();
    real_.CopyToCapture(capture, source, x, y, width, height);
    breakdown_.captureMs += MsSince(start);
  }
  game::CaptureImage ReadCapture(game::CaptureHandle capture) override {
    const auto start = Clock::now();
    game::CaptureImage image = real_.ReadCapture(capture);
    breakdown_.captureMs += MsSince(start);
    return image;
  }
  void ReleaseCapture(game::CaptureHandle capture) override { real_.ReleaseCapture(capture); }
  game::ColorRef GetPixel(game::DcHandle dc, int x, int y) override {
    const auto start = Clock::now();
    const game::ColorRef color = real_.GetPixel(dc, x, y);
    breakdown_.checksMs += MsSince(start);
    return color;
  }
  std::vector<game::ColorRef> ReadPixels(game::DcHandle dc, int left, int top, int width,
                                         int height) override {
    const auto start = Clock::now();
    std::vector<game::ColorRef> pixels = real_.ReadPixels(dc, left, top, width, height);
    breakdown_.checksMs += MsSince(start);
    return pixels;
  }
  game::ColorRef KeptColorBits(game::DcHandle dc) override {
    const auto start = Clock::now();
    const game::ColorRef kept = real_.KeptColorBits(dc);
    breakdown_.checksMs += MsSince(start);
    return kept;
  }
  bool EscapeDown() override { return real_.EscapeDown(); }
  void BeginFineWaits() override { real_.BeginFineWaits(); }
  void EndFineWaits() override { real_.EndFineWaits(); }

  unsigned long long sleptMs = 0;

 private:
  Breakdown& breakdown_;
  game::Win32GamePort real_;
};

class TimedStore final : public run::CaptureStore {
 public:
  explicit TimedStore(Breakdown& breakdown) : breakdown_(breakdown) {}
  std::optional<std::string> Write(const std::string& name,
                                   const game::CaptureImage& image) override {
    const auto start = Clock::now();
    auto error = real_.Write(name, image);
    breakdown_.writeMs += MsSince(start);
    return error;
  }

 private:
  Breakdown& breakdown_;
  files::Win32FilePort files_;
  run::FileCaptureStore real_{files_};
};

// A run's boxes would stop the benchmark; their texts are printed instead.
class ConsoleUser final : public run::RunUser {
 public:
  void ShowMessage(const std::string& text) override { std::printf("  message: %s\n", text.c_str()); }
  void ShowError(const std::string& text) override { std::printf("  error: %s\n", text.c_str()); }
  bool Confirm(const std::string& question) override {
    std::printf("  question (answered No): %s\n", question.c_str());
    return false;
  }
  void ProcessMessages() override { win32::ProcessPendingMessages(); }
  void PlayEndSound() override {}
  void MinimizeApp() override {}
  void RestoreApp() override {}
};

// A path's fixed waits and clicks by the run's rules: 4550 + 600 s for the
// reload and the closing steps, 500 + 10 h for each level-up.
unsigned PathFixedMs(int levels, int hero, int mapSize) {
  return 4550u + 600u * static_cast<unsigned>(mapSize) +
         static_cast<unsigned>(levels) * (500u + 10u * static_cast<unsigned>(hero));
}

// Three never and three stop slots with icon files of the run directory.
void ActivateSixSlots(skills::ConditionSlots& slots) {
  const win32::CurrentFolder inRunDirectory(win32::ProgramFolder());
  files::Win32FilePort files;
  // Skills 1 to 6 at expert: hero 1 reaches none of them in three level-ups.
  for (int k = 1; k <= 3; ++k) {
    for (skills::TConditionSlot* slot : {&slots.never(k), &slots.stop(k)}) {
      const int skillIndex = slot->kind == skills::SlotKind::Never ? k - 1 : k + 2;
      if (const auto error = skills::LoadSlotIcon(*slot, 2, skillIndex, files, {}))
        throw std::runtime_error("an icon file does not load: " + *error);
      skills::CutSkillTemplate(*slot);
      slot->active = true;
    }
  }
}

// The run directory's icon files, read from there while the run's
// captures go to a throwaway folder: what the run names its cells and the
// level-up dialog's offers by.
class RunDirectoryIcons final : public files::ForwardingFilePort {
 public:
  RunDirectoryIcons() : ForwardingFilePort(files_) {}
  files::FileResult<std::vector<std::uint8_t>> Read(const std::string& name,
                                                    std::uint64_t largest) override {
    const win32::CurrentFolder inRunDirectory(win32::ProgramFolder());
    return ForwardingFilePort::Read(name, largest);
  }
  std::optional<std::uint64_t> SizeOf(const std::string& name) override {
    const win32::CurrentFolder inRunDirectory(win32::ProgramFolder());
    return ForwardingFilePort::SizeOf(name);
  }

 private:
  files::Win32FilePort files_;
};

// Counts the level-ups whose dialog named an offer, and keeps nothing.
class OfferCounter final : public run::PathRecorder {
 public:
  void RunStarted(const run::TRunSettings&, const run::RunPlan&,
                  const skills::IconFiles& icons) override {
    if (icons.Loaded() != skills::kIconCount)
      throw std::runtime_error("the icon files do not load");
  }
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    for (const run::DialogOffers& offers : path.offers) read_ += offers.AnyNamed();
    return std::nullopt;
  }
  run::RecordEnd RunEnded(run::RunEnd) override { return {}; }
  int read() const { return read_; }  // level-ups whose dialog named an offer

 private:
  int read_ = 0;
};

bool BenchRun(int levels, bool sixSlots, bool readOffers = false) {
  constexpr int kHero = 0;
  constexpr int kMapSize = 0;
  driver::TrainingGameOptions options;
  options.title = "english";
  driver::TrainingGame game(options);
  const HWND window = game.WaitForWindow(driver::EnglishTitle());
  game.BringToFront(window);

  // Captures go to a throwaway Res, not into the run directory.
  win32::TemporaryFolder folder;
  ::CreateDirectoryW((folder / L"Res").c_str(), nullptr);
  const win32::CurrentFolder inFolder(folder.path());

  Breakdown breakdown;
  CountingPort port(breakdown);
  ConsoleUser user;
  TimedStore store(breakdown);
  run::FixedSettings settings(run::TRunSettings{
      .levelCount = levels,
      .heroIndex = kHero,
      .windowTitle = game::kEnglishGameTitle,
      .mapSizeIndex = kMapSize,
  });
  skills::ConditionSlots slots(skills::LoadDefaultPicture());
  if (sixSlots) ActivateSixSlots(slots);

  // With the icon files the run names each capture's cells and each
  // dialog's offers, as the utility does.
  RunDirectoryIcons icons;
  OfferCounter offers;
  const run::RunParts parts{.settings = settings,
                            .user = user,
                            .store = store,
                            .slots = slots,
                            .iconFiles = readOffers ? &icons : nullptr,
                            .recorder = readOffers ? &offers : nullptr};

  const auto start = Clock::now();
  const run::RunResult result = run::ExecuteRun(port, parts);
  const double wallMs = MsSince(start);

  game.Stop();

  const double paths = result.pathsStarted > 0 ? result.pathsStarted : 1;
  const double overheadMs = wallMs - static_cast<double>(port.sleptMs);
  const double perPathMs = overheadMs / paths;
  const unsigned fixedPerPath = PathFixedMs(levels, kHero, kMapSize);
  std::printf(
      "N=%d s=%d h=%d, %s: %u paths, %u files, wall %.1f ms, fixed waits and clicks %llu ms; "
      "overhead %.1f ms in all, %.1f ms per path = %.2f%% of a path's %u ms\n",
      levels, kMapSize, kHero,
      readOffers ? "no slot, the cells and the dialog's offers named"
      : sixSlots ? "3 never and 3 stop slots"
                 : "no slot",
      static_cast<unsigned>(result.pathsStarted),
      static_cast<unsigned>(result.filesWritten), wallMs, port.sleptMs, overheadMs,
      perPathMs, 100.0 * perPathMs / fixedPerPath, fixedPerPath);
  const double known = breakdown.sleepOvershootMs + breakdown.messagesMs + breakdown.captureMs +
                       breakdown.writeMs + breakdown.inputMs + breakdown.lookupMs +
                       breakdown.checksMs;
  std::printf(
      "  per path: sleeps overshoot %.1f ms, clicks handled by the game %.1f ms, key input "
      "%.1f ms, window lookups %.1f ms, capture %.1f ms, file write %.1f ms, cell reads "
      "%.1f ms, the rest %.1f ms\n",
      breakdown.sleepOvershootMs / paths, breakdown.messagesMs / paths,
      breakdown.inputMs / paths, breakdown.lookupMs / paths, breakdown.captureMs / paths,
      breakdown.writeMs / paths, breakdown.checksMs / paths, (overheadMs - known) / paths);
  if (readOffers)
    std::printf("  level-ups whose dialog named its offers: %d of %u\n", offers.read(),
                static_cast<unsigned>(result.pathsStarted) * static_cast<unsigned>(levels));
  return result.end == run::RunEnd::Completed;
}

}  // namespace

int main() {
  ::SetConsoleOutputCP(CP_UTF8);
  try {
    bool completed = true;
    {
      const win32::WindowDc screen(nullptr);
      std::printf("display: %d bits\n", ::GetDeviceCaps(screen.get(), BITSPIXEL));
    }
    for (const bool sixSlots : {false, true}) {
      for (const int levels : {2, 3}) completed = BenchRun(levels, sixSlots) && completed;
    }
    for (const int levels : {2, 3}) completed = BenchRun(levels, false, true) && completed;
    return completed ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "bench-run: %s\n", failure.what());
    return 1;
  }
}
