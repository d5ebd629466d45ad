// The results page's script squeezed at compile time: without its
// indentation, its comments and the blanks beside its punctuation
// outside its strings (all in single quotes; its regular expressions hold no
// blank). The utility carries the script inside the program, which has to
// stay small, and so does the page; a line joins the next where it cannot end
// a statement. A blank beside + or - goes too, but not from between two of
// them: a + +b stays two operators. The script keeps + and - apart from what
// follows them on the next line.
#pragma once

#include <cstddef>
#include <string_view>

namespace vetlomar::results {

constexpr bool Punctuation(char c) {
  return std::string_view("=<>!&|?:,;(){}[]*/").find(c) != std::string_view::npos;
}

constexpr bool Sign(char c) { return c == '+' || c == '-'; }

constexpr std::size_t Squeeze(std::string_view text, char* out) {
  std::size_t size = 0;
  const auto put = [&](char c) {
    if (out) out[size] = c;
    ++size;
  };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && !line.substr(first).starts_with("//")) {
      bool quoted = false;
      char last = '\n';
      for (std::size_t i = first; i < line.size(); ++i) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\n';
        // A comment after the code goes, from the blank before it: a
        // regular expression holds no blank, a string may hold " //".
        if (!quoted && c == ' ' && next == '/' && line.substr(i + 1).starts_with("//")) break;
        quoted = quoted != (c == '\'');
        const bool apart = Punctuation(last) || Punctuation(next) || Sign(last) != Sign(next);
        if (c == ' ' && !quoted && apart) continue;
        put(c);
        last = c;
      }
      // A line that ends so cannot end a statement without its semicolon.
      if (std::string_view(";{},(+|&?:=[").find(last) == std::string_view::npos) put('\n');
    }
    at = end + 1;
  }
  return size;
}

}  // namespace vetlomar::results
