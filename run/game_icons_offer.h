// The run's first question, once the game window is found and before
// anything is sent to it: when the icon files are not the icons the game
// shows, whether to take those from the game's archive.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/file_port.h"
#include "game/game_port.h"
#include "run/run_services.h"
#include "texts/language.h"

namespace vetlomar::run {

// The question, naming the archive, each archive searched before it that
// could not be read ("<full name>: <why>.") and, when there are former
// files, the folder they go to.
std::string GameIconsQuestion(const std::string& archive, const std::string& formerFolder,
                              texts::Language language = texts::Language::Russian,
                              const std::vector<std::string>& unreadArchives = {});

class GameIconsOffer final : public RunPreparation {
 public:
  // `iconsReplaced` is told once the 84 files hold the game's icons: what
  // was loaded from the former ones (the condition slots) is loaded again.
  GameIconsOffer(game::GamePort& port, files::FilePort& files, std::function<void()> iconsReplaced)
      : port_(port), files_(files), iconsReplaced_(std::move(iconsReplaced)) {}

  // No archive found or readable, or files equal to its icons: no question.
  // No: the files stay as they are. Yes: the files are replaced; false when
  // they cannot be (the error box has said why, and they are as they were).
  bool Prepare(game::WindowHandle gameWindow, RunUser& user) override;

  // The language of the runs to come, whose question it asks.
  void SetLanguage(texts::Language language) { language_ = language; }

 private:
  game::GamePort& port_;
  files::FilePort& files_;
  std::function<void()> iconsReplaced_;
  texts::Language language_ = texts::Language::Russian;
};

}  // namespace vetlomar::run
