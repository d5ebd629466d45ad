// The results page's style and script. The script, results/page/*.js as the
// build joins and squeezes it, builds the page's views from the data the page
// carries (results/page_data.h): the tree of choices, the route finder and the
// groups by final skills; the markup around them is results_page.cpp's.
#pragma once

namespace vetlomar::results {

extern const char* const kPageStyle;
extern const char* const kPageScript;

}  // namespace vetlomar::results
