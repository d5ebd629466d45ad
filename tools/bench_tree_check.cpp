// bench-tree-check: how well the tree's check names a path whose keys went
// wrong. For every hero of the training game and N = 4 to 8 it makes the
// run's entries by the game model's own offers, every path right but one,
// into which one fault is put at a random place: a lost first-offer key (the
// path took the second offer where it chose the first), a lost second-offer
// key (the first where it chose the second) or a lost level-up (no dialog
// came, and the later choices went to the level-ups after it). Each run is
// checked twice: with the dialog readings a run makes (the path out of step
// reads the dialogs of the path it really followed), and with the final
// skills alone, as an index built from the captures.
//
// Printed for each fault kind and N: faults named alone, as one of two,
// missed, and harmless (the path ended as it should, and read what it
// should); the innocent paths named, and in how many runs (the candidates
// of a node not as the game offers among them). Then how many of the nodes
// the final skills alone get wrong the dialog check marks, and the paths
// named in the good runs, which should be none.
//
//   bench-tree-check [--runs R] [--seed S] [--late] [--show K]
//
// R runs of each kind for each hero and N (default 60). --late adds heroes of
// the same rules later in the game: five to eight skills, most at Expert.
// --show tells the first K runs with a fault missed or an innocent path
// named: the faulty path, every check and every node the dialog differs on.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "results/choice_tree.h"
#include "tools/fault_runs.h"
#include "training/game_model.h"

