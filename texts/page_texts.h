// Every word of the results page, one table for each language: the words
// of the markup that the program writes, and those of the script that lays
// out the views, which the page carries in its data (ScriptWords). No word
// is written twice: the markup takes its own from here, the script its own
// from the page's data. A "{}" is filled in by Filled, in order; a text of
// three forms is chosen by CountForm (one, a few, many). UTF-8.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "texts/language.h"

namespace vetlomar::texts {

// One word of the script, by the key the script reads it with. Its forms:
// one text, or three for a count (CountForm); `forms` 1 or 3.
struct ScriptWord {
  const char* key;
  std::array<const char*, 3> text;
  int forms = 1;
};

struct PageTexts {
  const char* htmlLanguage;  // <html lang>
  const char* title;         // the page's title and its first heading

  // The header: the run's settings.
  const char* builtFrom;  // {} the folder of the captures
  const char* hero;
  const char* levelUps;
  const char* windowTitle;
  const char* mapSize;
  const char* mode;
  const char* modeFast;
  const char* modeFull;
  const char* modeWatching;  // after either, for a run whose waits watched the game
  const char* conditions;
  const char* conditionsNone;
  const char* stopCondition;   // {} the skill and level
  const char* neverCondition;  // {} the skill and level
  const char* ran;

  // The counts below the header: {} the count; stopped also {} the path.
  std::array<const char*, 3> paths;
  const char* kept;
  const char* derived;
  const char* dropped;
  const char* stoppedAt;
  const char* left;

  // Warnings.
  std::array<const char*, 3> iconFilesUnread;  // {} how many
  const char* noCellNamed;
  std::array<const char*, 3> notFitting;  // {} how many
  const char* dialogUnread;
  const char* fastModeLeft;
  const char* mended;       // {} what was mended
  const char* damagedKept;  // {} the copy
  const char* mendedDriven;
  const char* drivenAgain;
  const char* itWas;  // {} why it did not fit
  const char* sameSkillsAgain;
  const char* otherSkills;
  const char* nowFits;
  const char* stillNotFitting;  // {} why
  const char* earlierRuns;

  // The views' shells.
  const char* treeLink;
  const char* routesLink;
  const char* groupsLink;
  const char* skillsLink;
  const char* treeHeading;
  const char* treeIntro;  // L and R explained where the tree starts
  const char* routesHeading;
  const char* routesIntro;
  const char* addWanted;
  const char* addUnwanted;
  const char* byLevelUp;
  const char* byOf;  // between the limit and N
  const char* askWanted;
  const char* groupsHeading;
  const char* findSkill;
  const char* skillsHeading;
  const char* skillAndLevel;
  const char* pathsColumn;
  const char* firstPath;

  std::span<const ScriptWord> script;
};

const PageTexts& PageTextsOf(Language language);

}  // namespace vetlomar::texts
