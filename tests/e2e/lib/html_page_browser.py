#!/usr/bin/python3
"""The web page of all files (-html) in a real browser: headless Chromium
driven by chromedriver. The sample BBS's page is searched as a caller
searches it; a board of hostile uploads shows its text as text and runs
nothing. Exits 77 (skipped) only when Chromium cannot start at all.

Usage: html_page_browser.py QUORBEL_BINARY SAMPLE_BBS_DIR WORK_DIR [SCREENSHOT]
"""
import base64
import hashlib
import os
import pathlib
import re
import subprocess
import sys
import unicodedata

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def run_html(binary, directory, *options):
    run = subprocess.run([binary, "-html", *options], cwd=directory, stdin=subprocess.DEVNULL,
                         capture_output=True, timeout=60)
    if run.returncode != 0:
        fail(f"quorbel -html in {directory}: exit status {run.returncode}: {run.stderr!r}")
    return run


def check_policy_hashes(page):
    """The policy must name the exact inline script and style, or the
    browser blocks them: say which hash to write."""
    policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', page).group(1)
    for tag in ("script", "style"):
        body = re.search(rf"<{tag}>(.*?)</{tag}>", page, re.S).group(1)
        digest = base64.b64encode(hashlib.sha256(body.encode()).digest()).decode()
        if f"'sha256-{digest}'" not in policy:
            fail(f"the policy does not name the page's {tag}: its hash is sha256-{digest}")
    for word in ("default-src 'none'", "base-uri 'none'"):
        if word not in policy:
            fail(f"the policy lacks {word}")
    if "unsafe" in policy:
        fail("the policy allows something unsafe")


def start_browser():
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError as error:
        return None, f"python3-selenium is missing ({error})"
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1100,820",
                     "--disable-dev-shm-usage", "--force-prefers-reduced-motion"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    try:
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    except Exception as error:  # anything that keeps Chromium from starting
        return None, f"Chromium could not be started: {str(error).splitlines()[0]}"
    return driver, None


def fold(text):
    return "".join(c for c in unicodedata.normalize("NFD", text)
                   if not unicodedata.combining(c)).lower()


def page_rows(driver):
    """Per area section: its visibility, match text and file rows as
    (shown, name, date, size, description)."""
    return driver.execute_script("""
        return Array.from(document.querySelectorAll('section.area')).map(function (s) {
          return {hidden: s.hidden, match: s.querySelector('.m').textContent,
                  rows: Array.from(s.querySelectorAll('tbody tr')).filter(function (r) {
                      return r.className !== 'c'; }).map(function (r) {
                    return [!r.hidden, r.cells[0].textContent, r.cells[1].textContent,
                            r.cells[2].textContent, r.cells[3].textContent]; }),
                  comments: Array.from(s.querySelectorAll('tbody tr.c')).filter(function (r) {
                      return !r.hidden; }).length};
        });""")


