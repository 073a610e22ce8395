#!/usr/bin/env python3
"""The command line answers without a display: --help and --version print and exit 0, a
wrong option or argument is named and exits 2, and a game with no display to open says
so in one plain line and exits 1 rather than aborting with Qt's advice.

Usage: check_command_line.py MATFEUD_EXECUTABLE VERSION
"""
import os
import subprocess
import sys
import tempfile
import unittest

EXE, VERSION = sys.argv[1], sys.argv[2]


def unused_x_display():
    n = 50
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    return f":{n}"


class CommandLine(unittest.TestCase):
    def run_game(self, *args, shell=False, text=True, **env_changes):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(env_changes)
        with tempfile.TemporaryDirectory() as home:
            env.update(HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home, XDG_RUNTIME_DIR=home)
            program = ["/bin/sh"] if shell else [EXE]
            return subprocess.run([*program, *args], env=env, capture_output=True, text=text, timeout=60)

    def test_help_and_version_answer_without_a_display(self):
        done = self.run_game("--help")
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        for listed in ("--high-contrast", "--no-high-contrast", "--version", "F1", "Ctrl+H", "Ctrl+Q", "Ctrl+Plus", "Tab"):
            self.assertIn(listed, done.stdout)
        done = self.run_game("--version")
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, f"matfeud {VERSION}\n", ""))
        # Asked for help among other options, it still only answers.
        self.assertEqual(self.run_game("--high-contrast", "--help").returncode, 0)

    def test_qts_own_spellings_are_left_to_qt(self):
        # Each followed by --help: taken, they let the game answer it; refused, they exit 2.
        for args, taken in ((["-style=windows"], True), (["--style=windows"], True), (["-style", "windows"], True),
                            (["-stylesheet=a.qss"], True), (["--stylesheet", "a.qss"], True),
                            (["-name", "foo"], True), (["-visual", "33"], True), (["-title", "t"], True),
                            (["-qmljsdebugger=port:1"], True), (["--platform", "xcb"], True),
                            (["-testability"], True), (["-nograb"], True),
                            (["-platform=xcb"], False), (["-name=foo"], False), (["-styles=windows"], False)):
            with self.subTest(args=args):
                done = self.run_game(*args, "--help")
                self.assertEqual(done.returncode, 0 if taken else 2, done.stderr)

    def test_a_failed_write_of_the_answer_is_exit_1_with_a_line(self):
        for option in ("--help", "--version"):
            for redirect, why in ((">/dev/full", "No space left on device"), (">&-", "Bad file descriptor")):
                with self.subTest(option=option, redirect=redirect):
                    done = self.run_game("-c", f'exec "$0" {option} {redirect}', EXE, shell=True)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertEqual(done.stderr, f"matfeud: write error: {why}\n")

    def test_what_it_does_not_know_is_named_and_exits_2(self):
        for args, named in ((["--frobnicate"], "--frobnicate"), (["-x"], "-x"),
                            (["savegame.txt"], "savegame.txt"), (["-platform"], "-platform")):
            with self.subTest(args=args):
                done = self.run_game(*args)
                self.assertEqual(done.returncode, 2)
                self.assertIn(f"'{named}'", done.stderr.splitlines()[0])
                self.assertEqual(done.stdout, "")

    def test_refused_arguments_are_quoted_so_the_terminal_takes_nothing_from_them(self):
        for arg, shown in ((b"--x\x1b[31m", b"$'--x\\x1b[31m'"), (b"bad\xff\xfe", b"$'bad\\xff\\xfe'"),
                           (b"it's", b"'it'\\''s'"), (b"caf\xc3\xa9", b"'caf\xc3\xa9'"),
                           (b"\x07\r", b"$'\\x07\\x0d'")):
            with self.subTest(arg=arg):
                done = self.run_game(arg, text=False)
                self.assertEqual(done.returncode, 2)
                first = done.stderr.splitlines()[0]
                self.assertIn(shown, first)
                self.assertFalse(any(b < 0x20 or b == 0x7F for b in first), first)

    def test_a_wrong_display_or_platform_is_named_as_given(self):
        other = unused_x_display()
        for args, env, named, plugin in ((["-display", ":999"], {"DISPLAY": other}, "-display ':999'", False),
                                         (["-platform", "nonsense"], {"DISPLAY": other}, "'nonsense' (-platform)", True),
                                         ([], {"QT_QPA_PLATFORM": "nonsense"}, "'nonsense' (QT_QPA_PLATFORM)", True)):
            with self.subTest(args=args, env=env):
                done = self.run_game(*args, **env)
                self.assertEqual(done.returncode, 1, done.stderr)
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(named, lines[0])
                self.assertEqual("xcb" in lines[0], plugin, lines[0])  # the platforms Qt has
                if not plugin:
                    self.assertNotIn(other, lines[0])

    def test_no_display_is_one_plain_line_and_exit_1(self):
        cases = (({}, "DISPLAY"),  # nothing set at all
                 ({"DISPLAY": unused_x_display()}, unused_x_display()))
        for env, named in cases:
            with self.subTest(env=env):
                done = self.run_game(**env)
                self.assertEqual(done.returncode, 1, done.stderr)
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertTrue(lines[0].startswith("matfeud: "), lines[0])
                self.assertIn(named, lines[0])
                self.assertNotIn("plugin", lines[0])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
