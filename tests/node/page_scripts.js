'use strict';
// Parts of the results page's script run on page data of a test's making.
// The parts are loaded as the page joins them (cmake/page_script.cmake): in
// one strict function, so that what one declares at its top the others see.
// The document holds only the page's data: a part that reaches for any other
// element of the page fails here, as only views.js may.
const fs = require('node:fs');
const path = require('node:path');

const FOLDER = path.join(__dirname, '..', '..', 'results', 'page');

// The script's words in both languages, {en: {...}, ru: {...}}, as the pages
// carry them: printed by the build's page-words, which ctest names.
function pageWords() {
  const tool = process.env.VETLOMAR_PAGE_WORDS;
  if (!tool) throw new Error('VETLOMAR_PAGE_WORDS names no page-words program: run these tests with ctest');
  return JSON.parse(require('node:child_process').execFileSync(tool, {encoding: 'utf8'}));
}
const WORDS = pageWords();

// The names `names` of the parts `files` (in the page's order), run on `data`.
function loadParts(files, data, names) {
  const source = files.map((file) => fs.readFileSync(path.join(FOLDER, file), 'utf8')).join('');
  const document = {
    getElementById: (id) => (id === 'page-data' ? {textContent: JSON.stringify(data)} : null),
  };
  return new Function('document', `'use strict';\n${source}\nreturn {${names.join(', ')}};`)(document);
}

// As results/page_data.cpp writes them: a code for each value -1 to 84.
const CODES = "#$%&'()*+,-./0123456789:;=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`" +
              'abcdefghijklmnopqrstuvwxyz{|}~';
const SKILLS = [
  'Следопыт', 'Стрелок', 'Логистика', 'Разведка', 'Дипломатия', 'Навигация', 'Лидерство ',
  'Мудрость', 'Мистицизм', 'Удача', 'Баллистика', 'Орлиный глаз', 'Некромантия', 'Казначей',
  'Магия Огня', 'Магия Воздуха', 'Магия Воды', 'Магия Земли', 'Книжник', 'Тактика',
  'Боевая машина', 'Обучение', 'Атака', 'Защита', 'Разум', 'Ворожба', 'Устойчивость к магии',
  'Лечение',
];
const LEVELS = ['Базовый', 'Продвинутый', 'Эксперт'];
const UNKNOWN = SKILLS.length * LEVELS.length;

// A skill's place in the page's list, as the route finder's questions name it.
function skillIndex(name) {
  const at = SKILLS.findIndex((text) => text.trim() === name);
  if (at < 0) throw new Error(`no skill ${name}`);
  return at;
}

// The value of a skill at a level (1 Basic to 3 Expert), as the page codes it.
function skill(name, level = 1) { return skillIndex(name) * LEVELS.length + level - 1; }

function code(value) { return CODES[(value === null ? -1 : value) + 1]; }

// Every prefix of the tree of N level-ups in path order: a node, then its L
// subtree, then its R subtree.
function prefixesOf(n, prefix = '') {
  if (prefix.length >= n) return [];
  return [prefix, ...prefixesOf(n, prefix + 'L'), ...prefixesOf(n, prefix + 'R')];
}

// The page's data for N level-ups and `paths`, with the words of `lang`
// (the skills' names are Russian in both), each
//   {letters, result: 'k', start: {Мудрость: 1}, taken: [value or null], set, check}
// where the final set, unless given, is the start with every skill taken.
// A node's offers are the skills its two children's paths took there, and
// it is known ('e') when both are; `nodes` gives others by prefix:
//   {LR: {known: 'n', offers: [a, b], dialog: 'a', shape: 'x'}}.
function pageData({n, paths, nodes = {}, lang = 'en'}) {
  const inOrder = [...paths].sort((a, b) => parseInt(numberOf(a), 2) - parseInt(numberOf(b), 2));
  const steps = [], taken = [], sets = [], checks = {};
  let last = -1;
  inOrder.forEach((p, i) => {
    const number = parseInt(numberOf(p), 2);
    steps.push(number - last - 1);
    last = number;
    if (p.taken.length !== n) throw new Error(`${p.letters} takes ${p.taken.length} skills`);
    taken.push(...p.taken.map(code));
    sets.push((p.set || finalSet(p)).slice().sort((a, b) => a - b).map(code).join(''));
    if (p.check) checks[i] = p.check;
  });
  let offers = '', known = '', dialog = '', shape = '';
  for (const prefix of prefixesOf(n)) {
    const given = nodes[prefix] || {};
    const derived = ['L', 'R'].map((letter) => {
      const below = inOrder.find((p) => p.letters.startsWith(prefix + letter));
      return below && below.taken[prefix.length] !== null ? below.taken[prefix.length] : null;
    });
    const pair = given.offers || derived;
    offers += code(pair[0]) + code(pair[1]);
    known += given.known || (derived.every((v) => v !== null) ? 'e' : 'p');
    dialog += given.dialog || '-';
    shape += given.shape || '-';
  }
  const labels = [];
  SKILLS.forEach((name) => LEVELS.forEach((level) => labels.push(`${name} ${level}`)));
  labels.push('?');
  return {
    n, lang, words: WORDS[lang], codes: CODES, labels, skills: SKILLS, levels: LEVELS, icons: [], steps,
    results: inOrder.map((p) => p.result || 'k').join(''), sets: sets.join(' '),
    taken: taken.join(''), checks, offers, known, dialog, ...(shape.includes('x') ? {shape} : {}),
  };
}

function numberOf(p) { return p.letters.replace(/L/g, '0').replace(/R/g, '1'); }

function finalSet(p) {
  const levels = new Map();
  for (const [name, level] of Object.entries(p.start || {})) levels.set(skillIndex(name), level);
  for (const value of p.taken) {
    if (value !== null) levels.set(Math.floor(value / LEVELS.length), value % LEVELS.length + 1);
  }
  return [...levels].map(([at, level]) => at * LEVELS.length + level - 1);
}

module.exports = {WORDS, loadParts, pageData, skill, skillIndex, prefixesOf, SKILLS, LEVELS, UNKNOWN};
