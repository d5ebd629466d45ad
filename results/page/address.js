// What the page's address asks it to show, so that a link opens the page on
// a view: #search=…, #want=…&not=…&by=…, #p-LRRL (the tree open to that
// path), #tree=LR (open along those choices), and #tree=all and #groups=all
// (every branch open, every group laid out) for a whole check of the page.
// The route finder's form writes its question there as it changes, and an
// address typed by hand is read as kindly as it can be.
function addressOf(query) {
  function named(s) { return encodeURIComponent(data.skills[s].trim()); }
  return '#want=' + query.want.map(function (w) {
    return named(w.skill) + encodeURIComponent(' ' + data.levels[w.level - 1]);
  }).join(',') + '&not=' + query.not.map(named).join(',') + '&by=' + query.by;
}
// The skills' and levels' names as an address may give them, made once.
var skillsByName = null, levelNames = null;
function skillNamed(text) {
  if (!skillsByName) {
    skillsByName = Object.create(null);
    for (var s = 0; s < data.skills.length; s++) skillsByName[normal(data.skills[s])] = s;
  }
  var skill = skillsByName[text];
  return skill === undefined ? -1 : skill;
}
// What an address cannot mean is named up to this many times, then counted.
var UNREAD_NAMED = 8;
// So many distinct items are remembered as read; an address of more reads the rest anew.
var READ_KEPT = 1000;
// The most items of one part of the address that are read, the last ones: the page answers
// in well under 100 ms however long the address (a browser takes up to 2 MB).
var ITEMS_READ = 30000;

// One item of the address as {item: its text, skill: -1 when none, level}.
var BLANK = /\s/;
function readItem(item, leveled) {
  if (item.indexOf('+') >= 0) item = item.replace(/\+/g, ' ');
  if (item.indexOf('%') >= 0) try { item = decodeURIComponent(item); } catch (e) {}
  item = BLANK.test(item) ? normal(item) : item.toLowerCase();
  var level = 1;
  for (var l = 0; leveled && l < LEVELS; l++) {
    var name = levelNames[l];
    if (item.endsWith(name)) { level = l + 1; item = item.slice(0, -name.length); }
  }
  return {item: item, skill: item === '' ? -1 : skillNamed(item), level: level};
}

// #want=Мудрость Эксперт,Логистика&not=Некромантия&by=8: a wanted skill
// with no level wants it at Basic; without `by`, every level-up counts;
// what names no skill is kept, for the page to say it was not understood.
// A skill is wanted, or unwanted, once: a later item for it replaces the
// earlier one, so no address asks more than one row a skill of the form.
function queryOfAddress(hash) {
  if (!levelNames) levelNames = data.levels.map(function (level) { return ' ' + normal(level); });
  var query = {want: [], not: [], by: N}, unread = [], unreadMore = 0, skipped = false, seen = new Map();
  var wantAt = new Int32Array(data.skills.length).fill(-1), notAt = new Uint8Array(data.skills.length);
  var readWanted = new Map(), readUnwanted = new Map();
  hash.slice(1).split('&').forEach(function (part) {
    var at = part.indexOf('='), key = part.slice(0, at), items = part.slice(at + 1);
    if (key === 'by') { query.by = Math.min(N, Math.max(1, parseInt(items, 10) || N)); return; }
    // An address repeats its items: each is read once.
    var read = key === 'want' ? readWanted : key === 'not' ? readUnwanted : new Map();
    // The later items replace the earlier: an address of very many reads only its last ones.
    // `from`: the comma before the last ITEMS_READ items, -1 when there are no more.
    var from = items.length;
    for (var n = 0; n < ITEMS_READ && from >= 0; n++) from = from > 0 ? items.lastIndexOf(',', from - 1) : -1;
    if (from >= 0) {
      skipped = true;
      items = items.slice(from + 1);
    }
    items.split(',').forEach(function (raw) {
      var known = read.get(raw);
      if (!known) {
        known = readItem(raw, key === 'want');
        if (read.size < READ_KEPT) read.set(raw, known);
      }
      var item = known.item, skill = known.skill, level = known.level;
      if (item === '') return;
      if (skill < 0 || (key !== 'want' && key !== 'not')) {
        if (seen.has(item)) return;
        if (seen.size < READ_KEPT) seen.set(item, true);
        if (unread.length < UNREAD_NAMED) unread.push(item);
        else unreadMore++;
      } else if (key === 'want') {
        if (wantAt[skill] < 0) {
          wantAt[skill] = query.want.length;
          query.want.push({skill: skill, level: level});
        } else {
          query.want[wantAt[skill]].level = level;
        }
      } else if (!notAt[skill]) {
        notAt[skill] = 1;
        query.not.push(skill);
      }
    });
  });
  if (unreadMore) unread.push(filled(WORDS.moreItems, unreadMore));
  if (skipped) unread.push(filled(WORDS.notRead, ITEMS_READ));
  query.unread = unread;
  return query;
}

// The view as {search: text}, {query: …}, {tree: 'all' or letters},
// {groups: 'all'} or {path: letters}; {} for an address that names none.
function viewOfAddress(hash) {
  if (hash.indexOf('#search=') === 0) {
    var text = hash.slice(8);
    try { text = decodeURIComponent(text); } catch (e) {}
    return {search: text};
  }
  if (/^#(want|not|by)=/.test(hash)) return {query: queryOfAddress(hash)};
  if (/^#tree=(all|[LR]+)$/.test(hash)) return {tree: hash.slice(6)};
  if (hash === '#groups=all') return {groups: 'all'};
  if (hash.indexOf('#p-') === 0) return {path: hash.slice(3)};
  return {};
}
