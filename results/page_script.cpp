/*
 * Carries the results page's browser script as one constant string, squeezed while the program
 * compiles. The script parses the JSON in the element `page-data` once, expands it into arrays
 * indexed by path, and renders the tree, the route finder and the groups from those shared arrays.
 * Clicks and typing call the render functions directly; the address's fragment is read at the end
 * of start-up and again on each hashchange. The form writes its query back with replaceState,
 * which fires no hashchange, so one change is not answered twice. On the C++ side the source goes
 * through Squeeze into a static array, to which kPageScript points.
 */
#include "results/page_script.h"

#include <string_view>

#include "results/script_squeeze.h"

namespace vetlomar::results {

// Every view is built from the page's data as it is looked at: the tree a
// level at a time as it is opened, the groups fifty at a time, the
// routes when asked. The address opens a view as a link gives it:
// #want=…&not=…&by=…, #search=…, #p-LRRL (the tree open to that path),
// #tree=LR (open along those choices), and #tree=all and #groups=all (every
// branch open, every group laid out) for a whole check of the page.
namespace {

// Path numbers arrive as gaps: from -1, each step adds its value plus one, so steps 0, 0, 2 give
// 0, 1, 4, rising as anyBelow's binary search needs. With N = 4 the prefix RL covers numbers 8 to
// 11 and its node lies at 8 + 1 = 9. The route finder works back from the final set: a skill
// ending at level 3 that two choices raised starts at 1, and the replay must give 2, then 3, or
// the path is left out. Toggle events do not bubble, so the tree listens in the capture phase.
constexpr std::string_view kScriptSource = R"js(
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('page-data').textContent);
  var N = data.n, UNKNOWN = data.labels.length - 1, LEVELS = data.levels.length;
  var GROUPS_AT_ONCE = 50, PATHS_IN_GROUP = 12, ROUTES_SHOWN = 100;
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
  var RESULTS = {k: 'kept', d: 'dropped', s: 'stopped', v: 'derived'};
  var NOTES = {k: 'kept', d: 'dropped: a never condition showed, no capture',
               s: 'stopped: a stop condition showed, the run ended here',
               v: 'derived: its skills follow from the last dialog of the path beside it, no capture'};

