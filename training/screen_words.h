// What the training game's screens say, in the language of its title: the
// Russian game's words with the Russian title, the English game's with the
// English one, skills and levels named as the utility's combos name them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/language.h"
#include "texts/window_texts.h"

namespace vetlomar::training {

struct ScreenWords {
  const char* map;
  const char* selectedHero;  // then the hero's name
  const char* level;         // ", level" after the name
  const char* mapKeys;
  const char* save;
  const char* doSave;
  const char* saved;
  const char* close;
  const char* load;
  const char* doLoad;
  const char* yourTurn;
  const char* loaded;  // then the save's name
  const char* message;
  const char* send;
  const char* reaches;  // between the hero's name and the new level
  const char* nothingToLearn;
  const char* choose;
  const char* heroLevel;  // {} the level, the skills, their most
  const char* heroKeys;
  texts::Language language;
};

constexpr ScreenWords kRussianScreens = {
    .map = "Карта приключений",
    .selectedHero = "Выбран герой: ",
    .level = ", уровень ",
    .mapKeys = "S - сохранить   L - загрузить   H - следующий герой   Tab - сообщение   "
               "Enter - окно героя",
    .save = "Сохранить игру",
    .doSave = "Enter - сохранить",
    .saved = "Игра сохранена",
    .close = "Enter - закрыть",
    .load = "Загрузить игру",
    .doLoad = "Enter - загрузить",
    .yourTurn = "Ваш ход",
    .loaded = "Загружена игра ",
    .message = "Сообщение",
    .send = "Enter - отправить",
    .reaches = " достигает уровня ",
    .nothingToLearn = "Нечему учиться",
    .choose = "1 / 2 - выбор   Enter - взять",
    .heroLevel = "Уровень {}, навыков {} из {}",
    .heroKeys = "Enter - закрыть   L - загрузить",
    .language = texts::Language::Russian,
};

constexpr ScreenWords kEnglishScreens = {
    .map = "Adventure map",
    .selectedHero = "Hero selected: ",
    .level = ", level ",
    .mapKeys = "S - save   L - load   H - next hero   Tab - message   Enter - hero screen",
    .save = "Save game",
    .doSave = "Enter - save",
    .saved = "Game saved",
    .close = "Enter - close",
    .load = "Load game",
    .doLoad = "Enter - load",
    .yourTurn = "Your turn",
    .loaded = "Loaded game ",
    .message = "Message",
    .send = "Enter - send",
    .reaches = " reaches level ",
    .nothingToLearn = "Nothing to learn",
    .choose = "1 / 2 - choose   Enter - take",
    .heroLevel = "Level {}, skills {} of {}",
    .heroKeys = "Enter - close   L - load",
    .language = texts::Language::English,
};

// "{}" filled in order, as the utility's own texts are.
using texts::Filled;

}  // namespace vetlomar::training
