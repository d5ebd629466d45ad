// page-script: prints the results page's script as the program carries it,
// squeezed, for node to check that the squeeze left a script that parses.
#include <cstdio>

#include "results/page_script.h"

int main() { return std::fputs(vetlomar::results::kPageScript, stdout) < 0 ? 1 : 0; }
