# Opens a gallery in Debian's Chromium, headless, through chromedriver, and checks it as a
# visitor would meet it: links and pictures, Copy, the keyboard, narrow and wide windows, and
# that nothing is fetched from outside the folder.
#
#   gallery_browser.py SITE TOOL SAVE KEPT [--screenshot PICTURE.png]
#
# KEPT is the number of plants in the album.
#
# Prints one line per check and exits 1 on the first that fails.
import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

SITE, TOOL, SAVE = (os.path.abspath(a) for a in sys.argv[1:4])
KEPT = int(sys.argv[4])
SCREENSHOT = sys.argv[6] if len(sys.argv) > 6 and sys.argv[5] == "--screenshot" else None
SITE_URL = "file://" + SITE + "/"
# Folders of the run's own, removed at its end.
SCRATCH = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Links(html.parser.HTMLParser):
    """Every address a page names, and the ids it holds."""

    def __init__(self):
        super().__init__()
        self.addresses = []
        self.ids = set()

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name == "id":
                self.ids.add(value)
            if name in ("href", "src") and value is not None:
                self.addresses.append((tag, value))
            if name == "srcset" and value is not None:
                self.addresses.extend((tag, part.split()[0]) for part in value.split(","))
            if tag == "img" and name == "src" and not dict(attrs).get("alt"):
                self.addresses.append(("img-without-alt", value))


def parse(path):
    links = Links()
    with open(path, encoding="utf-8") as f:
        links.feed(f.read())
    return links


def pages():
    for folder, _, names in os.walk(SITE):
        for name in names:
            if name.endswith(".html"):
                yield os.path.join(folder, name)


# Every page's every address is a file of the folder, every anchor an id of its page, and
# every picture has its text; read from the files, for all pages at once.
def check_files():
    parsed = {path: parse(path) for path in pages()}
    count = 0
    for path, links in parsed.items():
        for tag, address in links.addresses:
            if tag == "img-without-alt":
                fail(f"{path}: a picture without alt text: {address}")
            parts = urllib.parse.urlsplit(address)
            if parts.scheme or parts.netloc or address.startswith("/"):
                fail(f"{path}: {address} leads outside the folder")
            target = os.path.normpath(os.path.join(os.path.dirname(path), parts.path))
            if not target.startswith(SITE + "/") or not os.path.isfile(target):
                fail(f"{path}: {address} is no file of the folder")
            if parts.fragment:
                if parts.fragment not in parse(target).ids:
                    fail(f"{path}: {address} has no such anchor")
            count += 1
    print(f"ok: {len(parsed)} pages, {count} addresses, each a file of the folder")
    return parsed


def start_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--disable-extensions", "--window-size=1280,900"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    profile = tempfile.mkdtemp(prefix="gallery-browser-")
    SCRATCH.append(profile)
    options.add_argument("--user-data-dir=" + profile)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(20)
    driver.execute_cdp_cmd("Network.enable", {})
    return driver


def open_page(driver, relative):
    driver.get(SITE_URL + relative)
    driver.execute_script("return document.readyState")


# Every picture of the page loads, the lazy ones too: each is fetched anew, eagerly.
def pictures_load(driver, relative):
    open_page(driver, relative)
    broken = driver.execute_async_script(
        """
        const done = arguments[arguments.length - 1];
        const sources = [];
        document.querySelectorAll('img').forEach(i => sources.push(i.currentSrc || i.src));
        document.querySelectorAll('source').forEach(s => sources.push(s.srcset));
        Promise.all(sources.map(src => new Promise(resolve => {
            const image = new Image();
            image.onload = () => resolve(image.naturalWidth > 0 ? null : src);
            image.onerror = () => resolve(src);
            image.src = src;
        }))).then(results => done(results.filter(r => r !== null)));
        """)
    if broken:
        fail(f"{relative}: pictures that do not load: {broken[:5]}")
    return driver.execute_script("return document.images.length")


