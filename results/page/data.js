// The page's data as every view reads it. The page carries its paths as
// columns of one-character codes (results/page_data.h), about 30 bytes a path
// where markup took hundreds; they are decoded once, the skills each path took
// into a typed array, as the route finder reads them for every path.
//
// Each file of this folder is a part of the page's one script, which the
// build joins in one function (results/CMakeLists.txt): what a file declares
// at its top is seen by all the others, in the page as in the node tests.
var data = JSON.parse(document.getElementById('page-data').textContent);
var N = data.n, UNKNOWN = data.labels.length - 1, LEVELS = data.levels.length;
var valueOf = {}, hasIcon = {}, codeValue = new Int16Array(128);
for (var c = 0; c < data.codes.length; c++) {
  valueOf[data.codes[c]] = c - 1;
  codeValue[data.codes.charCodeAt(c)] = c - 1;
}
data.icons.forEach(function (icon) { hasIcon[icon] = true; });
var count = data.results.length, numbers = [], byNumber = new Map();
var sets = count ? data.sets.split(' ') : [];
for (var i = 0, number = -1; i < count; i++) {
  number += data.steps[i] + 1;
  numbers.push(number);
  byNumber.set(number, i);
}

var taken = new Int8Array(data.taken.length);
for (var t = 0; t < taken.length; t++) taken[t] = codeValue[data.taken.charCodeAt(t)];

// The page's words in the run's language (texts/page_texts.cpp), by key: a
// text, or the three forms of a count, which formOf chooses among.
var WORDS = data.words;
// `pattern` with each "{}" filled by the next of the values after it.
function filled(pattern) {
  var values = arguments, at = 1;
  return pattern.replace(/\{\}/g, function (hole) { return at < values.length ? String(values[at++]) : hole; });
}
// The form of `key` that a count of `n` takes: in Russian 1 and 21 take the
// first, 2 to 4 and 22 to 24 the second, the rest (11 to 14 among them) the
// third; in English 1 takes the first, any other the second.
function formOf(key, n) {
  var form = n === 1 ? 0 : 1;
  if (data.lang === 'ru') {
    form = n % 100 >= 11 && n % 100 <= 14 ? 2 : n % 10 === 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 ? 1 : 2;
  }
  return WORDS[key][form];
}

// Names are matched as a person types them: in any case, with any blanks.
function normal(text) { return text.toLowerCase().replace(/\s+/g, ' ').trim(); }
function lettersOf(number) {
  var letters = '';
  for (var d = N - 1; d >= 0; d--) letters += (number >> d) & 1 ? 'R' : 'L';
  return letters;
}
function label(v) { return v >= 0 ? data.labels[v] : '?'; }
function skillOf(v) { return Math.floor(v / LEVELS); }
function levelOf(v) { return v % LEVELS + 1; }

// The nodes lie in path order, a node before its L and R subtrees: the R
// child of a node at depth d lies 2^(N-d-1) after it.
function nodeAt(prefix) {
  var at = 0;
  for (var d = 0; d < prefix.length; d++) at += prefix[d] === 'L' ? 1 : Math.pow(2, N - d - 1);
  return at;
}
function known(prefix) { return data.known[nodeAt(prefix)]; }
function offer(prefix, letter) {
  return valueOf[data.offers[2 * nodeAt(prefix) + (letter === 'L' ? 0 : 1)]];
}
function takenAt(i, level) { return taken[i * N + level - 1]; }
