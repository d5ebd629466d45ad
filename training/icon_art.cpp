/*
 * Computes a skill's icon and a short beep by arithmetic alone. An icon is painted in layers on
 * one canvas: the frame covers the whole square, the background covers all but its border, and the
 * digits and level bars go on top, so the painters must run in that order. They do not check the
 * skill number or level themselves but rely on the check made before the first of them runs. The
 * beep is a fixed header followed by its samples, with the sizes in the header derived from the
 * sample count.
 */
#include "training/icon_art.h"

#include <cmath>
#include <stdexcept>

#include "files/little_endian.h"

namespace vetlomar::training {
namespace {

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b) << 16;
}

// Limits the value to one byte after rounding, because Rgb does not mask its arguments: a channel
// of 256 would spill into the next one.
int Clamp255(double value) {
  const long rounded = std::lround(value);
  return rounded < 0 ? 0 : rounded > 255 ? 255 : static_cast<int>(rounded);
}

// Hue in degrees, saturation and value 0..1.
std::uint32_t FromHsv(double hue, double saturation, double value) {
  // The hue circle is cut into six sectors of 60 degrees. c is the strongest channel, x the middle
  // one, and m is added to all three. Hue 120 at full saturation and value gives h = 2, c = 1, x =
  // 0 and m = 0, which is pure green.
  const double c = value * saturation;
  const double h = std::fmod(hue, 360.0) / 60.0;
  const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  const double m = value - c;
  return Rgb(Clamp255((r + m) * 255), Clamp255((g + m) * 255), Clamp255((b + m) * 255));
}

// Digits 3 wide and 5 high, one row per entry, the leftmost column in bit 2.
constexpr std::uint8_t kDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

constexpr int kGlyphScale = 3;
constexpr int kDigitWidth = 3 * kGlyphScale;
constexpr int kDigitHeight = 5 * kGlyphScale;
constexpr int kDigitGap = 3;

// Each bit of a row covers 3 by 3 pixels. Digit 1 has 2 (binary 010) in its top row, so for y 0 to
// 2 only x 3 to 5 is covered. The range test comes first because callers probe points outside the
// digit, which would index outside the table.
bool DigitCovers(int digit, int x, int y) {
  if (x < 0 || y < 0 || x >= kDigitWidth || y >= kDigitHeight) return false;
  return (kDigitRows[digit][y / kGlyphScale] >> (2 - x / kGlyphScale)) & 1;
}

class Canvas {
 public:
  // Points outside the icon are dropped, so Fill needs no clipping of its own.
  void Set(int x, int y, std::uint32_t color) {
    if (x >= 0 && y >= 0 && x < kIconSize && y < kIconSize) pixels_[y * kIconSize + x] = color;
  }
  std::uint32_t Get(int x, int y) const { return pixels_[y * kIconSize + x]; }
  void Fill(int left, int top, int width, int height, std::uint32_t color) {
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) Set(x, y, color);
  }
  const IconPixels& pixels() const { return pixels_; }

 private:
  IconPixels pixels_{};
};

// Bronze, silver, gold: the frame says the level even where the bars are hidden.
constexpr std::uint32_t kFrameColors[3] = {Rgb(141, 87, 43), Rgb(171, 177, 185),
                                           Rgb(219, 173, 47)};

void DrawFrame(Canvas& canvas, int level) {
  const std::uint32_t frame = kFrameColors[level];
  canvas.Fill(0, 0, kIconSize, kIconSize, Rgb(23, 17, 11));
  // Leaves a dark line one pixel wide at the rim. The background later covers everything from
  // pixel 4 inwards, so the level's colour stays visible in a ring three pixels wide.
  canvas.Fill(1, 1, kIconSize - 2, kIconSize - 2, frame);
}

constexpr int kShadeBands = 8;

// 11 and 28 share no factor, so the 28 skills get 28 different hues: skill 1 has 0 degrees, skill
// 2 about 141, skill 3 about 283.
void DrawBackground(Canvas& canvas, int number) {
  // Neighbouring numbers get hues far apart: 11 steps of 360/28 degrees each.
  const double hue = ((number - 1) * 11 % 28) * (360.0 / 28.0);
  const double saturation = number % 2 ? 0.70 : 0.55;
  // Shaded in bands of rows, so that all 84 icons together take fewer than
  // 256 colours: the game's animation file keeps one palette for every frame.
  for (int y = 0; y < 36; ++y) {
    // Whole-number division gives bands 0 to 7 of four or five rows each, and the value falls from
    // 0.92 to 0.52. The levels of a skill share these colours, so the backgrounds need at most 28
    // x 8 = 224.
    const int band = y * kShadeBands / 36;
    const double value = 0.92 - 0.40 * band / (kShadeBands - 1);
    for (int x = 0; x < 36; ++x)
      canvas.Set(kIconBorder + x, kIconBorder + y, FromHsv(hue, saturation, value));
  }
}

