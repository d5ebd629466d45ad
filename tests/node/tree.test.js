'use strict';
// The tree of choices as the page lays it out: where each node's data lies,
// which branches there are below a prefix, what each says of its skill, and
// the whole tree open at once as #tree=all shows it.
const test = require('node:test');
const assert = require('node:assert');
const {loadParts, pageData, prefixesOf, skill} = require('./page_scripts.js');

const W = skill('Мудрость'), LO = skill('Логистика'), SC = skill('Разведка');
const NE = skill('Некромантия'), FI = skill('Магия Огня');

function tree(page) {
  return loadParts(['data.js', 'markup.js', 'tree.js'], page,
                   ['nodeAt', 'known', 'offer', 'anyBelow', 'contentOf']);
}

// The branches of some markup as [prefix, skill, open], and its paths' letters.
function branches(html) {
  const found = [];
  const branch = /<details class="branch" data-prefix="([LR]*)" data-skill="([^"]*)"( open)?/g;
  for (let m; (m = branch.exec(html));) found.push([m[1], m[2], Boolean(m[3])]);
  return found;
}
function paths(html) { return [...html.matchAll(/<li class="path" id="p-([LR]+)"/g)].map((m) => m[1]); }

// Three level-ups with no RL path: the first offered one skill only, which
// both paths took; LL offered nothing; R's node lacks its L side.
const partial = pageData({
  n: 3,
  nodes: {'': {known: 'o', offers: [W, null]}, L: {dialog: 'a'}, LL: {known: 'n'}, RR: {dialog: 'd', shape: 'x'}},
  paths: [
    {letters: 'LLL', taken: [W, LO, null]}, {letters: 'LLR', taken: [W, LO, null]},
    {letters: 'LRL', taken: [W, SC, NE]}, {letters: 'LRR', taken: [W, SC, FI]},
    {letters: 'RRL', taken: [W, NE, SC]}, {letters: 'RRR', taken: [W, NE, LO]},
  ],
});

test('each node lies at its place in path order, with its two offers', () => {
  // At level-up d the L key gives the list's skill 2d at Basic, the R key 2d + 1.
  const offered = (level, letter) => 3 * (2 * level + (letter === 'R' ? 1 : 0));
  const full = pageData({n: 4, paths: prefixesOf(5).filter((p) => p.length === 4).map((letters) => ({
    letters, taken: [...letters].map((letter, level) => offered(level, letter)),
  }))});
  const {nodeAt, known, offer} = tree(full);
  prefixesOf(4).forEach((prefix, at) => {
    assert.strictEqual(nodeAt(prefix), at, prefix);
    assert.strictEqual(known(prefix), 'e', prefix);
    for (const letter of ['L', 'R']) {
      assert.strictEqual(offer(prefix, letter), offered(prefix.length, letter), prefix + letter);
    }
  });
});

test('a branch is laid out only where the index holds a path below it', () => {
  const {anyBelow} = tree(partial);
  const cases = {'': true, L: true, R: true, LL: true, LR: true, RL: false, RR: true, LLR: true,
                 RLL: false, RLR: false, RRR: true};
  for (const [prefix, below] of Object.entries(cases)) assert.strictEqual(anyBelow(prefix), below, prefix);
  assert.strictEqual(tree(pageData({n: 2, paths: []})).anyBelow(''), false, 'an empty index');
});

test("each branch says the skill its key gave, or why it cannot", () => {
  const {contentOf} = tree(partial);
  const cases = [
    {prefix: '', branches: [['L', 'Мудрость Базовый', false], ['R', 'Мудрость Базовый', false]],
     says: ['level-up 1, L, key 1: ', 'level-up 1, R, key 2: ', 'the only offer, taken without a choice']},
    {prefix: 'L', branches: [['LL', 'Логистика Базовый', false], ['LR', 'Разведка Базовый', false]],
     says: ['level-up 2, L, key 1: ', '<span class="dialog dialog-a">seen in the dialog</span>']},
    {prefix: 'R', branches: [['RR', '?', false]],
     says: ['not known: a path below is missing or does not fit']},
    {prefix: 'LL', branches: [['LLL', '', false], ['LLR', '', false]], says: ['nothing offered']},
    {prefix: 'RR', branches: [['RRL', 'Разведка Базовый', false], ['RRR', 'Логистика Базовый', false]],
     says: ['<span class="dialog dialog-d">the dialog offered other skills</span>',
            '<span class="shape">not as the game offers</span>']},
  ];
  for (const c of cases) {
    const html = contentOf(c.prefix, false);
    assert.deepStrictEqual(branches(html), c.branches, c.prefix);
    assert.deepStrictEqual(paths(html), [], `${c.prefix}: no path before its branch is opened`);
    for (const text of c.says) assert.ok(html.includes(text), `${c.prefix}: ${text}`);
    assert.strictEqual(html.includes('class="shape"'), c.prefix === 'RR', `${c.prefix}: the game's shape`);
  }
  assert.deepStrictEqual(paths(contentOf('LRL', false)), ['LRL'], 'a whole prefix is its path');
});

test('the whole tree open: every branch open, every path once at the end of its own', () => {
  const html = tree(partial).contentOf('', true);
  assert.deepStrictEqual(branches(html).map(([prefix, , open]) => [prefix, open]),
                         ['L', 'LL', 'LLL', 'LLR', 'LR', 'LRL', 'LRR', 'R', 'RR', 'RRL', 'RRR']
                             .map((prefix) => [prefix, true]));
  assert.deepStrictEqual(paths(html), ['LLL', 'LLR', 'LRL', 'LRR', 'RRL', 'RRR']);
  let branch = null;
  for (const m of html.matchAll(/data-prefix="([LR]*)"|id="p-([LR]+)"/g)) {
    if (m[1] !== undefined) branch = m[1];
    else assert.strictEqual(branch, m[2], `${m[2]} at the end of its own branch`);
  }
});
