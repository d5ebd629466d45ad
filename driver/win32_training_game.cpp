/*
 * Starts training-game.exe with a command line built from its options, finds its window by process
 * and title, and reads back the log it writes. WaitUntilReady joins the opening steps: it waits
 * for the window, brings it to the front and settles the keyboard, which moves the log's start
 * past everything written so far. From then on Log, WaitForLog and WaitForLine see only later
 * lines. The functions at the end turn such lines into the paths that were driven.
 */
#include "driver/win32_training_game.h"

#include <algorithm>
#include <stdexcept>

#include "driver/win32_test_driver.h"
#include "game/game_titles.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::driver {
namespace {

// Added to a timeout's message, so that a failure shows what the game did log.
std::string Listing(const std::vector<std::string>& lines) {
  std::string text = "; the log has:";
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
    // At the last word `end` is npos; substr then takes the rest of the line, and the next search
    // from npos ends the loop. Runs of spaces give no empty words.
    const std::size_t end = line.find(' ', at);
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

struct Search {
  DWORD processId;
  const std::wstring* title;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search.processId) return TRUE;
  wchar_t text[256];
  // GetWindowTextW sends no message to a window of another process, so the search does not wait
  // for the game to answer. A title longer than 255 characters is cut and so never matches.
  const int length = ::GetWindowTextW(window, text, 256);
  if (std::wstring(text, static_cast<std::size_t>(length)) != *search.title) return TRUE;
  search.found = window;
  return FALSE;
}

// The build's run directory holds the training game beside the other
// programs; the release package holds it in a folder of its own, Training,
// whose Data keeps its archive apart from a game's.
std::wstring DefaultFolder() {
  const std::wstring packaged = win32::ProgramFolder() + L"\\Training";
  const DWORD attributes = ::GetFileAttributesW((packaged + L"\\training-game.exe").c_str());
  return attributes != INVALID_FILE_ATTRIBUTES ? packaged : win32::ProgramFolder();
}

}  // namespace

std::wstring RussianTitle() { return win32::Utf8ToWide(game::kRussianGameTitle); }
std::wstring EnglishTitle() { return win32::Utf8ToWide(game::kEnglishGameTitle); }

// The title's CP1251 bytes are read back in the system's ANSI code page. Where that is CP1251 the
// title comes back unchanged; where it is CP1252, the letter Д (byte C4) comes back as Ä.
std::wstring Cp1251TitleAsRead(const std::wstring& title) {
  const std::optional<std::string> bytes = win32::WideToCodePage(title, win32::kCyrillicCodePage);
  if (!bytes) throw std::invalid_argument("the title has no CP1251 form");
  return win32::CodePageToWide(*bytes, CP_ACP);
}

TrainingGame::TrainingGame(TrainingGameOptions options) : options_(std::move(options)) {
  const std::wstring folder = options_.folder.empty() ? DefaultFolder() : options_.folder;
  const std::wstring exe = folder + L"\\training-game.exe";
  // The title option goes in without quotes and so has to be one word, while the log path and each
  // extra argument are quoted.
  std::wstring commandLine = L"\"" + exe + L"\" --title " + win32::Utf8ToWide(options_.title);
  if (!options_.logPath.empty()) commandLine += L" --log \"" + options_.logPath + L"\"";
  if (options_.ansiTitle) commandLine += L" --ansi-title cp1251";
  for (const std::wstring& argument : options_.extra) commandLine += L" \"" + argument + L"\"";
  process_.emplace(win32::Process::Start({.exe = exe, .commandLine = commandLine, .folder = folder}));
}

HWND TrainingGame::WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        // Thrown from inside the poll, this ends the wait at once.
        if (HasExited()) throw std::runtime_error("training-game.exe exited before its window appeared");
        found = FindOwnWindow(title);
        return found != nullptr && ::IsWindowVisible(found);
      },
      timeout, "the training game's window \"" + win32::WideToUtf8(title) + "\"");
  return found;
}

void TrainingGame::BringToFront(HWND window, std::chrono::milliseconds timeout) {
  driver::BringToFront(window, timeout);
}

