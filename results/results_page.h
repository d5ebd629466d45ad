// Res\index.html: one self-contained page that answers the player's question
// from the disk, with no network and no library: which choices give the hero
// which skills. A route finder lists the paths to wanted skills by a level,
// fastest first; the tree of choices shows each level-up's two offers down
// to the paths; the paths are grouped by the skills they end with, largest
// group first, with a search box; a table counts every skill and level seen;
// the paths that do not fit the tree are listed with the ranges that drive
// them again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/choice_tree.h"
#include "results/path_index.h"
#include "run/run_services.h"
#include "skills/icon_set.h"
#include "texts/language.h"

namespace vetlomar::results {

// A path that did not fit the others at the run's end, and was driven
// again with longer waits; its new capture and line replaced the old.
struct DrivenAgain {
  std::uint32_t number = 0;
  std::string letters;
  std::string before;        // why it did not fit
  bool sameSkills = false;   // it ended with the same skills again
  std::string now;           // why it still does not fit; "" when it fits now
  friend bool operator==(const DrivenAgain&, const DrivenAgain&) = default;
};

// What the page's header says about where its paths come from.
struct RunDescription {
  // The run's settings as it started; nothing for an index built offline
  // from a folder of captures.
  std::optional<run::TRunSettings> settings;
  // The conditions active at the start, "stop: Мудрость Эксперт" or
  // "never: Некромантия Базовый" ("стоп: …", "никогда: …" in a Russian run),
  // stop conditions first, in `language`.
  std::vector<std::string> conditions;
  std::string when;    // when the run started, or when the index was built: "2026-12-17 05:12"
  std::string source;  // offline: the folder the captures were read from
  std::uint32_t pathCount = 0;  // every path there is, 2^N; those not in the index are "left"
  std::vector<std::string> iconProblems;  // the icon files that could not be read
  // The language of its words, the skills' and levels' names among them.
  texts::Language language = texts::Language::Russian;
  // A fast run: the second path of every last pair derived, not driven.
  bool fast = false;
  // A fast run that read too few of its dialogs and drove every path from
  // some point on.
  bool fastModeLeft = false;
  // A run that watched the game: each fixed wait the most it waited.
  bool watch = false;
  // A run that went on from an index that had been damaged: what was
  // mended (index_reading.h) and where the file as it was is kept.
  std::string mended{};
  std::string damagedCopy{};  // "Res\\index.csv.damaged-1"
  // The pages of earlier runs kept aside in Res\earlier, relative to this one.
  std::vector<std::string> earlierRuns{};
  // The paths driven again at the run's end, in the order they were.
  std::vector<DrivenAgain> drivenAgain{};
};

// The whole page. The captures are the BMP files beside it, named by their
// paths; the icons of the skills shown are carried inside the page.
std::string ResultsPage(const RunDescription& run, const std::vector<PathEntry>& paths,
                        const ChoiceTree& tree, const skills::IconFiles& icons);

// N: the run's, or for an index built offline the length of its paths' letters.
int LevelCountOf(const RunDescription& run, const std::vector<PathEntry>& paths);

}  // namespace vetlomar::results
