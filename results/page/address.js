// A question to the route finder as the page's address holds it, so that a
// link opens the page with its answer: the form writes it there as the
// question changes, and an address typed by hand is read as kindly as it can be.
function addressOf(query) {
  function named(s) { return encodeURIComponent(data.skills[s].trim()); }
  return '#want=' + query.want.map(function (w) {
    return named(w.skill) + encodeURIComponent(' ' + data.levels[w.level - 1]);
  }).join(',') + '&not=' + query.not.map(named).join(',') + '&by=' + query.by;
}
function skillNamed(text) {
  for (var s = 0; s < data.skills.length; s++) if (normal(data.skills[s]) === text) return s;
  return -1;
}

// #want=Мудрость Эксперт,Логистика&not=Некромантия&by=8: a wanted skill
// with no level wants it at Basic; without `by`, every level-up counts;
// what names no skill is kept, for the page to say it was not understood.
function queryOfAddress(hash) {
  var query = {want: [], not: [], by: N}, unread = [];
  hash.slice(1).split('&').forEach(function (part) {
    var at = part.indexOf('='), key = part.slice(0, at), items = part.slice(at + 1);
    if (key === 'by') { query.by = Math.min(N, Math.max(1, parseInt(items, 10) || N)); return; }
    items.split(',').forEach(function (item) {
      try { item = decodeURIComponent(item.replace(/\+/g, ' ')); } catch (e) {}
      item = normal(item);
      if (item === '') return;
      var level = 1;
      for (var l = 0; key === 'want' && l < LEVELS; l++) {
        var name = ' ' + normal(data.levels[l]);
        if (item.slice(-name.length) === name) { level = l + 1; item = item.slice(0, -name.length); }
      }
      var skill = skillNamed(item);
      if (skill < 0 || (key !== 'want' && key !== 'not')) unread.push(item);
      else if (key === 'want') query.want.push({skill: skill, level: level});
      else query.not.push(skill);
    });
  });
  query.unread = unread;
  return query;
}