def fits(driver, relative, width):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": 800, "deviceScaleFactor": 1,
                            "mobile": width < 600})
    open_page(driver, relative)
    scroll, client = driver.execute_script(
        "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
    if scroll > client:
        fail(f"{relative} at {width} pixels: {scroll} wide in a window of {client}")


def press(driver, key, code):
    for kind in ("rawKeyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                               {"type": kind, "key": key, "code": code,
                                "windowsVirtualKeyCode": code == "Tab" and 9 or 13,
                                "text": "\r" if kind != "keyUp" and key == "Enter" else ""})


# From the index, Tab alone reaches the link of every plant it shows, and Enter on one opens
# that plant's page.
def keyboard_reaches_every_plant(driver):
    open_page(driver, "index.html")
    wanted = set(driver.execute_script(
        "return [...document.querySelectorAll('a[href^=\"plants/\"]')].map(a => a.href)"))
    reached = []
    for _ in range(len(wanted) + 200):
        press(driver, "Tab", "Tab")
        href = driver.execute_script(
            "const e = document.activeElement; return e && e.href ? e.href : ''")
        if href in reached[:1]:
            break
        reached.append(href)
    missing = wanted - set(reached)
    if missing:
        fail(f"Tab never reaches {len(missing)} plants, such as {sorted(missing)[0]}")
    focus_style = driver.execute_script(
        "return getComputedStyle(document.activeElement).outlineStyle")
    # Back to a plant's link, then Enter.
    target = next(h for h in reached if "/plants/" in h)
    open_page(driver, "index.html")
    for _ in range(reached.index(target) + 1):
        press(driver, "Tab", "Tab")
    press(driver, "Enter", "Enter")
    if driver.current_url != target:
        fail(f"Enter opened {driver.current_url}, not {target}")
    print(f"ok: Tab reaches all {len(wanted)} plants of the index, Enter opens one "
          f"(focus outline {focus_style})")


def tool(*words, stdin=None):
    run = subprocess.run([TOOL, *words], capture_output=True, text=True, input=stdin)
    if run.returncode != 0:
        fail(f"plant-tool {' '.join(words)}: {run.stderr}")
    return run.stdout


# Copy puts exactly the page's code on the clipboard, and that code put into a tray is the
# plant the tray file holds.
def copy_gives_the_plant(driver, tray, column, row):
    code = tool("code", os.path.join(SAVE, f"Tray{tray}.plt"), "--cell", f"{column},{row}").strip()
    open_page(driver, f"tray{tray}.html")
    page = driver.find_element(By.CSS_SELECTOR, f"ul.tray li:nth-child({row * 10 + column + 1}) a")
    page.click()
    driver.execute_script("navigator.clipboard.writeText('nothing yet')")
    driver.find_element(By.CSS_SELECTOR, "button[data-copy]").click()
    copied = driver.execute_async_script(
        """
        const done = arguments[arguments.length - 1];
        const wait = (n) => navigator.clipboard.readText().then(text => {
            if (text !== 'nothing yet' || n === 0) done(text); else setTimeout(() => wait(n - 1), 50);
        }, e => done('unreadable: ' + e));
        wait(40);
        """)
    if copied != code:
        fail(f"Copy on tray {tray} ({column},{row}) gave {copied[:60]!r}, not its code")
    said = driver.find_element(By.ID, "code-said").text
    scratch = tempfile.mkdtemp(prefix="gallery-put-")
    SCRATCH.append(scratch)
    other = 0 if tray != 0 else 1
    copy = os.path.join(scratch, "Tray.plt")
    with open(os.path.join(SAVE, f"Tray{other}.plt"), "rb") as source, open(copy, "wb") as out:
        out.write(source.read())
    tool("put", copy, "--cell", "9,6", copied)
    if tool("code", copy, "--cell", "9,6").strip() != code:
        fail("the copied code put into a tray is not the plant")
    print(f"ok: Copy on tray {tray} ({column},{row}) gives its code ({said}); put gives the plant")


