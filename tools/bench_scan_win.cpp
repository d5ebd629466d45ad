// bench-scan: the time of one cell scan against the training game's window,
// reading pixel by pixel and reading the cells' area at once. On the map the
// eight cells show plain ground, so a template of that colour matches all
// eight (10,368 comparisons) and one of another colour differs at each cell's
// first pixel (8 comparisons). Not a test: it prints figures.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "driver/win32_training_game.h"
#include "game/win32_game_port.h"
#include "skills/cell_checks.h"

namespace {

using namespace vetlomar;
using Clock = std::chrono::steady_clock;

struct Figures {
  double medianMs = 0, fastestMs = 0;
  int matches = 0;
};

Figures Measure(game::GamePort& port, game::DcHandle dc, const skills::TSkillTemplate& pattern,
                skills::PixelSource source, int repetitions) {
  std::vector<double> times;
  Figures figures;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = Clock::now();
    const skills::TCellVerdict verdict = skills::ScanSkillCells(port, dc, pattern, source);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    figures.matches = static_cast<int>(std::count(verdict.flags.begin(), verdict.flags.end(), true));
  }
  std::sort(times.begin(), times.end());
  figures.medianMs = times[times.size() / 2];
  figures.fastestMs = times.front();
  return figures;
}

}  // namespace

int main() {
  try {
    driver::TrainingGame gameProcess(driver::TrainingGameOptions{});
    const HWND window = gameProcess.WaitForWindow(driver::RussianTitle());
    gameProcess.BringToFront(window);
    ::Sleep(500);  // the first paint

    game::Win32GamePort port;
    const auto windowHandle = reinterpret_cast<game::WindowHandle>(window);
    const game::DcHandle dc = port.GetWindowDc(windowHandle);
    const game::ColorRef ground = port.GetPixel(dc, skills::kCellsLeft, skills::kCellsTop);

    skills::TSkillTemplate matching;
    matching.elements.fill(ground);
    skills::TSkillTemplate differing;
    differing.elements.fill(ground ^ 0x00FFFFFFu);

    std::printf("display: %d bits; one scan of the eight cells, median (fastest) of the repetitions:\n",
                ::GetDeviceCaps(reinterpret_cast<HDC>(dc), BITSPIXEL));
    struct Row {
      const char* what;
      const skills::TSkillTemplate* pattern;
      skills::PixelSource source;
      int repetitions;
    };
    const Row rows[] = {
        {"8 matching cells, pixel by pixel", &matching, skills::PixelSource::PointByPoint, 7},
        {"8 matching cells, by area       ", &matching, skills::PixelSource::Area, 51},
        {"first pixel differs, pixel by pixel", &differing, skills::PixelSource::PointByPoint, 51},
        {"first pixel differs, by area       ", &differing, skills::PixelSource::Area, 51},
    };
    for (const Row& row : rows) {
      const Figures figures = Measure(port, dc, *row.pattern, row.source, row.repetitions);
      std::printf("  %s: %8.3f ms (%8.3f ms), %d cells match, %d runs\n", row.what,
                  figures.medianMs, figures.fastestMs, figures.matches, row.repetitions);
    }
    port.ReleaseWindowDc(windowHandle, dc);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "bench-scan: %s\n", failure.what());
    return 1;
  }
  return 0;
}
