// The tree of choices as markup, a level at a time as it is opened: laid out
// whole at once, a page of many thousand paths would take seconds to open.
// Each branch holds its prefix and the skill its key gave, which the views
// open it by and the browser check reads.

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
  var k = known(prefix), key = letter === 'L' ? WORDS.keyL : WORDS.keyR, skill = '?', text;
  var head = esc(filled(WORDS.branch, prefix.length + 1, key));
  if (k === 'e') {
    skill = label(offer(prefix, letter));
    text = skillHtml(offer(prefix, letter));
  } else if (k === 'o') {
    skill = label(offer(prefix, 'L'));
    text = skillHtml(offer(prefix, 'L')) + ' <i>' + esc(WORDS.onlyOffer) + '</i>';
  } else if (k === 'n') {
    skill = '';
    text = '<i>' + esc(WORDS.nothingOffered) + '</i>';
  } else {
    text = '<span class="label">?</span> <i>' + esc(WORDS.notKnownBelow) + '</i>';
  }
  // On paper a last level-up's branch, which holds one path, is kept on one
  // page; a larger one lets its first levels start where they are.
  return '<li' + (prefix.length === N - 1 ? ' class="small"' : '') + '><details class="branch" data-prefix="' + prefix + letter + '" data-skill="' +
         esc(skill) + '"' + (open ? ' open data-filled="1"' : '') + '><summary>' + head + text +
         dialogMark(prefix) + '</summary>' + (open ? contentOf(prefix + letter, true) : '') + '</details></li>';
}
// What lies below `prefix`: its branches, or the path that it names whole.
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
