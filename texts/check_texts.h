// The words of the tree's checks, one table for each language: why a path
// does not fit the tree of the other paths (index.csv's `check`, which the
// page quotes) and what was mended of an index that a run went on from. A
// "{}" is filled in by Filled, in order; a text of three forms is chosen by
// CountForm (one, a few, many). A level-up is named by its number. UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "texts/language.h"

namespace vetlomar::texts {

struct CheckTexts {
  // A count of skill levels: {} its word (countWords) or, past them, its digits.
  std::array<const char*, 3> levels;
  std::array<const char*, 6> countWords;  // 0 to 5

  // What the final skills tell of a path.
  const char* fewerLevels;      // {} the levels
  const char* moreLevels;       // {} the levels, {} the level-up
  const char* sameSkillsAs;     // {} the twin's letters, {} the level-up
  const char* keyNotTaken;      // {} and {} the two paths' letters, {} the level-up
  const char* notOneLevelEach;  // {} the paths (allPaths, pathsFrom), {} the level-up
  const char* allPaths;
  const char* pathsFrom;     // {} the node's letters
  const char* notAsTheGame;  // {} the level-up, {} whose paths (ofTheRun, fromNode)
  const char* ofTheRun;
  const char* fromNode;      // {} the node's letters
  const char* blankPicture;

  // What the level-up dialog told of a path.
  const char* dialogOffered;  // {} the offers, {} the level-up
  const char* offersBoth;     // {} and {} the two skills
  const char* offersAlone;    // {} the skill
  const char* offersNothing;
  const char* offeredOther;   // {} and {} the two paths' letters, {} the level-up

  // What was mended of an index read back: {} the count.
  std::array<const char*, 3> unreadableLines;
  std::array<const char*, 3> repeatedLines;
  std::array<const char*, 3> conflictingPaths;
  const char* unended;
  const char* reordered;
  const char* reformed;
};

const CheckTexts& CheckTextsOf(Language language);

// "one level", "two levels", "7 levels"; "на один уровень", "на 7 уровней".
std::string LevelsText(int count, Language language);

}  // namespace vetlomar::texts
