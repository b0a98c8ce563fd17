#!/usr/bin/env python3
"""The web build in headless Chromium, driven through chromedriver's W3C
WebDriver HTTP protocol (standard library only).

Serves the folder holding trinklets-hop.html on 127.0.0.1 and checks, in
endless mode (play runs at once there):
  - the page loads and the game runs frames in its scene, with sound
    through OpenAL (emscripten's, over Web Audio);
  - the canvas shows a drawn scene, not a cleared one;
  - the drawing buffer follows the window in landscape and in portrait;
  - a touch swipe to the right makes the character hop one cell along its
    start row (the row with no traffic, so nothing can run it over), and a
    mouse drag to the left (the mouse as the first touch) hops it back;
  - the hop's saved count reaches the browser's storage and is still there
    after a reload;
  - with no query the page opens at the main menu, and taps on the terms'
    OK and on Play (where the game draws them) start a level;
  - that level, the first, is won by touch alone (its start button, taps and
    swipes up), and after a restart the number pad's Enter starts it;
  - the game's ordinary log lines reach the console as logs (not warnings)
    and the page asks for no file that is missing (its icon is there);
  - the program and its data arrive compressed, and a reload gets them from
    the browser's cache (revalidated, no body sent again).

Usage: browser_test.py BUILD_GAME_DIR
With TH_BROWSER_SCREENSHOTS=DIR the page's pictures in portrait and in
landscape are kept there as PNG files, to look at.
Exit status: 0 passed, 1 failed, 77 skipped (no chromium or chromedriver).
"""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

SKIP = 77
PAGE = "trinklets-hop.html"
LANDSCAPE = (960, 600)
PORTRAIT = (480, 800)
# Generous: software WebGL and a cold wasm compile are slow on a loaded CI machine.
LOAD_SECONDS = 60
STEP_SECONDS = 20


class Failure(Exception):
    pass


def find_program(*names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def serve(folder):
    """The page served as ./play --web serves it: precompressed, with ETags."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                    "scripts"))
    import web_server
    return web_server.serve(folder)


class WebDriver:
    """The few W3C WebDriver commands the test needs."""

    def __init__(self, port):
        self.base = "http://127.0.0.1:%d" % port
        self.session = None

    def call(self, method, path, body=None, timeout=90):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                reply = json.loads(response.read() or b"{}")
        except urllib.error.HTTPError as error:
            reply = json.loads(error.read() or b"{}")
            value = reply.get("value", {})
            raise Failure("webdriver %s %s: %s: %s" % (method, path, value.get("error"),
                                                       str(value.get("message", ""))[:400]))
        return reply.get("value")

    def wait_ready(self, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.call("GET", "/status", timeout=2).get("ready"):
                    return
            except (OSError, Failure):
                pass
            time.sleep(0.1)
        raise Failure("chromedriver did not start")

    def start(self, chromium, size, language=None):
        args = ["--headless=new", "--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader",
                "--ignore-gpu-blocklist", "--touch-events=enabled", "--window-size=%d,%d" % size,
                # A phone's density: CSS pixels and the canvas's pixels differ, as they do there.
                "--force-device-scale-factor=2",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows", "--no-first-run", "--disable-extensions"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        options = {"binary": chromium, "args": args}
        if language:  # the browser's language, as navigator.language reports it
            args.append("--lang=" + language)
            options["prefs"] = {"intl.accept_languages": language}
        # The browser's console, to read at which level the game's lines arrive.
        capabilities = {"browserName": "chrome", "goog:chromeOptions": options,
                        "goog:loggingPrefs": {"browser": "ALL"}}
        value = self.call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.session = value["sessionId"]

    def cmd(self, method, path, body=None):
        return self.call(method, "/session/%s%s" % (self.session, path), body)

    def script(self, source, *args):
        return self.cmd("POST", "/execute/sync", {"script": source, "args": list(args)})

    def async_script(self, source, *args):
        return self.cmd("POST", "/execute/async", {"script": source, "args": list(args)})

    def console(self):
        """The console's entries since the last call: {level, message} (chromedriver's log of type browser)."""
        return self.cmd("POST", "/se/log", {"type": "browser"}) or []

    def quit(self):
        if self.session:
            try:
                self.cmd("DELETE", "")
            except (OSError, Failure):
                pass
            self.session = None


def wait_for(what, probe, seconds=STEP_SECONDS):
    """Polls probe() until it returns something true; returns that."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        last = probe()
        if last:
            return last
        time.sleep(0.2)
    raise Failure("timed out waiting for %s" % what)


