// The window's caption while a run goes: how far it is and, once two paths
// are done, about how long the rest will take. The caption is what the task
// bar button and Alt+Tab show while the game covers the window.
#pragma once

#include <cstdint>
#include <string>

#include "run/run_services.h"
#include "texts/window_texts.h"

namespace vetlomar::ui {

// "40 с" below a minute, up to the next ten seconds and never less than ten;
// "1 мин 20 с" (or "3 мин") below ten minutes, to the nearest ten seconds;
// "45 мин" below an hour and "2 ч 10 мин" (or "2 ч") from an hour on, to the
// nearest minute; "2 h 10 min" in English.
std::string TimeLeftText(std::uint64_t milliseconds,
                         const texts::WindowTexts& words = texts::kRussianWindowTexts);

// The step's caption with the progress after it: "Vetlomar: Шаг 2 — путь 37
// из 1024, осталось ≈ 2 ч 10 мин".; while the paths that did not fit are driven
// again, their count: "Vetlomar: Шаг 2 — повторный проход: 3 пути".
std::string ProgressCaption(const std::string& stepCaption, const run::RunProgress& progress,
                            const texts::WindowTexts& words = texts::kRussianWindowTexts);

}  // namespace vetlomar::ui
