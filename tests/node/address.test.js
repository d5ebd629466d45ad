'use strict';
// The page's address read as the view it names, and the route finder's
// question written into it and read back.
const test = require('node:test');
const assert = require('node:assert');
const {loadParts, pageData, skillIndex, SKILLS} = require('./page_scripts.js');
const SKILL_NAMES = SKILLS.map((name) => name.trim());

// A page of 8 level-ups; the paths do not matter to the address.
const {queryOfAddress, addressOf, viewOfAddress} = loadParts(
    ['data.js', 'address.js'],
    pageData({n: 8, paths: [{letters: 'LLLLLLLL', taken: Array(8).fill(null)}]}),
    ['queryOfAddress', 'addressOf', 'viewOfAddress']);

const want = (name, level) => ({skill: skillIndex(name), level});
const question = (wanted, not, by, unread = []) =>
    ({want: wanted, not: not.map(skillIndex), by, unread});

test('a question in the address: wanted skills with their least level, unwanted ones, the limit', () => {
  const example = '#want=Мудрость Эксперт,Логистика&not=Некромантия&by=8';
  const cases = [
    {what: 'as typed', hash: example,
     query: question([want('Мудрость', 3), want('Логистика', 1)], ['Некромантия'], 8)},
    {what: 'percent-encoded, as a browser sends it', hash: encodeURI(example),
     query: question([want('Мудрость', 3), want('Логистика', 1)], ['Некромантия'], 8)},
    {what: 'every character encoded, + for a blank',
     hash: '#want=' + encodeURIComponent('Мудрость') + '+' + encodeURIComponent('Эксперт'),
     query: question([want('Мудрость', 3)], [], 8)},
    {what: 'in any case, with any blanks',
     hash: '#want=  мудрость   ЭКСПЕРТ ,ЛОГИСТИКА&not= некромантия ',
     query: question([want('Мудрость', 3), want('Логистика', 1)], ['Некромантия'], 8)},
    {what: 'a skill of two words, and the one whose name ends in a blank',
     hash: '#want=Магия Огня Продвинутый,Магия Воды,Лидерство Эксперт',
     query: question([want('Магия Огня', 2), want('Магия Воды', 1), want('Лидерство', 3)], [], 8)},
    {what: 'empty items, and an unwanted skill alone', hash: '#want=,Мудрость,&not=',
     query: question([want('Мудрость', 1)], [], 8)},
    {what: 'an unwanted skill takes no level', hash: '#not=Некромантия Эксперт',
     query: question([], [], 8, ['некромантия эксперт'])},
    {what: 'what names no skill, and an unknown key, are kept as not understood',
     hash: '#want=Мудрость,Колдовство&also=Логистика',
     query: question([want('Мудрость', 1)], [], 8, ['колдовство', 'логистика'])},
    {what: 'a broken escape is kept as it stands', hash: '#want=%D0%9C%D1',
     query: question([], [], 8, ['%d0%9c%d1'])},
  ];
  for (const c of cases) assert.deepStrictEqual(queryOfAddress(c.hash), c.query, c.what);
});

test('the limit is 1 to N level-ups, N where it is no number', () => {
  const cases = [['3', 3], ['8', 8], ['20', 8], ['-2', 1], ['0', 8], ['soon', 8], ['', 8]];
  for (const [by, limit] of cases) {
    assert.strictEqual(queryOfAddress('#want=Мудрость&by=' + by).by, limit, `by=${by}`);
  }
  assert.strictEqual(queryOfAddress('#want=Мудрость').by, 8, 'no by');
});

test('a question written into the address reads back as it was', () => {
  const asked = question([want('Лидерство', 2), want('Магия Огня', 3)], ['Некромантия', 'Удача'], 5);
  const address = addressOf(asked);
  assert.strictEqual(address,
      '#want=' + encodeURIComponent('Лидерство Продвинутый') + ',' +
      encodeURIComponent('Магия Огня Эксперт') + '&not=' + encodeURIComponent('Некромантия') + ',' +
      encodeURIComponent('Удача') + '&by=5');
  assert.deepStrictEqual(queryOfAddress(address), asked);
  assert.deepStrictEqual(queryOfAddress(addressOf(question([], [], 8))), question([], [], 8));
});

test('a skill is wanted or unwanted once, the later item replacing the earlier', () => {
  const cases = [
    {what: 'the same skill at two levels', hash: '#want=Мудрость Эксперт,Логистика,мудрость',
     query: question([want('Мудрость', 1), want('Логистика', 1)], [], 8)},
    {what: 'across two parts of the address', hash: '#want=Мудрость&by=3&want=Мудрость Продвинутый',
     query: question([want('Мудрость', 2)], [], 3)},
    {what: 'an unwanted skill named twice', hash: '#not=Удача,Некромантия,удача',
     query: question([], ['Удача', 'Некромантия'], 8)},
    {what: 'what is not understood, once each, the first 8 named and the rest counted',
     hash: '#want=' + Array.from({length: 12}, (_, i) => 'x' + (i % 10)).join(','),
     query: question([], [], 8, ['x0', 'x1', 'x2', 'x3', 'x4', 'x5', 'x6', 'x7', '2 more'])},
  ];
  for (const c of cases) assert.deepStrictEqual(queryOfAddress(c.hash), c.query, c.what);
});

test('an address of any length asks at most one row a skill', () => {
  const every = SKILL_NAMES.map((name, i) => name + ' ' + ['Базовый', 'Эксперт'][i % 2]);
  const items = [];
  for (let k = 0; k < 30000; k++) items.push(every[k % every.length]);
  const query = queryOfAddress('#want=' + items.join(',') + '&not=' + items.join(','));
  assert.strictEqual(query.want.length, 28);
  assert.strictEqual(query.not.length, 0, 'an unwanted skill takes no level: none understood');
  assert.deepStrictEqual(query.want.map((w) => w.skill), SKILL_NAMES.map(skillIndex));
  assert.deepStrictEqual(query.want.map((w) => w.level), SKILL_NAMES.map((_, i) => [1, 3][i % 2]));
  const plain = queryOfAddress('#not=' + Array(30000).fill(SKILL_NAMES[3]).join(','));
  assert.deepStrictEqual(plain.not, [skillIndex(SKILL_NAMES[3])]);
  // Past 30,000 items a part reads its last ones, which replace the earlier anyway.
  const longer = queryOfAddress('#want=Мудрость,Удача,' + Array(30000).fill('Логистика').join(',') +
                                '&not=' + Array(30001).fill('x').join(','));
  assert.deepStrictEqual(longer, question([want('Логистика', 1)], [], 8,
                                          ['x', 'the items before the last 30000, not read']));
});

test('the address names the view the page opens on', () => {
  const cases = [
    ['#search=' + encodeURIComponent('Мудрость Эксперт'), {search: 'Мудрость Эксперт'}],
    ['#search=', {search: ''}],
    ['#search=%E0%A4', {search: '%E0%A4'}],
    ['#p-LRLR', {path: 'LRLR'}],
    ['#tree=LRL', {tree: 'LRL'}],
    ['#tree=all', {tree: 'all'}],
    ['#groups=all', {groups: 'all'}],
    ['#tree=LRX', {}],
    ['#tree=', {}],
    ['#groups=some', {}],
    ['', {}],
    ['#top', {}],
  ];
  for (const [hash, view] of cases) assert.deepStrictEqual(viewOfAddress(hash), view, hash);
  for (const hash of ['#want=Мудрость', '#not=Некромантия', '#by=3']) {
    assert.deepStrictEqual(viewOfAddress(hash), {query: queryOfAddress(hash)}, hash);
  }
});
