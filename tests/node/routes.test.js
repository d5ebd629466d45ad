'use strict';
// The route finder's ranking: fastest first by the level-up at which the
// last wanted skill reached its level, then by the fewest other skills held
// after the limit's level-up, then in path order; only paths whose every
// choice is known take part.
const test = require('node:test');
const assert = require('node:assert');
const {loadParts, pageData, skill, skillIndex} = require('./page_scripts.js');

const W = (level) => skill('Мудрость', level), LO = (level) => skill('Логистика', level);
const SC = skill('Разведка'), NE = skill('Некромантия'), LE2 = skill('Лидерство', 2);

function finder(page) {
  const {findRoutes, numbers, lettersOf} = loadParts(
      ['data.js', 'routes.js'], page, ['findRoutes', 'numbers', 'lettersOf']);
  // The paths found as [letters, last, others], and how many were left out.
  return (query) => {
    const routes = findRoutes(query);
    return {
      found: routes.found.map((r) => [lettersOf(numbers[r.i]), r.last, r.others]),
      left: routes.left,
    };
  };
}

function query(want, not, by) {
  return {
    want: want.map(([name, level]) => ({skill: skillIndex(name), level})),
    not: not.map(skillIndex), by,
  };
}

// Three level-ups of a hero who starts with Лидерство at Basic. Every L path
// takes Мудрость first, every R path Логистика; RLL has Мудрость later than
// LLR but fewer other skills; RLR's last choice is not known, so its node is
// partial.
const hero = pageData({n: 3, paths: [
  {letters: 'LLL', start: {Лидерство: 1}, taken: [W(1), LO(1), LO(2)]},
  {letters: 'LLR', start: {Лидерство: 1}, taken: [W(1), LO(1), SC]},
  {letters: 'LRL', start: {Лидерство: 1}, taken: [W(1), W(2), LE2]},
  {letters: 'LRR', start: {Лидерство: 1}, taken: [W(1), W(2), NE]},
  {letters: 'RLL', start: {Лидерство: 1}, taken: [LO(1), W(1), LO(2)]},
  {letters: 'RLR', start: {Лидерство: 1}, taken: [LO(1), W(1), null]},
  {letters: 'RRL', start: {Лидерство: 1}, taken: [LO(1), SC, W(1)]},
  {letters: 'RRR', start: {Лидерство: 1}, taken: [LO(1), SC, NE]},
]});

test('the paths are ranked by the last wanted arrival, then by other skills, then in path order', () => {
  const cases = [
    {what: 'Мудрость at Basic', query: query([['Мудрость', 1]], [], 3),
     found: [['LRL', 1, 1], ['LLL', 1, 2], ['LRR', 1, 2], ['LLR', 1, 3], ['RLL', 2, 2], ['RRL', 3, 3]]},
    {what: 'a level above Basic', query: query([['Мудрость', 2]], [], 3),
     found: [['LRL', 2, 1], ['LRR', 2, 2]]},
    {what: 'two wanted skills: the later one counts', query: query([['Мудрость', 1], ['Логистика', 1]], [], 3),
     found: [['LLL', 2, 1], ['RLL', 2, 1], ['LLR', 2, 2], ['RRL', 3, 2]]},
    {what: 'a skill held from the start arrives at 0', query: query([['Лидерство', 1]], [], 3),
     found: [['LRL', 0, 1], ['LLL', 0, 2], ['LRR', 0, 2], ['RLL', 0, 2], ['LLR', 0, 3],
             ['RRL', 0, 3], ['RRR', 0, 3]]},
    {what: 'the others are those held after `by` level-ups, not at the end', query: query([['Мудрость', 1]], [], 1),
     found: [['LLL', 1, 1], ['LLR', 1, 1], ['LRL', 1, 1], ['LRR', 1, 1]]},
    {what: 'an unwanted skill drops a path', query: query([['Мудрость', 1]], ['Некромантия'], 3),
     found: [['LRL', 1, 1], ['LLL', 1, 2], ['LLR', 1, 3], ['RLL', 2, 2], ['RRL', 3, 3]]},
    {what: 'an unwanted skill taken after `by` does not', query: query([['Мудрость', 1]], ['Некромантия'], 2),
     found: [['LRL', 1, 1], ['LRR', 1, 1], ['LLL', 1, 2], ['LLR', 1, 2], ['RLL', 2, 2]]},
    {what: 'no wanted skill: every path without the unwanted one', query: query([], ['Мудрость'], 3),
     found: [['RRR', 0, 4]]},
  ];
  const find = finder(hero);
  for (const c of cases) assert.deepStrictEqual(find(c.query), {found: c.found, left: 1}, c.what);
});

test('only a path whose every choice is known and adds up to its final skills takes part', () => {
  const find = finder(pageData({n: 2, paths: [
    {letters: 'LL', taken: [W(1), LO(1)]},
    {letters: 'LR', taken: [W(1), null]},                            // not known: left out
    {letters: 'RL', taken: [LO(1), W(1)], check: 'does not fit'},     // left out
    {letters: 'RR', taken: [LO(1), W(1)], set: [LO(1), W(3)]},        // W(3) from one level-up
  ]}));
  assert.deepStrictEqual(find(query([['Мудрость', 1]], [], 2)), {found: [['LL', 1, 1]], left: 3});
});

test('a level-up that offered nothing is a known choice', () => {
  const find = finder(pageData({n: 2, nodes: {L: {known: 'n'}}, paths: [
    {letters: 'LL', taken: [W(1), null]},
    {letters: 'LR', taken: [W(1), null]},
    {letters: 'RL', taken: [LO(1), W(1)]},
    {letters: 'RR', taken: [LO(1), SC]},
  ]}));
  assert.deepStrictEqual(find(query([['Мудрость', 1]], [], 2)),
                         {found: [['LL', 1, 0], ['LR', 1, 0], ['RL', 2, 1]], left: 0});
});

test('when nothing qualifies, the wanted skills that no path holds by the limit are named', () => {
  const {findRoutes} = loadParts(['data.js', 'routes.js'], hero, ['findRoutes']);
  const find = (q) => {
    const routes = findRoutes(q);
    return {found: routes.found, unreached: routes.unreached};
  };
  // Мудрость at Advanced comes at the second level-up at the soonest; Логистика
  // at Basic by the first on the R paths.
  const early = find(query([['Логистика', 1], ['Мудрость', 2]], [], 1));
  assert.deepStrictEqual(early.found, []);
  assert.deepStrictEqual(early.unreached, [1]);
  // Both reached on some path, never on one together with no Разведка: none named.
  const refused = find(query([['Мудрость', 1]], ['Логистика', 'Лидерство'], 3));
  assert.deepStrictEqual(refused.found, []);
  assert.deepStrictEqual(refused.unreached, []);
});
