"""lanedash-leaderboard serving the web page beside its board, on a free loopback port, with a board,
settings and home of its own."""
import os
import re
import select
import subprocess
import tempfile
import threading
import time
import urllib.request

SERVING = re.compile(r"serving http://127\.0\.0\.1:(\d+)/lb/")


def built_in_public_code(source_root):
    """The read code the game is built with, as the page uses it (the service defaults to the same)."""
    with open(os.path.join(source_root, "Platform", "Settings", "Settings.cpp"), encoding="utf-8") as source:
        found = re.search(r'kDefaultPublicCode\s*=\s*"([^"]+)"', source.read())
    if not found:
        raise RuntimeError("cannot find the game's built-in read code in Platform/Settings/Settings.cpp")
    return found.group(1)


class Service:
    def __init__(self, executable, web_folder, work_folder, public_code, timeout=30):
        self.public_code = public_code
        self.folder = work_folder
        environment = {key: value for key, value in os.environ.items() if not key.startswith("LANEDASH_")}
        environment.update(HOME=work_folder, XDG_DATA_HOME=os.path.join(work_folder, "data"),
                           XDG_CONFIG_HOME=os.path.join(work_folder, "config"))
        self.process = subprocess.Popen(
            [executable, "--web", web_folder, "--port", "0", "--threads", "2",
             "--db", os.path.join(work_folder, "board.db")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment, start_new_session=True)
        self.lines = []
        self.lock = threading.Lock()
        self.port = self._wait_for_port(timeout)
        self.reader = threading.Thread(target=self._keep_reading, daemon=True)
        self.reader.start()

    def _wait_for_port(self, timeout):
        deadline = time.monotonic() + timeout
        pending = b""
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.process.stdout], [], [], max(deadline - time.monotonic(), 0))
            if not ready:
                break
            chunk = os.read(self.process.stdout.fileno(), 4096)
            if not chunk:
                break
            pending += chunk
            *whole, pending = pending.split(b"\n")
            for line in whole:
                text = line.decode("utf-8", "replace")
                self.lines.append(text)
                if found := SERVING.search(text):
                    self.leftover = pending
                    return int(found.group(1))
        raise RuntimeError("lanedash-leaderboard did not start:\n" + "\n".join(self.lines))

    def _keep_reading(self):
        pending = self.leftover
        while chunk := os.read(self.process.stdout.fileno(), 65536):
            pending += chunk
            *whole, pending = pending.split(b"\n")
            with self.lock:
                self.lines.extend(line.decode("utf-8", "replace") for line in whole)

    def log(self):
        with self.lock:
            return list(self.lines)

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.port}"

    def get(self, target, headers=None):
        request = urllib.request.Request(self.origin + target, headers=headers or {})
        with urllib.request.urlopen(request, timeout=30) as answer:
            return answer.status, dict(answer.headers), answer.read()

    def board(self):
        """{name: score} of the board's top hundred."""
        _, _, body = self.get(f"/lb/{self.public_code}/pipe/0/100")
        entries = {}
        for line in body.decode("utf-8").splitlines():
            name, _, score = line.rpartition("|")
            entries[name] = int(score)
        return entries

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()


def temporary_folder(prefix):
    return tempfile.mkdtemp(prefix=prefix)
