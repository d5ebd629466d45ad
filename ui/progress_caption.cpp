#include "ui/progress_caption.h"

#include <algorithm>

namespace vetlomar::ui {

std::string TimeLeftText(std::uint64_t milliseconds, const texts::WindowTexts& words) {
  constexpr std::uint64_t kMinute = 60'000;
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
