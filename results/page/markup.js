// The markup of a path and of its skills, which the tree, the route finder
// and the groups share. A view is laid out as one string of HTML: a browser
// takes that in far faster than elements made one at a time.

// The results as the page's checks read them, the same in both languages,
// and as the page says them.
var RESULTS = {k: 'kept', d: 'dropped', s: 'stopped', v: 'derived'};
var NOTES = {k: WORDS.noteKept, d: WORDS.noteDropped, s: WORDS.noteStopped, v: WORDS.noteDerived};

function esc(text) {
  return String(text).replace(/[&<>"]/g, function (ch) {
    return {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'}[ch];
  });
}
function iconHtml(v) {
  return hasIcon[v] ? '<span class="icon icon-' + ('00' + v).slice(-3) + '"></span>' : '';
}
function skillHtml(v) { return iconHtml(v) + '<span class="label">' + esc(label(v)) + '</span>'; }
var DIALOG = {a: WORDS.dialogSeen, d: WORDS.dialogDiffers, s: WORDS.dialogSeen};
function dialogMark(prefix) {
  var m = data.dialog[nodeAt(prefix)];
  var html = DIALOG[m] ? ' <span class="dialog dialog-' + m + '">' + esc(DIALOG[m]) + '</span>' : '';
  if (data.shape && data.shape[nodeAt(prefix)] === 'x') {
    html += ' <span class="shape">' + esc(WORDS.notAsTheGame) + '</span>';
  }
  return html;
}

function choiceHtml(i, level) {
  var v = takenAt(i, level);
  if (v >= 0) return skillHtml(v);
  if (known(lettersOf(numbers[i]).slice(0, level - 1)) === 'n') return '<i>' + esc(WORDS.nothingOffered) + '</i>';
  return '<span class="label" title="' + esc(WORDS.partialHere) + '">?</span>';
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
  return items.length ? '<ul class="skills">' + items.join('') + '</ul>' : '<p>' + esc(WORDS.noSkill) + '</p>';
}
// The capture is a background inside a link to its file, not an <img>: a
// page opened from the disk fetches every <img> at once, lazy or not.
function captureHtml(letters) {
  return '<a class="capture" href="' + letters + '.bmp" aria-label="' + esc(filled(WORDS.capture, letters)) +
         '"><span style="background-image:url(&quot;' + letters + '.bmp&quot;)"></span></a>';
}
function pathHtml(i, options) {
  var letters = lettersOf(numbers[i]), result = data.results[i];
  var html = '<li class="path"' + (options.id ? ' id="p-' + letters + '"' : '') +
             ' data-path="' + letters + '" data-result="' + RESULTS[result] + '"' +
             (options.attributes || '') + '><p><b>' + letters + '</b> <span class="number">(' +
             numbers[i] + ')</span>' + (options.note || '') + '<br><span class="choices">' +
             choicesHtml(i, options.upTo || N) + '</span><br><span class="result">' +
             esc(NOTES[result]) + '</span>';
  if (data.checks[i]) html += '<br><span class="check">' + esc(data.checks[i]) + '</span>';
  html += '</p>' + (options.set ? setHtml(i) : '');
  return html + (result !== 'd' && result !== 'v' ? captureHtml(letters) : '') + '</li>';
}