def state(driver, picture=False):
    return driver.script("return window.thState ? window.thState(arguments[0]) : null;", picture)


def wait_running(driver, what):
    try:
        return wait_for(what, lambda: running(driver), LOAD_SECONDS)
    except Failure as failure:
        shown = driver.script("var s = document.getElementById('status'); return s ? s.textContent : '';")
        raise Failure("%s (the page says %r; a crash shows in the browser's console)" % (failure, shown))


def running(driver):
    s = state(driver)
    if s and s.get("scene") == "EndlessModeScene" and s.get("gameRunning") and s["page"]["frames"] > 30:
        return s
    return None


def swipe(driver, pointer, dx, dy=0):
    """Down beside the canvas's centre, dx CSS pixels across (dy down), lifted: W3C pointer actions of a touch or the mouse."""
    width, height = driver.script("return [window.innerWidth, window.innerHeight];")
    x, y = width // 2 - dx // 2, height // 2 - dy // 2
    steps = [{"type": "pointerMove", "duration": 0, "x": x, "y": y, "origin": "viewport"},
             {"type": "pointerDown", "button": 0},
             {"type": "pause", "duration": 80}]
    for i in range(1, 5):
        steps.append({"type": "pointerMove", "duration": 40, "x": x + dx * i // 4, "y": y + dy * i // 4,
                      "origin": "viewport"})
    steps += [{"type": "pause", "duration": 80}, {"type": "pointerUp", "button": 0}]
    driver.cmd("POST", "/actions", {"actions": [
        {"type": "pointer", "id": pointer, "parameters": {"pointerType": pointer}, "actions": steps}]})
    driver.cmd("DELETE", "/actions")


def hop(driver, pointer, dx, facing):
    """Swipes, waits for the hop to land; returns the states before and after."""
    before = state(driver)
    swipe(driver, pointer, dx)
    try:
        wait_for("the character to hop after a %s swipe" % pointer,
                 lambda: (lambda s: s if s["stepsTaken"] > before["stepsTaken"] else None)(state(driver)))
    except Failure as failure:
        now = state(driver)
        now.pop("lanes", None)
        raise Failure("%s; the game now: %s" % (failure, json.dumps(now)))
    time.sleep(0.5)  # the hop lands
    after = state(driver)
    (x0, _, z0), (x1, _, z1) = before["character"]["position"], after["character"]["position"]
    step = 1 if dx > 0 else -1
    if after["stepsTaken"] != before["stepsTaken"] + 1 or after["character"]["facing"] != facing or \
            abs(x1 - x0 - step) > 0.01 or abs(z1 - z0) > 0.01 or after["character"]["fate"] != "playing":
        raise Failure("a %s swipe should be one hop %s: before %s, after %s" % (
            pointer, facing, json.dumps(before["character"]), json.dumps(after["character"])))
    touches = after["page"]["touchEvents"] - before["page"]["touchEvents"]
    if (pointer == "touch") != (touches > 0):
        raise Failure("a %s swipe brought %d touch events to the game" % (pointer, touches))
    print("ok: a %s swipe hopped %s (x %.2f -> %.2f)" % (pointer, facing, x0, x1))
    return before, after


# Reads prefs.json as IDBFS keeps it in IndexedDB (database named after the
# mount point, one record per path), or null when it is not there (yet).
READ_SAVED_PREFS = """
const done = arguments[arguments.length - 1];
const open = indexedDB.open('/persistent');
open.onerror = () => done(null);
open.onsuccess = () => {
  const db = open.result;
  if (!db.objectStoreNames.contains('FILE_DATA')) { done(null); return; }
  const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/persistent/prefs.json');
  get.onerror = () => done(null);
  get.onsuccess = () => {
    const entry = get.result;
    if (!entry || !entry.contents) { done(null); return; }
    try { done(JSON.parse(new TextDecoder().decode(entry.contents))); } catch (e) { done(null); }
  };
};
"""


def saved_steps(driver):
    document = driver.async_script(READ_SAVED_PREFS)
    if not document:
        return None
    return document.get("values", {}).get("StepsTakenTotal", {}).get("int")


def tap(driver, x, y):
    """One finger down and up at (x, y) CSS pixels of the viewport."""
    steps = [{"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
             {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 60},
             {"type": "pointerUp", "button": 0}]
    driver.cmd("POST", "/actions", {"actions": [
        {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}, "actions": steps}]})
    driver.cmd("DELETE", "/actions")


