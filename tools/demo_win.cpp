// vetlomar-demo: the utility at work, walked by the test driver as a person
// would walk it. Run it from a folder that holds vetlomar.exe, Blip.wav,
// Data\Skills\44x44 and training-game.exe (the run directory of a build, or
// the release package):
//
//   vetlomar-demo.exe          starts the training game and the utility in
//                              the folder demo-run beside it, picks N = 2,
//                              the small map and one never condition, runs,
//                              prints what the run left and where, and
//                              checks that each capture shows the game's
//                              pixels in all eight cells
//   vetlomar-demo.exe bench    the defaults on the small map (N = 2, no
//                              condition), timed from the click on Next to
//                              Next enabled again, against the run's own
//                              fixed waits and clicks
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "game/game_titles.h"
#include "skills/bmp_writer.h"
#include "run/run_driver.h"
#include "skills/bmp_reader.h"
#include "tools/fixed_waits.h"
#include "training/game_model.h"
#include "training/simulated_desktop.h"
#include "ui/control_ids.h"
#include "win32/files.h"
#include "win32/gdi.h"
#include "win32/text.h"

namespace vetlomar::driver {
namespace {

namespace ids = ui::ids;
using win32::WideToUtf8;

// The utility's window, frame, caption and menu bar included, as a 24-bit
// bitmap file. It is read through the window's own DC, not from the screen:
// another window over it adds none of its pixels (under Wine a covered part
// reads black), and a caption the system does not draw for the window (Wine
// leaves it to a window manager unless told otherwise) is no strip of the
// desktop. Taken once the run has ended, it shows the status line.
bool SaveWindowPicture(HWND window, const std::wstring& path) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  std::vector<game::ColorRef> colors(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  try {
    const win32::WindowDc whole(window, win32::Check(::GetWindowDC(window), "GetWindowDC"));
    const win32::UniqueMemoryDc memory = win32::CreateMemoryDc(whole.get());
    const win32::DibSection dib(width, height);
    {
      const win32::Selection selected(memory.get(), dib.get());
      win32::Check(::BitBlt(memory.get(), 0, 0, width, height, whole.get(), 0, 0, SRCCOPY),
                   "BitBlt");
    }
    ::GdiFlush();
    for (std::size_t i = 0; i < colors.size(); ++i) {
      const std::uint32_t bgr = dib.bits()[i];  // 0x00RRGGBB in a DIB
      colors[i] = (bgr >> 16 & 0xFF) | (bgr & 0xFF00) | (bgr & 0xFF) << 16;
    }
    win32::WriteWholeFile(path, skills::EncodeBmp(skills::ImageFromColors(colors, width, height, 24)));
  } catch (const win32::Error& error) {
    std::printf("demo: no screenshot of the program: %s\n", error.what());
    return false;
  }
  return true;
}

void PrintBoxes(const std::vector<MessageBoxSeen>& boxes) {
  if (boxes.empty()) std::printf("boxes shown: none\n");
  for (const MessageBoxSeen& box : boxes) {
    std::printf("box shown: %s: %s\n", WideToUtf8(box.caption).c_str(), WideToUtf8(box.text).c_str());
  }
}

// The first hero's screen after the level-ups of `path` ("LR": the first
// offer, then the second), as the training game draws it.
training::GameModel HeroScreenAfter(const std::string& path) {
  training::GameModel model;
  for (const char letter : path) {
    model.KeyDown(training::kKeyTab, false);
    for (const char* key = training::kLevelUpCode; *key != 0; ++key) model.KeyDown(*key, true);
    model.KeyDown(training::kKeyEnter, false);
    model.KeyDown(letter == 'L' ? '1' : '2', true);
    model.KeyDown(training::kKeyEnter, false);
  }
  model.KeyDown(training::kKeyEnter, false);
  return model;
}

// The cells (1 to 8) whose icon square in the capture `Res\<path>.bmp` is
// not what the game draws there. Colours are compared on the top five bits
// of each channel, which a 16-bit display keeps too. A part of the game's
// window that another window covers reads black (under Wine with no window
// manager, activation does not raise the game), and so does not match.
std::vector<int> CellsNotShown(const std::wstring& res, const std::string& path) {
  const std::vector<std::uint8_t> file =
      win32::ReadWholeFile(res + L"\\" + win32::Utf8ToWide(path) + L".bmp", 1u << 20);
  const auto decoded = skills::DecodeBmp(file);
  if (const auto* error = std::get_if<std::string>(&decoded))
    throw std::runtime_error("Res\\" + path + ".bmp: " + *error);
  const skills::Picture& capture = std::get<skills::Picture>(decoded);
  const training::GameModel game = HeroScreenAfter(path);
  std::vector<int> missing;
  for (int cell = 1; cell <= training::kMaxSkills; ++cell) {
    // The icon covers its cell and the frame around it.
    const int left = training::SkillCell(cell).left - training::kIconBorder;
    const int top = training::SkillCell(cell).top - training::kIconBorder;
    bool shown = true;
    for (int y = top; y < top + training::kIconSize; ++y) {
      for (int x = left; x < left + training::kIconSize; ++x) {
        const game::ColorRef read = capture.PixelAt(x - game::kCaptureLeft, y - game::kCaptureTop);
        shown = shown && ((read ^ game.PixelAt(x, y)) & 0xF8F8F8u) == 0;
      }
    }
    if (!shown) missing.push_back(cell);
  }
  return missing;
}

// Starts the game and the utility and walks to step 2 with the small map.
struct Session {
  explicit Session(const std::wstring& keptFolder)
      : game(TrainingGameOptions{}), utility(win32::ProgramFolder(), Layout(keptFolder)) {
    game.WaitForWindow(RussianTitle());
    utility.WaitForMainWindow();
    utility.ClickControl(ids::kSB_Next);
    WaitUntil([&] { return TextOf(utility.main()) == L"Vetlomar: Шаг 2"; }, 5s, "step 2");
    utility.ClickControl(ids::RadioButton(ids::kRG_Size, 0));  // " Малая  "
  }
  // The close box ends the utility; the game is stopped after it.
  ~Session() {
    ::PostMessageW(utility.main(), WM_CLOSE, 0, 0);
    try {
      utility.WaitForExit(10s);
    } catch (const std::exception&) {
      // Stopped by force when its members go.
    }
  }

