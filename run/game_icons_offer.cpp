/*
 * Compares the icon files with the game's own icons before a run and, if the player agrees,
 * replaces them. Prepare returns false only after an error box, when undoing or replacing failed;
 * finding no icons, a match and a refusal all return true. The question is built apart, from texts
 * in the chosen language.
 */
#include "run/game_icons_offer.h"

#include <variant>

#include "gamefiles/game_icons.h"
#include "texts/window_texts.h"

namespace vetlomar::run {

std::string GameIconsQuestion(const std::string& archive, const std::string& formerFolder,
                              texts::Language language,
                              const std::vector<std::string>& unreadArchives) {
  const texts::WindowTexts& words = texts::WindowTextsOf(language);
  std::string question = texts::Filled(words.iconQuestion, {archive});
  for (const std::string& unread : unreadArchives)
    question += texts::Filled(words.iconUnreadArchive, {unread});
  if (!formerFolder.empty()) question += texts::Filled(words.iconFormerFolder, {formerFolder});
  return question;
}

bool GameIconsOffer::Prepare(game::WindowHandle gameWindow, RunUser& user) {
  // A replacement cut short is undone before the files are looked at.
  if (const auto failure = gamefiles::UndoCutShortReplacement(files_)) {
    user.ShowError(failure->message);
    return false;
  }
  const auto found = gamefiles::FindGameIcons(port_, files_, gameWindow);
  const auto* game = std::get_if<gamefiles::GameIcons>(&found);
  // Without icons from the game there is nothing to compare with, so the run goes on with the
  // files it has.
  if (game == nullptr || gamefiles::IconFilesMatch(files_, game->icons)) return true;

  bool anyFormer = false;
  // One existing file is enough to need a folder for the former ones, so the search stops at the
  // first.
  for (int i = 0; i < skills::kIconCount && !anyFormer; ++i)
    anyFormer = files_.SizeOf(skills::IconFileName(i)).has_value();
  // Empty when no icon file exists, which also drops the folder's sentence from the question.
  const std::string former = anyFormer ? gamefiles::FormerIconsFolder(files_) : std::string();
  if (!user.Confirm(GameIconsQuestion(game->archive, former, language_, game->unread))) return true;

  const auto replaced = gamefiles::ReplaceIconFiles(files_, game->icons, former);
  if (const auto* failure = std::get_if<files::FileError>(&replaced)) {
    user.ShowError(failure->message);
    return false;
  }
  // Reached only after a successful replacement. The check matters because calling an empty
  // std::function throws.
  if (iconsReplaced_) iconsReplaced_();
  return true;
}

}  // namespace vetlomar::run
