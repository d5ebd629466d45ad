'use strict';
// The paths grouped by their final skills, and the labels a search compares.
const test = require('node:test');
const assert = require('node:assert');
const {loadParts, pageData, skill} = require('./page_scripts.js');

const W = skill('Мудрость'), LE = skill('Лидерство', 2), LO = skill('Логистика');

test('the largest group first; of equal size, the group of the earlier path', () => {
  const {groups, searchKey, lettersOf, numbers} = loadParts(['data.js', 'groups.js'], pageData({
    n: 3,
    paths: [
      {letters: 'LLL', taken: [LO, null, null]}, {letters: 'LLR', taken: [W, null, null]},
      {letters: 'LRL', taken: [LE, null, null]}, {letters: 'LRR', taken: [W, null, null]},
      {letters: 'RLL', taken: [LE, null, null]}, {letters: 'RRR', taken: [W, null, null]},
      {letters: 'RRL', taken: [null, null, null], set: []},
    ],
  }), ['groups', 'searchKey', 'lettersOf', 'numbers']);
  assert.deepStrictEqual(groups.map((g) => g.paths.map((i) => lettersOf(numbers[i]))),
                         [['LLR', 'LRR', 'RRR'], ['LRL', 'RLL'], ['LLL'], ['RRL']]);
  assert.deepStrictEqual(groups.map(searchKey),
                         [['мудрость базовый'], ['лидерство продвинутый'], ['логистика базовый'], []]);
});
