/*
 * Builds the caption shown during a run: the step's caption, then either the count of paths being
 * driven again or the current path out of all, with the time left if it is known. TimeLeftText
 * words that time more coarsely the longer it is.
 */
#include "ui/progress_caption.h"

#include <algorithm>

namespace vetlomar::ui {

std::string TimeLeftText(std::uint64_t milliseconds, const texts::WindowTexts& words) {
  constexpr std::uint64_t kMinute = 60'000;
  constexpr std::uint64_t kTenSeconds = 10'000;
  // Below a minute, up to the next ten seconds: the last path never shows a
  // minute that is not there.
  const std::uint64_t tensUp =
      std::max<std::uint64_t>(1, (milliseconds + kTenSeconds - 1) / kTenSeconds);
  // 45,000 ms gives 50 seconds and 0 gives 10. From 50,001 ms tensUp is 6, and the next branch
  // says one minute.
  if (tensUp < 6) return texts::Filled(words.seconds, {std::to_string(tensUp * 10)});
  if (milliseconds < 10 * kMinute) {
    // Rounds to the nearest ten seconds: 95,000 ms is 1 minute 40 seconds.
    const std::uint64_t tens = std::max<std::uint64_t>(6, (milliseconds + kTenSeconds / 2) / kTenSeconds);
    std::string text = texts::Filled(words.minutes, {std::to_string(tens / 6)});
    if (tens % 6 != 0) text += " " + texts::Filled(words.seconds, {std::to_string(tens % 6 * 10)});
    return text;
  }
  // Whole minutes from here: 3,599,999 ms rounds to 60 and reads as one hour.
  const std::uint64_t minutes = std::max<std::uint64_t>(1, (milliseconds + kMinute / 2) / kMinute);
  if (minutes < 60) return texts::Filled(words.minutes, {std::to_string(minutes)});
  std::string text = texts::Filled(words.hours, {std::to_string(minutes / 60)});
  if (minutes % 60 != 0) text += " " + texts::Filled(words.minutes, {std::to_string(minutes % 60)});
  return text;
}

std::string ProgressCaption(const std::string& stepCaption, const run::RunProgress& progress,
                            const texts::WindowTexts& words) {
  if (progress.again) {
    const std::size_t form = texts::CountForm(progress.paths, words.language);
    return stepCaption + texts::Filled(words.drivingAgain[form], {std::to_string(progress.paths)});
  }
  std::string caption = stepCaption + texts::Filled(words.progress, {std::to_string(progress.path),
                                                                      std::to_string(progress.paths)});
  if (progress.leftMs)
    caption += texts::Filled(words.timeLeft, {TimeLeftText(*progress.leftMs, words)});
  return caption;
}

}  // namespace vetlomar::ui
