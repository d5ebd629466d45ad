// training-game.exe: the training game's window. It feeds the keys and clicks
// it receives to the model and shows the model's pixels, with the texts drawn
// on top by GDI beside the skill cells, never over them.
//
//   training-game.exe [--title russian|english] [--log <file>] [--colors 565]
//                     [--save <name>] [--ansi-title cp1251] [--client <width>x<height>]
//                     [--map icons] [--pace <percent>] [--map-size 0-3] [--seed <n>]
//                     [--rules plain|hota]
//
// game_arguments.h reads them.
//
// --ansi-title cp1251 makes the window as the Russian game makes its own: an
// ANSI window whose title is the CP1251 bytes of the text, which a system of
// another ANSI code page reads in its own. --client gives the client area
// another size, the 800 by 600 picture of every screen at its centre and
// black around it, as the HD mod draws the game in a larger window.
// --map icons shows all 84 skill icons on the map, for reading them back.
// --pace makes the game keep time on the real clock: each change of screen
// takes that percent of the run's wait for it at --map-size, with a jitter
// drawn from --seed, and keys and clicks during it are lost (see
// game_model.h); a timer completes the change and moves the map's water.
// --rules hota: Learning gives another level-up at once.
//
// Every change is painted before the message that caused it returns, so a
// pixel read right after a key or a click has been handled shows the new state.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_titles.h"
#include "training/game_arguments.h"
#include "training/game_model.h"
#include "training/screen_words.h"
#include "training/skill_names.h"
#include "win32/error.h"
#include "win32/gdi.h"
#include "win32/handles.h"
#include "win32/process.h"
#include "win32/text.h"
#include "win32/window.h"

