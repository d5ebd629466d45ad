// The tree of level-ups held to what the level-up dialog showed: the run
// reads each level-up's two offers during its cheat wait (run/offer_reading.h),
// and every path through a node saw that node's dialog. Where the offers a
// path read differ from those of its node, its keys went out of step before
// that level-up (a lost key, a mod's extra dialog): that is a check of the
// path, whatever its final skills say.
#pragma once

#include <vector>

#include "results/choice_tree.h"
#include "results/path_index.h"

namespace vetlomar::results {

// `ordered` are the entries of `tree` in path order, as BuildChoiceTree
// worked it out from their final skills. Sets the tree's DialogRead and each
// node's mark and seen offers (the reading most of the paths through it
// agree on, those the tree found wrong counted only where no other path read
// it; of two as common, the one the final skills imply), and gives a path
// that the final skills found no fault with, as its check, the first
// level-up whose dialog did not offer what most paths through its node read:
// "the dialog offered X and Y at level-up k"; where the node's two paths
// read it differently, both: "LRLL or LRLR: one of them was offered other
// skills at level-up k". A dialog that named nothing on any path leaves
// every node and check alone. The checks are in `language`, their skills
// named in it.
void CheckWithDialog(const std::vector<const PathEntry*>& ordered, ChoiceTree& tree,
                     texts::Language language);

// "Wisdom Expert and Logistics Basic", "Wisdom Expert alone", "nothing";
// "Мудрость Эксперт и Логистика Базовый", "только Мудрость Эксперт", "ничего".
std::string OffersText(const run::DialogOffers& offers,
                       texts::Language language = texts::Language::Russian);

}  // namespace vetlomar::results