def shown_button(driver, name):
    """The state of the game when the button of that name is shown, else None."""
    s = state(driver)
    if not s:
        return None
    for button in s.get("buttons", []):
        if button["name"] == name:
            return s, button
    return None


def press(driver, name):
    """Taps the named button where the game draws it (the dump's pixels run up from the bottom)."""
    s, button = wait_for("the %s button to show" % name, lambda: shown_button(driver, name), LOAD_SECONDS)
    page = s["page"]
    ratio = page["devicePixelRatio"] or 1
    tap(driver, button["x"] / ratio, (page["height"] - button["y"]) / ratio)


# The console level each of the game's lines should arrive at, by its prefix.
CONSOLE_LEVELS = (("error: ", "SEVERE"), ("warning: ", "WARNING"), ("", "INFO"))


def check_console(driver):
    """Each game line reaches the console at its own level (ordinary lines as logs); no file is missing."""
    entries = driver.console()
    # Lines the page logged come as 'URL LINE:COLUMN "TEXT"'; the browser's own notes have no quotes.
    lines = [(e.get("level"), e["message"].split('"', 1)[1].rsplit('"', 1)[0]) for e in entries
             if PAGE in e.get("message", "").split(" ", 1)[0] and '"' in e.get("message", "")]
    if not any(text.startswith("WebHost: ") and level == "INFO" for level, text in lines):
        raise Failure("the game's ordinary start-up line is not a log in the console: %s" % json.dumps(entries)[:600])
    wrong = [(level, text) for level, text in lines
             if level != next(want for prefix, want in CONSOLE_LEVELS if text.startswith(prefix))]
    missing = [e for e in entries if " 404 " in e.get("message", "") or "favicon" in e.get("message", "")]
    if wrong or missing:
        raise Failure("lines at the wrong console level %s, missing files %s" % (
            json.dumps(wrong[:5]), json.dumps(missing[:3])))
    print("ok: the console: %d game lines, each at its level; no missing file" % len(lines))


# What the page's files cost to fetch: [name, bytes over the wire, body as sent, body unpacked].
RESOURCES = """
return performance.getEntriesByType('resource').map(function (e) {
  return [e.name.split('/').pop(), e.transferSize, e.encodedBodySize, e.decodedBodySize];
});
"""


