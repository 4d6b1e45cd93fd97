#!/usr/bin/python3
"""The web page of all files in headless Chromium at the size of a real
board: the time to its first screen (first contentful paint) and to filter
after one typed letter, best of a few runs. Run -html first.

    bench/html_page_browser_bench.py PAGE [RUNS]
"""
import pathlib
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FILTER = """
const box = document.getElementById('q');
const times = [];
for (const query of ['', 'a', 'ar', 'arc', '', 'z', '']) {
  const start = performance.now();
  box.value = query;
  box.dispatchEvent(new Event('input'));
  document.body.offsetHeight;  // the layout the change needs
  times.push(performance.now() - start);
}
return times;
"""


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1100,820"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    paints, letters = [], []
    try:
        for _ in range(runs):
            driver.get(page.as_uri())
            paints.append(driver.execute_script(
                "return performance.getEntriesByName('first-contentful-paint')[0].startTime"))
            # A caller takes a moment to type: the page folds the rows' texts
            # meanwhile.
            time.sleep(2)
            times = driver.execute_script(FILTER)
            letters.append(times[1:])
    finally:
        driver.quit()
    rows = len(letters[0])
    print(f"{page.name}: {page.stat().st_size / 1e6:.1f} MB")
    print(f"first contentful paint: best {min(paints):.0f} ms of {runs}")
    for i, name in enumerate(["'a'", "'ar'", "'arc'", "cleared", "'z'", "cleared"]):
        print(f"filter {name}: best {min(run[i] for run in letters):.0f} ms")


if __name__ == "__main__":
    main()