def console_errors(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def type_query(driver, text):
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    body = driver.find_element(By.TAG_NAME, "body")
    body.send_keys("/")  # the search field's key
    box = driver.switch_to.active_element
    if box.get_attribute("id") != "q":
        fail("/ does not bring the caller to the search field")
        box = driver.find_element(By.ID, "q")
    box.send_keys(Keys.CONTROL, "a")
    box.send_keys(Keys.DELETE)
    if text:
        box.send_keys(text)


def check_search(driver, url, query):
    """Typing `query` leaves exactly the rows whose name and description
    hold every word of it, accents and case aside."""
    type_query(driver, query)
    words = fold(query).split()
    total = 0
    for area in page_rows(driver):
        expected = [all(w in fold(r[1] + " " + r[4]) for w in words) for r in area["rows"]]
        shown = [r[0] for r in area["rows"]]
        if shown != expected:
            fail(f"search {query!r}: rows shown {shown}, expected {expected}")
        matched = sum(expected)
        total += matched
        if area["hidden"] != (matched == 0):
            fail(f"search {query!r}: an area with {matched} matches is hidden={area['hidden']}")
        if area["match"] != f"{matched} of ":
            fail(f"search {query!r}: the area says {area['match']!r}, {matched} match")
        if area["comments"]:
            fail(f"search {query!r}: comment lines are still shown")
    status = driver.execute_script("return document.getElementById('status').textContent")
    if not status.startswith(f"{total} file"):
        fail(f"search {query!r}: the status line says {status!r}, {total} match")
    if driver.execute_script("return location.hash") != "#q=" + query.replace(" ", "%20"):
        fail(f"search {query!r}: the address does not keep it")
    return total


def all_files_entries(listing):
    """(name, date, size) of every file line of quorbel.all, in order."""
    entries = []
    for line in listing.decode("cp437").splitlines():
        match = re.match(r"(\S+) +(\d\d/\d\d/\d\d|OFFLINE) +(\d*)(?: |$)", line)
        if match:
            entries.append(match.groups())
    return entries


def check_sample(driver, sample, screenshot):
    page_path = pathlib.Path(sample, "quorbel.html")
    check_policy_hashes(page_path.read_text(encoding="utf-8"))
    url = page_path.resolve().as_uri()
    driver.get(url)
    areas = page_rows(driver)
    html_entries = [(r[1], r[2], r[3]) for a in areas for r in a["rows"]]
    listed = all_files_entries(pathlib.Path(sample, "quorbel.all").read_bytes())
    if html_entries != listed:
        fail(f"the page's entries differ from quorbel.all's:\n  {html_entries}\n  {listed}")
    total = driver.execute_script("return document.getElementById('total').textContent")
    all_text = pathlib.Path(sample, "quorbel.all").read_bytes().decode("cp437")
    if total not in all_text:
        fail(f"the page's {total!r} is not quorbel.all's total")

    if check_search(driver, url, "sysmon") == 0:
        fail("the sample has SYSMON.ZIP, the search found nothing")
    check_search(driver, url, "ARCHIVE inside")
    check_search(driver, url, "no such file anywhere")
    type_query(driver, "")
    for area in page_rows(driver):
        if area["hidden"] or not all(r[0] for r in area["rows"]) or area["match"]:
            fail("clearing the search does not show everything again")

    driver.get(url + "#q=notes%20terminal")
    box = driver.execute_script("return document.getElementById('q').value")
    if box != "notes terminal":
        fail(f"#q= does not restore the search: the field holds {box!r}")
    shown = [r[1] for a in page_rows(driver) for r in a["rows"] if r[0]]
    if shown != ["QMODEM.TXT"]:
        fail(f"#q=notes%20terminal shows {shown}")

    if screenshot:
        driver.get(url)
        type_query(driver, "archive")
        driver.save_screenshot(screenshot)


# The hostile board: (name, description bytes, the description as shown).
HOSTILE = [
    (b"EVIL.ZIP", b"<script>alert(1)</script>", "<script>alert(1)</script>"),
    (b"IMG.ZIP", b'"><img src=x onerror=alert(1)>', '"><img src=x onerror=alert(1)>'),
    (b"javascript:alert(1)", b"a name like a link", "a name like a link"),
    (b"AREA.TXT", b"</textarea><style>body{display:none}</style>",
     "</textarea><style>body{display:none}</style>"),
    (b'Q"UOTE#1.ZIP', b"a name with a quote & a hash", "a name with a quote & a hash"),
    (b"100%.ZIP", b"<a href=\"javascript:alert(1)\">click</a>",
     "<a href=\"javascript:alert(1)\">click</a>"),
    (b"CAF\x82.ZIP", b"Caf\x82 \xc4\xc4 \xb0 \x01 code page 437", "Café ── ░ ☺ code page 437"),
    (b"UTF8.TXT", "naïve café".encode(), "naïve café"),
]
HOSTILE_LINK = "https://files.example.org/get/%a/%f?dl=1&x=%25"


def percent(raw):
    return "".join(chr(b) if chr(b).isascii() and (chr(b).isalnum() or chr(b) in "-._~")
                   else f"%{b:02X}" for b in raw)


def check_hostile(driver, binary, work):
    board = pathlib.Path(work, "hostile")
    (board / "up").mkdir(parents=True)
    (board / "quorbel.cfg").write_text(
        f"BBS_TYPE GENERIC\nsysinfo areas.lst\nHtmlFile web/page.html\nHtmlLink {HOSTILE_LINK}\n")
    (board / "web").mkdir()
    area = b"<U&P>"
    (board / "areas.lst").write_bytes(b"AREACOUNT 1\n" + area + b" up up/files.bbs <i>Uploads</i> & \"more\"\n")
    (board / "up" / "files.bbs").write_bytes(b"".join(n + b" " + d + b"\r\n" for n, d, _ in HOSTILE))
    for name, _, _ in HOSTILE:
        (board / "up" / os.fsdecode(name)).write_bytes(b"x")
    run_html(binary, board)
    page_path = board / "web" / "page.html"
    page = page_path.read_text(encoding="utf-8")
    check_policy_hashes(page)
    driver.get(page_path.resolve().as_uri())
    check_nothing_ran(driver, "on opening")
    areas = page_rows(driver)
    rows = [(r[1], r[4]) for a in areas for r in a["rows"]]
    expected = [(n.decode("cp437"), shown) for n, _, shown in HOSTILE]
    if rows != expected:
        fail(f"the hostile board's text is not shown as it is:\n  {rows}\n  {expected}")
    heading = driver.execute_script("return document.querySelector('section h2').textContent")
    if heading != "<U&P><i>Uploads</i> & \"more\"":
        fail(f"the area's name and title show as {heading!r}")
    links = driver.execute_script(
        "return Array.from(document.querySelectorAll('main a')).map(function (a) {"
        " return a.getAttribute('href'); })")
    wanted = [HOSTILE_LINK.replace("%a", percent(area)).replace("%f", percent(n))
              for n, _, _ in HOSTILE]
    if links != wanted:
        fail(f"the download links are not the encoded names:\n  {links}\n  {wanted}")
    type_query(driver, "<script>")
    check_nothing_ran(driver, "after a search")
    type_query(driver, "cafe")
    shown = [r[1] for a in page_rows(driver) for r in a["rows"] if r[0]]
    if shown != ["CAF\u00e9.ZIP", "UTF8.TXT"]:
        fail(f"a search without accents finds {shown}")

    # The same board with a page per area: the index's search builds its
    # rows from the area's data file, and they too are text only.
    with open(board / "quorbel.cfg", "a") as config:
        config.write("HtmlPageLimit 0\n")
    run_html(binary, board)
    check_policy_hashes(page_path.read_text(encoding="utf-8"))
    driver.get(page_path.resolve().as_uri())
    search_index(driver, "e")
    check_nothing_ran(driver, "after an index search")
    files, areas = found_rows(driver)
    if [(f[1], f[4]) for f in files] != expected:
        fail(f"the index search does not show the text as it is:\n  {files}\n  {expected}")
    links = driver.execute_script(
        "return Array.from(document.querySelectorAll('#found tbody tr:not(.c) a')).map("
        "function (a) { return a.getAttribute('href'); })")
    if links != wanted:
        fail(f"the index search's links are not the encoded names:\n  {links}\n  {wanted}")
    if [a[0] for a in areas] != ["<U&P>"] or not areas[0][1].startswith("page-_3CU_26P_3E.html#q="):
        fail(f"the index search names the area as {areas}")
        return
    driver.get(page_path.resolve().parent.as_uri() + "/" + areas[0][1])
    check_nothing_ran(driver, "on the area's page")
    if [(r[1], r[4]) for a in page_rows(driver) for r in a["rows"]] != expected:
        fail("the area's own page does not show the text as it is")


def found_rows(driver):
    """The index page's list of matches: (area, name, date, size,
    description) per file row, and its area rows' match texts."""
    return driver.execute_script("""
        var area = '';
        var files = [];
        var areas = [];
        document.querySelectorAll('#found tbody tr').forEach(function (r) {
          if (r.className === 'c') {
            area = r.querySelector('a').textContent;
            areas.push([area, r.querySelector('a').getAttribute('href'), r.textContent]);
          } else {
            files.push([area, r.cells[0].textContent, r.cells[1].textContent,
                        r.cells[2].textContent, r.cells[3].textContent]);
          }
        });
        return [files, areas];""")


def search_index(driver, query):
    """Types `query` on the index page and waits until every area's data
    was read."""
    from selenium.webdriver.support.ui import WebDriverWait
    type_query(driver, query)
    try:
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(
            "var s = document.getElementById('status').textContent;"
            " return s === '' || (s.indexOf('searched') < 0 && s.indexOf(' match') > 0);"))
    except Exception:
        fail(f"index search {query!r}: the areas' data was not read: "
             + driver.execute_script("return document.getElementById('status').textContent"))