namespace {

using namespace vetlomar::training;
namespace win32 = vetlomar::win32;

constexpr const wchar_t* kClassName = L"VetlomarTrainingGame";

// How often the clock's timer moves the model on, at pace > 0: the water's steps.
constexpr UINT kClockTick = 10;
// The timer of the change of screen under way, set for its due time.
constexpr UINT_PTR kChangeTimer = 2;

// Appends whole lines and hands each to the system at once: tests read the
// file while the game runs.
class LogFile {
 public:
  explicit LogFile(const std::wstring& path)
      : file_(::CreateFileW(path.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

  bool ok() const { return static_cast<bool>(file_); }
  void Write(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(file_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

 private:
  win32::UniqueFile file_;
};

win32::UniqueFont MakeFont(int height, int weight) {
  return win32::UniqueFont(::CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE,
                                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
}

// The client area drawn off screen: the model's pixels, then the texts.
class Frame {
 public:
  Frame()
      : dc_(win32::CreateMemoryDc(nullptr)),
        dib_(kClientWidth, kClientHeight),
        selected_(dc_.get(), dib_.get()) {}

  HDC dc() const { return dc_.get(); }

  // The pixels of `area` only; the texts are the caller's.
  void FillFrom(const GameModel& model, const Rect& area = {0, 0, kClientWidth, kClientHeight}) {
    ::GdiFlush();  // GDI may still be writing the last texts into the bits
    for (int y = area.top; y < area.bottom; ++y) {
      std::uint32_t* pixel = dib_.bits() + static_cast<std::ptrdiff_t>(y) * kClientWidth + area.left;
      for (int x = area.left; x < area.right; ++x) {
        const std::uint32_t color = model.PixelAt(x, y);  // COLORREF: red lowest
        *pixel++ = (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
      }
    }
  }

 private:
  win32::UniqueMemoryDc dc_;
  win32::DibSection dib_;  // top-down, like the model's rows
  win32::Selection selected_;
};

constexpr COLORREF kInk = RGB(250, 244, 220);
constexpr COLORREF kDimInk = RGB(200, 190, 160);

class TextPainter {
 public:
  TextPainter(HDC dc, const win32::UniqueFont& font) : dc_(dc) {
    ::SetBkMode(dc_, TRANSPARENT);
    Use(font, kInk);
  }
  void Use(const win32::UniqueFont& font, COLORREF color) {
    ::SelectObject(dc_, font.get());
    ::SetTextColor(dc_, color);
  }
  // DrawText clips to the rectangle, so a long text can never reach a cell.
  void Draw(std::string_view utf8, Rect rect, UINT format = DT_LEFT) {
    const std::wstring text = win32::Utf8ToWide(std::string(utf8));
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r,
                format | DT_NOPREFIX | (format & DT_WORDBREAK ? 0 : DT_SINGLELINE));
  }

 private:
  HDC dc_;
};

class GameWindow final : public win32::Window {
 public:
  GameWindow(GameModel& model, const GameArguments& arguments)
      : model_(model), words_(*arguments.words), title_(win32::Utf8ToWide(arguments.title)),
        ansiTitle_(arguments.ansiTitle), client_{arguments.clientWidth, arguments.clientHeight},
        paced_(arguments.model.pace > 0) {}

  void Create() {
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT bounds{0, 0, client_.cx, client_.cy};
    win32::Check(::AdjustWindowRectEx(&bounds, kStyle, FALSE, 0), "AdjustWindowRectEx");
    // Our titles all have their CP1251 form.
    const std::string ansiTitle =
        ansiTitle_ ? win32::WideToCodePage(title_, win32::kCyrillicCodePage).value() : "";
    Window::Create(ClassArgs{.name = kClassName, .background = nullptr, .ansi = ansiTitle_},
                   CreateArgs{.style = kStyle,
                              .title = title_.c_str(),
                              .width = bounds.right - bounds.left,
                              .height = bounds.bottom - bounds.top,
                              .ansiTitle = ansiTitle.c_str()});
  }

  void Show() {
    if (paced_) win32::Check(::SetTimer(hwnd(), 1, kClockTick, nullptr) != 0, "SetTimer");
    ::ShowWindow(hwnd(), SW_SHOWNORMAL);
    ::BringWindowToTop(hwnd());
    ::SetForegroundWindow(hwnd());
    ::UpdateWindow(hwnd());
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_KEYDOWN:
        model_.AdvanceTo(Clock());
        model_.KeyDown(static_cast<unsigned>(wParam), ::GetKeyState(VK_CONTROL) < 0);
        Refresh();
        return 0;
      case WM_LBUTTONDOWN:
        model_.AdvanceTo(Clock());
        model_.MouseDown();
        Refresh();
        return 0;
      case WM_LBUTTONUP:
        model_.AdvanceTo(Clock());
        model_.MouseUp();
        Refresh();
        return 0;
      case WM_TIMER:
        if (wParam == kChangeTimer) ::KillTimer(hwnd(), kChangeTimer);
        model_.AdvanceTo(Clock());
        Refresh();
        return 0;
      case WM_ERASEBKGND:
        return 1;  // every pixel comes from the frame
      case WM_PAINT:
        Paint();
        return 0;
      case WM_DESTROY:
        if (paced_) ::KillTimer(hwnd(), 1);
        ::PostQuitMessage(0);
        return 0;
      default:
        return Window::HandleMessage(message, wParam, lParam);
    }
  }

 private:
  // The model's clock: milliseconds since the window was made.
  std::uint64_t Clock() const { return ::GetTickCount64() - start_; }

  // A step of the water alone draws only the water again, as a game draws
  // its animations: the window does not spend a whole frame on every step.
  void Refresh() {
    // A change of screen under way shows when it is due, not at the next
    // tick of the clock's timer.
    if (const auto due = model_.changeDue(); due && paced_) {
      const std::uint64_t now = Clock();
      ::SetTimer(hwnd(), kChangeTimer, static_cast<UINT>(*due > now ? *due - now : 0), nullptr);
    }
    if (model_.version() == painted_) return;
    const int left = (client_.cx - kClientWidth) / 2;
    const int top = (client_.cy - kClientHeight) / 2;
    const RECT water{kMapWater.left + left, kMapWater.top + top, kMapWater.right + left,
                     kMapWater.bottom + top};
    ::InvalidateRect(hwnd(), model_.screenVersion() == paintedScreen_ ? &water : nullptr, FALSE);
    ::UpdateWindow(hwnd());
  }

  void Paint() {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(hwnd(), &paint);
    if (model_.screenVersion() != paintedScreen_) {
      frame_.FillFrom(model_);
      DrawTexts(frame_.dc());  // no text reaches the water
    } else if (model_.version() != painted_ && model_.screen() != Screen::HeroScreen) {
      frame_.FillFrom(model_, kMapWater);  // the hero screen hides the water, not its texts
    }
    painted_ = model_.version();
    paintedScreen_ = model_.screenVersion();
    const int left = (client_.cx - kClientWidth) / 2;
    const int top = (client_.cy - kClientHeight) / 2;
    if (left > 0 || top > 0) {
      const int saved = ::SaveDC(dc);
      ::ExcludeClipRect(dc, left, top, left + kClientWidth, top + kClientHeight);
      ::PatBlt(dc, 0, 0, client_.cx, client_.cy, BLACKNESS);
      ::RestoreDC(dc, saved);
    }
    ::BitBlt(dc, left, top, kClientWidth, kClientHeight, frame_.dc(), 0, 0, SRCCOPY);
    ::EndPaint(hwnd(), &paint);
  }

  const Hero& SelectedHero() const { return model_.heroes()[model_.selectedHero()]; }

  void DrawTexts(HDC dc) {
    TextPainter text(dc, normal_);
    const Screen screen = model_.screen();
    if (screen == Screen::HeroScreen) {
      DrawHeroScreen(text);
      return;
    }
    DrawBanners(text);
    if (screen == Screen::Map) {
      DrawMapInfo(text);
    } else {
      DrawDialog(text);
    }
  }

  void DrawBanners(TextPainter& text) {
    const auto& heroes = model_.heroes();
    for (int i = 0; i < static_cast<int>(heroes.size()); ++i) {
      const int left = kHeroBanner.left + i * kHeroBannerStep;
      text.Use(normal_, i == model_.selectedHero() ? RGB(40, 24, 8) : kInk);
      text.Draw(heroes[i].name, {left, kHeroBanner.top, left + 80, kHeroBanner.bottom},
                DT_CENTER | DT_VCENTER);
    }
  }

  // Above the cells: on every screen the cells show only the model's pixels.
  void DrawMapInfo(TextPainter& text) {
    text.Use(title_font_, kInk);
    text.Draw(words_.map, {20, 200, 780, 228});
    text.Use(normal_, kInk);
    const Hero& hero = SelectedHero();
    text.Draw(words_.selectedHero + hero.name + words_.level + std::to_string(hero.level),
              {20, 232, 780, 252});
    text.Use(normal_, kDimInk);
    text.Draw(words_.mapKeys, {20, 570, 780, 590});
  }

  void DrawDialog(TextPainter& text) {
    const Rect dialog = DialogOf(model_.screen());
    const Rect heading{dialog.left + 12, dialog.top + 12, dialog.right - 12, dialog.top + 40};
    const Rect body{dialog.left + 30, dialog.top + 60, dialog.right - 30, dialog.top + 110};
    const Rect field{kTextField.left + 6, kTextField.top, kTextField.right - 6, kTextField.bottom};
    const Rect hint{dialog.left + 12, dialog.bottom - 32, dialog.right - 12, dialog.bottom - 10};
    auto headingText = [&](std::string_view utf8) {
      text.Use(title_font_, kInk);
      text.Draw(utf8, heading, DT_CENTER);
      text.Use(normal_, kInk);
    };
    auto hintText = [&](std::string_view utf8) {
      text.Use(normal_, kDimInk);
      text.Draw(utf8, hint, DT_CENTER);
      text.Use(normal_, kInk);
    };
    switch (model_.screen()) {
      case Screen::SaveDialog:
        headingText(words_.save);
        text.Draw(model_.textLine(), field, DT_VCENTER);
        hintText(words_.doSave);
        break;
      case Screen::SaveNotice:
        headingText(words_.saved);
        text.Draw(model_.saves().back().name, body, DT_CENTER);
        hintText(words_.close);
        break;
      case Screen::LoadDialog:
        headingText(words_.load);
        text.Draw(model_.textLine(), body, DT_CENTER);
        hintText(words_.doLoad);
        break;
      case Screen::TurnNotice:
        headingText(words_.yourTurn);
        text.Draw(words_.loaded + model_.loadedSaveName(), body, DT_CENTER);
        hintText(words_.close);
        break;
      case Screen::CheatLine:
        headingText(words_.message);
        text.Draw(model_.textLine(), field, DT_VCENTER);
        hintText(words_.send);
        break;
      case Screen::LevelUp:
        DrawLevelUp(text, headingText, hintText);
        break;
      default:
        break;
    }
  }

  template <typename Heading, typename Hint>
  void DrawLevelUp(TextPainter& text, Heading headingText, Hint hintText) {
    const Hero& hero = SelectedHero();
    headingText(hero.name + words_.reaches + std::to_string(hero.level));
    const auto& offers = model_.offers();
    const int count = static_cast<int>(offers.size());
    if (offers.empty()) {
      text.Draw(words_.nothingToLearn,
                {kLevelUpDialog.left, kOfferClickY - 13, kLevelUpDialog.right, kOfferClickY + 13},
                DT_CENTER);
    }
    for (int i = 0; i < count; ++i) {
      const Rect icon = OfferIcon(i, count);
      // Half the way to the other offer on each side, so that the two labels never meet.
      const int half = (kOfferClickX[1] - kOfferClickX[0]) / 2 - kIconSize / 2;
      const Rect label{icon.left - half, icon.bottom + 6, icon.right + half, icon.bottom + 22};
      text.Use(normal_, i == model_.pickedOffer() ? kInk : kDimInk);
      text.Draw(std::to_string(i + 1) + ". " + std::string(SkillName(offers[i].number, words_.language)), label, DT_CENTER);
      text.Draw(LevelName(offers[i].level, words_.language),
                {label.left, label.bottom, label.right, label.bottom + 16}, DT_CENTER);
    }
    hintText(words_.choose);
  }

  void DrawHeroScreen(TextPainter& text) {
    const Hero& hero = SelectedHero();
    text.Use(title_font_, kInk);
    text.Draw(hero.name, {kHeroPanel.left + 16, kHeroPanel.top + 12, kHeroPanel.right - 16,
                          kHeroPanel.top + 40});
    text.Use(normal_, kInk);
    text.Draw(Filled(words_.heroLevel, {std::to_string(hero.level),
                                        std::to_string(hero.skills.size()),
                                        std::to_string(kMaxSkills)}),
              {kHeroPanel.left + 16, kHeroPanel.top + 44, kHeroPanel.right - 16,
               kHeroPanel.top + 64});
    for (int i = 0; i < static_cast<int>(hero.skills.size()); ++i) {
      const Rect cell = SkillCell(i + 1);
      // From the icon's right edge to the next column's icon (or the panel's edge).
      const int left = cell.right + kIconBorder;
      const int right = i < 4 ? SkillCell(5).left - kIconBorder - 2 : kHeroPanel.right - 16;
      text.Use(normal_, kInk);
      // Two lines for a long name, then the level; the rows are 48 pixels apart.
      text.Draw(SkillName(hero.skills[i].number, words_.language), {left + 2, cell.top - 6, right, cell.top + 20},
                DT_WORDBREAK);
      text.Use(normal_, kDimInk);
      text.Draw(LevelName(hero.skills[i].level, words_.language), {left + 2, cell.top + 24, right, cell.top + 42});
    }
    text.Use(normal_, kDimInk);
    text.Draw(words_.heroKeys, {20, 570, 780, 590});
  }

  GameModel& model_;
  const ScreenWords& words_;
  std::wstring title_;
  bool ansiTitle_;
  SIZE client_;
  bool paced_;
  std::uint64_t start_ = ::GetTickCount64();
  // The fonts outlive the frame, whose DC holds the last one selected.
  win32::UniqueFont normal_ = MakeFont(13, FW_NORMAL);
  win32::UniqueFont title_font_ = MakeFont(18, FW_BOLD);
  Frame frame_;
  std::uint64_t painted_ = ~std::uint64_t{0};
  std::uint64_t paintedScreen_ = ~std::uint64_t{0};
};

}  // namespace

// The arguments come from GetCommandLineW, in UTF-16.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::string error;
  const std::optional<GameArguments> arguments =
      ParseGameArguments(win32::CommandLineArguments(), error);
  if (!arguments) {
    std::fprintf(stderr, "%s.\n\n%s", error.c_str(), kGameUsage);
    return 2;
  }

  GameModel model(arguments->model);
  std::optional<LogFile> log;
  if (!arguments->logPath.empty()) {
    log.emplace(win32::Utf8ToWide(arguments->logPath));
    if (!log->ok()) {
      std::fputs("training-game.exe: cannot open the log file\n", stderr);
      return 1;
    }
    model.log = [&log](const std::string& line) { log->Write(line); };
  }

  try {
    GameWindow window(model, *arguments);
    window.Create();
    window.Show();
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "training-game.exe: cannot create the window: %s\n", failure.what());
    return 1;
  }
}