// Presses a probe key and holds it until it reads as up or `resetWindow` has passed, then releases
// it and starts the log afresh. With a log, the game must first report the press, which proves
// that keys reach it.
void TrainingGame::SettleKeyboard(std::chrono::milliseconds resetWindow) {
  constexpr WORD kProbeKey = 'Q';  // changes nothing on the map
  SendKeyEvent(kProbeKey, false);
  // 81 is the key code of 'Q'.
  if (!options_.logPath.empty()) WaitForLine("key 81 ctrl=0");
  const auto until = std::chrono::steady_clock::now() + resetWindow;
  // The key has not been released here yet, so reading it as up means that the key state was reset
  // from elsewhere, and there is no need to hold on.
  while (::GetAsyncKeyState(kProbeKey) < 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(5ms);
  }
  SendKeyEvent(kProbeKey, true);
  WaitUntil([] { return ::GetAsyncKeyState(kProbeKey) >= 0; }, 5s, "the probe key to be up");
  // The start is an index into the whole log, so it is counted from AllLogLines and not from Log,
  // which already skips lines.
  logStart_ = AllLogLines().size();
}

HWND TrainingGame::WaitUntilReady(const std::wstring& title) {
  const HWND window = WaitForWindow(title);
  BringToFront(window);
  SettleKeyboard();
  return window;
}

std::vector<std::string> TrainingGame::Log() const {
  std::vector<std::string> lines = AllLogLines();
  // The log can read as shorter than the start, for instance as empty when the file cannot be
  // read. With a start of 5 and 3 lines, 3 are erased and nothing is left; without the limit the
  // erase would run past the end.
  lines.erase(lines.begin(),
              lines.begin() + static_cast<std::ptrdiff_t>(std::min(logStart_, lines.size())));
  return lines;
}

// The file is read from the beginning at each call, so a polling wait sees new lines as they come.
std::vector<std::string> TrainingGame::AllLogLines() const {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = win32::ReadWholeFile(options_.logPath, 1ull << 30);
  } catch (const win32::Error&) {
    return {};  // no log yet
  }
  std::vector<std::string> lines;
  std::string line;
  for (const std::uint8_t byte : bytes) {
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (byte != '\r') {
      line.push_back(static_cast<char>(byte));
    }
  }
  return lines;  // a line still being written is left out
}

// `count` is the total since the log's start, not the number of further lines, and the result may
// hold more.
std::vector<std::string> TrainingGame::WaitForLog(std::size_t count,
                                                  std::chrono::milliseconds timeout) const {
  std::vector<std::string> lines;
  try {
    WaitUntil([&] { return (lines = Log()).size() >= count; }, timeout,
              std::to_string(count) + " log lines");
  } catch (const std::runtime_error& timedOut) {
    // `lines` still holds what the last poll read.
    throw std::runtime_error(timedOut.what() + Listing(lines));
  }
  return lines;
}

// The whole line has to be equal, and one logged before the call counts too, if it comes after the
// log's start.
std::vector<std::string> TrainingGame::WaitForLine(const std::string& line,
                                                   std::chrono::milliseconds timeout) const {
  std::vector<std::string> lines;
  const auto has = [&] {
    lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  try {
    WaitUntil(has, timeout, "the log line \"" + line + "\"");
  } catch (const std::runtime_error& timedOut) {
    throw std::runtime_error(timedOut.what() + Listing(lines));
  }
  return lines;
}

// A second call does nothing. Afterwards there is no process to ask, so the window search must not
// be used.
void TrainingGame::Stop() {
  if (!process_) return;
  process_->Terminate(1);
  process_.reset();
}

HWND TrainingGame::FindOwnWindow(const std::wstring& title) const {
  Search search{process_->id(), &title, nullptr};
  ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Key codes 49 and 50 are the digits 1 and 2; with Control they add L and R to the current path,
// and a "skills" line closes it. So "key 49 ctrl=1", "key 50 ctrl=1", "skills 3 7:2 8:1" give the
// letters "LR" and the skills "7:2" and "8:1". Letters with no "skills" line after them are left
// out, as is a "skills" line with no letters before it.
std::vector<LoggedPath> PathsInLog(const std::vector<std::string>& log) {
  std::vector<LoggedPath> paths;
  LoggedPath path;
  for (const std::string& line : log) {
    if (line == "key 49 ctrl=1") path.letters += 'L';
    if (line == "key 50 ctrl=1") path.letters += 'R';
    if (line.rfind("skills ", 0) != 0) continue;
    if (!path.letters.empty()) {
      // "skills <hero> <number>:<level> ...": the words after the hero.
      const std::vector<std::string> words = Words(line);
      // The limit keeps the start inside the list when the line has no word after "skills".
      path.skills.assign(words.begin() + std::min<std::ptrdiff_t>(2, std::ssize(words)), words.end());
      paths.push_back(path);
    }
    path = {};
  }
  return paths;
}

std::vector<std::string> DrivenPaths(const std::vector<std::string>& gameLog) {
  std::vector<std::string> paths;
  for (const LoggedPath& path : PathsInLog(gameLog)) paths.push_back(path.letters);
  return paths;
}

}  // namespace vetlomar::driver
