// The page's views, built from its data as they are looked at: the tree a
// level at a time as it is opened, the groups fifty at a time, the routes
// when asked, and the view the address names (address.js) as it changes.
// Only this part of the script touches the document's elements.
var GROUPS_AT_ONCE = 50, PATHS_IN_GROUP = 12, ROUTES_SHOWN = 100;

// ---- The tree ----
var tree = document.getElementById('tree');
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
tree.innerHTML = N > 0 && count > 0 ? contentOf('', false) : '<p>' + esc(WORDS.noPath) + '</p>';

// ---- The route finder ----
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
      (level === undefined ? '' : ' ' + esc(WORDS.atLeast) + ' <select class="level">' +
       options(data.levels, level - 1) + '</select>') +
      ' <button type="button" class="remove" aria-label="' + esc(WORDS.remove) + '">×</button>';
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
function showRoutes(query) {
  var started = performance.now(), routes = findRoutes(query), found = routes.found;
  var html = '';
  for (var k = 0; k < Math.min(found.length, ROUTES_SHOWN); k++) {
    var route = found[k];
    html += pathHtml(route.i, {
      upTo: query.by, set: false,
      attributes: ' data-last="' + route.last + '" data-others="' + route.others + '"',
      note: '<br><span class="route-note">' +
            esc(filled(formOf('routeNote', route.others), route.last, route.others, query.by)) + '</span>'});
  }
  routeList.innerHTML = html;
  var text = filled(formOf('qualify', found.length), found.length);
  if (!found.length && routes.unreached.length) {
    text += filled(WORDS.unreached, routes.unreached.map(function (w) {
      return data.skills[query.want[w].skill] + ' ' + data.levels[query.want[w].level - 1];
    }).join(', '), query.by);
  }
  if (found.length > ROUTES_SHOWN) text += filled(WORDS.firstShown, ROUTES_SHOWN);
  if (routes.left) text += filled(WORDS.leftOut, routes.left);
  if (query.unread && query.unread.length) text += filled(WORDS.notUnderstood, query.unread.join(', '));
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
var matching = groups, laidOut = 0, groupLimit = GROUPS_AT_ONCE;
function groupHtml(group) {
  var size = group.paths.length, shownPaths = group.showAll ? size : Math.min(size, PATHS_IN_GROUP);
  var html = '<section class="group" data-skills="' + esc(searchKey(group).join('|')) + '">' +
             '<h3>' + esc(filled(formOf(group.key ? 'groupSkills' : 'groupNone', size), size)) + '</h3>' +
             (group.key ? setHtml(group.paths[0]) : '') + '<ol class="paths">';
  for (var k = 0; k < shownPaths; k++) html += pathHtml(group.paths[k], {});
  html += '</ol>';
  if (shownPaths < size) {
    html += '<button type="button" class="all-paths" data-group="' + group.at + '">' +
            esc(filled(WORDS.showAll, size)) + '</button>';
  }
  return html + '</section>';
}
function layOutGroups() {
  var html = '';
  for (; laidOut < Math.min(matching.length, groupLimit); laidOut++) html += groupHtml(matching[laidOut]);
  groupList.insertAdjacentHTML('beforeend', html);
  more.hidden = laidOut >= matching.length;
  more.textContent = filled(formOf('moreGroups', matching.length - laidOut),
                            Math.min(GROUPS_AT_ONCE, matching.length - laidOut), matching.length - laidOut);
}
function filter() {
  var wanted = normal(box.value);
  matching = wanted === '' ? groups : groups.filter(function (group) {
    return searchKey(group).some(function (skill) { return skill.indexOf(wanted) >= 0; });
  });
  shown.textContent = filled(formOf('groupsShown', groups.length), matching.length, groups.length);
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
  var view = viewOfAddress(location.hash);
  if ('search' in view) {
    box.value = view.search;
    filter();
  } else if (view.query) {
    showQuery(view.query);
    showRoutes(view.query);
  } else if (view.tree === 'all') {
    wholeTree();
  } else if (view.tree) {
    openTo(view.tree, false);
  } else if (view.groups) {
    groupLimit = Infinity;
    groups.forEach(function (group) { group.showAll = true; });
    filter();
  } else if (view.path) {
    openTo(view.path, true);
  }
}
// The tree with every branch open: for #tree=all, and on paper, which
// cannot open a branch.
function wholeTree() {
  if (N > 0 && count > 0) tree.innerHTML = contentOf('', true);
}
window.addEventListener('beforeprint', wholeTree);
window.addEventListener('hashchange', fromAddress);
filter();
fromAddress();
