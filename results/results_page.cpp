#include "results/results_page.h"

namespace vetlomar::results {

std::string ResultsPage(const RunDescription&, const std::vector<PathEntry>&,
                        const skills::IconFiles&) {
  return "<!DOCTYPE html>\n";
}

}  // namespace vetlomar::results
