// Every text that the window and the run's boxes show, one table for each
// language. The Russian table holds the texts as the utility has always shown
// them, byte for byte; the texts that were English from the start (the
// cancel, the hot key, the box captions, the about box's first lines) are the
// same in both.
// A "{}" in a text is filled in by Filled, in order. UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/language.h"

namespace vetlomar::texts {

struct WindowTexts {
  // The other language's name, as the menu command that switches to it.
  const char* otherLanguageCommand;

  // The window.
  const char* step1Caption;
  const char* step2Caption;
  std::array<const char*, 6> instructions;  // step 1's lines
  const char* beforeYouStart;  // below them, its lines apart by line breaks
  const char* heroLabel;
  const char* levelsLabel;
  const char* cheatSaveLabel;
  const char* titleLabel;
  const char* mapSizeCaption;
  // By map size index, with the blanks of their radio buttons.
  std::array<const char*, 4> mapSizes;
  const char* stopBox;
  const char* neverBox;
  const char* neverPanelClosed;
  const char* neverPanelOpen;
  const char* back;
  const char* next;
  const char* aboutCommand;
  const char* exitCommand;
  const char* resultsCommand;
  // The fast mode's toggle, the last command of the menu bar, as it reads
  // with the mode off and on: a menu bar shows no check mark.
  const char* fastModeOff;
  const char* fastModeOn;
  // The watching's toggle, after it: the command and its state, in the same manner.
  const char* watchModeOff;
  const char* watchModeOn;
  const char* about;  // {} the version
  const char* hotKeyFailed;
  const char* noResults;
  const char* pageNotOpened;  // {} the page's full path
  const char* resumeQuestion;  // {} the path's letters, its number from 1, the paths
  // Of a run cut short once every path was driven, while it drove again the
  // paths that do not fit the others.
  const char* resumeAgainQuestion;
  // The caption while a run goes, after the step's: {} the path, the paths;
  // then the time left, in hours and minutes.
  const char* progress;
  const char* timeLeft;
  // The caption while the paths that did not fit are driven again at the
  // run's end, after the step's: {} how many, in the form that number takes
  // (CountForm: one, a few, many).
  std::array<const char*, 3> drivingAgain;
  const char* hours;
  const char* minutes;
  const char* seconds;
  // Step 2's estimate of the run: {} the paths, {} their fixed waits.
  const char* estimate;
  // The same while the game is watched: how long watching takes is known
  // only as the run goes (mostly much less, more on a slow computer, where
  // the fixed waits would lose keys), so the figure is the fixed waits'.
  const char* estimateUnwatched;

  // The status line below step 2 at the end of a run: what ended it, with
  // the path ("{} of {}" as the caption counts them, or a stop's letters),
  // then on a line of its own what the run decided of its paths.
  const char* endCompleted;      // {} the paths decided
  const char* endStopped;        // {} the path's letters
  const char* endWindowGone;     // {} the path, {} the paths
  const char* endWindowMissing;
  const char* endInterrupted;    // {} the path, {} the paths: foreground lost or cancelled
  const char* endFailed;         // {} the path, {} the paths
  const char* endNotStarted;
  const char* tally;             // {} kept, {} dropped
  const char* tallyDerived;      // after it in a fast run: {} derived
  const char* quitAfterRun;      // a quit request taken during a run

  // The run's boxes.
  const char* applicationTitle;  // the information and error boxes' caption
  const char* confirmCaption;    // the questions' caption
  const char* windowMissing;
  const char* foregroundLost;
  const char* pauseQuestion;
  const char* cancelled;
  const char* noSkillQuestion;
  const char* iconQuestion;  // {} the game's archive
  const char* iconFormerFolder;  // after it when there are former files: {} their folder
  const char* iconUnreadArchive;  // after the archive, for each one passed over: {} its name and why

