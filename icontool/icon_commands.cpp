/*
 * Turns the typed arguments into a Command and runs it, handing back text for two output streams
 * and an exit code instead of printing. ParseCommand takes --lang out first, then reads the
 * command's name; extract, capture and check go on to ParseOptions. A string in place of the
 * Command is an error message, which RunIconTool answers with the help and kExitUsage. Otherwise
 * RunIconTool settles the language and calls one Run function, which reaches files and the game
 * only through the ports passed in. Errors those ports return become kExitFailed with the reason
 * in `errors`.
 */
#include "icontool/icon_commands.h"

#include <new>

#include "gamefiles/game_icons.h"
#include "results/offline_index.h"
#include "results/run_merge.h"
#include "results/run_results.h"
#include "texts/language_setting.h"

namespace vetlomar::icontool {
namespace {

// Options take one value each; an option given twice keeps its last value.
std::variant<Command, std::string> ParseOptions(Command command,
                                                const std::vector<std::string>& arguments) {
  // ParseCommand has already refused an empty list, so element 0 exists and is the command's name.
  const std::string& name = arguments[0];
  std::size_t next = 1;
  if (command.kind == CommandKind::Extract) {
    command.fromGame = arguments.size() >= 2 && arguments[1] == "--from-game";
    // The source must stand right after the command's name: `extract --colors 565 a.lod` is
    // refused here. rfind from position 0 looks at the start of the string alone, so a name with
    // "--" further in still passes.
    if (!command.fromGame && (arguments.size() < 2 || arguments[1].rfind("--", 0) == 0))
      return "extract needs the file to read: a .lod archive or a .def animation.";
    if (!command.fromGame) command.file = arguments[1];
    next = 2;
  }
  // Arguments are read in pairs, so a value is not itself looked at as an option: `check --title
  // --def` looks for a window titled "--def".
  for (std::size_t i = next; i < arguments.size(); i += 2) {
    const std::string& option = arguments[i];
    // extract with a file takes --colors and --def; extract --from-game, capture and check look
    // for a window and take --title alone. The branches below rely on this: what is neither
    // --colors nor --def must be --title.
    const bool known = command.kind == CommandKind::Extract && !command.fromGame
                           ? option == "--colors" || option == "--def"
                           : option == "--title";
    if (!known) return "Unknown option \"" + option + "\" for " + name + ".";
    if (i + 1 >= arguments.size()) return "The option " + option + " needs a value.";
    const std::string& value = arguments[i + 1];
    if (option == "--colors") {
      if (value != "565") return "--colors takes 565 (a 16-bit display's colours), not \"" + value + "\".";
      command.extract.rgb565 = true;
    } else if (option == "--def") {
      if (value.empty()) return "--def needs the name of an animation in the archive.";
      command.extract.entryName = value;
    } else if (value == "russian") {
      // The two words stand for whole titles and are matched exactly, so "Russian" with a capital
      // is taken as a literal window title by the last branch.
      command.title = game::kRussianGameTitle;
    } else if (value == "english") {
      command.title = game::kEnglishGameTitle;
    } else {
      if (value.empty()) return "--title needs the game window's title.";
      command.title = value;
    }
  }
  return command;
}

// --lang may stand anywhere after the program's name, with every command:
// it is taken out before the command is read. A message when its value is
// missing or neither language.
std::optional<std::string> TakeLanguage(std::vector<std::string>& arguments,
                                        std::optional<texts::Language>& language) {
  // The index moves on only past arguments that stay. The loop runs to the end even after a match,
  // so each further --lang is taken out too and the last one decides.
  for (std::size_t i = 0; i < arguments.size();) {
    if (arguments[i] != "--lang") {
      ++i;
      continue;
    }
    if (i + 1 >= arguments.size()) return "The option --lang needs a value.";
    const std::string& value = arguments[i + 1];
    if (value == "en") {
      language = texts::Language::English;
    } else if (value == "ru") {
      language = texts::Language::Russian;
    } else {
      return "--lang takes en or ru, not \"" + value + "\".";
    }
    // Takes out the option with its value and leaves `i` alone, as the next argument has moved
    // into its place: `check --lang en --lang ru` leaves just `check`, in Russian. `value` refers
    // into the vector and must not be used after this.
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                    arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
  }
  return std::nullopt;
}

// The player's language as the utility keeps it; Russian when the file is
// missing or cannot be read.
texts::Language SettingLanguage(files::FilePort& store) {
  constexpr std::uint64_t kLargest = 64 * 1024;
  const auto text = files::ReadText(store, texts::kLanguageSettingFile, kLargest);
  return text ? texts::LanguageFromSetting(*text) : texts::Language::Russian;
}

// `count` is the size of the whole batch and failure.replaced how many were done before the error.
// With 3 of 84 done the text says "3 of 84 files were replaced before the failure"; with none done
// it says that no file was changed.
std::string FailureText(const files::FileError& failure, std::size_t count) {
  if (failure.replaced == 0) return failure.message + "\nNo file was changed.\n";
  return failure.message + "\n" + std::to_string(failure.replaced) + " of " +
         std::to_string(count) + " files were replaced before the failure; the others are as "
         "they were.\n";
}

// One line for each of the first five problems, then the number of the rest: seven problems give
// five lines and "... and 2 more files not read." An empty list gives an empty text.
std::string ProblemsText(const std::vector<std::string>& problems) {
  constexpr std::size_t kShown = 5;
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) text += problems[i] + "\n";
  if (problems.size() > kShown)
    text += "... and " + std::to_string(problems.size() - kShown) + " more files not read.\n";
  return text;
}

// The files of the current folder's icons, or the output that says no file
// could be read at all.
std::variant<IconFiles, CommandOutput> LoadOrFail(files::FilePort& store) {
  // Only a folder with no readable icon at all stops the command. A partly read set goes on, and
  // NotReadNote tells the player which cells that affects.
  IconFiles files = LoadIconFiles(store);
  if (files.Loaded() == 0) {
    return CommandOutput{kExitFailed, "",
                         ProblemsText(files.problems) +
                             "No icon file could be read. Run this program in the game's "
                             "folder, where Data\\Skills\\44x44 holds the icon files (extract "
                             "makes them).\n"};
  }
  return files;
}

// Goes to `errors` on success and failure alike, so a partly read icon set is mentioned even when
// the report itself is complete. Empty when every file was read.
std::string NotReadNote(const IconFiles& files) {
  if (files.problems.empty()) return "";
  return ProblemsText(files.problems) + std::to_string(files.problems.size()) +
         " of the 84 icon files could not be read; cells showing those icons cannot be "
         "recognised.\n";
}

// The icon files are loaded before the screen is read, so a wrong folder is reported without the
// game being open. The exit code tells whether the check could be made, not what it found: cells
// that do not match still give kExitDone.
CommandOutput RunCheck(const Command& command, texts::Language language, game::GamePort& port,
                       files::FilePort& store) {
  auto loaded = LoadOrFail(store);
  if (auto* failed = std::get_if<CommandOutput>(&loaded)) return *failed;
  const IconFiles& files = std::get<IconFiles>(loaded);
  const auto read = ReadGameScreen(port, command.title);
  if (auto* error = std::get_if<std::string>(&read))
    return {kExitFailed, "", NotReadNote(files) + *error + "\n"};
  const GameScreen& screen = std::get<GameScreen>(read);
  return {kExitDone, CheckReport(CheckCells(screen.icons, files), screen.clientSize, language),
          NotReadNote(files)};
}

// Starts as RunCheck does, but compares the cells to plan which icon files to rewrite. The report
// is made only after the writing succeeded, so it does not describe files that failed to be
// replaced.
CommandOutput RunCapture(const Command& command, texts::Language language, game::GamePort& port,
                         files::FilePort& store) {
  auto loaded = LoadOrFail(store);
  if (auto* failed = std::get_if<CommandOutput>(&loaded)) return *failed;
  const IconFiles& files = std::get<IconFiles>(loaded);
  const auto read = ReadGameScreen(port, command.title);
  if (auto* error = std::get_if<std::string>(&read))
    return {kExitFailed, "", NotReadNote(files) + *error + "\n"};

  const GameScreen& screen = std::get<GameScreen>(read);
  const CapturePlan plan = PlanCapture(screen.icons, files);
  // All of the plan's files go in one Replace call, so that a failure can be told as a number out
  // of the whole plan.
  if (const auto failure = store.Replace(plan.writes, files::Folders::Create))
    return {kExitFailed, "", NotReadNote(files) + FailureText(*failure, plan.writes.size())};
  // With no cell recognised the report is still printed, as it is the explanation, but the exit
  // code is kExitFailed so that a script can notice.
  return {plan.AnyRecognised() ? kExitDone : kExitFailed,
          CaptureReport(plan, screen.clientSize, language), NotReadNote(files)};
}

// Works in two stages: every icon is extracted and encoded in memory, then all are written
// together. A source that cannot be read thus leaves the present icon files untouched.
CommandOutput RunExtract(const Command& command, texts::Language language,
                         files::FilePort& store) {
  auto bytes = store.Read(command.file, kLargestFile);
  if (auto* error = std::get_if<files::FileError>(&bytes))
    return {kExitFailed, "", error->message + "\n"};
  SkillIconSet set;
  std::vector<files::FileToReplace> writes;
  // Both kinds of exception caught here arise before the first write, so their messages need not
  // say which files were changed.
  try {
    set = ExtractSkillIcons(std::get<std::vector<std::uint8_t>>(bytes), command.extract);
    writes.reserve(kIconCount);
    // Icon `index` lands at writes[index]. The report below depends on this order, since it takes
    // each file's title from its position.
    for (int index = 0; index < kIconCount; ++index)
      writes.push_back({IconFileName(index), EncodeIconFile(set.icons[static_cast<std::size_t>(index)])});
  } catch (const ExtractError& error) {
    return {kExitFailed, "", command.file + ": " + error.what() + "\n"};
  } catch (const std::bad_alloc&) {
    return {kExitFailed, "", command.file + ": not enough memory to read it.\n"};
  }

  CommandOutput output;
  output.out = "Read the skill icons from " + set.source +
               (command.extract.rgb565 ? ", in a 16-bit display's colours" : "") + ".\n";
  // On failure a fresh output is returned and the text gathered so far is dropped, so the player
  // does not read of a success beside the error.
  if (const auto failure = store.Replace(writes, files::Folders::Create))
    return {kExitFailed, "", FailureText(*failure, writes.size())};
  for (std::size_t i = 0; i < writes.size(); ++i)
    output.out +=
        "wrote " + writes[i].name + " (" + IconTitle(static_cast<int>(i), language) + ")\n";
  // The 84 is spelt out here, in other messages and in the help, not taken from kIconCount: they
  // have to be changed together.
  output.out += "84 icon files written.\n";
  return output;
}

// The archive found as a run finds it, from the game window's program; the
// former files kept as a run keeps them.
CommandOutput RunExtractFromGame(const Command& command, game::GamePort& port,
                                 files::FilePort& store) {
  // A handle of 0 means that no window has this title. The window is the only lead to the game's
  // archives here, so there is nothing to fall back on.
  const game::WindowHandle window = port.FindTopLevelWindow(command.title);
  if (window == 0)
    return {kExitFailed, "", "No game window titled \"" + command.title +
                                 "\" is open. Start the game and try again (--title names a "
                                 "window of another title).\n"};
  // The try spans both the search for the archives and the replacing of the files, and turns only
  // a failed allocation into a message; other exceptions pass on to the caller.
  try {
    const auto found = gamefiles::FindGameIcons(port, store, window);
    if (const auto* why = std::get_if<std::string>(&found)) return {kExitFailed, "", *why + "\n"};
    const auto& game = std::get<gamefiles::GameIcons>(found);
    // The folder for the former files is chosen before ReplaceIconFiles runs and handed to it; the
    // folder reported at the end is the one in its result.
    const auto replaced =
        gamefiles::ReplaceIconFiles(store, game.icons, gamefiles::FormerIconsFolder(store));
    // A journal left behind: the files could not all be put back, as the message says.
    if (const auto* failure = std::get_if<files::FileError>(&replaced))
      return {kExitFailed, "",
              failure->message +
                  (store.SizeOf(gamefiles::kIconJournal) ? "\n" : "\nNo icon file was changed.\n")};
    // Archives that were passed over are listed before the one used, so the player can see why a
    // mod's icons were not taken.
    CommandOutput output;
    for (const std::string& unread : game.unread) output.out += "Passed over: " + unread + "\n";
    output.out += "Read the skill icons from " + std::string(gamefiles::kSkillAnimation) + " in " +
                  game.archive + ".\n";
    // An empty name means there is no folder of former files to tell of, and the line is left out.
    const std::string& former = std::get<gamefiles::ReplacedIcons>(replaced).formerFolder;
    if (!former.empty()) output.out += "The former icon files are in " + former + ".\n";
    output.out += "84 icon files written.\n";
    return output;
  } catch (const std::bad_alloc&) {
    return {kExitFailed, "", "Not enough memory to read the game's archives.\n"};
  }
}

// command.file is the folder to index, "Res" unless another was given. Skipped files and unread
// icons do not fail the command: the first are listed in the report, the second in `errors`, and
// the exit code stays kExitDone.
CommandOutput RunIndex(const Command& command, texts::Language language, files::FilePort& store) {
  const auto built = results::BuildIndex(store, command.file, results::LocalTimeText(), language);
  if (const auto* error = std::get_if<std::string>(&built)) return {kExitFailed, "", *error + "\n"};
  const results::OfflineIndex& index = std::get<results::OfflineIndex>(built);
  CommandOutput output;
  output.out = "Indexed " + std::to_string(index.indexed) + " captures of " +
               std::to_string(index.levelCount) + " level-ups in " + command.file + ": wrote " +
               index.indexFile + ", " + index.pageFile + " and " + index.treeFile + ".\n";
  if (!index.skipped.empty()) {
    output.out += "Skipped " + std::to_string(index.skipped.size()) +
                  " files, left as they are:\n";
    for (const std::string& skipped : index.skipped) output.out += "  " + skipped + "\n";
  }
  if (!index.iconProblems.empty()) {
    output.errors = ProblemsText(index.iconProblems) + std::to_string(index.iconProblems.size()) +
                    " of the 84 icon files could not be read, so the index names no cell.\n";
  }
  return output;
}

// command.folders are the sources and command.file the destination. Gaps in the merged run are no
// failure.
CommandOutput RunMerge(const Command& command, texts::Language language, files::FilePort& store) {
  const auto merged = results::MergeRuns(store, command.folders, command.file, language);
  if (const auto* error = std::get_if<std::string>(&merged)) return {kExitFailed, "", *error + "\n"};
  const results::MergedRun& run = std::get<results::MergedRun>(merged);
  CommandOutput output;
  output.out = "Merged " + std::to_string(command.folders.size()) + " folders of a run of " +
               std::to_string(run.levelCount) + " level-ups into " + command.file + ": " +
               std::to_string(run.paths) + " index lines, " + std::to_string(run.captures) +
               " captures; wrote index.csv, tree.csv, index.html and run.ini.\n";
  // Each missing range is printed as a complete command line, ready to be run on any of the
  // computers.
  if (!run.missing.empty()) {
    output.out += "Paths that no folder holds; these drive them:\n";
    for (const std::string& range : run.missing) output.out += "  vetlomar.exe --paths " + range + "\n";
  }
  return output;
}

// A folder's path as Explorer hands it over: "C:\\Games\\Vetlomar\\Res".
bool IsPath(const std::string& argument) {
  // One backslash, slash or colon is enough. A bare folder name such as "Res" has none, so without
  // the word merge it is refused as an unknown command.
  return argument.find_first_of("\\/:") != std::string::npos;
}

}  // namespace