  static RunDirectory Layout(const std::wstring& keptFolder) {
    RunDirectory layout;
    layout.keptFolder = keptFolder;
    return layout;
  }

  TrainingGame game;
  Utility utility;
};

int Demo() {
  const std::wstring folder = win32::ProgramFolder() + L"\\demo-run";
  Session session(folder);
  Utility& utility = session.utility;
  std::printf("demo: the utility runs in %s\n", WideToUtf8(folder).c_str());

  utility.PickComboItem(ids::kCB_hero, L"1");
  utility.PickComboItem(ids::kCB_urov, L"2");
  utility.ClickControl(ids::kLabel5);  // opens the never rows
  utility.ClickControl(ids::kCB_Not1);
  utility.PickComboItem(ids::kCB_Disable_Skill_Type1, L"Базовый");
  utility.PickComboItem(ids::kCB_Disable_Skill1, L"Некромантия");
  std::printf("demo: hero 1, N = 2, small map, never \"Базовый Некромантия\"; Next starts the run\n");

  const auto start = std::chrono::steady_clock::now();
  const std::vector<MessageBoxSeen> boxes = utility.RunFromNext();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("demo: the run ended after %.1f s\n", seconds);
  PrintBoxes(boxes);

  BringToFront(utility.main());
  std::this_thread::sleep_for(300ms);  // let it repaint in front
  const std::wstring picture = folder + L"\\vetlomar-window.bmp";
  const bool pictured = SaveWindowPicture(utility.main(), picture);

  const std::vector<std::string> captures = utility.Captures();
  std::printf("captures in %s\\Res:\n", WideToUtf8(folder).c_str());
  for (const std::string& name : captures) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExW((folder + L"\\Res\\" + win32::Utf8ToWide(name)).c_str(),
                           GetFileExInfoStandard, &data);
    std::printf("  %s  %lu bytes\n", name.c_str(), static_cast<unsigned long>(data.nFileSizeLow));
  }
  if (pictured) std::printf("screenshot of the program: %s\n", WideToUtf8(picture).c_str());
  if (!captures.empty()) {
    std::printf("one capture: %s\\Res\\%s\n", WideToUtf8(folder).c_str(), captures.front().c_str());
  }
  const std::vector<std::string> index = utility.IndexLines();
  std::printf("the index, Res\\index.csv:\n");
  for (const std::string& line : index) std::printf("  %s\n", line.c_str());
  std::printf("the results page: %s\\Res\\index.html\n", WideToUtf8(folder).c_str());
  // LL and LR kept, RL and RR dropped: the index has a line for each path.
  const bool expected = boxes.empty() && captures == std::vector<std::string>{"LL.bmp", "LR.bmp"} &&
                        index.size() == 5;
  if (!expected) {
    std::printf("demo: this is not what the training game should give (LL and LR kept, RL and "
                "RR dropped)\n");
  }
  bool allShown = true;
  for (const std::string& name : captures) {
    const std::string path = name.substr(0, name.find('.'));
    const std::vector<int> missing = CellsNotShown(folder + L"\\Res", path);
    allShown = allShown && missing.empty();
    if (missing.empty()) {
      std::printf("demo: Res\\%s shows the game's pixels in all eight cells\n", name.c_str());
    } else {
      std::printf("demo: Res\\%s does not show the game's pixels in cell%s", name.c_str(),
                  missing.size() > 1 ? "s" : "");
      for (std::size_t i = 0; i < missing.size(); ++i)
        std::printf("%s%d", i == 0 ? " " : ", ", missing[i]);
      std::printf(" (was another window over the game?)\n");
    }
  }
  return expected && allShown && pictured ? 0 : 1;
}

int Bench() {
  Session session(L"");
  Utility& utility = session.utility;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<MessageBoxSeen> boxes = utility.RunFromNext();
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const std::vector<std::string> captures = utility.Captures();
  // The same run on the simulated desktop, whose clock moves only by the
  // run's waits and clicks.
  const std::uint64_t fixedMs =
      tools::FixedWaitsAndClicks(run::TRunSettings{2, 0, game::kRussianGameTitle, 0});
  std::printf(
      "defaults on the small map (N=2, hero 1, s=0): %zu captures, %zu boxes; wall %.1f ms from "
      "the click on Next to Next enabled, fixed waits and clicks %llu ms; beyond them %.1f ms "
      "(%.2f%%)\n",
      captures.size(), boxes.size(), wallMs, static_cast<unsigned long long>(fixedMs),
      wallMs - static_cast<double>(fixedMs), 100.0 * (wallMs - static_cast<double>(fixedMs)) / static_cast<double>(fixedMs));
  return captures.size() == 4 && boxes.empty() ? 0 : 1;
}

}  // namespace
}  // namespace vetlomar::driver

int main(int argc, char** argv) {
  ::SetConsoleOutputCP(CP_UTF8);  // the Russian texts of the boxes
  try {
    if (argc == 1) return vetlomar::driver::Demo();
    if (argc == 2 && std::string(argv[1]) == "bench") return vetlomar::driver::Bench();
    std::fprintf(stderr, "usage: vetlomar-demo.exe [bench]\n");
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vetlomar-demo: %s\n", error.what());
    return 1;
  }
}
