#!/usr/bin/env python3
"""The game's web page in headless chromium, served with its board by `lanedash-leaderboard --web`.

Usage: page_test.py --web DIR --service EXE --game EXE --source DIR [--keep DIR] [unittest options]
Exits 77 (skipped) when the page or chromium is missing, unless LANEDASH_WEB_REQUIRED=1 (CI), where
that is a failure. Every chromium runs in a profile folder of its own; every wait polls the page's
state with a generous deadline, never a fixed sleep.
"""
import argparse
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import cdp
    import service
    from PIL import Image, ImageStat
    MISSING_MODULE = None
except ImportError as error:  # python3-websocket or python3-pil
    MISSING_MODULE = f"{error.name} is not installed (scripts/setup test installs it)"

SKIPPED = 77
PORTRAIT = (390, 844)
LANDSCAPE = (1280, 720)
CLOCK = 1700000000
HUD_CORNER = (0.5, 0.0, 1.0, 0.25)  # left, top, right, bottom as fractions: the run's counters
# Slow on two loaded cores with SwiftShader: a first load compiles the WebAssembly and the shaders.
LOAD_SECONDS = 180
# A run of S simulated seconds at a fixed step takes longer than S when frames are slow.
RUN_SECONDS_FACTOR = 8

# The same timeline as the native swipe run of scripts/reference-runs: it dies, so its score is sent.
SWIPES = "\n".join([
    "0.5 key press Space", "2.0 swipe left", "3.0 swipe up", "4.0 swipe right", "5.0 swipe down",
    "6.0 key press Right", "7.0 key press Up", "8.0 tap 400 300", "9.0 key press Escape", "10.0 key press Escape",
    "12.0 swipe left", "13.0 swipe up"]) + "\n"

# Chromium's flags for frames as fast as the page makes them, as a fast display or a benchmark asks.
UNPACED_FRAMES = ("--disable-gpu-vsync", "--disable-frame-rate-limit")
# A page that outran its drawing stalled for 0.7 to 3 s every 200 frames or so; a frame's own work is
# a few milliseconds, and this leaves room for a loaded machine's pauses.
STALL_FRAMES = 2500
LONGEST_FRAME_MS = 250

config = argparse.Namespace()


def dump_of(browser):
    value = browser.evaluate("window.lanedash && window.lanedash.dump ? window.lanedash.dump() : null")
    return json.loads(value) if isinstance(value, str) else value


def wait_for_dump(browser, test, seconds, what):
    """Polls the page's dump until test(dump) holds; returns that dump."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        try:
            current = dump_of(browser)
        except cdp.PageError:  # the page's script is still loading
            current = None
        if current and test(current):
            return current
        last = current or last
        browser.drain(0.2)
    summary = json.dumps({key: last.get(key) for key in ("scene", "time", "runner", "log")}) if last else "no dump"
    raise AssertionError(f"not reached within {seconds} s: {what}\n  last dump: {summary[:2000]}\n  console:\n  "
                         + "\n  ".join(browser.console[-20:]))


def shown_button(dump, name):
    """The full path of the shown button whose name is `name`, or None."""
    for path, shown in dump.get("ui", {}).get("buttons", {}).items():
        if shown and path.rsplit("/", 1)[-1] == name:
            return path
    return None


def text_ending(dump, suffix):
    for path, text in dump.get("ui", {}).get("texts", {}).items():
        if path.endswith(suffix):
            return text
    return None


def press(browser, name):
    """Taps the button where the page says it is; by the timeline's click when it cannot say."""
    rect = browser.evaluate(f"window.lanedash.rect ? window.lanedash.rect({json.dumps(name)}) : null")
    if rect:
        browser.tap(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)
    else:
        browser.evaluate(f"window.lanedash.input({json.dumps('click ' + name)})")


def leave(browser):
    """Waits until what the game committed is in IndexedDB, as a reload must find it."""
    browser.evaluate("window.lanedash.saved()", timeout=60)


def page_url(origin, **query):
    return origin + "/" + ("?" + urllib.parse.urlencode(query) if query else "")