  function esc(text) {
    return String(text).replace(/[&<>"]/g, function (ch) {
      return {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'}[ch];
    });
  }
  function normal(text) { return text.toLowerCase().replace(/\s+/g, ' ').trim(); }
  function lettersOf(number) {
    var letters = '';
    for (var d = N - 1; d >= 0; d--) letters += (number >> d) & 1 ? 'R' : 'L';
    return letters;
  }
  function iconHtml(v) {
    return hasIcon[v] ? '<span class="icon icon-' + ('00' + v).slice(-3) + '"></span>' : '';
  }
  function label(v) { return v >= 0 ? data.labels[v] : '?'; }
  function skillHtml(v) { return iconHtml(v) + '<span class="label">' + esc(label(v)) + '</span>'; }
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
  var DIALOG = {a: 'seen in the dialog', d: 'the dialog offered other skills',
                s: 'seen in the dialog'};
  function dialogMark(prefix) {
    var m = data.dialog[nodeAt(prefix)];
    return DIALOG[m] ? ' <span class="dialog dialog-' + m + '">' + DIALOG[m] + '</span>' : '';
  }
  function offer(prefix, letter) {
    return valueOf[data.offers[2 * nodeAt(prefix) + (letter === 'L' ? 0 : 1)]];
  }
  var taken = new Int8Array(data.taken.length);
  for (var t = 0; t < taken.length; t++) taken[t] = codeValue[data.taken.charCodeAt(t)];
  function takenAt(i, level) { return taken[i * N + level - 1]; }

  function choiceHtml(i, level) {
    var v = takenAt(i, level);
    if (v >= 0) return skillHtml(v);
    if (known(lettersOf(numbers[i]).slice(0, level - 1)) === 'n') return '<i>nothing offered</i>';
    return '<span class="label" title="not known: the tree is partial here">?</span>';
  }
  // Every choice as the skill it took; those after `upTo` paler.
  function choicesHtml(i, upTo) {
    var parts = [];
    for (var level = 1; level <= N; level++) {
      parts.push('<span class="choice' + (level > upTo ? ' later' : '') + '">' +
                 choiceHtml(i, level) + '</span>');
    }
    return parts.join(' · ');
  }
  function setHtml(i) {
    var items = sets[i].split('').map(function (code) {
      return '<li>' + skillHtml(valueOf[code]) + '</li>';
    });
    return items.length ? '<ul class="skills">' + items.join('') + '</ul>' : '<p>no skill</p>';
  }
  // The capture is a background inside a link to its file, not an <img>: a
  // page opened from the disk fetches every <img> at once, lazy or not.
  function captureHtml(letters) {
    return '<a class="capture" href="' + letters + '.bmp" aria-label="capture ' + letters +
           '"><span style="background-image:url(&quot;' + letters + '.bmp&quot;)"></span></a>';
  }
  function pathHtml(i, options) {
    var letters = lettersOf(numbers[i]), result = data.results[i];
    var html = '<li class="path"' + (options.id ? ' id="p-' + letters + '"' : '') +
               ' data-path="' + letters + '" data-result="' + RESULTS[result] + '"' +
               (options.attributes || '') + '><p><b>' + letters + '</b> <span class="number">(' +
               numbers[i] + ')</span>' + (options.note || '') + '<br><span class="choices">' +
               choicesHtml(i, options.upTo || N) + '</span><br><span class="result">' +
               NOTES[result] + '</span>';
    if (data.checks[i]) html += '<br><span class="check">' + esc(data.checks[i]) + '</span>';
    html += '</p>' + (options.set ? setHtml(i) : '');
    return html + (result !== 'd' && result !== 'v' ? captureHtml(letters) : '') + '</li>';
  }

  // ---- The tree ----
  var tree = document.getElementById('tree');
  // Whether the index holds a path below `prefix`: its numbers are a range.
  function anyBelow(prefix) {
    var low = 0, high = count, first = 0;
    for (var d = 0; d < prefix.length; d++) first = first * 2 + (prefix[d] === 'R' ? 1 : 0);
    first *= Math.pow(2, N - prefix.length);
    var last = first + Math.pow(2, N - prefix.length) - 1;
    while (low < high) {
      var middle = (low + high) >> 1;
      if (numbers[middle] < first) low = middle + 1; else high = middle;
    }
    return low < count && numbers[low] <= last;
  }
  // `open`: every branch below laid out open, for #tree=all.
  function branchHtml(prefix, letter, open) {
    var k = known(prefix), key = letter === 'L' ? '1st' : '2nd', skill = '?', text;
    var head = 'level ' + (prefix.length + 1) + ', ' + key + ': ';
    if (k === 'e') {
      skill = label(offer(prefix, letter));
      text = skillHtml(offer(prefix, letter));
    } else if (k === 'o') {
      skill = label(offer(prefix, 'L'));
      text = skillHtml(offer(prefix, 'L')) + ' <i>the only offer, taken without a choice</i>';
    } else if (k === 'n') {
      skill = '';
      text = '<i>nothing offered</i>';
    } else {
      text = '<span class="label">?</span> <i>not known: a path below is missing or does ' +
             'not fit</i>';
    }
    return '<li><details class="branch" data-prefix="' + prefix + letter + '" data-skill="' +
           esc(skill) + '"' + (open ? ' open data-filled="1"' : '') + '><summary>' + head + text +
           dialogMark(prefix) + '</summary>' + (open ? contentOf(prefix + letter, true) : '') + '</details></li>';
  }
  function contentOf(prefix, open) {
    if (prefix.length === N) {
      var i = byNumber.get(parseInt(prefix.replace(/L/g, '0').replace(/R/g, '1'), 2));
      return '<ol class="paths">' + pathHtml(i, {id: true, set: true}) + '</ol>';
    }
    var html = '';
    ['L', 'R'].forEach(function (letter) {
      if (anyBelow(prefix + letter)) html += branchHtml(prefix, letter, open);
    });
    return '<ul class="branches">' + html + '</ul>';
  }
  function fill(details) {
    if (!details.dataset.filled) {
      details.insertAdjacentHTML('beforeend', contentOf(details.dataset.prefix, false));
      details.dataset.filled = '1';
    }
  }
  tree.addEventListener('toggle', function (event) {
    if (event.target.open) fill(event.target);
  }, true);
  // The branches along `letters` open; the path at their end shown when asked.
  function openTo(letters, show) {
    for (var d = 1; d <= letters.length; d++) {
      var details = tree.querySelector('details[data-prefix="' + letters.slice(0, d) + '"]');
      if (!details) return;
      fill(details);
      details.open = true;
    }
    var path = document.getElementById('p-' + letters);
    if (path && show) path.scrollIntoView({block: 'center'});
  }
  tree.innerHTML = N > 0 && count > 0 ? contentOf('', false) : '<p>No path in this index.</p>';

  // ---- The route finder ----
  // The levels of each path before its first level-up, from its final set
  // less what its choices gave; nothing where a choice is not known, or
  // where the choices do not add up to the final set.
  var SKILLS = data.skills.length, starts = null, usable = null, replay = new Int8Array(SKILLS);
  // Path i's levels before its first level-up into starts[base...].
  function findStart(i, base) {
    if (data.checks[i]) return false;
    var level, v, s, set = sets[i];
    for (var k = 0; k < set.length; k++) {
      v = codeValue[set.charCodeAt(k)];
      if (v >= 0 && v < UNKNOWN) starts[base + skillOf(v)] = Math.max(starts[base + skillOf(v)], levelOf(v));
    }
    for (level = 1; level <= N; level++) {
      v = taken[i * N + level - 1];
      if (v >= 0) starts[base + skillOf(v)]--;
      else if (known(lettersOf(numbers[i]).slice(0, level - 1)) !== 'n') return false;
    }
    for (s = 0; s < SKILLS; s++) {
      if (starts[base + s] < 0) return false;
      replay[s] = starts[base + s];
    }
    for (level = 1; level <= N; level++) {
      v = taken[i * N + level - 1];
      if (v >= 0 && ++replay[skillOf(v)] !== levelOf(v)) return false;
    }
    return true;
  }
  // Every path that holds each wanted skill at its least level after `by`
  // level-ups and no unwanted skill at any level then; by the level-up at
  // which the last wanted skill arrived (0: the hero had them all), then by
  // the fewest other skills held after `by` level-ups, then in path order.
  function findRoutes(query) {
    if (!starts) {
      starts = new Int8Array(count * SKILLS);
      usable = new Uint8Array(count);
      for (var p = 0; p < count; p++) usable[p] = findStart(p, p * SKILLS) ? 1 : 0;
    }
    var found = [], left = 0, levels = new Int8Array(SKILLS), wants = query.want.length;
    var arrived = new Int8Array(wants), wanted = new Uint8Array(SKILLS);
    query.want.forEach(function (w) { wanted[w.skill] = 1; });
    for (var i = 0; i < count; i++) {
      if (!usable[i]) { left++; continue; }
      var missing = 0, w, s, base = i * SKILLS;
      for (s = 0; s < SKILLS; s++) levels[s] = starts[base + s];
      for (w = 0; w < wants; w++) {
        arrived[w] = levels[query.want[w].skill] >= query.want[w].level ? 0 : -1;
        missing += arrived[w] < 0;
      }
      for (var level = 1; level <= query.by; level++) {
        var v = taken[i * N + level - 1];
        if (v < 0) continue;
        levels[skillOf(v)] = levelOf(v);
        for (w = 0; missing && w < wants; w++) {
          if (arrived[w] < 0 && levels[query.want[w].skill] >= query.want[w].level) {
            arrived[w] = level;
            missing--;
          }
        }
      }
      if (missing) continue;
      var refused = false, others = 0, last = 0;
      for (w = 0; w < query.not.length; w++) refused = refused || levels[query.not[w]] > 0;
      if (refused) continue;
      for (s = 0; s < SKILLS; s++) others += levels[s] > 0 && !wanted[s];
      for (w = 0; w < wants; w++) last = Math.max(last, arrived[w]);
      found.push({i: i, last: last, others: others});
    }
    found.sort(function (a, b) {
      return a.last - b.last || a.others - b.others || numbers[a.i] - numbers[b.i];
    });
    return {found: found, left: left};
  }

  var form = document.getElementById('route-form');
  var wantRows = document.getElementById('wanted'), notRows = document.getElementById('unwanted');
  var byBox = document.getElementById('by');
  var routeCount = document.getElementById('route-count');
  var routeList = document.getElementById('route-list');
  function options(texts, chosen) {
    return texts.map(function (text, at) {
      return '<option value="' + at + '"' + (at === chosen ? ' selected' : '') + '>' +
             esc(text.trim()) + '</option>';
    }).join('');
  }
  function addRow(rows, skill, level) {
    var row = document.createElement('div');
    row.innerHTML = '<select class="skill">' + options(data.skills, skill) + '</select>' +
        (level === undefined ? '' : ' at least <select class="level">' +
         options(data.levels, level - 1) + '</select>') +
        ' <button type="button" class="remove" aria-label="remove">×</button>';
    rows.appendChild(row);
  }
  function queryOfForm() {
    var query = {want: [], not: [], by: Math.min(N, Math.max(1, parseInt(byBox.value, 10) || N))};
    wantRows.querySelectorAll('div').forEach(function (row) {
      query.want.push({skill: +row.querySelector('.skill').value,
                       level: +row.querySelector('.level').value + 1});
    });
    notRows.querySelectorAll('div').forEach(function (row) {
      query.not.push(+row.querySelector('.skill').value);
    });
    return query;
  }
  function showQuery(query) {
    wantRows.innerHTML = '';
    notRows.innerHTML = '';
    query.want.forEach(function (w) { addRow(wantRows, w.skill, w.level); });
    query.not.forEach(function (s) { addRow(notRows, s); });
    byBox.value = query.by;
  }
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
  // with no level wants it at Basic; without `by`, every level-up counts.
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
  function showRoutes(query) {
    var started = performance.now(), routes = findRoutes(query), found = routes.found;
    var html = '';
    for (var k = 0; k < Math.min(found.length, ROUTES_SHOWN); k++) {
      var route = found[k];
      html += pathHtml(route.i, {
        upTo: query.by, set: false,
        attributes: ' data-last="' + route.last + '" data-others="' + route.others + '"',
        note: '<br><span class="route-note">the last wanted skill at level ' + route.last +
              ', ' + route.others + (route.others === 1 ? ' other skill' : ' other skills') +
              ' by level ' + query.by + '</span>'});
    }
    routeList.innerHTML = html;
    var text = found.length + (found.length === 1 ? ' path qualifies' : ' paths qualify');
    if (found.length > ROUTES_SHOWN) text += ', the first ' + ROUTES_SHOWN + ' shown';
    if (routes.left) text += '; ' + routes.left + ' paths whose choices are not all known are left out';
    if (query.unread && query.unread.length) text += '; not understood: ' + query.unread.join(', ');
    routeCount.textContent = text + '.';
    routeCount.dataset.found = found.length;
    routeCount.dataset.ms = (performance.now() - started).toFixed(1);
  }
  form.addEventListener('click', function (event) {
    var target = event.target;
    if (target.id === 'add-want') addRow(wantRows, 0, 1);
    else if (target.id === 'add-not') addRow(notRows, 0);
    else if (target.classList.contains('remove')) target.parentNode.remove();
    else return;
    formChanged();
  });
  form.addEventListener('change', formChanged);
  form.addEventListener('submit', function (event) { event.preventDefault(); formChanged(); });
  function formChanged() {
    var query = queryOfForm();
    history.replaceState(null, '', addressOf(query));
    showRoutes(query);
  }
  byBox.max = N;
  byBox.value = N;
  document.getElementById('by-last').textContent = N;

  // ---- The groups by final set ----
  var box = document.getElementById('search'), shown = document.getElementById('shown');
  var groupList = document.getElementById('groups'), more = document.getElementById('more-groups');
  var groups = (function () {
    var byKey = new Map(), list = [];
    for (var i = 0; i < count; i++) {
      var group = byKey.get(sets[i]);
      if (!group) { group = {key: sets[i], paths: []}; byKey.set(sets[i], group); list.push(group); }
      group.paths.push(i);
    }
    // Largest first; of equal size, the group of the earlier path first.
    return list.map(function (group, at) { group.at = at; return group; }).sort(function (a, b) {
      return b.paths.length - a.paths.length || a.at - b.at;
    });
  })();
  var matching = groups, laidOut = 0, groupLimit = GROUPS_AT_ONCE;
  function searchKey(group) {
    if (group.search === undefined) {
      group.search = group.key.split('').map(function (code) {
        return normal(label(valueOf[code]));
      });
    }
    return group.search;
  }
  function groupHtml(group) {
    var size = group.paths.length, shownPaths = group.showAll ? size : Math.min(size, PATHS_IN_GROUP);
    var html = '<section class="group" data-skills="' + esc(searchKey(group).join('|')) + '">' +
               '<h3>' + size + (size === 1 ? ' path ends' : ' paths end') + ' with ' +
               (group.key ? 'these skills' : 'no skill') + '</h3>' +
               (group.key ? setHtml(group.paths[0]) : '') + '<ol class="paths">';
    for (var k = 0; k < shownPaths; k++) html += pathHtml(group.paths[k], {});
    html += '</ol>';
    if (shownPaths < size) {
      html += '<button type="button" class="all-paths" data-group="' + group.at + '">show all ' +
              size + ' paths</button>';
    }
    return html + '</section>';
  }
  function layOutGroups() {
    var html = '';
    for (; laidOut < Math.min(matching.length, groupLimit); laidOut++) html += groupHtml(matching[laidOut]);
    groupList.insertAdjacentHTML('beforeend', html);
    more.hidden = laidOut >= matching.length;
    more.textContent = 'show ' + Math.min(GROUPS_AT_ONCE, matching.length - laidOut) + ' more of ' +
                       (matching.length - laidOut) + ' groups';
  }
  function filter() {
    var wanted = normal(box.value);
    matching = wanted === '' ? groups : groups.filter(function (group) {
      return searchKey(group).some(function (skill) { return skill.indexOf(wanted) >= 0; });
    });
    shown.textContent = matching.length + ' of ' + groups.length +
                        (groups.length === 1 ? ' group' : ' groups') + ' shown';
    groupList.innerHTML = '';
    laidOut = 0;
    groupLimit = Math.max(groupLimit, GROUPS_AT_ONCE);
    layOutGroups();
  }
  more.addEventListener('click', function () { groupLimit = laidOut + GROUPS_AT_ONCE; layOutGroups(); });
  groupList.addEventListener('click', function (event) {
    if (!event.target.classList.contains('all-paths')) return;
    var group = groups.filter(function (g) { return g.at === +event.target.dataset.group; })[0];
    group.showAll = true;
    event.target.parentNode.outerHTML = groupHtml(group);
  });
  box.addEventListener('input', filter);

  function fromAddress() {
    var hash = location.hash;
    if (hash.indexOf('#search=') === 0) {
      var text = hash.slice(8);
      try { text = decodeURIComponent(text); } catch (e) {}
      box.value = text;
      filter();
    } else if (/^#(want|not|by)=/.test(hash)) {
      var query = queryOfAddress(hash);
      showQuery(query);
      showRoutes(query);
    } else if (hash === '#tree=all') {
      tree.innerHTML = contentOf('', true);
    } else if (/^#tree=[LR]+$/.test(hash)) {
      openTo(hash.slice(6), false);
    } else if (hash === '#groups=all') {
      groupLimit = Infinity;
      groups.forEach(function (group) { group.showAll = true; });
      filter();
    } else if (hash.indexOf('#p-') === 0) {
      openTo(hash.slice(3), true);
    }
  }
  window.addEventListener('hashchange', fromAddress);
  filter();
  fromAddress();
})();
)js";