def check_transfer(driver, first_visit):
    """The first visit gets the program and its data compressed; a reload revalidates them and gets no body."""
    files = {name: sizes for name, *sizes in driver.script(RESOURCES)}
    big = [name for name in files if name.endswith((".wasm", ".data"))]
    if len(big) != 2:
        raise Failure("the page should fetch its .wasm and .data files, it fetched %s" % sorted(files))
    if first_visit:
        loose = [name for name in big if not files[name][1] < 0.8 * files[name][2]]
        if loose:
            raise Failure("sent uncompressed: %s" % {name: files[name] for name in loose})
        print("ok: the program and its data came compressed (%s)" % ", ".join(
            "%s %d KB of %d KB" % (name, files[name][1] // 1024, files[name][2] // 1024) for name in sorted(big)))
    else:
        total = sum(sizes[0] for sizes in files.values())
        if total > 64 * 1024:
            raise Failure("a reload fetched %d bytes again: %s" % (total, files))
        print("ok: a reload revalidated the page's files and fetched %d bytes" % total)


def wait_state(driver, what, test, seconds=STEP_SECONDS):
    return wait_for(what, lambda: (lambda s: s if s and test(s) else None)(state(driver)), seconds)


def hop_forward(driver, how):
    """One hop up the course by a tap ("tap") or a touch swipe up ("swipe"); returns the state once it has landed."""
    before = state(driver)
    if how == "tap":
        width, height = driver.script("return [window.innerWidth, window.innerHeight];")
        tap(driver, width // 2, height * 0.6)
    else:
        swipe(driver, "touch", 0, -160)
    wait_state(driver, "a %s to hop the character forward" % how,
               lambda s: s["stepsTaken"] > before["stepsTaken"] or s.get("haveWon"))
    time.sleep(0.45)  # the hop lands
    return state(driver)


def play_first_level_by_touch(driver):
    """Level 1 from its goal panel to its win panel with a finger only: the start button, then taps and swipes."""
    wait_state(driver, "the first level's goal panel", lambda s: "GoalPanel" in s.get("panels", []), LOAD_SECONDS)
    time.sleep(0.5)  # the panel has come in and takes taps
    press(driver, "StartButton")
    try:
        wait_state(driver, "a tap on the start button to start play", lambda s: s.get("gameRunning"))
    except Failure as failure:
        now = state(driver)
        now.pop("lanes", None)
        raise Failure("%s; the game now: %s" % (failure, json.dumps(now)[:800]))
    hows = ["tap", "swipe", "tap", "tap", "swipe", "tap", "tap", "tap"]
    for how in hows:
        now = hop_forward(driver, how)
        if now["character"]["fate"] != "playing" and not now.get("haveWon"):
            raise Failure("the character was lost on the way: %s" % json.dumps(now["character"]))
        if now.get("haveWon"):
            break
    won = wait_state(driver, "the win panel", lambda s: s.get("haveWon") and "WinPanel" in s.get("panels", []))
    print("ok: level 1 won by touch alone in %d hops (%d steps for a perfect run)" % (
        won["stepsTaken"], won["perfectSteps"]))


def number_pad_enter_starts(driver):
    """From the win panel back to the goal panel; the number pad's Enter starts play as Return does."""
    press(driver, "WinRestartButton")
    wait_state(driver, "the goal panel again", lambda s: "GoalPanel" in s.get("panels", []) and not s.get("gameRunning"),
               LOAD_SECONDS)
    time.sleep(0.5)  # the panel settles and takes the submit key
    # WebDriver's U+E007 is the Enter key of the number pad (code NumpadEnter).
    keys = [{"type": "keyDown", "value": "\ue007"}, {"type": "pause", "duration": 60}, {"type": "keyUp", "value": "\ue007"}]
    driver.cmd("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": keys}]})
    driver.cmd("DELETE", "/actions")
    wait_state(driver, "the number pad's Enter to start play", lambda s: s.get("gameRunning"))
    print("ok: the number pad's Enter starts play from the goal panel")


def check_size(driver, size, label):
    driver.cmd("POST", "/window/rect", {"width": size[0], "height": size[1]})

    def follows():
        inner = driver.script("return [window.innerWidth, window.innerHeight, window.devicePixelRatio];")
        s = state(driver)
        want = [round(inner[0] * inner[2]), round(inner[1] * inner[2])]
        if s and [s["page"]["width"], s["page"]["height"]] == want and s["page"]["screen"] == want:
            return (s, inner)
        return None

    s, inner = wait_for("the canvas to follow the %s window" % label, follows)
    if (inner[0] > inner[1]) != (label == "landscape"):
        raise Failure("the %s window came out %dx%d" % (label, inner[0], inner[1]))
    print("ok: %s: canvas %dx%d at pixel ratio %s" % (label, s["page"]["width"], s["page"]["height"], inner[2]))
    keep = os.environ.get("TH_BROWSER_SCREENSHOTS")
    if keep:
        time.sleep(0.3)  # a few frames at the new size
        os.makedirs(keep, exist_ok=True)
        with open(os.path.join(keep, label + ".png"), "wb") as out:
            out.write(base64.b64decode(driver.cmd("GET", "/screenshot")))


def run(build_dir, chromium, chromedriver):
    server = serve(build_dir)
    url = "http://127.0.0.1:%d/%s?endless&seed=5" % (server.server_address[1], PAGE)
    port = free_port()
    log_dir = tempfile.mkdtemp(prefix="th-chromedriver-")
    log = open(os.path.join(log_dir, "chromedriver.log"), "w")
    driver_process = subprocess.Popen([chromedriver, "--port=%d" % port, "--allowed-ips=127.0.0.1"],
                                      stdout=log, stderr=subprocess.STDOUT)
    driver = WebDriver(port)
    try:
        driver.wait_ready()
        driver.start(chromium, LANDSCAPE)
        driver.cmd("POST", "/timeouts", {"script": 30000, "pageLoad": 60000})
        driver.cmd("POST", "/url", {"url": url})

        first = wait_running(driver, "the game to run in the endless scene")
        # The audio device waits for the player's first gesture.
        if first["page"]["audio"] != "null":
            raise Failure("the page opened audio (%r) before any touch, click or key" % first["page"]["audio"])
        print("ok: the page loaded and runs (frame %d, scene %s, no audio device yet)" % (
            first["page"]["frames"], first["scene"]))
        check_console(driver)
        check_transfer(driver, first_visit=True)

        picture = state(driver, True)["page"]["picture"]
        if picture["distinctColours"] < 8:
            raise Failure("the canvas looks blank: %s" % json.dumps(picture))
        print("ok: a drawn frame: %d colours in %d samples, mean %s" % (
            picture["distinctColours"], picture["samples"], [round(c, 3) for c in picture["mean"]]))

        check_size(driver, PORTRAIT, "portrait")
        check_size(driver, LANDSCAPE, "landscape")

        first_hop, _ = hop(driver, "touch", 160, "Right")
        sound = state(driver)["page"]["audio"]
        if sound != "openal":
            raise Failure("the page has no sound after the first touch: the audio back end is %r" % sound)
        print("ok: sound through %s from the first touch" % sound)
        _, after = hop(driver, "mouse", -160, "Left")
        total = after["prefs"].get("StepsTakenTotal")
        counted = first_hop["prefs"].get("StepsTakenTotal", 0) + 2
        if total != counted:
            raise Failure("StepsTakenTotal should count both hops (%d), is %r" % (counted, total))
        print("ok: StepsTakenTotal %d" % total)

        wait_for("StepsTakenTotal %d in the browser's storage" % total, lambda: saved_steps(driver) == total)
        driver.cmd("POST", "/refresh", {})
        reloaded = wait_running(driver, "the game to run again after the reload")
        if reloaded["page"]["frames"] > first["page"]["frames"] + 600:
            raise Failure("the page did not reload (frame %d)" % reloaded["page"]["frames"])
        kept = reloaded["prefs"].get("StepsTakenTotal")
        if kept != total:
            raise Failure("after a reload StepsTakenTotal is %r, saved was %d" % (kept, total))
        print("ok: after a reload StepsTakenTotal is still %d" % kept)
        check_transfer(driver, first_visit=False)

        # With no query the page opens at the main menu; past the terms, a tap on Play starts a level.
        driver.cmd("POST", "/url", {"url": url.split("?")[0]})
        wait_for("the main menu", lambda: (lambda s: s if s and s.get("scene") == "MainMenu" else None)(state(driver)),
                 LOAD_SECONDS)
        press(driver, "AcceptButton")
        wait_for("the terms to go", lambda: not shown_button(driver, "AcceptButton"), LOAD_SECONDS)
        press(driver, "PlayButton")
        level = wait_for("a tap on Play to start a level",
                         lambda: (lambda s: s if s and s.get("scene") == "LevelScene" else None)(state(driver)),
                         LOAD_SECONDS)
        print("ok: the page opens at the main menu and a tap on Play starts level %d" % (level["currentLevel"] + 1))
        play_first_level_by_touch(driver)
        number_pad_enter_starts(driver)

        # A browser set to Spanish gets the game in Spanish on its first start.
        driver.quit()  # a new browser profile: a first start, no saved language
        driver.start(chromium, LANDSCAPE, "es-ES")
        driver.cmd("POST", "/timeouts", {"script": 30000, "pageLoad": 60000})
        driver.cmd("POST", "/url", {"url": url.split("?")[0]})
        spanish = wait_for("the main menu in a Spanish browser",
                           lambda: (lambda s: s if s and s.get("scene") == "MainMenu" else None)(state(driver)),
                           LOAD_SECONDS)
        if spanish.get("language") != "es":
            raise Failure("a Spanish browser should get the game in Spanish, it got %r" % spanish.get("language"))
        keep = os.environ.get("TH_BROWSER_SCREENSHOTS")
        if keep:
            time.sleep(1.0)
            with open(os.path.join(keep, "main-menu-es.png"), "wb") as out:
                out.write(base64.b64decode(driver.cmd("GET", "/screenshot")))
        print("ok: a Spanish browser starts the game in Spanish")
        return 0
    finally:
        driver.quit()
        driver_process.terminate()
        try:
            driver_process.wait(10)
        except subprocess.TimeoutExpired:
            driver_process.kill()
        log.close()
        server.shutdown()


def main():
    if len(sys.argv) != 2:
        print(next(line for line in __doc__.splitlines() if line.startswith("Usage:")), file=sys.stderr)
        return 2
    build_dir = sys.argv[1]
    if not os.path.isfile(os.path.join(build_dir, PAGE)):
        print("browser test: FAILED: %s is not built in %s" % (PAGE, build_dir))
        return 1
    chromium = find_program("chromium", "chromium-browser", "google-chrome")
    chromedriver = find_program("chromedriver")
    if not chromium or not chromedriver:
        print("browser test: SKIPPED: chromium and chromedriver are needed (Debian packages chromium, chromium-driver)")
        return SKIP
    started = time.monotonic()
    try:
        status = run(build_dir, chromium, chromedriver)
    except Failure as failure:
        print("browser test: FAILED: %s" % failure)
        return 1
    print("browser test: passed (%.1f s)" % (time.monotonic() - started))
    return status


if __name__ == "__main__":
    sys.exit(main())