// Takes the arguments by value because TakeLanguage erases from them; the caller's list stays
// whole.
std::variant<Command, std::string> ParseCommand(std::vector<std::string> arguments) {
  Command command;
  // Has to come first: afterwards element 0 is the command even for `--lang ru check`, and `--lang
  // ru` alone leaves an empty list and "No command given."
  if (auto error = TakeLanguage(arguments, command.language)) return *std::move(error);
  if (arguments.empty()) return "No command given.";
  const std::string& name = arguments[0];
  // Must be tested before IsPath, which would take the slash in "/?" for a dropped folder and
  // start a merge.
  if (name == "help" || name == "--help" || name == "-h" || name == "/?") {
    if (arguments.size() > 1) return "help takes no arguments.";
    return command;
  }
  if (name == "extract") {
    command.kind = CommandKind::Extract;
  } else if (name == "capture") {
    command.kind = CommandKind::Capture;
  } else if (name == "check") {
    command.kind = CommandKind::Check;
  } else if (name == "index") {
    command.kind = CommandKind::Index;
    // index and merge read their own arguments and return without ParseOptions, so neither takes
    // --title.
    if (arguments.size() > 2) return "index takes one folder at most.";
    command.file = arguments.size() == 2 ? arguments[1] : "Res";
    if (command.file.empty()) return "index needs a folder name, or none for Res.";
    return command;
  } else if (name == "merge" || IsPath(name)) {
    // Folders dropped on the program in Explorer come with no command.
    command.kind = CommandKind::Merge;
    command.file = "Merged";
    // After the word merge the folders start at 1. When folders were dropped, element 0 is itself
    // the first folder and must not be passed over.
    for (std::size_t at = name == "merge" ? 1 : 0; at < arguments.size(); ++at) {
      if (arguments[at] == "--into") {
        // Steps onto the value, and the loop's own step then passes it. The size is compared
        // first, so the element is read only when it exists. `merge A B --into C` gives the
        // folders A and B and the destination C; a second --into replaces the first.
        if (++at == arguments.size() || arguments[at].empty()) return "--into needs a folder.";
        command.file = arguments[at];
      } else {
        command.folders.push_back(arguments[at]);
      }
    }
    // Reached with no folder by `merge` alone or by `merge --into C`.
    if (command.folders.empty()) return "merge needs the folders of a run's ranges.";
    return command;
  } else {
    return "Unknown command \"" + name + "\".";
  }
  return ParseOptions(std::move(command), arguments);
}

