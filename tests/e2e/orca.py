"""A real screen reader, Orca, listening in a harness Session, and what it spoke.

Orca runs with the session's X server, session bus and accessibility bus, its settings in
a throw-away folder, speech through speech-dispatcher and espeak-ng to a null audio device.
What it speaks is read from its debug file, where every utterance is a "SPEECH OUTPUT:"
line. Orca opens that file block-buffered; it is started through a small launcher that
opens it line-buffered instead, so each utterance can be waited for as it happens.
"""

import re
import shutil
import subprocess
from pathlib import Path

import harness
import x_session

ORCA = "/usr/bin/orca"

# Runs Orca as its own script does, with its debug file opened line-buffered. This Orca
# lives on the session's private buses, so other Orcas of the same user (a desktop's, say)
# are no concern of it: it neither stops at them nor stops them.
_LAUNCHER = """
import builtins, runpy, sys
debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv[0] = %r
main = runpy.run_path(%r, run_name="orca_launcher")["main"]
main.__globals__["otherOrcas"] = lambda: []
sys.exit(main())
""" % (ORCA, ORCA)

_SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?(?:\{.*\})?$", re.M)


def available():
    """Why Orca cannot run here, or None when it can."""
    for tool in (ORCA, "speech-dispatcher"):
        if not shutil.which(tool):
            return f"{tool} is missing (scripts/setup-deps installs orca, speech-dispatcher and espeak-ng)"
    return None


class Orca:
    """Orca started in a Session; stop() ends it. spoken() is every utterance so far, in order."""

    def __init__(self, session):
        self.session = session
        self.root = Path(session.root) / "orca"
        self.root.mkdir()
        self.debug_file = self.root / "debug.out"
        prefs = self.root / "prefs"
        prefs.mkdir()
        home = self.root / "home"
        (home / ".config" / "speech-dispatcher").mkdir(parents=True)
        # No sound card here: speech goes to a null device.
        (home / ".config" / "speech-dispatcher" / "speechd.conf").write_text(
            'AudioOutputMethod "libao"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
            'DefaultModule espeak-ng\n')
        (home / ".libao").write_text("default_driver=null\n")
        env = dict(session.env)
        env.update({"HOME": str(home), "XDG_CONFIG_HOME": str(home / ".config"),
                    "XDG_DATA_HOME": str(home / ".local/share"), "XDG_CACHE_HOME": str(home / ".cache")})
        self._consumed = 0
        with open(self.root / "orca.log", "ab") as log:  # Orca holds its own copy
            self.proc = x_session.spawn([harness.SYSTEM_PYTHON,
                                         "-c", _LAUNCHER, "--user-prefs", str(prefs),
                                         "--debug-file", str(self.debug_file)],
                                        env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        # Ready once it listens to the accessibility bus. One that never gets there is
        # stopped here: no test holds it yet, and it would take the next journeys' keys.
        try:
            harness.wait_until("Orca to start", lambda: "Starting registry" in self._debug(), timeout=30,
                               describe=self.tail)
        except BaseException:
            self.stop()
            raise

    def _debug(self):
        try:
            return self.debug_file.read_text(errors="replace")
        except OSError:
            return ""

    def tail(self, lines=40):
        return "Orca's last lines:\n" + "\n".join(self._debug().splitlines()[-lines:])

    def spoken(self):
        return [m.group(1) for m in _SPOKEN.finditer(self._debug())]

    def mark(self):
        """Forgets what was spoken so far: wait_spoken looks only at what comes after. Returns
        where the mark stands in spoken()."""
        self._consumed = len(self.spoken())
        return self._consumed

    def since(self):
        return self.spoken()[self._consumed:]

    def wait_spoken(self, *parts, timeout=harness.DEFAULT_TIMEOUT):
        """Waits until one utterance since the last mark holds every part; returns it."""
        def probe():
            for line in self.since():
                if all(p in line for p in parts):
                    return line
            return None
        return harness.wait_until(f"Orca to speak {parts!r}", probe, timeout,
                                  lambda: "spoken since the mark: " + repr(self.since()) + "\n" + self.tail())

    def wait_processed(self, event, timeout=harness.DEFAULT_TIMEOUT):
        """Waits until Orca has taken up an event the game sent ("object:text-caret-moved (14, 0, 0)"):
        under load it runs seconds behind the keys, and a focus it takes up after the next
        key has moved it is passed over in silence."""
        harness.wait_until(f"Orca to take up {event!r}", lambda: ("OBJECT EVENT: " + event) in self._debug(), timeout,
                           self.tail)

    def stop(self):
        x_session.stop(self.proc)
