// The window's caption while a run goes: how far it is and, once two paths
// are done, about how long the rest will take. The caption is what the task
// bar button and Alt+Tab show while the game covers the window.
#pragma once

#include <cstdint>
#include <string>

#include "run/run_services.h"
#include "texts/window_texts.h"

namespace vetlomar::ui {

// "45 мин" below an hour, "2 ч 10 мин" (or "2 ч") from an hour on, to the
// nearest minute and never less than one; "2 h 10 min" in English.
std::string TimeLeftText(std::uint64_t milliseconds,
                         const texts::WindowTexts& words = texts::kRussianWindowTexts);

// The step's caption with the progress after it: "Vetlomar: Шаг 2 — путь 37
// из 1024, осталось ≈ 2 ч 10 мин".; while the paths that did not fit are driven
// again, their count: "Vetlomar: Шаг 2 — повторный проход: 3 пути".
std::string ProgressCaption(const std::string& stepCaption, const run::RunProgress& progress,
                            const texts::WindowTexts& words = texts::kRussianWindowTexts);

}  // namespace vetlomar::ui
