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

// One item of the address as {item: its text, skill: -1 when none, level}.
function readItem(item, leveled) {
  try { item = decodeURIComponent(item.replace(/\+/g, ' ')); } catch (e) {}
  item = normal(item);
  var level = 1;
  for (var l = 0; leveled && l < LEVELS; l++) {
    var name = levelNames[l];
    if (item.slice(-name.length) === name) { level = l + 1; item = item.slice(0, -name.length); }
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
  var query = {want: [], not: [], by: N}, unread = [], unreadMore = 0, seen = Object.create(null);
  var wantAt = new Int32Array(data.skills.length).fill(-1), notAt = new Uint8Array(data.skills.length);
  var readWanted = Object.create(null), readUnwanted = Object.create(null);
  hash.slice(1).split('&').forEach(function (part) {
    var at = part.indexOf('='), key = part.slice(0, at), items = part.slice(at + 1);
    if (key === 'by') { query.by = Math.min(N, Math.max(1, parseInt(items, 10) || N)); return; }
    // An address repeats its items: each is read once.
    var read = key === 'want' ? readWanted : key === 'not' ? readUnwanted : Object.create(null);
    items.split(',').forEach(function (raw) {
      var known = read[raw];
      if (!known) known = read[raw] = readItem(raw, key === 'want');
      var item = known.item, skill = known.skill, level = known.level;
      if (item === '') return;
      if (skill < 0 || (key !== 'want' && key !== 'not')) {
        if (seen[item]) return;
        seen[item] = true;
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
  if (unreadMore) unread.push(unreadMore + ' more');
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