  // The table's language, whose rules the forms of a count follow (CountForm).
  Language language;
};

inline constexpr WindowTexts kRussianWindowTexts = {
    .otherLanguageCommand = "English",
    .step1Caption = "Vetlomar: Шаг 1",
    .step2Caption = "Vetlomar: Шаг 2",
    .instructions = {"", " 1. Запустите Герои III (Heroes III).", "",
                     " 2. Загрузите сэйв той игры, в которой нужно получить дерево прокачки героя.",
                     "", " 3. Нажмите кнопку \"Далее\"."},
    .beforeYouStart =
        "Перед началом:\n"
        "–  игра запущена в окне (800 на 600 или больше), не во весь экран;\n"
        "–  сэйв загружен, на экране карта приключений;\n"
        "–  во время прогона не трогайте мышь и клавиатуру; Escape — пауза;\n"
        "–  для пробы начните с учебной игры training-game.exe из пакета.",
    .heroLabel = "Задайте номер героя",
    .levelsLabel = "Задайте количество уровней прокачки героя",
    .cheatSaveLabel = "Сохранять временный чит-сэйв как <Исходное имя> +",
    .titleLabel = "Заголовок окна Героев",
    .mapSizeCaption = " Размер карты ",
    .mapSizes = {" Малая  ", " Средняя  ", " Большая  ", " Оч. большая "},
    .stopBox = " Остановить программу по достижению навыка ",
    .neverBox = "Никогда не выбирать навык",
    .neverPanelClosed = "Никогда не выбирать следующие навыки >>",
    .neverPanelOpen = "Никогда не выбирать следующие навыки <<",
    .back = "<< Назад",
    .next = "Далее >>",
    .aboutCommand = "?",
    .exitCommand = "Exit - <Ctrl+Q>",
    .resultsCommand = "Результаты",
    .fastModeOff = "Быстрый прогон: выкл",
    .fastModeOn = "Быстрый прогон: вкл",
    .watchModeOff = "Следить за игрой: ждать не дольше, чем нужно: выкл",
    .watchModeOn = "Следить за игрой: ждать не дольше, чем нужно: вкл",
    .about = "Vetlomar. Version {}\r\rWritten by the Vetlomar developers.\r\r"
             "Руководство: ПРОЧТИ.txt рядом с vetlomar.exe.",
    .hotKeyFailed = "Unable to assign <Ctrl>+Q as hotkey.",
    .noResults = "Результатов пока нет: страница Res\\index.html появляется, как только прогон "
                 "пройдёт первый путь.",
    .pageNotOpened = "Не удалось открыть страницу результатов в браузере. Откройте её в "
                     "браузере сами:\n\n{}",
    .resumeQuestion = "Продолжить прерванный прогон с пути {} ({} из {})?",
    .resumeAgainQuestion = "Продолжить прерванный прогон повторным проходом путей, которые не "
                           "сошлись с остальными?",
    .progress = " — путь {} из {}",
    .timeLeft = ", осталось ≈ {}",
    .drivingAgain = {" — повторный проход: {} путь", " — повторный проход: {} пути",
                     " — повторный проход: {} путей"},
    .hours = "{} ч",
    .minutes = "{} мин",
    .seconds = "{} с",
    .estimate = "{}, около {}",
    .estimateUnwatched = "{}, около {} без слежения",
    .endCompleted = "Прогон окончен, путей: {}",
    .endStopped = "Навык найден на пути {}",
    .endWindowGone = "Окно игры закрылось на пути {} из {}",
    .endWindowMissing = "Окно игры не найдено",
    .endInterrupted = "Прогон прерван на пути {} из {}",
    .endFailed = "Ошибка на пути {} из {}",
    .endNotStarted = "Прогон не начат",
    .tally = "оставлено {}, отброшено {}",
    .tallyDerived = ", выведено {}",
    .quitAfterRun = "Программа закроется после прогона",
    .applicationTitle = "Vetlomar",
    .confirmCaption = "Confirm",
    .windowMissing = "Не найдено окно Героев 3!",
    .foregroundLost = "Работа программы остановлена!",
    .pauseQuestion = "Приостановить работу программы?",
    .cancelled = "Program was cancelled!",
    .noSkillQuestion = "На первом пути не узнан ни один навык: значки не из этой игры, у окна "
                       "игры другой размер или не открыт экран героя. Продолжить прогон?",
    .iconQuestion = "Значки навыков в папке Data\\Skills\\44x44 отличаются от значков игры или "
                    "отсутствуют: с ними условия не найдут навыков на экране игры.\n\nВзять "
                    "значки из архива игры\n{}?",
    .iconFormerFolder = "\n\nПрежние файлы будут сохранены в папке {}.",
    .iconUnreadArchive = "\n\nАрхив, который игра смотрит раньше, не прочесть: {}",
    .language = Language::Russian,
};

inline constexpr WindowTexts kEnglishWindowTexts = {
    .otherLanguageCommand = "Русский",
    .step1Caption = "Vetlomar: Step 1",
    .step2Caption = "Vetlomar: Step 2",
    .instructions = {"", " 1. Start Heroes III.", "",
                     " 2. Load the save of the game whose hero's level-up tree you want.", "",
                     " 3. Press the \"Next\" button."},
    .beforeYouStart =
        "Before you start:\n"
        "–  the game runs in a window (800 by 600 or larger), not in full screen;\n"
        "–  the save is loaded and the adventure map shows;\n"
        "–  leave the mouse and the keyboard alone during the run; Escape pauses it;\n"
        "–  to try it first, start with the training game training-game.exe of the package.",
    .heroLabel = "Hero number",
    .levelsLabel = "Number of the hero's level-ups",
    .cheatSaveLabel = "Keep the temporary cheat save as <its name> +",
    .titleLabel = "Game window title",
    .mapSizeCaption = " Map size ",
    .mapSizes = {" Small  ", " Medium  ", " Large  ", " Extra large "},
    .stopBox = " Stop the run when the skill shows ",
    .neverBox = "Never take the skill",
    .neverPanelClosed = "Never take these skills >>",
    .neverPanelOpen = "Never take these skills <<",
    .back = "<< Back",
    .next = "Next >>",
    .aboutCommand = "?",
    .exitCommand = "Exit - <Ctrl+Q>",
    .resultsCommand = "Results",
    .fastModeOff = "Fast run: off",
    .fastModeOn = "Fast run: on",
    .watchModeOff = "Watch the game: wait no longer than needed: off",
    .watchModeOn = "Watch the game: wait no longer than needed: on",
    .about = "Vetlomar. Version {}\r\rWritten by the Vetlomar developers.\r\r"
             "The guide: README.txt beside vetlomar.exe.",
    .hotKeyFailed = kRussianWindowTexts.hotKeyFailed,
    .noResults = "No results yet: the page Res\\index.html appears as soon as a run has finished "
                 "its first path.",
    .pageNotOpened = "The results page could not be opened in a browser. Open it in a browser "
                     "yourself:\n\n{}",
    .resumeQuestion = "Go on with the run cut short, from path {} ({} of {})?",
    .resumeAgainQuestion = "Go on with the run cut short by driving again the paths that do not "
                           "fit the others?",
    .progress = " — path {} of {}",
    .timeLeft = ", about {} left",
    .drivingAgain = {" — driving {} path again", " — driving {} paths again",
                     " — driving {} paths again"},
    .hours = "{} h",
    .minutes = "{} min",
    .seconds = "{} s",
    .estimate = "{}, about {}",
    .estimateUnwatched = "{}, about {} without watching",
    .endCompleted = "Run finished, paths: {}",
    .endStopped = "Stop skill found on path {}",
    .endWindowGone = "The game window closed on path {} of {}",
    .endWindowMissing = "The game window is not found",
    .endInterrupted = "The run stopped on path {} of {}",
    .endFailed = "An error on path {} of {}",
    .endNotStarted = "The run did not start",
    .tally = "kept {}, dropped {}",
    .tallyDerived = ", derived {}",
    .quitAfterRun = "The program closes after the run",
    .applicationTitle = kRussianWindowTexts.applicationTitle,
    .confirmCaption = kRussianWindowTexts.confirmCaption,
    .windowMissing = "The Heroes 3 window is not found!",
    .foregroundLost = "The run has been stopped!",
    .pauseQuestion = "Pause the run?",
    .cancelled = kRussianWindowTexts.cancelled,
    .noSkillQuestion = "No skill was recognised on the first path: the icons are not this game's, "
                       "the game window has another size, or the hero screen is not open. Go on "
                       "with the run?",
    .iconQuestion = "The skill icons in the folder Data\\Skills\\44x44 differ from the game's or "
                    "are missing: with them the conditions find no skills on the game's "
                    "screen.\n\nTake the icons from the game's archive\n{}?",
    .iconFormerFolder = "\n\nThe former files will be kept in the folder {}.",
    .iconUnreadArchive = "\n\nAn archive the game looks in first cannot be read: {}",
    .language = Language::English,
};

constexpr const WindowTexts& WindowTextsOf(Language language) {
  return language == Language::English ? kEnglishWindowTexts : kRussianWindowTexts;
}

// `pattern` with each "{}" replaced by the next of `values`; a "{}" beyond
// them stays.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values);

// "1 путь", "3 пути", "8 путей", "21 путь"; "1 path", "8 paths".
std::string PathCountText(std::uint64_t count, Language language);
// Which of a table's three forms of a count `count` takes in `language`:
// 0 for one, 1 for a few, 2 for many. In Russian 1, 21, 101 take the first
// ("путь"), 2 to 4, 22 to 24 the second ("пути"), the rest, 11 to 14 among
// them, the third ("путей"); in English 1 takes the first, any other the second.
std::size_t CountForm(std::uint64_t count, Language language);

// The box of a stop condition found, the same in both languages: "1-st
// required skill is found in the 2-th cell!" and its 2-nd and 3-rd forms.
std::string StopMessage(int stopSlotNumber, int cellNumber);

}  // namespace vetlomar::texts
