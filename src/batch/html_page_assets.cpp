#include "batch/html_page_assets.hpp"

namespace quorbel::batch {

// The file tables' columns are styled by position, so that a row of a
// board of a hundred thousand carries no class. An area's rows come in
// tables of a hundred with fixed columns, each drawn only when it is near
// the screen: a search that hides or shows rows lays out a few of them, not
// the whole area. Light and dark by the
// reader's preference; rows as blocks on a narrow screen; no search field
// in print. [hidden] must win over the narrow screen's display of rows, or
// the search could not hide them there.
const std::string_view kPageStyle =
    R"css(:root{color-scheme:light dark;--bg:#fff;--fg:#1b1b1b;--dim:#5f6368;--line:#dadce0;--head:#f1f3f4;--off:#b3261e;--link:#0b57d0}
@media (prefers-color-scheme:dark){:root{--bg:#17191c;--fg:#e8eaed;--dim:#9aa0a6;--line:#3c4043;--head:#222529;--off:#f28b82;--link:#8ab4f8}}
*{box-sizing:border-box}
[hidden]{display:none!important}
body{margin:0;background:var(--bg);color:var(--fg);font:15px/1.45 system-ui,-apple-system,"Segoe UI",sans-serif}
header{position:sticky;top:0;z-index:1;background:var(--bg);border-bottom:1px solid var(--line);padding:.6em 1em}
h1{font-size:1.25em;margin:0 0 .4em}
h1 small{font-weight:normal;color:var(--dim);font-size:.7em}
#q{width:100%;max-width:42em;font:inherit;padding:.45em .7em;border:1px solid var(--line);border-radius:.5em;background:var(--head);color:var(--fg)}
#status{margin:.3em 0 0;min-height:1.45em;color:var(--dim)}
.board,nav,main,footer{padding:0 1em}
pre{font:13px/1.25 ui-monospace,"DejaVu Sans Mono",monospace;overflow-x:auto}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;vertical-align:top;padding:.25em .6em;border-bottom:1px solid var(--line)}
th{background:var(--head);font-weight:600}
.n{text-align:right;white-space:nowrap}
table.l{table-layout:fixed}
.l col:nth-child(1){width:9.5em}
.l col:nth-child(2){width:6.5em}
.l col:nth-child(3){width:6.5em}
.l td:nth-child(1){font-family:ui-monospace,"DejaVu Sans Mono",monospace;overflow-wrap:anywhere}
.l td:nth-child(2){white-space:nowrap}
.l td:nth-child(3){text-align:right;white-space:nowrap}
.l td:nth-child(4){white-space:pre-wrap;overflow-wrap:anywhere}
.l tr.c td{font-family:ui-monospace,"DejaVu Sans Mono",monospace;white-space:pre-wrap;overflow-wrap:anywhere;text-align:left;color:var(--dim)}
.l tr.o td:nth-child(-n+2){color:var(--off)}
a{color:var(--link)}
h2{font-size:1.1em;margin:1.4em 0 .1em}
h2 .a{font-family:ui-monospace,"DejaVu Sans Mono",monospace;margin-right:.5em}
.count{margin:0 0 .4em;color:var(--dim)}
.m{color:var(--fg);font-weight:600}
.k{content-visibility:auto;contain-intrinsic-size:auto 2800px}
@media (max-width:40em){table.l,table.l tbody,table.l tr{display:block}table.l thead{display:none}table.l tr{padding:.3em 0;border-bottom:1px solid var(--line)}table.l td{display:inline-block;border:0;padding:0 .6em 0 0}table.l td:nth-child(4),table.l tr.c td{display:block}}
@media print{header{position:static;border:0}#q,#status{display:none}.k{content-visibility:visible}a{color:inherit;text-decoration:none}}
)css";

namespace {

// The search: every file row's name and description, accents and case
// folded once, matched against every word typed; the query kept in the
// address as #q=. Text from the lists is only ever read (textContent),
// never turned into markup.
constexpr std::string_view kPageSearch = R"js((function () {
  'use strict';
  var box = document.getElementById('q');
  var status = document.getElementById('status');
  var sections = Array.prototype.slice.call(document.querySelectorAll('section.area'));
  var indexRows = Array.prototype.slice.call(document.querySelectorAll('#index tbody tr'));
  var areas = [];
  var prepared = 0;
  var last = '';
  function fold(text) {
    text = text.toLowerCase();
    return /[^\x00-\x7f]/.test(text) ?
        text.normalize('NFD').replace(/[\u0300-\u036f]/g, '') : text;
  }
  // Each area's file rows and their folded texts, made once.
  function prepareArea(section, i) {
    var area = {section: section, index: indexRows[i], files: [], texts: [], shown: [],
                comments: [], chunks: [], searching: false};
    var chunks = section.querySelectorAll('.k');
    for (var c = 0; c < chunks.length; c++) {
      var chunk = {element: chunks[c], first: area.files.length, end: 0};
      var rows = chunks[c].querySelector('tbody').rows;
      for (var j = 0; j < rows.length; j++) {
        var row = rows[j];
        if (row.className === 'c') {
          area.comments.push(row);
        } else {
          area.files.push(row);
          area.texts.push(fold(row.cells[0].textContent + ' ' + row.cells[3].textContent));
          area.shown.push(true);
        }
      }
      chunk.end = area.files.length;
      area.chunks.push(chunk);
    }
    areas.push(area);
  }
  function prepare(budget) {
    var start = Date.now();
    while (prepared < sections.length && (budget === 0 || Date.now() - start < budget)) {
      prepareArea(sections[prepared], prepared);
      prepared++;
    }
    return prepared === sections.length;
  }
  // Made while the reader looks at the page, so the first letter typed
  // does not wait for it.
  function prepareAhead() {
    if (!prepare(25)) {
      setTimeout(prepareAhead, 0);
    }
  }
  function show(element, shown) {
    if (element && element.hidden === shown) {
      element.hidden = !shown;
    }
  }
  function mark(element, text) {
    var span = element && element.querySelector('.m');
    if (span && span.textContent !== text) {
      span.textContent = text;
    }
  }
  // The rows of one table of an area; the table itself is hidden when a
  // search leaves none of its files.
  function filterChunk(area, chunk, words, searching) {
    var matched = 0;
    for (var j = chunk.first; j < chunk.end; j++) {
      var text = area.texts[j];
      var hit = true;
      for (var k = 0; hit && k < words.length; k++) {
        hit = text.indexOf(words[k]) >= 0;
      }
      if (area.shown[j] !== hit) {
        area.shown[j] = hit;
        area.files[j].hidden = !hit;
      }
      if (hit) {
        matched++;
      }
    }
    show(chunk.element, !searching || matched > 0);
    return matched;
  }
  function filterArea(area, words, searching) {
    var matched = 0;
    for (var c = 0; c < area.chunks.length; c++) {
      matched += filterChunk(area, area.chunks[c], words, searching);
    }
    if (area.searching !== searching) {
      area.searching = searching;
      for (var d = 0; d < area.comments.length; d++) {
        area.comments[d].hidden = searching;
      }
    }
    var count = searching ? matched + ' of ' : '';
    mark(area.section, count);
    mark(area.index, count);
    show(area.section, !searching || matched > 0);
    show(area.index, !searching || matched > 0);
    return matched;
  }
  function search(query) {
    if (query === last) {
      return;
    }
    last = query;
    prepare(0);
    var words = fold(query).split(/\s+/).filter(Boolean);
    var searching = words.length > 0;
    var total = 0;
    var shownAreas = 0;
    for (var i = 0; i < areas.length; i++) {
      var matched = filterArea(areas[i], words, searching);
      total += matched;
      if (matched > 0) {
        shownAreas++;
      }
    }
    status.textContent = searching ? total + (total === 1 ? ' file matches' : ' files match') +
        ' in ' + shownAreas + (shownAreas === 1 ? ' area' : ' areas') : '';
  }
)js";

// The index page of a board with a page per area: the first search reads
// every area's data file (a script the page adds; the policy's
// 'strict-dynamic' lets only this script add them), a few at a time, and
// the matches are listed as rows made of text nodes, never of markup. Each
// area's row in the index says how many of its files match and links to
// its own page with the same search.
constexpr std::string_view kIndexSearch = R"js((function () {
  'use strict';
  var SHOWN = 500;
  var READING_AT_ONCE = 4;
  var box = document.getElementById('q');
  var status = document.getElementById('status');
  var found = document.getElementById('found');
  var foundRows = found.querySelector('tbody');
  var areas = Array.prototype.map.call(document.querySelectorAll('#index tbody tr'),
      function (row) {
        var link = row.querySelector('a');
        return {row: row, link: link, page: link.getAttribute('href'), files: null, texts: null,
                failed: false};
      });
  var next = 0;
  var reading = 0;
  var query = '';
  var pending = false;
  function fold(text) {
    text = text.toLowerCase();
    return /[^\x00-\x7f]/.test(text) ?
        text.normalize('NFD').replace(/[\u0300-\u036f]/g, '') : text;
  }
  window.quorbelArea = function (files) {
    var script = document.currentScript;
    var area = script ? areas[script.area] : null;
    if (!area || area.files || !Array.isArray(files)) {
      return;
    }
    area.files = files;
    area.texts = files.map(function (file) { return fold(file[0] + ' ' + file[3]); });
  };
  function readMore() {
    while (reading < READING_AT_ONCE && next < areas.length) {
      var script = document.createElement('script');
      script.area = next;
      script.src = areas[next].page.replace(/\.html?$/i, '') + '.js';
      script.onload = script.onerror = function () {
        var area = areas[this.area];
        area.failed = !area.files;
        this.remove();
        reading--;
        showSoon();
        readMore();
      };
      reading++;
      next++;
      document.head.appendChild(script);
    }
  }
  function mark(row, text) {
    var span = row.querySelector('.m');
    if (span.textContent !== text) {
      span.textContent = text;
    }
  }
  function cell(row, text) {
    var td = row.insertCell(-1);
    td.textContent = text;
    return td;
  }
  function fileRow(file) {
    var row = document.createElement('tr');
    if (file[4]) {
      row.className = 'o';
    }
    var name = cell(row, '');
    if (file[5]) {
      var link = document.createElement('a');
      link.setAttribute('href', file[5]);
      link.textContent = file[0];
      name.appendChild(link);
    } else {
      name.textContent = file[0];
    }
    cell(row, file[1]);
    cell(row, file[2]);
    cell(row, file[3]);
    return row;
  }
  function areaRow(area, matched) {
    var row = document.createElement('tr');
    row.className = 'c';
    var td = cell(row, '');
    td.colSpan = 4;
    var link = document.createElement('a');
    link.setAttribute('href', area.page + '#q=' + encodeURIComponent(query));
    link.textContent = area.link.textContent;
    td.appendChild(link);
    td.appendChild(document.createTextNode(' ' + matched + (matched === 1 ? ' file' : ' files')));
    return row;
  }
  function show() {
    pending = false;
    var words = fold(query).split(/\s+/).filter(Boolean);
    var searching = words.length > 0;
    var rows = [];
    var total = 0;
    var listed = 0;
    var shownAreas = 0;
    var read = 0;
    areas.forEach(function (area) {
      if (!searching) {
        mark(area.row, '');
        area.row.hidden = false;
        return;
      }
      if (!area.files) {
        read += area.failed ? 1 : 0;
        mark(area.row, area.failed ? '? of ' : '');
        area.row.hidden = false;
        return;
      }
      read++;
      var hits = [];
      for (var j = 0; j < area.files.length; j++) {
        var text = area.texts[j];
        var hit = true;
        for (var k = 0; hit && k < words.length; k++) {
          hit = text.indexOf(words[k]) >= 0;
        }
        if (hit) {
          hits.push(area.files[j]);
        }
      }
      mark(area.row, hits.length + ' of ');
      area.row.hidden = hits.length === 0;
      if (hits.length > 0) {
        shownAreas++;
        total += hits.length;
        if (listed < SHOWN) {
          rows.push(areaRow(area, hits.length));
          hits.slice(0, SHOWN - listed).forEach(function (file) {
            rows.push(fileRow(file));
            listed++;
          });
        }
      }
    });
    foundRows.replaceChildren.apply(foundRows, rows);
    found.hidden = !searching;
    if (!searching) {
      status.textContent = '';
      return;
    }
    var text = total + (total === 1 ? ' file matches' : ' files match') + ' in ' + shownAreas +
        (shownAreas === 1 ? ' area' : ' areas');
    if (read < areas.length) {
      text += ' (' + read + ' of ' + areas.length + ' areas searched)';
    } else if (listed < total) {
      text += ': the first ' + listed + ' are listed, every one on its area\'s page';
    }
    var failed = areas.filter(function (area) { return area.failed; }).length;
    if (failed > 0) {
      text += '; ' + failed + (failed === 1 ? ' area' : ' areas') + ' could not be read';
    }
    status.textContent = text;
  }
  function showSoon() {
    if (!pending) {
      pending = true;
      setTimeout(show, 30);
    }
  }
  function search(text) {
    query = text;
    if (fold(text).trim() !== '') {
      readMore();
    }
    show();
  }
)js";

// What both scripts do with the search box: each has `box` and a
// search(text) of its own; the search follows the box and the address
// (#q=), and '/' goes to the box.
constexpr std::string_view kSearchBoxWiring = R"js(  function keepInAddress(text) {
    var address = location.href.split('#')[0] + (text ? '#q=' + encodeURIComponent(text) : '');
    try {
      history.replaceState(null, '', address);
    } catch (e) {
      /* an address the page may not rewrite: the search still works */
    }
  }
  function fromAddress() {
    if (location.hash.indexOf('#q=') !== 0) {
      return;
    }
    var text = '';
    try {
      text = decodeURIComponent(location.hash.slice(3));
    } catch (e) {
      text = '';
    }
    box.value = text;
    search(text);
  }
  box.addEventListener('input', function () {
    search(box.value);
    keepInAddress(box.value);
  });
  document.addEventListener('keydown', function (event) {
    if (event.key === '/' && event.target !== box && !event.ctrlKey && !event.metaKey &&
        !event.altKey) {
      event.preventDefault();
      box.focus();
      box.select();
    }
  });
  window.addEventListener('hashchange', fromAddress);
  fromAddress();
)js";

}  // namespace