std::string HelpText() {
  // The first piece is made a std::string because two char pointers cannot be joined with +. The
  // default titles are put in from the game constants, so the help follows them when they change.
  return std::string("usage: ") + kProgramName + " <command> [options]\n" +
         "\n"
         "Run it in the utility's folder, where vetlomar.exe is: the icon files are\n"
         "Data\\Skills\\44x44\\LSS.bmp there (L the level 0-2, SS the skill 01-28), the files\n"
         "the utility's conditions compare the hero's skill cells with.\n"
         "\n"
         "Commands:\n"
         "  extract <file.lod|file.def> [--colors 565] [--def NAME]\n"
         "      Writes all 84 icon files from the game's own archive (or one animation\n"
         "      file). --colors 565: in the colours a 16-bit display shows. --def: the\n"
         "      animation to take from the archive when it is not found by itself.\n"
         "  extract --from-game [--title TEXT]\n"
         "      With the game running: writes the 84 icon files from the archives of its\n"
         "      folder's Data, as the utility finds them at a run's start (a mod's archive\n"
         "      over H3sprite.lod). The former files go to Data\\Skills\\44x44-former-N.\n"
         "  capture [--title TEXT]\n"
         "      With the game's hero screen open: recognises the icon in each of the eight\n"
         "      skill cells and rewrites its file with the exact pixels the game shows.\n"
         "      A cell it cannot tell for certain is left alone.\n"
         "  check [--title TEXT]\n"
         "      With the hero screen open: says for each cell whether its icon file matches\n"
         "      the screen exactly (as a run compares it), nearly (run capture), or not at all.\n"
         "  index [FOLDER]\n"
         "      Builds FOLDER\\index.csv, FOLDER\\index.html and FOLDER\\tree.csv (default\n"
         "      Res) from the captures in it, named by their paths (LRRL.bmp), with the icon\n"
         "      files of this folder: for runs made before the index existed, or folders\n"
         "      merged from several machines. Other files are listed and left as they are.\n"
         "  merge FOLDER... [--into FOLDER]\n"
         "      Puts together the Res folders of one run driven in ranges on several\n"
         "      computers (vetlomar.exe --paths A-B on each) into FOLDER (default Merged):\n"
         "      every index line, the captures, one journal, tree.csv and the page, as one\n"
         "      run over all the ranges writes them. Folders of another run or another save\n"
         "      are refused; the paths no folder holds are listed with the ranges that drive\n"
         "      them. Folders dropped on the program in Explorer are merged the same way.\n"
         "  help\n"
         "      This text.\n"
         "\n"
         "--title: the game window's title; default \"" + game::kRussianGameTitle + "\".\n"
         "  \"english\" stands for \"" + game::kEnglishGameTitle + "\", \"russian\" for the default.\n"
         "--lang en|ru, with any command: the language the reports and the index name the\n"
         "  skills in (\"Leadership, Basic\" or \"Лидерство, Базовый\"); default the one in\n"
         "  vetlomar.ini in this folder, as the utility keeps it, or Russian.\n"
         "\n"
         "Exit codes: 0 done, 1 failed (the message says why), 2 bad arguments.\n";
}

