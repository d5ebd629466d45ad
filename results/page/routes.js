// The route finder: the paths that give the wanted skills soonest. It ranks
// them by the levels of each path before its first level-up, from its final
// set less what its choices gave; a path has none where a choice is not known,
// or where the choices do not add up to the final set, and is left out.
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
// The starts wait for the first question, as most looks at a page ask none.
function findRoutes(query) {
  if (!starts) {
    starts = new Int8Array(count * SKILLS);
    usable = new Uint8Array(count);
    for (var p = 0; p < count; p++) usable[p] = findStart(p, p * SKILLS) ? 1 : 0;
  }
  var found = [], left = 0, levels = new Int8Array(SKILLS), wants = query.want.length;
  var arrived = new Int8Array(wants), wanted = new Uint8Array(SKILLS);
  var reached = new Uint8Array(wants);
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
    for (w = 0; w < wants; w++) reached[w] |= arrived[w] >= 0;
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
  // The wanted skills that no path holds at their level by the limit: what
  // to relax when nothing qualifies.
  var unreached = [];
  for (var u = 0; u < wants; u++) if (!reached[u]) unreached.push(u);
  return {found: found, left: left, unreached: unreached};
}