const std::string kPageScript =
    std::string(kPageSearch) + std::string(kSearchBoxWiring) + "  prepareAhead();\n})();\n";

const std::string kIndexScript =
    std::string(kIndexSearch) + std::string(kSearchBoxWiring) + "})();\n";

const std::string_view kPageSecurityPolicy =
    "default-src 'none'; script-src 'sha256-vYqsSPqXCYkopeiN2a/o6TVzYKHRsLXBD6loc2X4R64='; "
    "style-src 'sha256-0X4S6yjaZHeIZGXyjSw1dZ9006RffICzqdMEonN1qAM='; "
    "img-src 'none'; base-uri 'none'; form-action 'none'";

// The index page's script may add scripts of its own (the areas' data
// files, from beside the page): 'strict-dynamic' trusts those and nothing
// a list's text could bring.
const std::string_view kIndexSecurityPolicy =
    "default-src 'none'; script-src 'sha256-22QklleizUw2KN49DMtcOtYIo5aJ+N7CkXc8PLddpeA=' "
    "'strict-dynamic'; style-src 'sha256-0X4S6yjaZHeIZGXyjSw1dZ9006RffICzqdMEonN1qAM='; "
    "img-src 'none'; base-uri 'none'; form-action 'none'";

}  // namespace quorbel::batch
