#!/usr/bin/env python3
"""Installs the Debian package as a player's machine would, plays it, and removes it.

    check_installed_package.py PACKAGE_DIR SOURCE_DIR

In a private mount namespace with throw-away overlays on /usr, /etc and /var and an empty
/home, so the machine itself is never changed: `apt-get install ./matfeud_….deb` (from
what is already installed, downloading nothing), the installed files, an ordinary user and
root who each play a SmackDown! game, save it and load it again (the Installed journey),
then `dpkg -r`, after which no file of the package is left. Needs root; exits 77 (skipped)
where the kernel refuses the namespace or the overlays.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # importing the install checks leaves the source tree as it was
from check_install import desktop_entry, exec_program  # noqa: E402

SKIP = 77
INSIDE = "--inside"
PLAYER = "matfeud-player"


def run(*args, check=True, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, timeout=900, **kwargs)
    if check and done.returncode != 0:
        raise SystemExit(f"{' '.join(map(str, args))} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return done


def installed_files():
    """The package's files (not its folders), as dpkg lists them."""
    listed = run("dpkg-query", "-L", "matfeud").stdout.split()
    return sorted(p for p in listed if not os.path.isdir(p))


def inside(deb, source, scratch):
    for folder in ("/usr", "/etc", "/var"):
        upper, work = scratch / folder.strip("/") / "upper", scratch / folder.strip("/") / "work"
        upper.mkdir(parents=True)
        work.mkdir()
        mounted = run("mount", "-t", "overlay", "overlay", "-o", f"lowerdir={folder},upperdir={upper},workdir={work}",
                      folder, check=False)
        if mounted.returncode != 0:
            print(f"skipped: no overlay on {folder} here ({mounted.stderr.strip()})")
            return SKIP
    run("mount", "-t", "tmpfs", "tmpfs", "/home")

    env = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
    installed = run("apt-get", "install", "-y", "--no-install-recommends", str(deb), env=env,
                    check=False)
    if installed.returncode != 0:
        raise SystemExit(f"apt-get install failed:\n{installed.stdout}{installed.stderr}")
    files = installed_files()
    print("installed:\n  " + "\n  ".join(files))
    for expected in ("/usr/games/matfeud", "/usr/share/applications/matfeud.desktop",
                     "/usr/share/icons/hicolor/256x256/apps/matfeud.png",
                     "/usr/share/metainfo/org.example.matfeud.metainfo.xml", "/usr/share/man/man6/matfeud.6.gz",
                     "/usr/share/doc/matfeud/copyright", "/usr/share/doc/matfeud/changelog.gz"):
        if expected not in files:
            raise SystemExit(f"{expected} is not installed")

    # The program the menu starts is the one a desktop would run from the entry's Exec.
    program = exec_program(desktop_entry(Path("/usr/share/applications/matfeud.desktop"))["Exec"])
    if program != "/usr/games/matfeud":
        raise SystemExit(f"the desktop entry starts {program!r}")

    # An ordinary user plays the installed game, started as the desktop entry starts it. The journeys are copied
    # where that user can read them, and the run's screenshots go where that user can write.
    run("useradd", "--create-home", "--shell", "/bin/sh", PLAYER)
    journeys = scratch / "e2e"
    shutil.copytree(source / "tests" / "e2e", journeys)
    support = scratch / "support"  # the X session they run in
    shutil.copytree(source / "tests" / "support", support)
    for path in [scratch, *journeys.rglob("*"), support, *support.rglob("*")]:
        path.chmod(0o755 if path.is_dir() else 0o644)
    for who, home in ((PLAYER, f"/home/{PLAYER}"), ("root", "/root")):
        # Root may write /usr/games, yet the game saves nothing there for root either.
        played = subprocess.run(
            ["runuser", "-u", who, "--", "env", "-i", "PATH=/usr/local/bin:/usr/bin:/bin:/usr/games",
             f"HOME={home}", "LANG=C.UTF-8", "/usr/bin/python3", str(journeys / "run_journeys.py"),
             program, "Installed"],
            timeout=600)
        if played.returncode != 0:
            raise SystemExit(f"the installed game's journey failed, played by {who}")

    run("dpkg", "-r", "matfeud")
    left = [f for f in files if os.path.lexists(f)]
    if left:
        raise SystemExit(f"dpkg -r left these behind: {left}")
    status = run("dpkg-query", "-W", "-f=${db:Status-Status}", "matfeud", check=False).stdout
    if status not in ("", "not-installed"):
        raise SystemExit(f"after dpkg -r the package is {status!r}, not gone")
    print("removed: no file of the package is left")
    return 0


def main():
    if len(sys.argv) == 5 and sys.argv[1] == INSIDE:
        return inside(*(Path(a) for a in sys.argv[2:]))
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    debs = sorted(Path(sys.argv[1]).resolve().glob("matfeud_*.deb"))
    if len(debs) != 1:
        sys.exit(f"expected one package in {sys.argv[1]}, found {[d.name for d in debs]}")
    if os.geteuid() != 0:
        print("skipped: installing the package needs root")
        return SKIP
    if not shutil.which("unshare"):
        print("skipped: no unshare here")
        return SKIP
    scratch = Path(tempfile.mkdtemp(prefix="matfeud-package-"))
    try:
        scratch.chmod(0o755)
        probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"], capture_output=True)
        if probe.returncode != 0:
            print(f"skipped: no private mount namespace here ({probe.stderr.decode().strip()})")
            return SKIP
        return subprocess.run(["unshare", "--mount", "--propagation", "private", sys.executable,
                               os.path.abspath(__file__), INSIDE, str(debs[0]), str(Path(sys.argv[2]).resolve()),
                               str(scratch)], timeout=1200).returncode
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