namespace {

using namespace vetlomar;
using training::Hero;
using tools::Fault;
using tools::FaultName;

struct Tally {
  int runs = 0;
  int harmless = 0;
  int alone = 0;
  int ofTwo = 0;
  int missed = 0;
  long innocentPaths = 0;
  int runsWithInnocent = 0;
  int runsWithInnocentBesidesShape = 0;  // an innocent path named, not only as a candidate of the game's shape
  void Add(const Tally& other) {
    runs += other.runs;
    harmless += other.harmless;
    alone += other.alone;
    ofTwo += other.ofTwo;
    missed += other.missed;
    innocentPaths += other.innocentPaths;
    runsWithInnocent += other.runsWithInnocent;
    runsWithInnocentBesidesShape += other.runsWithInnocentBesidesShape;
  }
};

// How many runs with a missed fault or an innocent path named are told
// whole (--show).
int shown = 0;
std::string placeShown;  // the run in hand: its hero, fault and level

void Show(const std::vector<results::PathEntry>& entries, const results::ChoiceTree& tree,
          std::uint32_t faulty, const char* what) {
  --shown;
  std::printf("    %s: %s, %s (%s)\n", what, placeShown.c_str(), entries[faulty].letters.c_str(),
              entries[faulty].offers.empty() ? "final skills only" : "with the dialog readings");
  for (const results::PathFit& fit : tree.paths)
    if (!fit.check.empty()) std::printf("      %s: %s\n", entries[fit.number].letters.c_str(), fit.check.c_str());
  for (std::size_t n = 0; n < tree.nodes.size(); ++n)
    if (tree.MarkOf(n) == results::DialogMark::Differs) std::printf("      node \"%s\" differs from the dialog\n", tree.nodes[n].prefix.c_str());
}

// The faulty path's standing in the tree of `entries`.
results::ChoiceTree Score(const std::vector<results::PathEntry>& entries, std::uint32_t faulty,
                          bool harmless, int levelCount, Tally& tally) {
  results::ChoiceTree tree = results::BuildChoiceTree(entries, levelCount, texts::Language::English);
  ++tally.runs;
  const std::string& check = tree.paths[faulty].check;
  // Named as one of two: the check names the path and one other, which
  // bears the same check.
  std::uint32_t partner = ~0u;
  if (check.find(" or ") != std::string::npos && check.find(": one of them") != std::string::npos) {
    for (const results::PathFit& fit : tree.paths)
      if (fit.number != faulty && fit.check == check) partner = fit.number;
  }
  int innocent = 0, besidesShape = 0;
  for (const results::PathFit& fit : tree.paths) {
    if (fit.number == faulty || fit.number == partner || fit.check.empty()) continue;
    ++innocent;
    besidesShape += !fit.check.starts_with("not as the game offers");
  }
  if (check.empty()) {
    if (harmless) ++tally.harmless;
    else ++tally.missed;
  } else if (partner != ~0u) {
    ++tally.ofTwo;
  } else {
    ++tally.alone;
  }
  tally.innocentPaths += innocent;
  tally.runsWithInnocent += innocent > 0;
  tally.runsWithInnocentBesidesShape += besidesShape > 0;
  if (shown > 0 && (innocent > 0 || (check.empty() && !harmless)))
    Show(entries, tree, faulty, innocent > 0 ? "innocent paths named" : "missed");
  return tree;
}

// The nodes that the tree of the final skills alone (`unseen`) gives as
// known and that are not the good run's (`good`), and of those the ones the
// dialog check marks as offering other skills (in `seen`).
void CountWrongNodes(const results::ChoiceTree& good, const results::ChoiceTree& unseen,
                     const results::ChoiceTree& seen, int& wrong, int& marked) {
  for (std::size_t n = 0; n < unseen.nodes.size() && n < good.nodes.size(); ++n) {
    if (unseen.nodes[n].known == results::NodeKnown::Partial || unseen.nodes[n] == good.nodes[n]) continue;
    ++wrong;
    marked += seen.MarkOf(n) == results::DialogMark::Differs;
  }
}

std::vector<results::PathEntry> WithoutDialogs(std::vector<results::PathEntry> entries) {
  for (results::PathEntry& entry : entries) entry.offers.clear();
  return entries;
}

// Made-up heroes later in the game, by the same rules.
std::vector<Hero> LateHeroes() {
  return {
      {"Late5", 0x1234ABCDu, 12, {{8, 2}, {3, 2}, {23, 2}, {24, 1}, {9, 1}}},
      {"Late6", 0x9E3779B9u, 15, {{1, 2}, {2, 2}, {13, 2}, {20, 2}, {28, 0}, {19, 1}}},
      {"Late7", 0x55AA55AAu, 18, {{15, 2}, {16, 2}, {17, 1}, {18, 2}, {8, 2}, {25, 2}, {9, 0}}},
      {"Late7b", 0x0F0F0F0Fu, 20, {{4, 2}, {5, 2}, {6, 2}, {7, 1}, {10, 2}, {11, 2}, {12, 1}}},
      {"Late8", 0xDEADBEEFu, 22, {{21, 2}, {22, 2}, {23, 1}, {24, 2}, {26, 2}, {27, 2}, {14, 0}, {3, 2}}},
  };
}

struct Options {
  int runs = 60;
  std::uint32_t seed = 20261218u;
  bool late = false;
};

void Bench(const char* title, const std::vector<Hero>& heroes, const Options& options) {
  constexpr Fault kFaults[] = {Fault::LostFirstKey, Fault::LostSecondKey, Fault::LostLevelUp};
  std::mt19937 random(options.seed);
  std::printf("%s: %zu heroes, %d runs of each fault for each hero and N\n", title, heroes.size(),
              options.runs);
  std::printf("  %-22s %2s %6s | %-38s | %-38s\n", "", "", "", "with the dialog readings",
              "final skills only");
  std::printf("  %-22s %2s %6s | %6s %6s %6s %6s %11s | %6s %6s %6s %6s %11s\n", "fault", "N", "runs",
              "alone", "of two", "missed", "harml.", "innocent", "alone", "of two", "missed", "harml.",
              "innocent");
  long goodNamed[2] = {0, 0};
  int goodRuns = 0;
  int wrongNodes = 0, marked = 0;
  for (const Fault fault : kFaults) {
    Tally total[2];
    for (int levelCount = 4; levelCount <= 8; ++levelCount) {
      Tally row[2];
      for (const Hero& hero : heroes) {
        const std::vector<results::PathEntry> good = tools::GoodRun(hero, levelCount);
        const results::ChoiceTree goodTree = results::BuildChoiceTree(good, levelCount);
        if (fault == kFaults[0]) {
          const auto named = [&](const std::vector<results::PathEntry>& entries) {
            long count = 0;
            for (const auto& fit : results::BuildChoiceTree(entries, levelCount).paths) count += !fit.check.empty();
            return count;
          };
          goodNamed[0] += named(good);
          goodNamed[1] += named(WithoutDialogs(good));
          ++goodRuns;
        }
        std::vector<std::pair<std::uint32_t, int>> places;
        for (const results::PathEntry& path : good)
          for (int level = 1; level <= levelCount; ++level)
            if (tools::FaultApplies(path, fault, level)) places.emplace_back(path.number, level);
        if (places.empty()) continue;
        for (int r = 0; r < options.runs; ++r) {
          const auto [faulty, level] = places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(random)];
          std::vector<results::PathEntry> entries = good;
          entries[faulty] = tools::PlayPath(hero, good[faulty].letters, fault, level);
          placeShown = hero.name + ", N = " + std::to_string(levelCount) + ", " + FaultName(fault) +
                       " at level " + std::to_string(level);
          const bool sameSkills = entries[faulty].cells == good[faulty].cells;
          const results::ChoiceTree seen =
              Score(entries, faulty, sameSkills && entries[faulty].offers == good[faulty].offers, levelCount, row[0]);
          const results::ChoiceTree unseen = Score(WithoutDialogs(entries), faulty, sameSkills, levelCount, row[1]);
          CountWrongNodes(goodTree, unseen, seen, wrongNodes, marked);
        }
      }
      const auto print = [](const char* name, int n, const Tally (&t)[2]) {
        std::printf("  %-22s %2s %6d |", name, n > 0 ? std::to_string(n).c_str() : "all", t[0].runs);
        for (const Tally& v : t)
          std::printf(" %6d %6d %6d %6d %5ld in %3d |", v.alone, v.ofTwo, v.missed, v.harmless,
                      v.innocentPaths, v.runsWithInnocent);
        std::printf("\n");
      };
      print(FaultName(fault), levelCount, row);
      total[0].Add(row[0]);
      total[1].Add(row[1]);
    }
    const auto share = [](int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; };
    std::printf("  %-22s all %6d | named %.2f %%, innocent named in %.2f %% of runs | named %.2f %%, innocent in %.2f %%"
                " (%.2f %% beside the candidates of the game's shape)\n",
                FaultName(fault), total[0].runs,
                share(total[0].alone + total[0].ofTwo, total[0].runs - total[0].harmless),
                share(total[0].runsWithInnocent, total[0].runs),
                share(total[1].alone + total[1].ofTwo, total[1].runs - total[1].harmless),
                share(total[1].runsWithInnocent, total[1].runs),
                share(total[1].runsWithInnocentBesidesShape, total[1].runs));
  }
  std::printf("  nodes the final skills alone give as known, and wrong: %d; of those marked by the dialog check: %d\n",
              wrongNodes, marked);
  std::printf("  good runs: %d (every hero, N = 4 to 8); paths named: %ld with the dialog readings, %ld on the final skills only\n",
              goodRuns, goodNamed[0], goodNamed[1]);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      options.runs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
      shown = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--late") == 0) {
      options.late = true;
    } else {
      std::fprintf(stderr, "usage: bench-tree-check [--runs R] [--seed S] [--late] [--show K]\n");
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  Bench("the training game's heroes", training::StartingHeroes(), options);
  if (options.late) Bench("heroes later in the game", LateHeroes(), options);
  std::printf("(%.1f s)\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}
