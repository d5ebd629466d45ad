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
// should); the innocent paths named, and in how many runs. Then the paths
// named in the good runs, which should be none.
//
//   bench-tree-check [--runs R] [--seed S] [--late]
//
// R runs of each kind for each hero and N (default 60). --late adds heroes of
// the same rules later in the game: five to seven skills, most at Expert.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "results/choice_tree.h"
#include "run/choice_path.h"
#include "skills/icon_set.h"
#include "training/game_model.h"
#include "training/level_up_offers.h"

namespace {

using namespace vetlomar;
using training::Hero;
using training::Skill;

enum class Fault { None, LostFirstKey, LostSecondKey, LostLevelUp };

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::LostFirstKey: return "lost first-offer key";
    case Fault::LostSecondKey: return "lost second-offer key";
    case Fault::LostLevelUp: return "lost level-up";
    case Fault::None: break;
  }
  return "none";
}

int IconOf(const Skill& skill) { return skills::IconIndexOf({.skill = skill.number, .level = skill.level}); }

run::DialogOffers OffersOf(const std::vector<Skill>& offers) {
  run::DialogOffers named{run::kOfferNotNamed, run::kOfferNotNamed};
  if (!offers.empty()) named.first = IconOf(offers[0]);
  if (offers.size() > 1) named.second = IconOf(offers[1]);
  return named;
}

// As the training game takes an offer: in place, or in the next free cell.
void Take(Hero& hero, const Skill& offer) {
  for (Skill& skill : hero.skills) {
    if (skill.number == offer.number) {
      skill.level = offer.level;
      return;
    }
  }
  hero.skills.push_back(offer);
}

// Path `letters` as the game plays it from `hero`, with `fault` at level-up
// `level` (1 to N): its final cells and what each dialog showed.
results::PathEntry Play(Hero hero, const std::string& letters, Fault fault, int level) {
  results::PathEntry entry{run::PathIndexOf(letters), letters, run::PathResult::Kept, {}, {}};
  for (int k = 1; k <= static_cast<int>(letters.size()); ++k) {
    if (fault == Fault::LostLevelUp && k == level) {
      // No dialog came: the run read nothing at its places.
      entry.offers.push_back({run::kOfferNotNamed, run::kOfferNotNamed});
      continue;
    }
    ++hero.level;
    std::vector<Skill> offers;
    training::DrawOffers(hero, offers);
    entry.offers.push_back(OffersOf(offers));
    if (offers.empty()) continue;
    std::size_t key = letters[static_cast<std::size_t>(k - 1)] == 'R' ? 1 : 0;
    if (k == level && fault == Fault::LostSecondKey) key = 0;
    if (k == level && fault == Fault::LostFirstKey) key = 1;
    Take(hero, offers[key < offers.size() ? key : 0]);
  }
  for (std::size_t cell = 0; cell < hero.skills.size(); ++cell)
    entry.cells[cell] = {skills::CellName::Kind::Exact, IconOf(hero.skills[cell])};
  return entry;
}

// Whether `fault` at `level` changes anything path `letters` does: a lost
// key only where two offers stood and the path chose the key that was lost.
bool Applies(const results::PathEntry& path, Fault fault, int level) {
  if (fault == Fault::LostLevelUp) return true;
  const run::DialogOffers& offers = path.offers[static_cast<std::size_t>(level - 1)];
  if (offers.second < 0) return false;
  const char letter = path.letters[static_cast<std::size_t>(level - 1)];
  return fault == Fault::LostSecondKey ? letter == 'R' : letter == 'L';
}

struct Tally {
  int runs = 0;
  int harmless = 0;
  int alone = 0;
  int ofTwo = 0;
  int missed = 0;
  long innocentPaths = 0;
  int runsWithInnocent = 0;
  void Add(const Tally& other) {
    runs += other.runs;
    harmless += other.harmless;
    alone += other.alone;
    ofTwo += other.ofTwo;
    missed += other.missed;
    innocentPaths += other.innocentPaths;
    runsWithInnocent += other.runsWithInnocent;
  }
};

// The faulty path's standing in the tree of `entries`.
void Score(const std::vector<results::PathEntry>& entries, std::uint32_t faulty, bool harmless,
           int levelCount, Tally& tally) {
  const results::ChoiceTree tree = results::BuildChoiceTree(entries, levelCount, texts::Language::English);
  ++tally.runs;
  const std::string& check = tree.paths[faulty].check;
  // Named as one of two: the check names the path and one other, which
  // bears the same check.
  std::uint32_t partner = ~0u;
  if (check.find(" or ") != std::string::npos && check.find(": one of them") != std::string::npos) {
    for (const results::PathFit& fit : tree.paths)
      if (fit.number != faulty && fit.check == check) partner = fit.number;
  }
  int innocent = 0;
  for (const results::PathFit& fit : tree.paths)
    innocent += fit.number != faulty && fit.number != partner && !fit.check.empty();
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
}

std::vector<results::PathEntry> GoodRun(const Hero& hero, int levelCount) {
  std::vector<results::PathEntry> entries;
  for (std::uint32_t j = 0; j < run::PathCount(levelCount); ++j)
    entries.push_back(Play(hero, run::LetterForm(run::BitForm(j, levelCount)), Fault::None, 0));
  return entries;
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
  for (const Fault fault : kFaults) {
    Tally total[2];
    for (int levelCount = 4; levelCount <= 8; ++levelCount) {
      Tally row[2];
      for (const Hero& hero : heroes) {
        const std::vector<results::PathEntry> good = GoodRun(hero, levelCount);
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
            if (Applies(path, fault, level)) places.emplace_back(path.number, level);
        if (places.empty()) continue;
        for (int r = 0; r < options.runs; ++r) {
          const auto [faulty, level] = places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(random)];
          std::vector<results::PathEntry> entries = good;
          entries[faulty] = Play(hero, good[faulty].letters, fault, level);
          const bool sameSkills = entries[faulty].cells == good[faulty].cells;
          Score(entries, faulty, sameSkills && entries[faulty].offers == good[faulty].offers, levelCount, row[0]);
          Score(WithoutDialogs(entries), faulty, sameSkills, levelCount, row[1]);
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
    std::printf("  %-22s all %6d | named %.2f %%, innocent named in %.2f %% of runs | named %.2f %%, innocent in %.2f %%\n",
                FaultName(fault), total[0].runs,
                share(total[0].alone + total[0].ofTwo, total[0].runs - total[0].harmless),
                share(total[0].runsWithInnocent, total[0].runs),
                share(total[1].alone + total[1].ofTwo, total[1].runs - total[1].harmless),
                share(total[1].runsWithInnocent, total[1].runs));
  }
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
    } else if (std::strcmp(argv[i], "--late") == 0) {
      options.late = true;
    } else {
      std::fprintf(stderr, "usage: bench-tree-check [--runs R] [--seed S] [--late]\n");
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  Bench("the training game's heroes", training::StartingHeroes(), options);
  if (options.late) Bench("heroes later in the game", LateHeroes(), options);
  std::printf("(%.1f s)\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}
