"""Headless Debian chromium driven over the DevTools protocol, with Debian's python3-websocket.

One Browser is one chromium process with a profile directory of its own (removed on close), its first
page attached. Calls block until chromium answers; events are kept for `events` and `wait_for`.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"


class PageError(RuntimeError):
    pass


class Browser:
    def __init__(self, width=1280, height=720, profile=None, log_path=None, extra_flags=(), timeout=60,
                 domains=("Page", "Runtime")):
        self.owns_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="lanedash-chromium-")
        self.log = open(log_path or os.path.join(self.profile, "chromium.log"), "ab")
        flags = [
            "--headless=new",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            f"--user-data-dir={self.profile}",
            "--remote-debugging-port=0",
            f"--window-size={width},{height}",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-extensions",
            "--mute-audio",
            # A page in a background-looking headless window must still get its animation frames.
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            *extra_flags,
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # chromium refuses to run as root with its sandbox
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.process = subprocess.Popen([CHROMIUM, *flags, "about:blank"], stdout=self.log, stderr=self.log,
                                        start_new_session=True)
        self.port = self._read_port(port_file, timeout)
        self.socket = websocket.create_connection(self._page_socket(timeout), timeout=timeout, suppress_origin=True)
        self.next_id = 0
        self.pending = []  # events read while waiting for an answer
        self.console = []  # console messages and uncaught exceptions, for failure reports
        for domain in domains:
            self.call(f"{domain}.enable")

    def _read_port(self, port_file, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise PageError(f"chromium exited with {self.process.returncode}; see {self.log.name}")
            try:
                with open(port_file) as lines:
                    port = lines.readline().strip()
                if port:
                    return int(port)
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        raise PageError(f"chromium wrote no DevTools port within {timeout} s")

    def _page_socket(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=timeout) as answer:
                pages = [target for target in json.load(answer) if target.get("type") == "page"]
            if pages:
                return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.05)
        raise PageError("chromium opened no page")

    def _receive(self, timeout):
        self.socket.settimeout(timeout)
        message = json.loads(self.socket.recv())
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("uncaught: " + details.get("exception", {}).get("description", details.get("text", "")))
        return message

    def call(self, method, params=None, timeout=60):
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise PageError(f"{method}: no answer within {timeout} s")
            message = self._receive(left)
            if message.get("id") == wanted:
                if "error" in message:
                    raise PageError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.pending.append(message)

    def events(self, method):
        """The events of `method` received so far, taken out of the queue."""
        taken = [event for event in self.pending if event["method"] == method]
        self.pending = [event for event in self.pending if event["method"] != method]
        return taken

    def drain(self, seconds=0.0):
        """Reads the events that arrive within `seconds` (none waiting: returns at once)."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                message = self._receive(max(deadline - time.monotonic(), 0.001))
            except websocket.WebSocketTimeoutException:
                return
            if "method" in message:
                self.pending.append(message)
            if time.monotonic() >= deadline:
                return

    def evaluate(self, expression, timeout=60):
        answer = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in answer:
            details = answer["exceptionDetails"]
            raise PageError(f"{expression}: " + details.get("exception", {}).get("description", details.get("text", "")))
        return answer["result"].get("value")

    def wait_until(self, expression, timeout, what=None, interval=0.1):
        """Polls `expression` until it is truthy and returns its value; fails after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        last_error = None
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression, timeout=max(deadline - time.monotonic(), 1))
                if value:
                    return value
                last_error = None
            except PageError as error:  # the page may still be loading its script
                last_error = error
            self.drain(interval)
        console = "\n  ".join(self.console[-20:])
        raise PageError(f"not reached within {timeout} s: {what or expression}"
                        + (f" (last error: {last_error})" if last_error else "") + f"\n  console:\n  {console}")

    def navigate(self, url, timeout=120):
        """Opens `url` and returns once its load event fired: from then on, calls reach the new page."""
        self.events("Page.loadEventFired")
        self.call("Page.navigate", {"url": url}, timeout)
        deadline = time.monotonic() + timeout
        while not self.events("Page.loadEventFired"):
            if time.monotonic() > deadline:
                raise PageError(f"{url} did not load within {timeout} s")
            self.drain(0.1)

    def set_viewport(self, width, height, mobile):
        self.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                         "mobile": mobile})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5 if mobile else 1})

    def screenshot(self):
        """The page as PNG bytes."""
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"}, timeout=120)["data"])

    def type_text(self, text):
        for character in text:
            self.call("Input.dispatchKeyEvent", {"type": "keyDown", "text": character, "key": character,
                                                 "unmodifiedText": character})
            self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": character})

    def insert_text(self, text):
        """Text as a phone's on-screen keyboard gives it: an edit of the focused element, no keys."""
        self.call("Input.insertText", {"text": text})

    def press_key(self, key, code, key_code):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": key_code})

    def tap(self, x, y):
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def swipe(self, start, end, steps=8):
        """A finger moved from `start` to `end` in `steps` moves, as a player's quick swipe."""
        (x0, y0), (x1, y1) = start, end
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x0, "y": y0, "id": 1}]})
        for step in range(1, steps + 1):
            point = {"x": x0 + (x1 - x0) * step / steps, "y": y0 + (y1 - y0) * step / steps, "id": 1}
            self.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [point]})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def metrics(self):
        return {m["name"]: m["value"] for m in self.call("Performance.getMetrics")["metrics"]}

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except Exception:
            pass
        try:
            self.socket.close()
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, 9)
            self.process.wait()
        self.log.close()
        if self.owns_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
