'use strict';
// The page script's words in both languages, as the pages carry them: every
// key in both, with the same forms and the same places to fill; the Russian
// words with no Latin word but the path letters and the program's name; every
// word the script reads there, and none that it does not; and the forms of a
// count as each language takes them.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {WORDS, loadParts, pageData} = require('./page_scripts.js');

const FOLDER = path.join(__dirname, '..', '..', 'results', 'page');
const holes = (text) => text.split('{}').length - 1;
const forms = (word) => (Array.isArray(word) ? word : [word]);

test('every key is in both languages, with the same forms and the same places to fill', () => {
  assert.deepStrictEqual(Object.keys(WORDS.ru).sort(), Object.keys(WORDS.en).sort());
  for (const [key, english] of Object.entries(WORDS.en)) {
    const russian = WORDS.ru[key];
    assert.strictEqual(Array.isArray(russian), Array.isArray(english), key);
    if (Array.isArray(english)) assert.strictEqual(english.length, 3, key);
    for (const text of [...forms(english), ...forms(russian)]) {
      assert.ok(text.trim() !== '', key);
      assert.strictEqual(holes(text), holes(forms(english)[0]), `${key}: ${text}`);
    }
  }
});

test('the English words hold no Cyrillic letter', () => {
  for (const [key, word] of Object.entries(WORDS.en)) {
    for (const text of forms(word)) assert.doesNotMatch(text, /[\u0400-\u04ff]/, key);
  }
});

test('the Russian words hold no Latin word but the path letters and the program name', () => {
  const allowed = /^(?:[LR]+|Vetlomar)$/;
  for (const [key, word] of Object.entries(WORDS.ru)) {
    for (const text of forms(word)) {
      const latin = (text.match(/[A-Za-z]+/g) || []).filter((w) => !allowed.test(w));
      assert.deepStrictEqual(latin, [], `${key}: ${text}`);
    }
  }
});

test('the script reads every word of the tables, and no word they lack', () => {
  const source = fs.readdirSync(FOLDER).filter((file) => file.endsWith('.js'))
    .map((file) => fs.readFileSync(path.join(FOLDER, file), 'utf8')).join('\n');
  const read = new Set([...source.matchAll(/WORDS\.(\w+)/g)].map((m) => m[1]));
  for (const m of source.matchAll(/formOf\(([^,]+),/g)) {
    for (const key of m[1].matchAll(/'(\w+)'/g)) read.add(key[1]);
  }
  assert.deepStrictEqual([...read].sort(), Object.keys(WORDS.en).sort());
  for (const key of read) {
    const counted = Array.isArray(WORDS.en[key]);
    const byForm = new RegExp(`formOf\\([^,]*'${key}'`).test(source);
    assert.strictEqual(byForm, counted, `${key}: ${counted ? 'a count\'s forms read whole' : 'one text read by form'}`);
  }
});

test('a count takes its form as each language has it, and fills its places in order', () => {
  const parts = (lang) => loadParts(['data.js'], pageData({n: 1, paths: [], lang}), ['formOf', 'filled']);
  const cases = {
    ru: {0: 'подходит 0 путей', 1: 'подходит 1 путь', 2: 'подходит 2 пути', 4: 'подходит 4 пути',
         5: 'подходит 5 путей', 11: 'подходит 11 путей', 12: 'подходит 12 путей', 14: 'подходит 14 путей',
         21: 'подходит 21 путь', 22: 'подходит 22 пути', 111: 'подходит 111 путей', 1001: 'подходит 1001 путь'},
    en: {0: '0 paths qualify', 1: '1 path qualifies', 2: '2 paths qualify', 11: '11 paths qualify',
         21: '21 paths qualify'},
  };
  for (const [lang, counts] of Object.entries(cases)) {
    const {formOf, filled} = parts(lang);
    for (const [n, text] of Object.entries(counts)) assert.strictEqual(filled(formOf('qualify', +n), n), text, `${lang} ${n}`);
  }
  const {filled} = parts('en');
  assert.strictEqual(filled('{} of {}', 3), '3 of {}', 'a place beyond the values stays');
  assert.strictEqual(filled('{} and {}', '{}', 'x'), '{} and x', 'a value is not filled again');
});