CommandOutput RunIconTool(const std::vector<std::string>& arguments, game::GamePort& port,
                          files::FilePort& files) {
  const auto parsed = ParseCommand(arguments);
  if (auto* error = std::get_if<std::string>(&parsed))
    return {kExitUsage, "", *error + "\n\n" + HelpText()};
  const Command& command = std::get<Command>(parsed);
  // --lang wins over the setting, and the settings file is then not read at all.
  const texts::Language language = command.language ? *command.language : SettingLanguage(files);
  switch (command.kind) {
    // Help that was asked for is a success and goes to `out`; the help after a bad command goes to
    // `errors` with kExitUsage.
    case CommandKind::Help: return {kExitDone, HelpText(), ""};
    case CommandKind::Extract:
      return command.fromGame ? RunExtractFromGame(command, port, files)
                              : RunExtract(command, language, files);
    case CommandKind::Capture: return RunCapture(command, language, port, files);
    case CommandKind::Check: return RunCheck(command, language, port, files);
    case CommandKind::Index: return RunIndex(command, language, files);
    case CommandKind::Merge: return RunMerge(command, language, files);
  }
  // Each CommandKind returns inside the switch, so only a value outside the enumeration comes
  // here. A new kind needs its own case, or it ends as a usage error.
  return {kExitUsage, "", HelpText()};
}

}  // namespace vetlomar::icontool
