/*
 * Holds the wording of the tree's checks as two constant tables, English and Russian, with the
 * same fields in the same order, and hands out the one for a language. LevelsText builds on that
 * choice: it turns a count into a word or digits, picks the matching plural form and fills the
 * number in. Its result is a finished phrase that can fill the first gap of fewerLevels or
 * moreLevels. Nothing here changes after start, so no order of calls matters.
 */
#include "texts/check_texts.h"

#include "texts/window_texts.h"

namespace vetlomar::texts {
namespace {

// The gaps are filled by position, so a rewording must keep them in the order the header gives:
// dialogOffered takes the offers first, then the level-up. English has one plural, so the second
// and third forms repeat each other. A field left out would still compile and be a null pointer.
constexpr CheckTexts kEnglish = {
    .levels = {"{} level", "{} levels", "{} levels"},
    .countWords = {"no", "one", "two", "three", "four", "five"},
    .fewerLevels = "{} fewer than the other paths: a level-up did not happen",
    .moreLevels = "{} more than its parent at level-up {}",
    .sameSkillsAs = "the same skills as {}: the choice at level-up {} changed nothing",
    .keyNotTaken = "{} or {}: one of them did not take its key at level-up {}",
    .notOneLevelEach = "{} do not differ by one skill level each at level-up {}",
    .allPaths = "the paths",
    .pathsFrom = "the paths from {}",
    .notAsTheGame = "not as the game offers at level-up {}: one of the paths {} may have gone wrong",
    .ofTheRun = "of the run",
    .fromNode = "from {}",
    .blankPicture = "no skill on its picture: the hero screen did not show, its keys went out of "
                    "step (as after an extra level-up)",
    .dialogOffered = "the dialog offered {} at level-up {}",
    .offersBoth = "{} and {}",
    .offersAlone = "{} alone",
    .offersNothing = "nothing",
    .offeredOther = "{} or {}: one of them was offered other skills at level-up {}",
    .unreadableLines = {"{} line that could not be read", "{} lines that could not be read",
                        "{} lines that could not be read"},
    .repeatedLines = {"{} line that stood twice", "{} lines that stood twice",
                      "{} lines that stood twice"},
    .conflictingPaths = {"{} path with two different lines", "{} paths with two different lines",
                         "{} paths with two different lines"},
    .unended = "the last line without its line end",
    .reordered = "lines out of path order",
    .reformed = "the file saved in another form",
};

// The three forms differ here: 1 уровень, 2 уровня, 5 уровней. The "на" belongs to levels, so
// fewerLevels reads "на два уровня меньше" without adding its own. The count words are masculine
// to agree with "уровень"; they would not suit "строка".
constexpr CheckTexts kRussian = {
    .levels = {"на {} уровень", "на {} уровня", "на {} уровней"},
    .countWords = {"ноль", "один", "два", "три", "четыре", "пять"},
    .fewerLevels = "{} меньше, чем у остальных путей: одного повышения не было",
    .moreLevels = "{} больше, чем у родителя, на {}-м повышении",
    .sameSkillsAs = "те же навыки, что у {}: выбор на {}-м повышении ничего не изменил",
    .keyNotTaken = "{} или {}: у одного из них не сработала клавиша на {}-м повышении",
    .notOneLevelEach = "{} не отличаются каждый на один уровень навыка на {}-м повышении",
    .allPaths = "пути",
    .pathsFrom = "пути от {}",
    .notAsTheGame = "не так, как предлагает игра, на {}-м повышении: один из путей {} мог сбиться",
    .ofTheRun = "прогона",
    .fromNode = "от {}",
    .blankPicture = "на снимке нет навыков: экран героя не показался, клавиши пути сбились (как "
                    "после лишнего повышения)",
    .dialogOffered = "окно повышения предложило {} на {}-м повышении",
    .offersBoth = "{} и {}",
    .offersAlone = "только {}",
    .offersNothing = "ничего",
    .offeredOther = "{} или {}: одному из них предложены другие навыки на {}-м повышении",
    .unreadableLines = {"{} строка, которую не прочесть", "{} строки, которые не прочесть",
                        "{} строк, которые не прочесть"},
    .repeatedLines = {"{} строка, стоявшая дважды", "{} строки, стоявшие дважды",
                      "{} строк, стоявших дважды"},
    .conflictingPaths = {"{} путь с двумя разными строками", "{} пути с двумя разными строками",
                         "{} путей с двумя разными строками"},
    .unended = "последняя строка без конца строки",
    .reordered = "строки не в порядке путей",
    .reformed = "файл сохранён в другом виде",
};

}  // namespace

// The reference is to a constant that lasts as long as the program, so callers may keep it. Any
// value but English gets the Russian table.
const CheckTexts& CheckTextsOf(Language language) {
  return language == Language::English ? kEnglish : kRussian;
}

std::string LevelsText(int count, Language language) {
  const CheckTexts& words = CheckTextsOf(language);
  // 0 to 5 index the word table; 6 becomes "6" and -1 becomes "-1".
  const std::string number = count >= 0 && static_cast<std::size_t>(count) < words.countWords.size()
                                 ? words.countWords[static_cast<std::size_t>(count)]
                                 : std::to_string(count);
  // A negative count takes the form of 0, since the cast to unsigned would otherwise wrap it to a
  // huge number with an arbitrary form.
  const std::size_t form = CountForm(count < 0 ? 0 : static_cast<std::uint64_t>(count), language);
  return Filled(words.levels[form], {number});
}

}  // namespace vetlomar::texts
