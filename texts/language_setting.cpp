#include "texts/language_setting.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vetlomar::texts {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

enum class Encoding { Utf8, Utf8Marked, Utf16Little, Utf16Big };

Encoding EncodingOf(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return Encoding::Utf8Marked;
  if (bytes.starts_with(kUtf16LittleMark)) return Encoding::Utf16Little;
  if (bytes.starts_with(kUtf16BigMark)) return Encoding::Utf16Big;
  return Encoding::Utf8;
}

void AppendUtf8(std::string& out, std::uint32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6);
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | point >> 12);
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | point >> 18);
    out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// UTF-16 units to UTF-8; a lone surrogate becomes U+FFFD, an odd last byte is dropped.
std::string FromUtf16(std::string_view bytes, bool big) {
  std::vector<std::uint32_t> units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(big ? first << 8 | second : second << 8 | first);
  }
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else {
      AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
  }
  return out;
}

// UTF-8 back to UTF-16 units, each sequence as the decoder above made it.
std::string ToUtf16(std::string_view text, bool big) {
  std::string out;
  const auto put = [&](std::uint32_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += big ? high : low;
    out += big ? low : high;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    if (point >= 0x10000) {
      put(0xD800 + ((point - 0x10000) >> 10));
      put(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      put(point);
    }
  }
  return out;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// One line of the file: its text and the line end after it ("\r\n", "\n",
// "\r", or none at the end of the file).
struct Line {
  std::string_view text;
  std::string_view end;
};

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t at = std::min(text.find_first_of("\r\n"), text.size());
    std::size_t endSize = at == text.size() ? 0 : 1;
    if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') endSize = 2;
    lines.push_back({text.substr(0, at), text.substr(at, endSize)});
    text.remove_prefix(at + endSize);
  }
  return lines;
}

// What a line says: a section's header, `key` in the [Vetlomar] section, or neither.
enum class Kind { Other, Section, OurSection, OurKey };

Kind KindOf(std::string_view line, bool inOurSection, std::string_view key) {
  line = Trimmed(line);
  if (line.starts_with('['))
    return line.ends_with(']') && SameLetters(Trimmed(line.substr(1, line.size() - 2)), "Vetlomar")
               ? Kind::OurSection
               : Kind::Section;
  const std::size_t equals = line.find('=');
  if (inOurSection && equals != std::string_view::npos &&
      SameLetters(Trimmed(line.substr(0, equals)), key))
    return Kind::OurKey;
  return Kind::Other;
}

}  // namespace

std::string IniText(std::string_view bytes) {
  switch (EncodingOf(bytes)) {
    case Encoding::Utf8: return std::string(bytes);
    case Encoding::Utf8Marked: return std::string(bytes.substr(kUtf8Mark.size()));
    case Encoding::Utf16Little: return FromUtf16(bytes.substr(2), false);
    case Encoding::Utf16Big: return FromUtf16(bytes.substr(2), true);
  }
  return std::string(bytes);
}

std::optional<std::string> SettingOf(std::string_view bytes, std::string_view key) {
  const std::string text = IniText(bytes);
  std::optional<std::string> value;
  bool inSection = false;
  for (const Line& line : LinesOf(text)) {
    const Kind kind = KindOf(line.text, inSection, key);
    if (kind == Kind::Section || kind == Kind::OurSection) inSection = kind == Kind::OurSection;
    if (kind == Kind::OurKey) value = std::string(Trimmed(line.text.substr(line.text.find('=') + 1)));
  }
  return value;
}

std::string WithSetting(std::string_view former, std::string_view key, std::string_view value) {
  const std::string setting = std::string(key) + "=" + std::string(value);
  const Encoding encoding = EncodingOf(former);
  const std::string text = IniText(former);
  const std::vector<Line> lines = LinesOf(text);
  // New lines end as the file's first line does.
  const std::string_view newEnd = !lines.empty() && !lines[0].end.empty() ? lines[0].end : "\r\n";

  std::string out;
  bool inSection = false, written = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Kind kind = KindOf(lines[i].text, inSection, key);
    if (kind == Kind::Section || kind == Kind::OurSection) inSection = kind == Kind::OurSection;
    if (kind == Kind::OurKey) {
      out += setting;
      written = true;
    } else {
      out += lines[i].text;
    }
    out += lines[i].end;
    // A section of ours without the key gets it right after its header.
    if (kind == Kind::OurSection && !written) {
      bool keyFollows = false;
      for (std::size_t k = i + 1; k < lines.size(); ++k) {
        const Kind later = KindOf(lines[k].text, true, key);
        if (later == Kind::Section || later == Kind::OurSection) break;
        keyFollows = keyFollows || later == Kind::OurKey;
      }
      if (!keyFollows) {
        if (lines[i].end.empty()) out += newEnd;
        out += setting;
        out += newEnd;
        written = true;
      }
    }
  }
  if (!written) {
    if (!lines.empty() && lines.back().end.empty()) out += newEnd;
    out += "[Vetlomar]";
    out += newEnd;
    out += setting;
    out += newEnd;
  }
  switch (encoding) {
    case Encoding::Utf8: return out;
    case Encoding::Utf8Marked: return std::string(kUtf8Mark) + out;
    case Encoding::Utf16Little: return std::string(kUtf16LittleMark) + ToUtf16(out, false);
    case Encoding::Utf16Big: return std::string(kUtf16BigMark) + ToUtf16(out, true);
  }
  return out;
}

Language LanguageFromSetting(std::string_view bytes) {
  const auto value = SettingOf(bytes, kLanguageKey);
  return value && SameLetters(*value, "en") ? Language::English : Language::Russian;
}

std::string LanguageSetting(Language language, std::string_view former) {
  return WithSetting(former, kLanguageKey, language == Language::English ? "en" : "ru");
}

bool WatchFromSetting(std::string_view bytes) { return SettingOf(bytes, kWatchKey) == "1"; }

std::string WatchSetting(bool watch, std::string_view former) {
  return WithSetting(former, kWatchKey, watch ? "1" : "0");
}

}  // namespace vetlomar::texts
