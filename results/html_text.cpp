// The text rules byte by byte, with nothing of the page's structure, so that
// each rule can be tested alone.
#include "results/html_text.h"

namespace vetlomar::results {
namespace {

// A no-break space is not in this set, so Collapsed keeps it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The labels are ASCII and Cyrillic: on those two this agrees with the
// script's toLowerCase, which lower-cases what is typed.
char32_t LowerCodePoint(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А to Я
  // This block sits 0x50 below its small letters: Ё, 0x401, becomes ё, 0x451.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ѐ to Џ, Ё among them
  return c;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // Bytes past the end count as zero bits, and '=' then stands for each digit that holds none of
    // the input: the lone byte 0x4D gives "TQ==".
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0u) |
                                (left > 2 ? std::uint32_t{bytes[i + 2]} : 0u);
    out += kDigits[(group >> 18) & 0x3F];
    out += kDigits[(group >> 12) & 0x3F];
    out += left > 1 ? kDigits[(group >> 6) & 0x3F] : '=';
    out += left > 2 ? kDigits[group & 0x3F] : '=';
  }
  return out;
}

}  // namespace

// Each character is replaced once, in a single pass, so the '&' of an entity just written is not
// escaped again. Text that is already escaped would be: "&lt;" becomes "&amp;lt;".
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Collapsed(std::string_view text) {
  std::string out;
  bool pending = false;
  for (const char c : text) {
    if (IsBlank(c)) {
      // A run of blanks is only remembered here and written before the next other character, so
      // blanks at either end vanish: " a \n b " gives "a b".
      pending = !out.empty();
      continue;
    }
    if (pending) out += ' ';
    pending = false;
    out += c;
  }
  return out;
}

std::string LowerCased(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(LowerCodePoint(lead));
      continue;
    }
    // The bounds test comes before the read of the second byte, so a lead byte that ends the text
    // is copied as it is.
    const bool twoBytes = (lead & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
                          (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80;
    if (!twoBytes) {
      out += utf8[i];  // longer sequences hold no letter that the labels use
      continue;
    }
    // Я is D0 AF, which decodes to 0x42F; its small letter 0x44F is written as D1 8F. The lead
    // byte can change too, so both are rebuilt.
    const char32_t lower = LowerCodePoint(static_cast<char32_t>(
        ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu)));
    out += static_cast<char>(0xC0 | (lower >> 6));
    out += static_cast<char>(0x80 | (lower & 0x3F));
    ++i;
  }
  return out;
}

std::string DataUri(std::string_view type, const std::vector<std::uint8_t>& bytes) {
  return "data:" + std::string(type) + ";base64," + Base64(bytes);
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  // Only spaces are cut, not tabs or line ends.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Joined(const std::vector<std::string>& texts, const char* separator) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : separator) + text;
  return joined;
}

}  // namespace vetlomar::results
