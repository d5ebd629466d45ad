'use strict';
// The page's columns decoded: each path's number and letters, the skill each
// level-up gave, its final skills, and what a value means.
const test = require('node:test');
const assert = require('node:assert');
const {loadParts, pageData, skill, UNKNOWN} = require('./page_scripts.js');

const W3 = skill('Мудрость', 3), LO = skill('Логистика'), FI = skill('Лечение', 3);

test('each path of an index with gaps has its number, letters, choices and final skills', () => {
  const page = loadParts(['data.js'], pageData({n: 3, paths: [
    {letters: 'RRL', taken: [LO, null, FI]},
    {letters: 'LLR', taken: [null, null, null], set: [UNKNOWN], result: 'd'},
    {letters: 'LRR', taken: [W3, LO, FI]},
  ]}), ['count', 'numbers', 'byNumber', 'lettersOf', 'takenAt', 'sets', 'valueOf', 'data']);
  assert.strictEqual(page.count, 3);
  assert.deepStrictEqual(page.numbers, [1, 3, 6]);
  assert.deepStrictEqual([1, 3, 6, 0].map((n) => page.byNumber.get(n)), [0, 1, 2, undefined]);
  assert.deepStrictEqual(page.numbers.map(page.lettersOf), ['LLR', 'LRR', 'RRL']);
  const choices = (i) => [1, 2, 3].map((level) => page.takenAt(i, level));
  assert.deepStrictEqual([0, 1, 2].map(choices), [[-1, -1, -1], [W3, LO, FI], [LO, -1, FI]]);
  const set = (i) => page.sets[i].split('').map((code) => page.valueOf[code]);
  assert.deepStrictEqual([0, 1, 2].map(set), [[UNKNOWN], [LO, W3, FI], [LO, FI]]);
  assert.strictEqual(page.data.results, 'dkk');
});

test('a value is a skill at a level; the unknown one and none read as ?', () => {
  const {skillOf, levelOf, label} = loadParts(['data.js'], pageData({n: 1, paths: []}),
                                              ['skillOf', 'levelOf', 'label']);
  assert.deepStrictEqual([skillOf(W3), levelOf(W3)], [7, 3]);
  assert.deepStrictEqual([skillOf(FI), levelOf(FI)], [27, 3]);
  assert.deepStrictEqual([label(W3), label(UNKNOWN), label(-1)], ['Мудрость Эксперт', '?', '?']);
});
