// The paths grouped by their final skills, the page's answer to "which
// choices end with these skills".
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

// A group's labels as the search compares them, worked out when it is first
// searched: the page opens without them.
function searchKey(group) {
  if (group.search === undefined) {
    group.search = group.key.split('').map(function (code) {
      return normal(label(valueOf[code]));
    });
  }
  return group.search;
}
