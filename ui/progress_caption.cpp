#include "ui/progress_caption.h"

#include <algorithm>


namespace vetlomar::ui {

std::string TimeLeftText(std::uint64_t milliseconds) {
  constexpr std::uint64_t kMinute = 60'000;
  const std::uint64_t minutes = std::max<std::uint64_t>(1, (milliseconds + kMinute / 2) / kMinute);
  if (minutes < 60) return std::to_string(minutes) + " мин";
  std::string text = std::to_string(minutes / 60) + " ч";
  if (minutes % 60 != 0) text += " " + std::to_string(minutes % 60) + " мин";
  return text;
}

std::string ProgressCaption(const std::string& stepCaption, const run::RunProgress& progress) {
  std::string caption = stepCaption + " — путь " + std::to_string(progress.path) + " из " +
                        std::to_string(progress.paths);
  if (progress.leftMs) caption += ", осталось ≈ " + TimeLeftText(*progress.leftMs);
  return caption;
}

}  // namespace vetlomar::ui