# Every request the pages made was for a file of the folder (the browser's own pages, such as
# its new tab, are not the gallery's).
def requests_stay_in_the_folder(driver):
    urls = set()
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] != "Network.requestWillBeSent":
            continue
        if message["params"].get("documentURL", "").startswith(SITE_URL):
            urls.add(message["params"]["request"]["url"])
    if len(urls) < 20:
        fail(f"only {len(urls)} requests of the gallery's pages were seen")
    outside = [u for u in urls if not u.startswith(SITE_URL) and not u.startswith("data:")]
    if outside:
        fail(f"requests outside the folder: {sorted(outside)[:5]}")
    entries = driver.execute_script(
        "return performance.getEntriesByType('resource').map(e => e.name)")
    outside = [u for u in entries if not u.startswith(SITE_URL)]
    if outside:
        fail(f"resources outside the folder: {outside[:5]}")
    print(f"ok: {len(urls)} requests, every one a file of the folder")


def no_policy_complaints(driver):
    for entry in driver.get_log("browser"):
        if "Content Security Policy" in entry["message"] or entry["level"] == "SEVERE":
            fail("the browser complained: " + entry["message"])


# The album's entries under the index, each with its name, and each name on its plant's page.
def album_shows_its_names(driver):
    open_page(driver, "index.html")
    entries = driver.execute_script(
        "return [...document.querySelectorAll('#album + ul li')].map(li => "
        "[li.querySelector('a').getAttribute('href'), li.querySelector('.name').textContent])")
    if len(entries) != KEPT:
        fail(f"the album shows {len(entries)} plants, not {KEPT}")
    for href, name in entries:
        open_page(driver, href)
        if "in the album as " + name not in driver.find_element(By.TAG_NAME, "main").text:
            fail(f"{href} does not say it is in the album as {name}")
    print(f"ok: the album shows its {KEPT} plants with their names")
    return [href for href, _ in entries]


def main():
    parsed = check_files()
    plant_pages = sorted(os.path.relpath(p, SITE) for p in parsed if "/plants/" in p)
    # The pages a visitor opens first, and plants with and without a lineage.
    with_tree = [p for p in plant_pages if "-provenance.png" in open(os.path.join(SITE, p)).read()]
    sample = ["index.html", "timeline.html"] + [f"tray{t}.html" for t in range(10)]
    sample += plant_pages[:4] + with_tree[:8]
    driver = start_browser()
    try:
        driver.execute_cdp_cmd("Browser.grantPermissions",
                               {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        sample += album_shows_its_names(driver)
        images = sum(pictures_load(driver, page) for page in sample)
        no_policy_complaints(driver)
        print(f"ok: {len(sample)} pages in the browser, {images} pictures, each loads")
        copy_gives_the_plant(driver, 4, 3, 2)
        copy_gives_the_plant(driver, 2, 0, 6)
        keyboard_reaches_every_plant(driver)
        for width in (360, 1920):
            for page in ["index.html", "tray3.html", "timeline.html"] + with_tree[:2]:
                fits(driver, page, width)
        print("ok: no sideways scrolling at 360 and 1920 pixels")
        requests_stay_in_the_folder(driver)
        no_policy_complaints(driver)
        if SCREENSHOT:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 1000, "height": 700, "deviceScaleFactor": 1,
                                    "mobile": False})
            open_page(driver, "index.html")
            driver.execute_script("document.querySelectorAll('img').forEach(i => i.loading = 'eager')")
            driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "Promise.all([...document.images].map(i => i.decode().catch(() => 0))).then(done)")
            driver.save_screenshot(SCREENSHOT)
    finally:
        driver.quit()
        for folder in SCRATCH:
            shutil.rmtree(folder, ignore_errors=True)


main()
