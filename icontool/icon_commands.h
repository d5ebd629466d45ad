// The icon tool's commands as the player types them: parsed, run against the
// game port and the icon files, and answered with the text to print and the
// exit code. The Windows program only supplies the real port, the real files
// and the console.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/file_port.h"
#include "game/game_port.h"
#include "game/game_titles.h"
#include "icontool/cell_capture.h"
#include "gamefiles/icon_extract.h"
#include "texts/language.h"

namespace vetlomar::icontool {

inline constexpr const char* kProgramName = "vetlomar-icons.exe";

enum class CommandKind { Help, Extract, Capture, Check, Index, Merge };

struct Command {
  CommandKind kind = CommandKind::Help;
  std::string file;               // Extract: the archive or animation file; Index, Merge: the folder
  std::vector<std::string> folders;  // Merge: the run folders of the ranges
  ExtractOptions extract;         // Extract
  bool fromGame = false;          // Extract: the archive found from the game window
  std::string title = game::kRussianGameTitle;  // Capture, Check, Extract --from-game
  // --lang, any command's: the language the reports and the index name the
  // skills in; none given, that of vetlomar.ini in the current folder.
  std::optional<texts::Language> language;
};

// The arguments after the program's name, UTF-8. A message saying what is
// wrong for an unknown command or option, a missing or bad value, or none at
// all.
std::variant<Command, std::string> ParseCommand(std::vector<std::string> arguments);

std::string HelpText();

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // a clear message says why; nothing half written
inline constexpr int kExitUsage = 2;   // the help follows the message

struct CommandOutput {
  int exitCode = kExitDone;
  std::string out;     // the report
  std::string errors;  // messages about what failed
};

// Parses and runs the command: the whole program but for its surroundings.
CommandOutput RunIconTool(const std::vector<std::string>& arguments, game::GamePort& port,
                          files::FilePort& files);

}  // namespace vetlomar::icontool