def check_area_pages(driver, binary, sample, work):
    """The sample with HtmlPageLimit 0: a page per area and an index page
    whose search lists the same matches as the one page does."""
    single = pathlib.Path(sample, "quorbel.html").resolve().as_uri()
    driver.get(single)
    sections = driver.execute_script(
        "return Array.from(document.querySelectorAll('section.area')).map(function (s) {"
        " return s.querySelector('.a').textContent; })")
    rows = [(name, r[1], r[2], r[3], r[4]) for name, area in zip(sections, page_rows(driver))
            for r in area["rows"]]

    board = pathlib.Path(work, "per-area")
    subprocess.run(["cp", "-a", sample, str(board)], check=True)
    with open(board / "quorbel.cfg", "a") as config:
        config.write("HtmlPageLimit 0\n")
    run = run_html(binary, board)
    if b"a page per area" not in run.stdout:
        fail(f"HtmlPageLimit 0 does not make a page per area: {run.stdout!r}")
    index = board / "quorbel.html"
    check_policy_hashes(index.read_text(encoding="utf-8"))
    driver.get(index.resolve().as_uri())
    for query in ("sysmon", "ARCHIVE inside", "no such file anywhere"):
        search_index(driver, query)
        words = fold(query).split()
        expected = [list(r) for r in rows if all(w in fold(r[1] + " " + r[4]) for w in words)]
        files, areas = found_rows(driver)
        if files != expected:
            fail(f"index search {query!r} lists {files}, expected {expected}")
        counts = driver.execute_script(
            "return Array.from(document.querySelectorAll('#index tbody tr')).map(function (r) {"
            " return [r.querySelector('a').textContent, r.hidden,"
            " r.querySelector('.m').textContent]; })")
        for name, hidden, match in counts:
            matched = sum(1 for r in expected if r[0] == name)
            if hidden != (matched == 0) or (matched and match != f"{matched} of "):
                fail(f"index search {query!r}: area {name} says {match!r} hidden={hidden},"
                     f" {matched} match")
        for name, href, _ in areas:
            if not href.endswith("#q=" + query.replace(" ", "%20")):
                fail(f"index search {query!r}: the link to {name} is {href!r}")
    check_nothing_ran(driver, "on the index page")
    errors = console_errors(driver)
    if errors:
        fail(f"the index page's console has errors: {errors}")

    # An area's page from the index's search, the search carried along.
    search_index(driver, "sysmon")
    _, areas = found_rows(driver)
    if not areas:
        fail("the index search for sysmon names no area")
        return
    driver.get(str(index.resolve().parent.as_uri()) + "/" + areas[0][1])
    shown = [r[1] for a in page_rows(driver) for r in a["rows"] if r[0]]
    if shown != ["SYSMON.ZIP", "SYSMON.ZIP"]:
        fail(f"the area page opened from the index search shows {shown}")
    type_query(driver, "")
    own = [(areas[0][0], r[1], r[2], r[3], r[4]) for a in page_rows(driver) for r in a["rows"]]
    if own != [r for r in rows if r[0] == areas[0][0]]:
        fail(f"the area page's rows differ from the one page's: {own}")


def check_nothing_ran(driver, when):
    from selenium.common.exceptions import NoAlertPresentException
    try:
        text = driver.switch_to.alert.text
        fail(f"a dialog opened {when}: {text!r}")
        driver.switch_to.alert.dismiss()
    except NoAlertPresentException:
        pass
    counts = driver.execute_script(
        "return [document.scripts.length, document.images.length,"
        " document.querySelectorAll('style').length, document.querySelectorAll('textarea').length]")
    if counts != [1, 0, 1, 0]:
        fail(f"a list's text became markup {when}: scripts, images, styles, textareas {counts}")


def main():
    binary, sample, work = sys.argv[1:4]
    screenshot = sys.argv[4] if len(sys.argv) > 4 else None
    driver, problem = start_browser()
    if driver is None:
        print(f"SKIP: {problem}")
        return 77
    try:
        check_sample(driver, sample, screenshot)
        check_hostile(driver, binary, work)
        check_area_pages(driver, binary, sample, work)
        errors = console_errors(driver)
        if errors:
            fail(f"the browser's console has errors: {errors}")
    finally:
        driver.quit()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