void DrawNumber(Canvas& canvas, int number) {
  const int tens = number / 10;
  const int ones = number % 10;
  // Two digits take 9 + 3 + 9 = 21 pixels and start at x = 11; a single digit starts at x = 17.
  const int width = tens ? 2 * kDigitWidth + kDigitGap : kDigitWidth;
  const int left = kIconBorder + (36 - width) / 2;
  const int top = kIconBorder + 4;
  auto covers = [&](int x, int y) {
    const int gx = x - left;
    const int gy = y - top;
    if (!tens) return DigitCovers(ones, gx, gy);
    return DigitCovers(tens, gx, gy) || DigitCovers(ones, gx - kDigitWidth - kDigitGap, gy);
  };
  const std::uint32_t ink = Rgb(253, 251, 241);
  const std::uint32_t outline = Rgb(29, 21, 37);
  for (int y = kIconBorder; y < kIconBorder + 36; ++y) {
    for (int x = kIconBorder; x < kIconBorder + 36; ++x) {
      // The outline is decided from the digit shapes, not from pixels already set, so the scan
      // order does not matter. Only the four direct neighbours count, which leaves diagonal
      // corners in the background colour.
      if (covers(x, y)) {
        canvas.Set(x, y, ink);
      } else if (covers(x - 1, y) || covers(x + 1, y) || covers(x, y - 1) || covers(x, y + 1)) {
        canvas.Set(x, y, outline);
      }
    }
  }
}

void DrawLevelBars(Canvas& canvas, int level) {
  constexpr int kBarWidth = 8;
  constexpr int kBarGap = 3;
  constexpr int kBarTop = kIconBorder + 26;
  const int left = kIconBorder + (36 - (3 * kBarWidth + 2 * kBarGap)) / 2;
  for (int bar = 0; bar < 3; ++bar) {
    const int x = left + bar * (kBarWidth + kBarGap);
    // The dark plate is one pixel larger than the bar on every side. Plates are 10 wide at a pitch
    // of 11, so one column of background stays between them.
    canvas.Fill(x - 1, kBarTop - 1, kBarWidth + 2, 6, Rgb(29, 21, 37));
    canvas.Fill(x, kBarTop, kBarWidth, 4, bar <= level ? Rgb(255, 215, 61) : Rgb(77, 67, 59));
  }
}

// The array type admits only four-letter literals, and the closing zero byte is left out.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

IconPixels SkillIcon(int number, int level) {
  if (number < 1 || number > 28 || level < 0 || level > 2)
    throw std::out_of_range("no icon for this skill and level");
  Canvas canvas;
  DrawFrame(canvas, level);
  DrawBackground(canvas, number);
  DrawNumber(canvas, number);
  DrawLevelBars(canvas, level);
  return canvas.pixels();
}

std::vector<std::uint8_t> BlipWave() {
  constexpr std::uint32_t kRate = 22050;
  // 22050 * 150 / 1000 is cut to 3307 samples, which makes 6614 bytes of data.
  constexpr std::uint32_t kSamples = kRate * 150 / 1000;
  constexpr double kPi = 3.14159265358979323846;
  constexpr std::uint32_t kDataSize = kSamples * 2;

  std::vector<std::uint8_t> out;
  out.reserve(44 + kDataSize);
  PutTag(out, "RIFF");
  // A RIFF size leaves out the tag and the size field itself: 44 header bytes less 8, plus the
  // data.
  files::Append32(out, 36 + kDataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  files::Append32(out, 16);
  files::Append16(out, 1);  // PCM
  files::Append16(out, 1);  // mono
  files::Append32(out, kRate);
  files::Append32(out, kRate * 2);  // bytes per second
  files::Append16(out, 2);          // block align
  files::Append16(out, 16);         // bits per sample
  PutTag(out, "data");
  files::Append32(out, kDataSize);
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A quick rise and a linear fall keep the beep free of clicks.
    const double attack = std::fmin(1.0, i / (kRate * 0.005));
    // The rise takes 5 ms, about 110 samples. The envelope never exceeds 1 and the sample is
    // halved, so the 16-bit value cannot overflow.
    const double envelope = attack * (1.0 - static_cast<double>(i) / kSamples);
    const double sample = 0.5 * envelope * std::sin(2 * kPi * 880.0 * t);
    const auto value = static_cast<std::int16_t>(std::lround(sample * 32767));
    files::Append16(out, static_cast<std::uint16_t>(value));
  }
  return out;
}

}  // namespace vetlomar::training
