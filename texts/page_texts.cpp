/*
 * Holds the words of the results page in English and Russian and hands out the table of the
 * language asked for. Each language has two constant tables: an array of keyed words for the
 * script and a PageTexts with the markup's words, whose last member is a span over that array, so
 * the array has to be defined first. PageTextsOf is the one way in, since the tables sit in an
 * unnamed namespace. Since values go in by position, both languages must take them in the same
 * order. All data is constant, so calls need no order.
 */
#include "texts/page_texts.h"

namespace vetlomar::texts {
namespace {

// The English page's words are those it has always had.
constexpr ScriptWord kEnglishScript[] = {
    {"noteKept", {"kept"}},
    {"noteDropped", {"dropped: a never condition showed, no capture"}},
    {"noteStopped", {"stopped: a stop condition showed, the run ended here"}},
    {"noteDerived", {"derived: its skills follow from the last dialog of the path beside it, no capture"}},
    {"dialogSeen", {"seen in the dialog"}},
    {"dialogDiffers", {"the dialog offered other skills"}},
    {"notAsTheGame", {"not as the game offers"}},
    {"nothingOffered", {"nothing offered"}},
    {"partialHere", {"not known: the tree is partial here"}},
    {"noSkill", {"no skill"}},
    {"capture", {"capture {}"}},
    {"branch", {"level-up {}, {}: "}},
    {"keyL", {"L, key 1"}},
    {"keyR", {"R, key 2"}},
    {"onlyOffer", {"the only offer, taken without a choice"}},
    {"notKnownBelow", {"not known: a path below is missing or does not fit"}},
    {"noPath", {"No path in this index."}},
    {"atLeast", {"at least"}},
    {"remove", {"remove"}},
    {"routeNote",
     {"the last wanted skill reached at level-up {}, {} other skill by level-up {}",
      "the last wanted skill reached at level-up {}, {} other skills by level-up {}",
      "the last wanted skill reached at level-up {}, {} other skills by level-up {}"},
     3},
    {"qualify", {"{} path qualifies", "{} paths qualify", "{} paths qualify"}, 3},
    {"unreached", {"; no path holds {} by level-up {}"}},
    {"firstShown", {", the first {} shown"}},
    {"leftOut", {"; {} paths whose choices are not all known are left out"}},
    {"notUnderstood", {"; not understood: {}"}},
    {"moreItems", {"{} more"}},
    {"notRead", {"the items before the last {}, not read"}},
    {"groupSkills",
     {"{} path ends with these skills", "{} paths end with these skills",
      "{} paths end with these skills"},
     3},
    {"groupNone",
     {"{} path ends with no skill", "{} paths end with no skill", "{} paths end with no skill"}, 3},
    {"showAll", {"show all {} paths"}},
    {"moreGroups",
     {"show {} more of {} groups", "show {} more of {} groups", "show {} more of {} groups"}, 3},
    {"groupsShown", {"{} of {} group shown", "{} of {} groups shown", "{} of {} groups shown"}, 3},
};

// The keys must match those of kEnglishScript one for one; the compiler does not compare the two
// arrays, so a word added to one has to be added to the other. An entry that gives one text leaves
// text[1] and text[2] null and `forms` at 1, so a reader must look at `forms` before taking a
// later form; three texts need the explicit 3. In routeNote the form follows the second value, the
// other skills: 21 takes "21 другой навык", 3 "3 других навыка", 11 "11 других навыков". In
// moreGroups and groupsShown it follows the number after "из".
constexpr ScriptWord kRussianScript[] = {
    {"noteKept", {"оставлен"}},
    {"noteDropped", {"отброшен: показался навык из «никогда», снимка нет"}},
    {"noteStopped", {"остановлен: показался навык остановки, прогон закончился здесь"}},
    {"noteDerived", {"выведен: его навыки следуют из последнего окна соседнего пути, снимка нет"}},
    {"dialogSeen", {"видно в окне повышения"}},
    {"dialogDiffers", {"окно повышения предложило другие навыки"}},
    {"notAsTheGame", {"не так, как предлагает игра"}},
    {"nothingOffered", {"ничего не предложено"}},
    {"partialHere", {"неизвестно: здесь дерево неполное"}},
    {"noSkill", {"нет навыков"}},
    {"capture", {"снимок {}"}},
    {"branch", {"{}-е повышение, {}: "}},
    {"keyL", {"L, клавиша 1"}},
    {"keyR", {"R, клавиша 2"}},
    {"onlyOffer", {"единственное предложение, взято без выбора"}},
    {"notKnownBelow", {"неизвестно: одного из путей ниже нет или он не укладывается в дерево"}},
    {"noPath", {"В этом индексе нет путей."}},
    {"atLeast", {"не ниже"}},
    {"remove", {"убрать"}},
    {"routeNote",
     {"последний нужный навык получен на {}-м повышении, {} другой навык после {}-го повышения",
      "последний нужный навык получен на {}-м повышении, {} других навыка после {}-го повышения",
      "последний нужный навык получен на {}-м повышении, {} других навыков после {}-го повышения"},
     3},
    {"qualify", {"подходит {} путь", "подходит {} пути", "подходит {} путей"}, 3},
    {"unreached", {"; ни на одном пути не достигнуто: {} (после {}-го повышения)"}},
    {"firstShown", {", показаны первые {}"}},
    {"leftOut", {"; не учтено путей, выборы которых известны не все: {}"}},
    {"notUnderstood", {"; не понято: {}"}},
    {"moreItems", {"ещё {}"}},
    {"notRead", {"пункты до последних {} не прочитаны"}},
    {"groupSkills",
     {"{} путь заканчивается этими навыками", "{} пути заканчиваются этими навыками",
      "{} путей заканчиваются этими навыками"},
     3},
    {"groupNone",
     {"{} путь заканчивается без навыков", "{} пути заканчиваются без навыков",
      "{} путей заканчиваются без навыков"},
     3},
    {"showAll", {"показать все пути ({})"}},
    {"moreGroups",
     {"показать ещё {} из {} оставшейся группы", "показать ещё {} из {} оставшихся групп",
      "показать ещё {} из {} оставшихся групп"},
     3},
    {"groupsShown", {"показано {} из {} группы", "показано {} из {} групп", "показано {} из {} групп"}, 3},
};

// Designated initializers must follow the order in which PageTexts declares its members. A text
// left out compiles and becomes a null pointer, so a new member needs its text in both tables. In
// English CountForm gives 0 or 1; the third form repeats the second, which leaves no null in the
// array. Some texts are pieces of one sentence, so their blanks and commas matter: itWas ends in a
// blank and nowFits begins with a comma, which read together as: it was “…”; it ended with other
// skills, and now fits. Adjacent literals join without a blank.
constexpr PageTexts kEnglish = {
    .htmlLanguage = "en",
    .title = "Vetlomar results",
    .builtFrom = "Built from the captures in {}",
    .hero = "Hero",
    .levelUps = "Level-ups (N)",
    .windowTitle = "Window title",
    .mapSize = "Map size",
    .mode = "Mode",
    .modeFast = "fast: of every last level-up's two paths the first is driven, the second "
                "derived from its dialog",
    .modeFull = "full: every path driven",
    .modeWatching = "watching the game",
    .conditions = "Conditions",
    .conditionsNone = "none",
    .stopCondition = "stop: {}",
    .neverCondition = "never: {}",
    .ran = "Ran",
    .paths = {"{} path", "{} paths", "{} paths"},
    .kept = "{} kept",
    .derived = "{} derived",
    .dropped = "{} dropped",
    .stoppedAt = "{} stopped at {}",
    .left = "{} left",
    .iconFilesUnread = {"{} icon file could not be read, so no cell is named:",
                        "{} icon files could not be read, so no cell is named:",
                        "{} icon files could not be read, so no cell is named:"},
    .noCellNamed = "No cell of any path was recognised: are the icon files those of this game?",
    .notFitting = {"{} path does not fit the tree of the other paths: its keys went wrong during "
                   "the run. Run them again with",
                   "{} paths do not fit the tree of the other paths: its keys went wrong during "
                   "the run. Run them again with",
                   "{} paths do not fit the tree of the other paths: its keys went wrong during "
                   "the run. Run them again with"},
    .dialogUnread = "The level-up dialog could not be read: no icon was named at its offer places "
                    "on any path, so the tree rests on the final skills alone.",
    .fastModeLeft = "Fast mode ended: three level-up dialogs could not be read, so the run drove "
                    "every path after them.",
    .mended = "The index this run went on from was mended: {}.",
    .damagedKept = " The file as it was is kept as {}.",
    .mendedDriven = " Every path without a good line was driven again.",
    .drivenAgain = "Driven again at the run's end, every wait twice as long, as they did not fit "
                   "the tree of the other paths:",
    .itWas = "it was \u201c{}\u201d; ",
    .sameSkillsAgain = "it ended with the same skills again",
    .otherSkills = "it ended with other skills",
    .nowFits = ", and now fits.",
    .stillNotFitting = ", and still does not fit: {}.",
    .earlierRuns = "Earlier runs in this folder:",
    .treeLink = "the tree of choices",
    .routesLink = "find a route",
    .groupsLink = "the paths by final skills",
    .skillsLink = "every skill seen",
    .treeHeading = "The tree of choices",
    .treeIntro = "Each level-up's two offers, the skill each key gave; open one for the next. L: "
                 "the first offer, key 1; R: the second, key 2.",
    .routesHeading = "Find a route",
    .routesIntro = "The paths that hold every wanted skill at least at its level after the "
                   "level-up of the limit, and no unwanted skill at any level then, the fastest "
                   "first: by the level-up at which the last wanted skill arrived (0 when the "
                   "hero had them all), then by the fewest other skills held after the limit, "
                   "then in path order. The address keeps the question.",
    .addWanted = "add a wanted skill",
    .addUnwanted = "add an unwanted skill",
    .byLevelUp = "by level-up",
    .byOf = "of",
    .askWanted = "Add a wanted skill.",
    .groupsHeading = "The paths by final skills",
    .findSkill = "Find a skill:",
    .skillsHeading = "Every skill seen",
    .skillAndLevel = "Skill and level",
    .pathsColumn = "Paths",
    .firstPath = "First path",
    .script = kEnglishScript,
};

// Here all three forms differ, and the form has to be chosen by the same count that fills the
// "{}": for notFitting CountForm gives 0 for 21 ("21 путь не укладывается", with "его клавиши"), 1
// for 3 ("3 пути не укладываются") and 2 for 12 ("12 путей не укладываются"). The tallies such as
// kept and left put an impersonal verb before the number, so one text serves any count. In
// stoppedAt the count stands before the path, as in English, because values are filled by
// position. The Cyrillic literals need UTF-8 as source and execution character set.
constexpr PageTexts kRussian = {
    .htmlLanguage = "ru",
    .title = "Результаты Vetlomar",
    .builtFrom = "Собрано из снимков в папке {}",
    .hero = "Герой",
    .levelUps = "Повышений уровня",
    .windowTitle = "Заголовок окна",
    .mapSize = "Размер карты",
    .mode = "Режим",
    .modeFast = "быстрый: из двух путей каждого последнего повышения первый пройден, второй "
                "выведен из его окна повышения",
    .modeFull = "полный: пройден каждый путь",
    .modeWatching = "следя за игрой",
    .conditions = "Условия",
    .conditionsNone = "нет",
    .stopCondition = "стоп: {}",
    .neverCondition = "никогда: {}",
    .ran = "Запущен",
    .paths = {"{} путь", "{} пути", "{} путей"},
    .kept = "оставлено {}",
    .derived = "выведено {}",
    .dropped = "отброшено {}",
    .stoppedAt = "остановлено {} на пути {}",
    .left = "осталось {}",
    .iconFilesUnread = {"Не прочесть {} файл значка, поэтому ни одна клетка не названа:",
                        "Не прочесть {} файла значков, поэтому ни одна клетка не названа:",
                        "Не прочесть {} файлов значков, поэтому ни одна клетка не названа:"},
    .noCellNamed = "Ни на одном пути не узнана ни одна клетка: те ли это значки, что у этой игры?",
    .notFitting = {"{} путь не укладывается в дерево остальных путей: во время прогона его "
                   "клавиши сбились. Пройдите их снова командой",
                   "{} пути не укладываются в дерево остальных путей: во время прогона их "
                   "клавиши сбились. Пройдите их снова командой",
                   "{} путей не укладываются в дерево остальных путей: во время прогона их "
                   "клавиши сбились. Пройдите их снова командой"},
    .dialogUnread = "Окно повышения уровня прочесть не удалось: ни на одном пути на местах его "
                    "предложений не узнан ни один значок, и дерево построено только по итоговым "
                    "навыкам.",
    .fastModeLeft = "Быстрый прогон закончился: три окна повышения уровня не прочитались, и "
                    "после них прогон прошёл каждый путь.",
    .mended = "Индекс, с которого продолжен этот прогон, был исправлен: {}.",
    .damagedKept = " Файл в прежнем виде сохранён как {}.",
    .mendedDriven = " Каждый путь без исправной строки пройден заново.",
    .drivenAgain = "Пройдены заново в конце прогона, с каждым ожиданием вдвое дольше, так как не "
                   "укладывались в дерево остальных путей:",
    .itWas = "было: «{}»; ",
    .sameSkillsAgain = "снова закончился теми же навыками",
    .otherSkills = "закончился другими навыками",
    .nowFits = ", и теперь укладывается.",
    .stillNotFitting = ", и всё ещё не укладывается: {}.",
    .earlierRuns = "Прежние прогоны в этой папке:",
    .treeLink = "дерево выборов",
    .routesLink = "найти маршрут",
    .groupsLink = "пути по итоговым навыкам",
    .skillsLink = "все встреченные навыки",
    .treeHeading = "Дерево выборов",
    .treeIntro = "Два предложения каждого повышения и навык, который дала каждая клавиша; "
                 "раскройте одно, чтобы увидеть следующее повышение. L — первое предложение, "
                 "клавиша 1; R — второе, клавиша 2.",
    .routesHeading = "Найти маршрут",
    .routesIntro = "Пути, на которых после повышения из предела есть каждый нужный навык не ниже "
                   "своего уровня и нет ни одного нежелательного навыка, самые быстрые первыми: "
                   "по повышению, на котором последний нужный навык достиг своего уровня (0, "
                   "если у героя они все были с самого начала), затем по меньшему числу других "
                   "навыков после предела, затем по порядку путей. Вопрос хранится в адресе "
                   "страницы.",
    .addWanted = "добавить нужный навык",
    .addUnwanted = "добавить нежелательный навык",
    .byLevelUp = "после повышения",
    .byOf = "из",
    .askWanted = "Добавьте нужный навык.",
    .groupsHeading = "Пути по итоговым навыкам",
    .findSkill = "Найти навык:",
    .skillsHeading = "Все встреченные навыки",
    .skillAndLevel = "Навык и уровень",
    .pathsColumn = "Путей",
    .firstPath = "Первый путь",
    .script = kRussianScript,
};

}  // namespace

// The reference is to a constant table with static storage, so it and the pointers and the span
// inside stay valid for the whole run, and a caller may keep them without copying. The tables are
// built at compile time, so a call cannot fail and works even during other code's static
// initialization. Unlike WindowTexts, PageTexts does not carry its language, so the caller must
// pass the same one to CountForm: for 21 paths the English table needs form 1, "21 paths", while
// the Russian rule gives 0 and would yield "21 path".
const PageTexts& PageTextsOf(Language language) {
  // Any value other than English takes the Russian table, the same test as in WindowTextsOf,
  // SkillTextsOf and LevelTextsOf, so the page, the window and the skill names agree for one
  // Language value. A third language would fall to Russian here without a compile error, so adding
  // one means changing each of these selectors along with CountForm's rule. Both operands are
  // lvalues of the same const type, so the conditional yields the table itself and the returned
  // reference binds to it; were one of them a temporary, the result would be a copy that dies at
  // the return.
  return language == Language::English ? kEnglish : kRussian;
}

}  // namespace vetlomar::texts