// Squeezed as the program is built, so that only the squeezed text is carried.
struct SqueezedScript {
  // The bound comes from a first Squeeze call that is given no buffer, so the array is as long as
  // the squeezed text and not as the source. The extra char is for the terminating zero: `= {}`
  // clears the whole array, so a text of 5 characters in an array of 6 leaves text[5] at zero.
  // Readers of kPageScript hold a bare pointer and find the end by that zero. An array bound has
  // to be a constant expression, so both Squeeze and kScriptSource must stay constexpr. Squeeze
  // must return the same length with a null buffer as it fills with a real one.
  char text[Squeeze(kScriptSource, nullptr) + 1] = {};
};

// The lambda is called on the spot, because Squeeze fills a buffer through a pointer and so needs
// a local object that can still be changed; the finished copy is constant. As a constexpr variable
// it is worked out by the compiler: no squeezing happens when the program starts, and static
// initialisers in other source files can read the text whatever order they run in. The array sits
// in a struct because a function cannot return a bare array, while a struct holding one is
// returned by value.
constexpr SqueezedScript kSqueezed = [] {
  // No initialiser is needed here, since the member's own `= {}` clears the array. Without that,
  // the last char would have no defined value, and before C++20 a constant expression could not
  // even define such a variable.
  SqueezedScript script;
  // The second pass, over the same source as the one that set the array's bound. Its result can be
  // dropped because the length is already fixed in the type. Should the two passes ever disagree
  // and this one write beyond the array, the build fails, since a constant expression may not
  // write out of bounds; should it write less, the rest stays zero and the string merely ends
  // earlier.
  Squeeze(kScriptSource, script.text);
  // Returned by value, array and all, so nothing in the result refers to the local object;
  // returning script.text instead would leave a pointer to storage that is gone.
  return script;
}();

}  // namespace

// The header's extern declaration, included above, gives this constant external linkage; a const
// at namespace scope is otherwise private to its source file, and users of the header would fail
// to link. The pointer stays valid for the whole run because kSqueezed has static storage, and
// nobody has to free it. It is itself a constant address, set before any code runs. The length is
// not passed along, so a reader has to rely on the terminating zero.
const char* const kPageScript = kSqueezed.text;

}  // namespace vetlomar::results