def finished_run(browser, url, seconds):
    """Opens `url` (a fixed-step run of `seconds`) and waits for its end; its dump."""
    browser.navigate(url)
    browser.wait_until("window.lanedash && window.lanedash.finished && window.lanedash.finished()",
                       LOAD_SECONDS + seconds * RUN_SECONDS_FACTOR, f"{url} finished")
    return dump_of(browser)


def native_run(work, arguments, timeline=None):
    """The same run by the native headless build; its dump."""
    folder = tempfile.mkdtemp(prefix="native-", dir=work)
    environment = dict(os.environ, HOME=folder, XDG_DATA_HOME=folder, XDG_CONFIG_HOME=folder, XDG_CACHE_HOME=folder,
                       LANEDASH_LOCAL_LEADERBOARD="off", SDL_AUDIODRIVER="dummy")
    command = [config.game, "--headless", "--clock", str(CLOCK), "--store", os.path.join(folder, "store.db"),
               "--dump", os.path.join(folder, "dump.json"), *arguments]
    if timeline:
        with open(os.path.join(folder, "input.txt"), "w") as file:
            file.write(timeline)
        command += ["--input", os.path.join(folder, "input.txt")]
    subprocess.run(command, cwd=folder, env=environment, check=True, timeout=600,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(folder, "dump.json")) as file:
        return json.load(file)


def picture_problems(png, hud_box=None):
    """Why the screenshot is not a drawn game screen (blank, one colour), or an empty list."""
    image = Image.open(io.BytesIO(png)).convert("RGB")
    problems = []
    colours = image.getcolors(maxcolors=1 << 20)
    if colours is not None and len(colours) < 16:
        problems.append(f"only {len(colours)} colours")
    if max(ImageStat.Stat(image).stddev) < 8:
        problems.append("almost one colour")
    if hud_box:
        # The sky behind the HUD is a smooth gradient (deviation about 3); the counters on it are not.
        width, height = image.size
        box = tuple(int(f * size) for f, size in zip(hud_box, (width, height, width, height)))
        if max(ImageStat.Stat(image.crop(box)).stddev) < 10:
            problems.append(f"nothing drawn in the HUD's corner {box}")
    return problems


class WebPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="lanedash-web-test-")
        cls.board = service.Service(config.service, config.web, tempfile.mkdtemp(prefix="service-", dir=cls.work),
                                    service.built_in_public_code(config.source))

    @classmethod
    def tearDownClass(cls):
        cls.board.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def browser(self, size, mobile, extra_flags=()):
        browser = cdp.Browser(*size, profile=tempfile.mkdtemp(prefix="chromium-", dir=self.work), extra_flags=extra_flags)
        browser.set_viewport(*size, mobile=mobile)
        self.addCleanup(browser.close)
        return browser

    def keep(self, name, png):
        if config.keep:
            os.makedirs(config.keep, exist_ok=True)
            with open(os.path.join(config.keep, name), "wb") as file:
                file.write(png)

    def test_served_with_types_and_compression(self):
        status, headers, body = self.board.get("/", {"Accept-Encoding": "gzip"})
        self.assertEqual(status, 200)
        self.assertEqual(headers["Content-Type"], "text/html; charset=utf-8")
        wasm = [name for name in os.listdir(config.web) if name.endswith(".wasm")]
        self.assertTrue(wasm, "the page has no WebAssembly")
        status, headers, _ = self.board.get("/" + wasm[0], {"Accept-Encoding": "gzip"})
        self.assertEqual(headers["Content-Type"], "application/wasm")
        self.assertEqual(headers.get("Content-Encoding"), "gzip")

    def test_a_player_names_themselves_plays_and_finds_their_rings_after_a_reload(self):
        browser = self.browser(PORTRAIT, mobile=True)
        origin = self.board.origin
        browser.navigate(origin + "/")
        first = wait_for_dump(browser, lambda d: shown_button(d, "ConsentAgreeButton"), LOAD_SECONDS,
                              "the consent question of a first launch")
        self.assertIn("Loaded scene 0 (Loading)", first["log"], "the loading screen was not shown")

        press(browser, "ConsentAgreeButton")
        wait_for_dump(browser, lambda d: shown_button(d, "SetUserNameButton"), 60, "the name prompt")
        # A phone's keyboard types into the page's own text box over the focused field.
        browser.wait_until("document.activeElement && document.activeElement.id === 'lanedash-text'", 30,
                           "the page's text box focused over the name field")
        browser.insert_text("Bob")
        wait_for_dump(browser, lambda d: "Bob" in d["ui"]["texts"].values(), 30, "the phone's text in the field")
        for _ in "Bob":  # its delete key is an edit of the box, not a key event
            browser.evaluate("document.getElementById('lanedash-text').dispatchEvent("
                             "new InputEvent('input', {inputType: 'deleteContentBackward'}))")
        wait_for_dump(browser, lambda d: "Bob" not in json.dumps(d["ui"]["texts"]), 30, "the phone's text deleted")
        browser.type_text("Ann")  # keys, as a player types: once each, though the box has the focus
        wait_for_dump(browser, lambda d: "Ann" in d["ui"]["texts"].values(), 30, "the typed name in its field")
        press(browser, "SetUserNameButton")
        menu = wait_for_dump(browser, lambda d: d["scene"] == 1 and d["store"].get("Username", {}).get("value") == "Ann",
                             60, "the menu with the name stored")
        self.assertNotEqual(browser.evaluate("document.activeElement && document.activeElement.id"), "lanedash-text")
        if shown_button(menu, "ClaimWelcomRewardButton"):
            press(browser, "ClaimWelcomRewardButton")
            menu = wait_for_dump(browser, lambda d: not shown_button(d, "ClaimWelcomRewardButton"), 30,
                                 "the reward claimed")
        rings = menu["store"].get("Rings", {}).get("value", 0)
        png = browser.screenshot()
        self.keep("menu-portrait.png", png)
        self.assertEqual(picture_problems(png), [])

        # Swipes by a real finger: the runner changes lane.
        leave(browser)
        browser.navigate(page_url(origin, scene=2, seed=4))
        running = wait_for_dump(browser, lambda d: d.get("runner") and d["time"] > 1.0, LOAD_SECONDS, "a run under way")
        lane = running["runner"]["desiredLane"]
        width, height = PORTRAIT
        direction = (-0.3, 0) if lane > 0 else (0.3, 0)
        browser.swipe((width / 2, height * 0.6), (width * (0.5 + direction[0]), height * 0.6))
        wait_for_dump(browser, lambda d: d.get("runner") and d["runner"]["desiredLane"] != lane, 30,
                      "the runner's lane changed by a touch swipe")

        # Swipes from a timeline; the run ends and its score reaches the board under the name.
        leave(browser)
        ended = finished_run(browser, page_url(origin, scene=2, seed=4, seconds=25, clock=CLOCK, fixed=1, input=SWIPES), 25)
        score = text_ending(ended, "ResultsPanel/GameOverScoreText")
        self.assertIsNotNone(score, "the swipe run did not end")
        self.assertGreater(ended["store"]["Rings"]["value"], rings, "the run's rings were not kept")
        deadline = time.monotonic() + 60
        while self.board.board().get("Ann") != int(score) and time.monotonic() < deadline:
            browser.drain(0.5)
        self.assertEqual(self.board.board().get("Ann"), int(score), "\n".join(self.board.log()[-20:]))

        # A run by the autoplay bot, and its picture with the HUD.
        leave(browser)
        browser.navigate(page_url(origin, scene=2, seed=3, autoplay=1))
        hud = wait_for_dump(browser, lambda d: d.get("runner") and d["runner"]["score"] > 20, LOAD_SECONDS + 120,
                            "the bot's run scoring")
        self.assertTrue(text_ending(hud, "HUD/ScoreText"), "no score on the HUD")
        png = browser.screenshot()
        self.keep("run-portrait.png", png)
        self.assertEqual(picture_problems(png, hud_box=HUD_CORNER), [])
        leave(browser)
        played = finished_run(browser, page_url(origin, scene=2, seed=3, autoplay=1, seconds=30, clock=CLOCK, fixed=1), 30)
        self.assertGreater(played["runner"]["score"], hud["runner"]["score"], "the bot stopped playing")

        # A reload: straight to the menu, with the rings and the name kept.
        leave(browser)
        browser.navigate(origin + "/")
        again = wait_for_dump(browser, lambda d: d["scene"] == 1, LOAD_SECONDS, "the menu after a reload")
        self.assertIsNone(shown_button(again, "ConsentAgreeButton"))
        self.assertIsNone(shown_button(again, "SetUserNameButton"))
        self.assertEqual(again["store"]["Rings"], played["store"]["Rings"])
        self.assertEqual(again["store"]["Username"]["value"], "Ann")
        self.assertEqual(text_ending(again, "PlayerCard/UserNameText"), "Ann")

    def test_landscape_pictures_of_the_menu_and_a_run(self):
        browser = self.browser(LANDSCAPE, mobile=False)
        for name, query, ready in [
            ("menu-landscape.png", dict(scene=1, seed=9), lambda d: d["scene"] == 1 and d["time"] > 2.0),
            ("run-landscape.png", dict(scene=2, seed=3, autoplay=1), lambda d: d.get("runner") and d["time"] > 3.0),
        ]:
            browser.navigate(page_url(self.board.origin, **query))
            dump = wait_for_dump(browser, ready, LOAD_SECONDS, name)
            png = browser.screenshot()
            self.keep(name, png)
            hud = HUD_CORNER if "run" in name else None
            self.assertEqual(picture_problems(png, hud), [], name)
            if hud:
                self.assertTrue(text_ending(dump, "HUD/ScoreText"), "no score on the HUD")

    def test_no_frame_after_the_first_stalls_the_page(self):
        # Frames the display does not pace: the page must not queue drawing faster than the browser
        # draws it, or one frame in a few hundred blocks for seconds while the backlog drains.
        browser = self.browser(LANDSCAPE, mobile=False, extra_flags=UNPACED_FRAMES)
        browser.navigate(page_url(self.board.origin, scene=2, seed=3, autoplay=1))
        browser.wait_until(f"window.lanedash && window.lanedash.frame && window.lanedash.frame() >= {STALL_FRAMES}",
                           LOAD_SECONDS + STALL_FRAMES / 10, f"{STALL_FRAMES} frames of autoplay")
        work = browser.evaluate("window.lanedash.frameTimes()")
        self.assertGreaterEqual(len(work), STALL_FRAMES)
        longest = max(range(1, len(work)), key=lambda frame: work[frame])
        self.assertLess(work[longest], LONGEST_FRAME_MS, f"frame {longest} of {len(work)}")

    def test_the_same_seed_and_timeline_play_as_natively(self):
        for name, query, arguments, timeline in [
            ("swipes", dict(scene=2, seed=4, seconds=25, input=SWIPES), ["--scene", "2", "--seed", "4", "--seconds", "25"], SWIPES),
            ("autoplay", dict(scene=2, seed=7, seconds=40, autoplay=1), ["--scene", "2", "--seed", "7", "--seconds", "40", "--autoplay"], None),
        ]:
            with self.subTest(name):
                browser = self.browser(PORTRAIT, mobile=True)
                web = finished_run(browser, page_url(self.board.origin, clock=CLOCK, fixed=1, **query), query["seconds"])
                native = native_run(self.work, arguments + ["--screen", "%dx%d" % PORTRAIT], timeline)
                self.assertEqual(web["frames"], native["frames"])
                self.assertEqual(web.get("runner"), native.get("runner"))
                for text in ("GameOverScoreText", "RunRingsText", "HUD/ScoreText", "HUD/RingsText"):
                    self.assertEqual(text_ending(web, text), text_ending(native, text), text)
                self.assertEqual(web["store"], native["store"])


def missing():
    if MISSING_MODULE:
        return MISSING_MODULE
    if not os.path.isfile(os.path.join(config.web, "index.html")):
        return f"no web page in {config.web} (build it with scripts/web)"
    if not shutil.which(cdp.CHROMIUM):
        return "no chromium (scripts/setup test installs it)"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--web", required=True)
    parser.add_argument("--service", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--keep", help="a folder to keep the screenshots in")
    known, rest = parser.parse_known_args()
    vars(config).update({key: os.path.abspath(value) if value else value for key, value in vars(known).items()})
    if reason := missing():
        if os.environ.get("LANEDASH_WEB_REQUIRED") == "1":
            print(f"FAILED: {reason}", file=sys.stderr)
            return 1
        print(f"skipped: {reason}")
        return SKIPPED
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
