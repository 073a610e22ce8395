"""The player's journeys through the real game, under a real X server (OnWayland: in
weston, the reference Wayland compositor, with the game on Qt's Wayland platform;
ThroughXwayland: in weston too, the game an X client of its Xwayland).

Each test works in its own throw-away folder: a copy of the executable (slot 1 lies
beside it), a home and a data folder (slots 2 and 3). Screens are found by window role,
clicked at the centres of their controls and read through AT-SPI; slot files are
checked byte for byte.
"""

import os
import re
import subprocess
import tempfile
import unittest
from datetime import date
from pathlib import Path

import orca
import weston
from harness import DEFAULT_TIMEOUT, WEEKDAYS, GameFolder, WindowReports, date_text, wait_until
from screens import TWIPS_PER_PIXEL, VENUES, geometry

# Set by run_journeys.py before the tests run.
SESSION = None
EXECUTABLE = None

START_BALANCE = "$40000000"
SPLASH_MS = 2750


def slot_bytes(lines):
    return b"".join(line.encode() + b"\r\n" for line in lines)


def slot_lines(raw_date, smackdown_date, raw_balance=START_BALANCE, smackdown_balance=START_BALANCE,
               smackdown_contenders=("", "", ""), raw_contenders=("", "", "", "")):
    """The eleven lines of slots 1 and 2, in file order."""
    return [*smackdown_contenders, *raw_contenders, raw_balance, smackdown_balance, raw_date, smackdown_date]


class Journey(unittest.TestCase):
    def folder(self):
        return GameFolder(SESSION, EXECUTABLE)

    def start(self, folder):
        run = folder.start()
        self.addCleanup(run.stop)
        return run

    # ---- steps that many journeys share ---------------------------------------------------

    def title(self, run):
        """From start to the title screen."""
        run.wait_first_shown("Form1", timeout=15)
        run.wait_shown("Form1")

    def new_game(self, run, name, brand):
        """New Game, type the name, Enter, pick the brand by its logo; returns the hub's name."""
        self.title(run)
        run.click("Form1", "Label3")
        run.wait_shown("Form1", "frmLogin")
        run.point_at("frmLogin", "txtUserName")  # the text box has the focus; the keyboard follows the pointer
        run.type(name)
        run.key("Return")
        run.wait_shown("Form2")
        logo, hub = {"Raw": ("Picture1", "Form3"), "SmackDown!": ("Picture2", "Form4")}[brand]
        run.click("Form2", logo)
        run.wait_shown(hub)
        return hub

    def load(self, run, section_label, hub):
        """Load Saved Game, then one slot label of the saved-games screen, closing the message."""
        self.title(run)
        run.click("Form1", "Label4")
        run.wait_shown("Form9")
        run.click("Form9", section_label)
        self.assertEqual(run.message(), "Load Successful!")
        run.close_message()
        run.wait_shown(hub)

    def save(self, run, hub, slot_label=None):
        """The hub's Save Game (and on the Raw hub the slot's entry), closing "Game Saved!"."""
        run.click(hub, "Label3")
        if slot_label:
            # The Raw hub's "Save Game" only reveals the slot entries.
            self.assertRegex(run.caption(hub, slot_label), r"^Save \d$")
            run.click(hub, slot_label)
        self.assertEqual(run.message(), "Game Saved!")
        run.close_message()
        run.wait_shown(hub)

    def assertSavedToday(self, slot, raw_date, before):
        """A new Raw game saved: the Raw hub's date as it showed, and the SmackDown! hub, which
        the save makes only then, dated the day of the save; across a midnight since before,
        the day after the Raw hub's."""
        days = {date_text(d) for d in (before, date.today())}
        self.assertIn(slot.read_bytes(), {slot_bytes(slot_lines(raw_date, day)) for day in days})

    def assertShowsToday(self, run, hub, weekday_label, before):
        """The hub's date and weekday fields hold today (either side of a midnight in between)."""
        shown_date = run.caption(hub, "DateLabel")
        days = {date_text(d): d for d in (before, date.today())}
        self.assertIn(shown_date, days, "the date field is not today's date")
        self.assertEqual(run.caption(hub, weekday_label), WEEKDAYS[days[shown_date].weekday()])
        return shown_date


class StartUp(Journey):
    def test_splash_alone_then_title_after_the_splash_timer(self):
        # Only the order of events is checked, and that the title did not come before the
        # splash timer could have run out: a busy machine may take any time to get there.
        run = self.start(self.folder())
        run.wait_first_shown("Form21", timeout=120)
        self.assertEqual(run.shown(), {"Form21"}, "the game must open on the splash screen alone")
        title = run.wait_first_shown("Form1", timeout=120)
        # The timer starts after the process does, and a coarse Qt timer fires up to 5% early.
        self.assertGreaterEqual(title * 1000, SPLASH_MS * 0.95, "the title came before the splash timer ran out")
        run.wait_shown("Form1", timeout=120)  # and the splash gone
        self.assertTrue(run.running())
        # No window manager runs here: the maximized title fills the display by itself, so
        # "Load Saved Game", placed beyond the design size, shows whole.
        title_window = run.window("Form1")
        self.assertEqual((title_window.x, title_window.y, title_window.width, title_window.height),
                         (0, 0, *SESSION.size))


class NewGameSavedAndLoaded(Journey):
    def test_new_raw_game_saved_to_slot_1_and_loaded_into_smackdown_in_a_second_run(self):
        folder = self.folder()
        with self.subTest("new game on the Raw hub, saved to slot 1"), self.start(folder) as run:
            before = date.today()
            hub = self.new_game(run, "Mara Quillfeather", "Raw")
            self.assertEqual(run.caption(hub, "Label10"), START_BALANCE)
            self.assertEqual(run.caption(hub, "Label15"), "Mara Quillfeather")
            today = self.assertShowsToday(run, hub, "DayLabel", before)

            self.assertFalse(folder.slot(1).exists())
            self.save(run, hub, "Label13")
            # Nothing typed, the SmackDown! hub never opened: it is made for the save, dated today.
            self.assertSavedToday(folder.slot(1), today, before)
            run.click(hub, "Label7")
            self.assertEqual(run.wait_exit(), 0)

        with self.subTest("a second run loads slot 1 into the SmackDown! hub"), self.start(folder) as run:
            saved = folder.slot(1).read_bytes().decode().split("\r\n")
            self.load(run, "Label4", "Form4")
            self.assertEqual(run.caption("Form4", "Label10"), saved[8])
            self.assertEqual(run.caption("Form4", "DateLabel"), saved[10])
            # No name was typed in this run, and slot 1 holds none: the empty field is not read out.
            self.assertFalse(run.exposed("Form4", "Label15"))


class WeeklyTriggers(Journey):
    # Raw date, SmackDown! date, the saved-games label and hub, what Continue leads to.
    CASES = [
        ("Raw hub on a Sunday", "3/15/2026", "3/18/2026", "Label3", "Form3", "Form18"),
        ("Raw hub on Saturday the 21st", "11/21/2026", "3/18/2026", "Label3", "Form3", "Form20"),
        ("Raw hub on Saturday the 14th", "3/14/2026", "3/18/2026", "Label3", "Form3", "Form3"),
        ("SmackDown! hub on a Wednesday", "3/15/2026", "3/18/2026", "Label4", "Form4", "Form19"),
    ]
    SHOWS = {"Form18": "Form22", "Form19": "Form24"}

    def test_continue_from_a_loaded_date(self):
        for name, raw_date, smackdown_date, section_label, hub, then in self.CASES:
            folder = self.folder()
            folder.write_slot(1, slot_lines(raw_date, smackdown_date, "$39750000", "$41234567"))
            with self.subTest(name), self.start(folder) as run:
                self.load(run, section_label, hub)
                loaded_date = raw_date if hub == "Form3" else smackdown_date
                self.assertEqual(run.caption(hub, "DateLabel"), loaded_date)
                self.assertEqual(run.caption(hub, "Label10"), "$39750000" if hub == "Form3" else "$41234567")

                run.click(hub, "LabelContinue")
                run.wait_shown(then)
                if then == hub:  # no show day: the hub moves on a day and stays
                    run.wait_caption(hub, "DateLabel", "3/15/2026")
                    run.wait_caption(hub, "DayLabel", "Sunday")
                if then in self.SHOWS:
                    run.click(then, "Label1")  # "Normal Event"
                    run.wait_shown(self.SHOWS[then])
                    self.assertIn(run.caption(self.SHOWS[then], "lblplace"), VENUES)


class Contenders(Journey):
    SMACKDOWN = {"Text1": "Corvin Ashgrove", "Text5": "Pip Tallowmere", "Text6": "The Brass Lanterns"}
    RAW = {"Text1": "Odessa Fairweather", "Text2": "Hollis Grimwald", "Text3": "Bram Ostrander",
           "Text4": "Quentin Marrowby"}

    def type_contenders(self, run, hub, screen, fields):
        run.click(hub, "Label6")  # "No.1 Contenders"
        run.wait_shown(screen)
        for control in fields:
            self.assertEqual(run.text(screen, control), "", f"{screen}.{control} starts empty")
        for control, value in fields.items():
            run.type_into(screen, control, value)
        for control, value in fields.items():
            self.assertEqual(run.text(screen, control), value)
        run.click(screen, "Label8")  # "Back"
        run.wait_shown(hub)

    def test_typed_on_both_screens_saved_to_slot_2_and_loaded_in_a_new_run(self):
        folder = self.folder()
        with self.subTest("SmackDown! contenders, saved to slot 1"), self.start(folder) as run:
            hub = self.new_game(run, "Mara Quillfeather", "SmackDown!")
            self.type_contenders(run, hub, "Form6", self.SMACKDOWN)
            self.save(run, hub)

        with self.subTest("slot 1 loaded into the Raw hub, Raw contenders added, saved to slot 2"), \
                self.start(folder) as run:
            self.load(run, "Label3", "Form3")
            self.type_contenders(run, "Form3", "Form7", self.RAW)
            self.assertFalse(folder.slot(2).exists())
            self.save(run, "Form3", "Label11")
            lines = folder.slot(2).read_bytes().split(b"\r\n")
            self.assertEqual(len(lines), 12, "eleven lines, each ended by CR LF")
            self.assertEqual([line.decode() for line in lines[:7]],
                             [*self.SMACKDOWN.values(), *self.RAW.values()])

        for section_label, hub, screen, fields in (("Label7", "Form4", "Form6", self.SMACKDOWN),
                                                   ("Label6", "Form3", "Form7", self.RAW)):
            with self.subTest(f"slot 2 loaded in a new run: {screen} holds them"), self.start(folder) as run:
                self.load(run, section_label, hub)
                run.click(hub, "Label6")
                run.wait_shown(screen)
                for control, value in fields.items():
                    self.assertEqual(run.text(screen, control), value)


class Zoom(Journey):
    LOGIN_SIZE = (4620 // 15, 1110 // 15)  # the login dialog at 100%, as its table gives it
    # The journeys' 1280x1024 display takes the largest screen (833x585 at 100%) up to 150%.
    LIMIT = 1.5

    def zoomed_to(self, run, zoom):
        """The title's "New Game" read at its zoomed place, and a click there opens the dialog at that zoom."""
        run.zoom = zoom
        self.assertEqual(run.caption("Form1", "Label3"), "New Game")
        run.click("Form1", "Label3")
        run.wait_shown("Form1", "frmLogin")
        login = run.window("frmLogin")
        self.assertEqual((login.width, login.height), tuple(round(zoom * v) for v in self.LOGIN_SIZE))

    def settings(self, folder):
        return folder.home / ".config" / "matfeud" / "matfeud.conf"

    def test_zoomed_in_with_the_keys_as_far_as_the_display_takes_and_kept_for_the_next_start(self):
        folder = self.folder()
        run = self.start(folder)
        self.title(run)
        run.point_at("Form1")  # the keyboard follows the pointer
        # 125, 150, then no further however often: out to 125 and in again. Ctrl with "+" or "=".
        for key in ("ctrl+plus", "ctrl+equal", "ctrl+equal", "ctrl+equal", "ctrl+minus", "ctrl+equal"):
            run.key(key)
        self.zoomed_to(run, self.LIMIT)
        run.stop()

        again = self.start(folder)
        self.title(again)
        self.zoomed_to(again, self.LIMIT)

    def test_a_stored_zoom_too_large_for_the_display_is_drawn_at_the_largest_that_fits_and_kept(self):
        folder = self.folder()
        self.settings(folder).parent.mkdir(parents=True)
        self.settings(folder).write_text("[view]\nzoomPercent=300\n")
        run = self.start(folder)
        self.title(run)
        self.zoomed_to(run, self.LIMIT)
        run.stop()
        self.assertIn("zoomPercent=300", self.settings(folder).read_text())

    def test_whatever_lies_where_the_settings_go_the_game_starts_and_zooms(self):
        """A FIFO, a folder, a link to a device or a 100 MB file in the settings file's place is
        passed over and left as it was; beside a stale lock folder the zoom is stored."""
        def huge(conf):
            conf.write_bytes(b"[view]\nzoomPercent=300\n")  # passed over, not parsed
            os.truncate(conf, 100 * 1024 * 1024)

        cases = (
            ("a FIFO", os.mkfifo, False),
            ("a folder", Path.mkdir, False),
            ("a link to a device", lambda conf: conf.symlink_to("/dev/null"), False),
            ("a stale lock folder", lambda conf: conf.with_name("matfeud.conf.lock").mkdir(), True),
            ("a 100 MB file", huge, False),
        )
        for name, make, stored in cases:
            with self.subTest(name):
                folder = self.folder()
                conf = self.settings(folder)
                conf.parent.mkdir(parents=True)
                make(conf)
                before = os.lstat(conf)[:7] if os.path.lexists(conf) else None  # mode ... size
                with self.start(folder) as run:
                    self.title(run)
                    run.point_at("Form1")
                    run.key("ctrl+plus")
                    run.zoom = 1.25
                    run.click("Form1", "Label3")
                    run.wait_shown("Form1", "frmLogin")
                    login = run.window("frmLogin")
                    self.assertAlmostEqual(login.width, 1.25 * self.LOGIN_SIZE[0], delta=1)
                if stored:
                    self.assertEqual(conf.read_bytes(), b"[view]\nzoomPercent=125\n")
                else:
                    self.assertEqual(os.lstat(conf)[:7], before, "left as it was")


class Help(Journey):
    def help_text(self, run):
        """The help's text as a screen reader reads it, once its window is shown."""
        try:
            for frame in run._frames():
                if frame.name == "Matfeud Help":
                    return next(c for c in frame if c.name == "Help").queryText().getText(0, -1)
        except Exception:  # the tree changed while being read: ask again
            return None
        return None

    def test_f1_opens_a_help_a_screen_reader_reads_and_f1_or_esc_closes_it(self):
        run = self.start(self.folder())
        self.title(run)
        run.point_at("Form1")  # the keyboard follows the pointer
        for closing in ("F1", "Escape"):
            with self.subTest(closing=closing):
                run.key("F1")
                run.wait_shown("Form1", "help")
                text = wait_until("the help's text through AT-SPI", lambda: self.help_text(run), 30, run.describe)
                for listed in ("Tab", "Ctrl+Plus", "Ctrl+H", "F1", "save2.txt"):
                    self.assertIn(listed, text)
                run.key(closing)
                run.wait_shown("Form1")
        # The game goes on where it was.
        run.click("Form1", "Label3")
        run.wait_shown("Form1", "frmLogin")


class Ending(Journey):
    def test_exit_ends_the_game_with_code_0(self):
        for brand in ("Raw", "SmackDown!"):
            with self.subTest(brand), self.start(self.folder()) as run:
                hub = self.new_game(run, "Mara Quillfeather", brand)
                run.click(hub, "Label7")
                self.assertEqual(run.wait_exit(), 0)

    def test_closing_windows_by_their_frame(self):
        run = self.start(self.folder())
        self.title(run)
        run.click("Form1", "Label3")
        run.wait_shown("Form1", "frmLogin")
        run.close_by_frame("frmLogin")  # as Cancel: the game goes on
        run.wait_shown("Form1")
        self.assertTrue(run.running())

        # Once a hub has been shown, the frame asks first; Esc keeps playing, Enter quits.
        hub = self.new_game(run, "Mara Quillfeather", "Raw")
        shown_date = run.caption(hub, "DateLabel")
        run.close_by_frame(hub)
        self.assertEqual(run.message(), "Quit Matfeud? Anything not saved will be lost.")
        run.close_message("Escape")
        run.wait_shown(hub)
        self.assertTrue(run.running())
        self.assertEqual(run.caption(hub, "DateLabel"), shown_date, "Cancel keeps the game as it was")

        run.close_by_frame(hub)
        self.assertEqual(run.message(), "Quit Matfeud? Anything not saved will be lost.")
        run.close_message("Return")
        self.assertEqual(run.wait_exit(), 0)

    def test_a_close_box_clicked_behind_game_saved_is_asked_once_it_closes(self):
        run = self.start(self.folder())
        hub = self.new_game(run, "Mara Quillfeather", "SmackDown!")
        run.click(hub, "Label3")  # Save Game
        self.assertEqual(run.message(), "Game Saved!")
        run.close_by_frame(hub)  # blocked by the message: Qt alone would drop it
        run.close_message(then="Quit Matfeud? Anything not saved will be lost.")
        run.close_message("Return")
        self.assertEqual(run.wait_exit(), 0)

    def test_closing_before_a_game_is_under_way_ends_at_once(self):
        run = self.start(self.folder())
        self.title(run)
        run.close_by_frame("Form1")
        self.assertEqual(run.wait_exit(), 0)


class SlotErrors(Journey):
    def assertNamesFile(self, text, path):
        # The box breaks a path too long for it across lines; a screen reader hears it whole.
        self.assertIn(str(path), text, "the message names the file, whole")

    def test_a_slot_that_cannot_be_written_says_so_and_the_game_goes_on(self):
        folder = self.folder()
        folder.slot(1).mkdir()  # a folder where the file should go: no user, root included, can write it
        run = self.start(folder)
        hub = self.new_game(run, "Mara Quillfeather", "Raw")
        run.click(hub, "Label3")
        self.assertEqual(run.caption(hub, "Label13"), "Save 1")
        run.click(hub, "Label13")
        text = run.message()
        self.assertNotEqual(text, "Game Saved!")
        self.assertNamesFile(text, folder.slot(1))
        run.close_message()
        run.wait_shown(hub)
        self.assertTrue(run.running())

        self.save(run, hub, "Label11")  # the other slot still saves
        self.assertEqual(len(folder.slot(2).read_bytes().split(b"\r\n")), 12)

    def test_a_slot_that_cannot_be_read_says_so_and_the_game_goes_on(self):
        folder = self.folder()
        folder.write_slot(2, ["Corvin Ashgrove", "", ""])  # too short to be a save
        run = self.start(folder)
        self.title(run)
        run.click("Form1", "Label4")
        run.wait_shown("Form9")
        for case, label, slot in (("missing", "Label3", 1), ("too short", "Label7", 2)):
            with self.subTest(case):
                run.click("Form9", label)
                text = run.message()
                self.assertNotEqual(text, "Load Successful!")
                self.assertNamesFile(text, folder.slot(slot))
                run.close_message()
                run.wait_shown("Form9")
                self.assertTrue(run.running())
        run.click("Form9", "Label5")  # "Back"
        run.wait_shown("Form1")


class Installed(Journey):
    """The game where a package puts it: a system folder, which root may write too."""

    def setUp(self):
        if not EXECUTABLE.resolve().parent.is_relative_to("/usr"):
            self.skipTest("needs the game installed under /usr "
                          "(tests/install/check_installed_package.py sets that up)")

    def test_smackdown_saves_to_slot_1_in_the_players_data_folder(self):
        folder = GameFolder(SESSION, EXECUTABLE, installed=True)
        run = self.start(folder)
        hub = self.new_game(run, "Mara Quillfeather", "SmackDown!")
        self.save(run, hub)
        lines = folder.slot(1).read_bytes().split(b"\r\n")
        self.assertEqual(len(lines), 12, "eleven lines, each ended by CR LF")
        self.assertFalse((folder.bin / "save1.txt").exists())

        # The same file loads in a second run.
        run.click(hub, "Label7")
        self.assertEqual(run.wait_exit(), 0)
        run = self.start(folder)
        self.load(run, "Label4", "Form4")


class UnderAWindowManager(Journey):
    """What only a real desktop shows: stacking, focus, the task bar's hints and icons."""

    WINDOW_MANAGER = True
    SKIP_TASKBAR = "_NET_WM_STATE_SKIP_TASKBAR"

    def open_dialog(self, run, *behind):
        run.click("Form1", "Label3")  # "New Game"
        run.wait_shown("Form1", "frmLogin", *behind)
        run.wait_in_front("frmLogin")
        state = run.x.net_wm_state(run.window("frmLogin").id)
        self.assertIn(self.SKIP_TASKBAR, state, "the dialog is not listed in the task bar")
        self.assertNotIn("_NET_WM_STATE_ABOVE", state, "in front of the game's windows, not of other programs")

    def test_the_login_dialog_stays_in_front_of_the_games_other_screens(self):
        run = self.start(self.folder())
        self.title(run)
        self.open_dialog(run)
        self.assertNotIn(self.SKIP_TASKBAR, run.x.net_wm_state(run.window("Form1").id))

        # "Load Saved Game" opens the saved-games screen behind the dialog; so does every
        # later show of a screen while the dialog is up, and the dialog keeps the keyboard.
        run.click("Form1", "Label4")
        run.wait_shown("Form9", "frmLogin")
        run.wait_in_front("frmLogin")
        run.click("Form9", "Label5")  # "Back"
        run.wait_shown("Form1", "frmLogin")
        run.wait_in_front("frmLogin")
        run.click("Form1", "Label4")
        run.wait_shown("Form9", "frmLogin")
        run.wait_in_front("frmLogin")
        run.type("Mara Quillfeather")
        self.assertEqual(run.text("frmLogin", "txtUserName"), "Mara Quillfeather")

        # Its OK opens the brand choice screen, the saved-games screen still behind it.
        run.click("frmLogin", "cmdOK")
        run.wait_shown("Form2", "Form9")
        run.wait_in_front("Form2")

        # Back, and the dialog again: still out of the task bar, and the keypad's Enter is OK.
        run.click("Form2", "Label3")
        run.wait_shown("Form1", "Form9")
        self.open_dialog(run, "Form9")
        self.assertEqual(run.text("frmLogin", "txtUserName"), "Mara Quillfeather")
        run.key("KP_Enter")
        run.wait_shown("Form2", "Form9")

    def test_the_login_dialog_cannot_be_maximized_and_comes_back_from_minimized(self):
        run = self.start(self.folder())
        self.title(run)
        self.open_dialog(run)
        dialog = run.window("frmLogin")
        actions = wait_until("the window manager's actions for the dialog",
                             lambda: run.x.allowed_actions(dialog.id), describe=run.describe)
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        self.assertNotIn("_NET_WM_ACTION_MAXIMIZE_HORZ", actions)
        self.assertNotIn("_NET_WM_ACTION_MAXIMIZE_VERT", actions)
        self.assertNotIn("_NET_WM_ACTION_RESIZE", actions)
        # Openbox offers to minimize any dialog whatever its hints say. Minimized, the dialog
        # takes its screen with it, and both come back by themselves: openbox has made them
        # iconic, and then normal again.
        with run.x_state_changes(dialog.id) as changes:
            run._xdotool("windowminimize", str(dialog.id))
            wait_until("the dialog minimized and back", lambda: re.search(r"Iconic.*Normal", changes(), re.S),
                       describe=run.describe)
        run.wait_shown("Form1", "frmLogin")
        run.wait_in_front("frmLogin")
        run.click("Form1", "Label3")
        run.wait_shown("Form1", "frmLogin")
        run.wait_in_front("frmLogin")
        self.assertNotIn("_NET_WM_STATE_HIDDEN", run.x.net_wm_state(dialog.id))
        run.type("Mara")
        run.key("Return")
        run.wait_shown("Form2")

    def test_two_quick_clicks_on_next_page_turn_two_pages(self):
        run = self.start(self.folder())
        self.new_game(run, "Mara Quillfeather", "Raw")
        run.click("Form3", "Label1")  # "Raw Brand Roster"
        run.wait_shown("Form10")
        # "Next Page" of page 1 and of page 2 overlap: the second click, as soon as page 2
        # shows, comes at the same place within the double-click interval (on a machine
        # too busy for that, it is an ordinary click and the journey still holds).
        run.click("Form10", "Label29")
        wait_until("page 2", lambda: "Form11" in run.shown(), describe=run.describe)
        run._xdotool("click", "1")
        run.wait_shown("Form14")

    def test_every_window_carries_the_games_icon(self):
        # The emblem as the build's icon maker draws it at 64 pixels, the largest size a
        # window carries (the installed icon is the same drawing at 256).
        maker = EXECUTABLE.parent / "matfeud-make-icon"
        picture = Path(__file__).resolve().parents[2] / "assets" / "title.jpg"
        with tempfile.TemporaryDirectory() as work:
            drawn = Path(work) / "icon.png"
            subprocess.run([str(maker), str(picture), str(drawn), "64"], check=True, capture_output=True, timeout=60)
            want = _argb_pixels(drawn)
        run = self.start(self.folder())
        run.wait_first_shown("Form21", timeout=15)
        splash = run.window("Form21")
        icons_of = {"splash screen": run.x.net_wm_icon(splash.id)}
        self.title(run)
        # Hidden for good, the splash screen has given its window back, pixels and all.
        self.assertNotIn(splash.id, [w.id for w in run.x.top_levels()])
        self.open_dialog(run)
        windows = {"title screen": run.window("Form1"), "login dialog": run.window("frmLogin")}
        run.click("Form1", "Label4")
        run.click("Form9", "Label3")  # slot 1 is missing: the message says so
        run.message()
        windows["message"] = run._message_window()
        icons_of.update({name: run.x.net_wm_icon(window.id) for name, window in windows.items()})
        for name, icons in icons_of.items():
            with self.subTest(name):
                sizes = sorted(w for w, h in icons if w == h)
                self.assertEqual((sizes[:1], sizes[-1:]), ([16], [64]), f"icon sizes {sorted(icons)}")
                self.assertGreaterEqual(len(sizes), 4, f"icon sizes {sorted(icons)}")
                # The icon maker's drawing, pixel for pixel.
                self.assertEqual(icons[(64, 64)], want)


class OnWayland(Journey):
    """The game as a native Wayland client of weston: dialogs that stay with their screen
    under title bars of their own, the close box and the zoom, where a compositor decides
    sizes."""

    WAYLAND = True
    DIALOG = "Please Enter Your Name"
    LOGIN = (4620 // 15, 1110 // 15)  # the dialog's inside at 100%, as its table gives it

    def title_screen(self, run):
        run.wait_titles("Matfeud", timeout=15)
        run.find("Title screen", "New Game")  # the splash has gone and the title reads

    def open_dialog(self, run):
        run.click_control("Matfeud", "Form1", "Label3")  # "New Game"
        run.wait_titles(self.DIALOG, "Matfeud")

    EDGE = 1  # the frame the game draws round a dialog with its own title bar

    def bar(self, dialog, zoom=1.0):
        """The height of the dialog's own title bar: all above its inside and frame."""
        return dialog.height - round(self.LOGIN[1] * zoom) - self.EDGE

    def size(self, toplevel):
        return (toplevel.width, toplevel.height)

    def test_the_name_dialog_has_a_title_bar_of_its_own_and_stays_over_its_screen(self):
        run = self.start(self.folder())
        self.title_screen(run)
        self.open_dialog(run)
        title, dialog = run.toplevel("Matfeud"), run.toplevel(self.DIALOG)
        # The compositor finds the game's icon through the app id, the desktop entry's name.
        self.assertEqual({title.app_id, dialog.app_id}, {"matfeud"})
        # Its inside as designed in the game's thin frame, under the game's bar, not Qt's,
        # whose border is wider and whose bar offers minimize and maximize.
        self.assertEqual(dialog.width, self.LOGIN[0] + 2 * self.EDGE)
        bar = self.bar(dialog)
        self.assertTrue(12 <= bar <= 48, f"a title bar {bar} px high")
        self.assertTrue(title.x <= dialog.x and dialog.x + dialog.width <= title.x + title.width, "over its screen")
        # A click on the screen behind, far from the dialog, leaves the dialog above it.
        run.click_at(title.x + 20, title.y + title.height - 20)
        run.wait_titles(self.DIALOG, "Matfeud")
        # Dragged by its bar, the compositor moves it.
        dialog = run.toplevel(self.DIALOG)
        run.drag_window(self.DIALOG, (dialog.x + 30, dialog.y + bar // 2), (40, 25))
        # A double click on the bar, which maximizes many windows, leaves it as it is; and
        # so does the compositor's own maximize key. (Weston's maximize and full-screen keys
        # straight after one another make it ask for a maximized or full-screen size of 0 x 0,
        # which no window can take: the hub with Qt's title bar ends the same way.)
        # Weston maximizes it, a round trip after the key; the dialog asks to be as it was,
        # and only once weston's answer has been taken and drawn does the close box stand
        # where it will stay: a size seen before then may be the one before the key.
        dialog = run.toplevel(self.DIALOG)
        with SESSION.weston_protocol() as protocol:
            run.double_click_at(dialog.x + dialog.width // 2, dialog.y + bar // 2)
            run.key("super+shift+m")
            wait_until("weston to maximize the dialog and the dialog to take its own state back",
                       lambda: weston.maximized_and_back(protocol()), describe=run.describe)
        wait_until("the dialog at its own size", lambda: self.size(run.toplevel(self.DIALOG)) == self.size(dialog),
                   describe=run.describe)
        # Its close box, at the bar's right end, closes it; New Game shows it again, and the
        # keyboard goes into it: the name, then Enter for OK.
        dialog = run.toplevel(self.DIALOG)
        run.click_at(dialog.x + dialog.width - self.EDGE - bar // 2, dialog.y + bar // 2)
        run.wait_titles("Matfeud")
        self.open_dialog(run)
        self.assertEqual(self.size(run.toplevel(self.DIALOG)), self.size(dialog))
        run.type("Mara Quillfeather")
        run.key("Return")
        run.find("Brand choice", "Raw")
        run.wait_titles("Matfeud")
        self.assertTrue(run.running())

    def test_heard_through_orca(self):
        """The screens, the name dialog under its own title bar and a message box, by
        keyboard alone, as Orca speaks them."""
        missing = orca.available()
        if missing:
            self.fail(missing)
        reader = orca.Orca(SESSION)
        self.addCleanup(reader.stop)
        run = self.start(self.folder())
        self.title_screen(run)
        reader.wait_spoken("Title screen")
        reader.wait_spoken("New Game push button")
        WithAScreenReader.heard(reader, run, "Return", "Please Enter Your Name dialog")
        reader.wait_spoken("Your name text")
        run.key("Escape")
        run.wait_titles("Matfeud")
        run.key("Right")
        run.wait_focus("Title screen", "Load Saved Game")
        WithAScreenReader.heard(reader, run, "Return", "Raw, Save 1")
        # Slot 1 is missing: the message says so, and nothing of its title bar is in the way.
        WithAScreenReader.heard(reader, run, "Return", "alert Matfeud")
        reader.wait_spoken("there is no such file")
        reader.wait_spoken("OK push button")
        self.assertEqual([u for u in reader.since() if "Close" in u], [])
        run.key("Return")
        run.wait_titles("Saved Games")

    def test_a_buried_message_stays_over_its_screen_and_takes_the_keyboard(self):
        run = self.start(self.folder())
        self.title_screen(run)
        run.click_control("Matfeud", "Form1", "Label4")  # "Load Saved Game"
        run.wait_titles("Saved Games")
        run.click_control("Saved Games", "Form9", "Label3")  # slot 1 is missing: a message says so
        run.wait_titles("Matfeud", "Saved Games")
        screen = run.toplevel("Saved Games")
        run.click_at(screen.x + screen.width - 20, screen.y + screen.height - 20)
        run.wait_titles("Matfeud", "Saved Games")
        run.key("Return")
        run.wait_titles("Saved Games")

    def test_zoom_in_and_back_a_save_and_the_close_box_question(self):
        folder = self.folder()
        run = self.start(folder)
        self.title_screen(run)
        self.open_dialog(run)
        normal = self.size(run.toplevel(self.DIALOG))
        run.key("ctrl+equal")
        wide = round(self.LOGIN[0] * 1.25) + 2 * self.EDGE
        wait_until("the dialog at 125%", lambda: run.toplevel(self.DIALOG).width == wide, describe=run.describe)
        run.key("ctrl+0")
        wait_until("the dialog at 100%", lambda: self.size(run.toplevel(self.DIALOG)) == normal, describe=run.describe)
        title = run.toplevel("Matfeud")
        self.assertEqual((title.x, title.y, title.width, title.height), (0, 0, *SESSION.size), "still maximized")
        # On to the Raw hub, whose close box asks first: Esc keeps the game, Enter ends it.
        run.type("Mara")
        run.key("Return")
        run.find("Brand choice", "Raw")
        run.click_control("Matfeud", "Form2", "Picture1")
        run.wait_titles("Raw")
        # Saved to slot 1: "Game Saved!" shows over the hub, and Enter closes it.
        run.click_control("Raw", "Form3", "Label3")  # "Save Game" shows the slots
        run.click_control("Raw", "Form3", "Label13")  # "Save 1"
        run.wait_titles("Matfeud", "Raw")
        self.assertTrue(folder.slot(1).exists())
        run.key("Return")
        run.wait_titles("Raw")
        hub = run.toplevel("Raw")
        close_box = (hub.x + hub.width - 3 - 8 - 9, hub.y + 15)  # the rightmost of Qt's title-bar buttons
        run.click_at(*close_box)
        run.wait_titles("Matfeud", "Raw")
        run.key("Escape")
        run.wait_titles("Raw")
        run.click_at(*close_box)
        run.wait_titles("Matfeud", "Raw")
        run.key("Return")
        self.assertEqual(run.wait_exit(), 0)


class OnADesktop(Journey):
    """The Wayland journeys in the compositor of a desktop players run (DESKTOP, one of
    desktops.py's): the name dialog under its own bar, a message box, the zoom, the help
    and the close-box question."""

    DESKTOP = None
    DIALOG, LOGIN, EDGE = OnWayland.DIALOG, OnWayland.LOGIN, OnWayland.EDGE
    INACTIVE_BAR = "#606060"  # the dialog's own bar while the keyboard is elsewhere
    HELP = "Matfeud Help"

    def setUp(self):
        if SESSION.unavailable:
            self.skipTest(SESSION.unavailable)

    def title_screen(self, run):
        run.wait_titles("Matfeud", timeout=20)  # the splash ("Form21") has gone
        run.find("Title screen", "New Game")  # and the title reads

    def open_dialog(self, run):
        run.click_control("Matfeud", "Form1", "Label3")  # "New Game"
        run.wait_titles(self.DIALOG, "Matfeud")
        # Keys typed before the compositor hands the dialog the keyboard go to the screen. The
        # compositor says where the keyboard is (sway), or the dialog's own bar does, drawn
        # blue only once the game has been told (a state read through AT-SPI may be the one
        # the dialog had when it last closed).
        wait_until("the dialog with the keyboard", lambda: run.toplevel(self.DIALOG).focused, run.WAIT, run.describe)

    def type_name(self, run, name):
        """Clicks into the name dialog's text box and types the name, then Enter."""
        dialog = run.toplevel(self.DIALOG)
        bar = dialog.height - self.LOGIN[1] - self.EDGE
        left, top, width, height = (v / TWIPS_PER_PIXEL for v in geometry("frmLogin", "txtUserName"))
        run.click_at(dialog.x + self.EDGE + round(left + width / 2), dialog.y + bar + round(top + height / 2))
        run.type(name)
        run.key("Return")

    def to_the_raw_hub(self, run):
        self.title_screen(run)
        self.open_dialog(run)
        self.type_name(run, "Mara")
        run.wait_titles("Matfeud")  # the brand choice
        run.click_control("Matfeud", "Form2", "Picture1")
        run.wait_titles("Raw")

    def assertOver(self, window, screen):
        self.assertTrue(screen.x <= window.x and window.x + window.width <= screen.x + screen.width
                        and screen.y <= window.y and window.y + window.height <= screen.y + screen.height,
                        f"{window.title!r} at {window.x},{window.y} {window.width}x{window.height} is not over "
                        f"{screen.title!r} at {screen.x},{screen.y} {screen.width}x{screen.height}")

    def test_the_name_dialog_stays_over_its_screen_and_its_bar_reads_without_the_keyboard(self):
        run = self.start(self.folder())
        self.title_screen(run)
        self.open_dialog(run)
        title, dialog = run.toplevel("Matfeud"), run.toplevel(self.DIALOG)
        self.assertEqual(dialog.width, self.LOGIN[0] + 2 * self.EDGE)
        self.assertOver(dialog, title)
        # A click on the screen behind, far from the dialog: the dialog stays above it, its
        # bar drawn in the game's grey rather than the screen's black.
        run.click_at(title.x + 20, title.y + title.height - 20)
        run.wait_titles(self.DIALOG, "Matfeud")
        wait_until("the dialog's bar in its inactive grey",
                   lambda: SESSION.pixel(dialog.x + 2, dialog.y + 2) == self.INACTIVE_BAR, run.WAIT, run.describe)
        # Its close box closes it; New Game shows it again, and Enter takes the name typed.
        bar = dialog.height - self.LOGIN[1] - self.EDGE
        run.click_at(dialog.x + dialog.width - self.EDGE - bar // 2, dialog.y + bar // 2)
        run.wait_titles("Matfeud")
        self.open_dialog(run)
        self.type_name(run, "Mara Quillfeather")
        run.wait_titles("Matfeud")
        self.assertTrue(run.running())

    def test_zoom_leaves_the_screen_as_it_was_given_and_the_help_floats_over_it(self):
        run = self.start(self.folder())
        self.to_the_raw_hub(run)
        hub = run.toplevel("Raw")
        # The size the game has made the hub's window, as assistive technology is told it.
        given = self.drawn_size(run, "Raw")
        for zoom, keys in ((1.5, ("ctrl+equal", "ctrl+equal")), (1.0, ("ctrl+0",))):
            with self.subTest(zoom=zoom):
                run.key(*keys)
                # The help comes after the keys, at their zoom, over the hub.
                run.key("F1")
                run.wait_titles(self.HELP, "Raw")
                size = (round(560 * zoom), round(600 * zoom))
                # (Where it is found in a screenshot, its smoothed edge may take a pixel off.)
                wait_until(f"the help at {size}",
                           lambda: all(abs(a - b) <= 1 for a, b in zip(self.size_of(run.toplevel(self.HELP)), size)),
                           run.WAIT, run.describe)
                self.assertOver(run.toplevel(self.HELP), hub)
                now = run.toplevel("Raw")
                self.assertEqual((now.x, now.y, now.width, now.height), (hub.x, hub.y, hub.width, hub.height),
                                 "the hub is no longer the size it was given")
                self.assertEqual(self.drawn_size(run, "Raw"), given,
                                 "the game resized the hub inside what it was given")
                self.assertHelpFloats(run)
                run.key("F1")
                run.wait_titles("Raw")
                self.wait_keyboard(run, "Raw")

    @staticmethod
    def size_of(window):
        return (window.width, window.height)

    @staticmethod
    def drawn_size(run, title):
        a = SESSION.atspi

        def size():
            try:
                for frame in run._frames():
                    if frame.name == title:
                        e = frame.queryComponent().getExtents(a.WINDOW_COORDS)
                        return (e.width, e.height)
            except Exception:  # the tree changed while being read: ask again
                return None
            return None
        return wait_until(f"{title!r} through AT-SPI", size, run.WAIT, run.describe)

    def assertHelpFloats(self, run):
        """The help lies over the hub rather than beside it (a tiling compositor floats it)."""

    @staticmethod
    def wait_keyboard(run, title):
        """Waits until the compositor has given the window the keyboard, as the game knows it."""
        a = SESSION.atspi

        def active():
            try:
                return any(f.name == title and f.getState().contains(a.STATE_ACTIVE) for f in run._frames())
            except Exception:  # the tree changed while being read: ask again
                return False
        wait_until(f"{title!r} with the keyboard", active, run.WAIT, run.describe)

    def test_a_message_box_over_its_screen_and_the_close_box_question(self):
        run = self.start(self.folder())
        self.title_screen(run)
        run.click_control("Matfeud", "Form1", "Label4")  # "Load Saved Game"
        run.wait_titles("Saved Games")
        run.click_control("Saved Games", "Form9", "Label3")  # slot 1 is missing: a message says so
        run.wait_titles("Matfeud", "Saved Games")
        self.assertOver(run.toplevel("Matfeud"), run.toplevel("Saved Games"))
        run.key("Return")
        run.wait_titles("Saved Games")
        run.click_control("Saved Games", "Form9", "Label5")  # "Back"
        self.to_the_raw_hub(run)
        # Closing the hub asks first: Esc keeps the game, Enter ends it.
        self.close(run, "Raw")
        run.wait_titles("Matfeud", "Raw")
        run.key("Escape")
        run.wait_titles("Raw")
        self.close(run, "Raw")
        run.wait_titles("Matfeud", "Raw")
        run.key("Return")
        self.assertEqual(run.wait_exit(), 0)

    def close(self, run, title):
        SESSION.desktop.close_window(run, title)


class OnMutter(OnADesktop):
    DESKTOP = "mutter"


class OnKwin(OnADesktop):
    DESKTOP = "kwin"

    def close(self, run, title):
        # kwin's close key closes the window with the keyboard: the screen must have it back
        # from the message box first.
        self.wait_keyboard(run, title)
        super().close(run, title)


class OnSway(OnADesktop):
    DESKTOP = "sway"

    def assertHelpFloats(self, run):
        self.assertTrue(run.toplevel(self.HELP).floating, "the help was given a tile of its own")


class ThroughADesktopsXwayland(Journey):
    """The journeys of OnADesktop with the game an X client of the compositor's own
    Xwayland (QT_QPA_PLATFORM=xcb), as it runs on a desktop without Qt's Wayland plugin:
    the compositor frames every window, and the name dialog, a message box and the help
    stay over their screen."""

    DESKTOP = None
    XWAYLAND = True

    def setUp(self):
        if SESSION.unavailable:
            self.skipTest(SESSION.unavailable)

    def assertOver(self, run, screen, window):
        w, s = run.window(window) if isinstance(window, str) else window, run.window(screen)
        inside = s.x <= w.x and w.x + w.width <= s.x + s.width and s.y <= w.y and w.y + w.height <= s.y + s.height
        self.assertTrue(inside,
                        f"{w.title!r} at {w.x},{w.y} {w.width}x{w.height} is not over {screen} at "
                        f"{s.x},{s.y} {s.width}x{s.height}")

    def to_the_raw_hub(self, run):
        self.title(run)
        run.click("Form1", "Label3")
        run.wait_shown("Form1", "frmLogin")
        run.click("frmLogin", "txtUserName")
        run.type("Mara")
        run.key("Return")
        run.wait_shown("Form2")
        run.click("Form2", "Picture1")
        run.wait_shown("Form3")
        OnADesktop.wait_keyboard(run, "Raw")

    def test_the_name_dialog_stays_over_its_screen_through_a_click_behind_it(self):
        run = self.start(self.folder())
        self.title(run)
        run.click("Form1", "Label3")
        run.wait_shown("Form1", "frmLogin")
        self.assertOver(run, "Form1", "frmLogin")
        dialog, title = run.window("frmLogin"), run.window("Form1")
        # Centred over it, give or take the compositor's title bar.
        for axis in ("x", "y"):
            centre = [getattr(w, axis) + getattr(w, "width" if axis == "x" else "height") / 2 for w in (dialog, title)]
            self.assertLessEqual(abs(centre[0] - centre[1]), 40, f"the dialog is not centred ({axis})")
        # A click on the screen behind, far from the dialog: the player still sees the
        # dialog's white text box (the X stacking order is not what every compositor draws).
        run._pointer_to(title, 20, title.height - 20, "click", "1")
        box = [v / TWIPS_PER_PIXEL for v in geometry("frmLogin", "txtUserName")]
        wait_until("the dialog's text box still in sight", lambda: SESSION.pixel(
            dialog.x + round(box[0] + box[2] / 2), dialog.y + round(box[1] + 2)) == "#ffffff", describe=run.describe)
        run.click("frmLogin", "txtUserName")
        run.type("Mara Quillfeather")
        run.key("Return")
        run.wait_shown("Form2")

    def test_zoom_leaves_the_screen_as_it_was_given_and_the_help_floats_over_it(self):
        run = self.start(self.folder())
        self.to_the_raw_hub(run)
        hub = run.window("Form3")
        for zoom, keys in ((1.5, ("ctrl+equal", "ctrl+equal")), (1.0, ("ctrl+0",))):
            with self.subTest(zoom=zoom):
                run.key(*keys)
                run.key("F1")
                run.wait_shown("Form3", "help")
                size = (round(560 * zoom), round(600 * zoom))
                wait_until(f"the help at {size}", lambda: (lambda w: (w.width, w.height))(run.window("help")) == size,
                           describe=run.describe)
                self.assertOver(run, "Form3", "help")
                now = run.window("Form3")
                self.assertEqual((now.x, now.y, now.width, now.height), (hub.x, hub.y, hub.width, hub.height),
                                 "the hub is no longer the size it was given")
                run.key("F1")
                run.wait_shown("Form3")
                OnADesktop.wait_keyboard(run, "Raw")

    def test_a_message_box_over_its_screen_and_the_close_box_question(self):
        run = self.start(self.folder())
        self.title(run)
        run.click("Form1", "Label4")  # "Load Saved Game"
        run.wait_shown("Form9")
        run.click("Form9", "Label3")  # slot 1 is missing: a message says so
        self.assertIn("save1.txt", run.message())
        self.assertOver(run, "Form9", run._message_window())
        run.close_message()
        run.click("Form9", "Label5")  # "Back"
        self.to_the_raw_hub(run)
        # The compositor's close box asks first: Esc keeps the game, Enter ends it.
        for key in ("Escape", "Return"):
            run.close_by_frame("Form3")
            self.assertEqual(run.message(), "Quit Matfeud? Anything not saved will be lost.")
            run.close_message(key)
        self.assertEqual(run.wait_exit(), 0)


class OnMutterThroughXwayland(ThroughADesktopsXwayland):
    DESKTOP = "mutter"


class OnKwinThroughXwayland(ThroughADesktopsXwayland):
    DESKTOP = "kwin"


class OnSwayThroughXwayland(ThroughADesktopsXwayland):
    DESKTOP = "sway"


class ThroughXwayland(Journey):
    """The game as an X client on a Wayland desktop: weston's Xwayland, weston's own frames,
    the pointer and keys through weston."""

    XWAYLAND = True
    DIALOG, LOGIN = OnWayland.DIALOG, OnWayland.LOGIN

    def test_a_game_started_played_saved_and_quit(self):
        folder = self.folder()
        run = self.start(folder)
        before = date.today()
        self.title(run)
        # The name dialog stays over its screen through a click on the screen behind it,
        # and New Game brings it back in front, with the keyboard.
        run.click("Form1", "Label3")
        run.wait_shown("Form1", "frmLogin")
        run.wait_titles(self.DIALOG, "Matfeud")
        title, dialog = run.window("Form1"), run.window("frmLogin")
        self.assertTrue(title.x <= dialog.x and dialog.x + dialog.width <= title.x + title.width, "over its screen")
        # Weston maximizes a window on a double click on its title bar, whatever its hints
        # say: the dialog takes back its one size.
        run.double_click_title_bar("frmLogin")
        wait_until("the dialog at its own size", lambda: (lambda w: (w.width, w.height) == self.LOGIN)(
            run.window("frmLogin")), describe=run.describe)
        run.click_at(title.x + 20, title.y + title.height - 20)
        run.wait_titles(self.DIALOG, "Matfeud")
        run.click("Form1", "Label3")
        run.wait_titles(self.DIALOG, "Matfeud")
        run.type("Mara Quillfeather")
        run.key("Return")
        run.wait_shown("Form2")
        run.click("Form2", "Picture1")
        run.wait_shown("Form3")
        self.assertEqual(run.caption("Form3", "Label15"), "Mara Quillfeather")

        # The roster, two quick clicks on "Next Page" turning two pages, and back.
        run.click("Form3", "Label1")
        run.wait_shown("Form10")
        page_1 = {t.surface for t in run.toplevels()}
        run.click("Form10", "Label29")
        wait_until("page 2", lambda: "Form11" in run.shown(), describe=run.describe)
        run.wait_drawn(since=page_1)  # as soon as the player sees it
        run._xdotool("click", "1")
        run.wait_shown("Form14")
        run.click("Form14", "Label28")
        run.wait_shown("Form3")

        # Saved to slot 1: "Game Saved!" stays over the hub through a click on the hub.
        today = self.assertShowsToday(run, "Form3", "DayLabel", before)
        run.click("Form3", "Label3")
        self.assertEqual(run.caption("Form3", "Label13"), "Save 1")  # the slots show
        run.click("Form3", "Label13")
        self.assertEqual(run.message(), "Game Saved!")
        hub = run.window("Form3")
        run.click_at(hub.x + hub.width - 20, hub.y + hub.height - 20)
        run.wait_titles("Matfeud", "Raw")
        run.close_message()
        self.assertSavedToday(folder.slot(1), today, before)

        # Weston's close box asks first; Enter quits.
        run.click_close_box("Form3")
        self.assertEqual(run.message(), "Quit Matfeud? Anything not saved will be lost.")
        run.close_message("Return")
        self.assertEqual(run.wait_exit(), 0)


def _argb_pixels(png):
    """A PNG's pixels as 0xAARRGGBB values, row by row, read through ImageMagick."""
    raw = subprocess.run(["convert", str(png), "-depth", "8", "rgba:-"], check=True, capture_output=True,
                         timeout=60).stdout
    return [raw[i + 3] << 24 | raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2] for i in range(0, len(raw), 4)]


class WithoutTheMouse(Journey):
    """A new Raw game by keyboard alone, and again by assistive technology alone."""

    NAME = "Mara Quillfeather"

    def continue_outcome(self, run, before):
        """What Continue on the Raw hub leads to from today's date, which the run cannot pick."""
        tomorrow = before.fromordinal(before.toordinal() + 1)
        if tomorrow.weekday() == 0:
            return "Form18"  # Monday: the event choice
        if tomorrow.weekday() == 6 and tomorrow.day >= 22:
            return "Form20"  # a late Sunday: the pay-per-view
        return "Form3"

    @staticmethod
    def moves(run, screen, *steps):
        """Keys that only move the focus, each followed to the object it should reach."""
        for key, then in steps:
            run.key(key)
            run.wait_focus(screen, then)

    def assertSavedToSlot1(self, folder):
        lines = folder.slot(1).read_bytes().split(b"\r\n")
        self.assertEqual(len(lines), 12, "eleven lines, each ended by CR LF")
        self.assertEqual(lines[7].decode(), START_BALANCE)

    def test_keyboard_alone(self):
        folder = self.folder()
        run = self.start(folder)
        self.title(run)
        run.park_pointer()  # where any window lies; it never clicks

        run.wait_focus("Title screen", "New Game")
        run.key("Return")
        run.wait_shown("Form1", "frmLogin")
        run.wait_focus("New game", "Your name")
        run.type(self.NAME)
        run.key("KP_Enter")
        run.wait_shown("Form2")

        run.wait_focus("Brand choice", "Raw")
        self.moves(run, "Brand choice", ("Right", "SmackDown!"), ("Left", "Raw"))
        run.key("space")
        run.wait_shown("Form3")
        self.assertEqual(run.caption("Form3", "Label15"), self.NAME)

        run.wait_focus("Raw hub", "Raw Brand Roster")  # its first working entry in reading order
        self.moves(run, "Raw hub", ("Right", "Smackdown! Brand Roster"), ("Down", "No.1 Contenders"),
                   ("Up", "Smackdown! Brand Roster"), ("Left", "Raw Brand Roster"))
        run.key("Return")
        run.wait_shown("Form10")
        run.wait_focus("Raw roster, page 1", "Back")
        self.moves(run, "Raw roster, page 1", ("Tab", "Back Page"), ("shift+Tab", "Back"))
        run.key("space")
        run.wait_shown("Form3")

        run.wait_focus("Raw hub", "Raw Brand Roster")  # where it was when the hub was left
        self.moves(run, "Raw hub", ("Down", "Champions"), ("Down", "Save Game"))
        run.key("Return")
        run.key("Down")
        run.wait_focus("Raw hub", "Save 1")
        run.key("Return")
        self.assertEqual(run.message(), "Game Saved!")
        run.close_message()
        self.assertSavedToSlot1(folder)

        before = date.today()
        self.moves(run, "Raw hub", ("Tab", "Save 2"), ("Tab", "Save 3"), ("Tab", "Save 4"), ("Tab", "Continue"))
        run.key("Return")
        run.wait_shown(self.continue_outcome(run, before))

    def test_assistive_technology_alone(self):
        folder = self.folder()
        run = self.start(folder)
        self.title(run)

        run.press("Title screen", "New Game")
        run.wait_shown("Form1", "frmLogin")
        run.set_text("New game", "Your name", self.NAME)  # as dictation does: no key at all
        run.press("New game", "OK")
        run.wait_shown("Form2")
        run.press("Brand choice", "Raw")
        run.wait_shown("Form3")
        run.find("Raw hub", self.NAME)  # the hub read the name the box was given

        run.press("Raw hub", "Raw Brand Roster")
        run.wait_shown("Form10")
        objects = run.objects("Raw roster, page 1")
        self.assertEqual([name for _, name, _ in objects[:5]], ["Name", "Draw", "Entertainment", "Wages", "Value"])
        role, name, row = objects[5]
        self.assertEqual(role, "label")
        self.assertRegex(row, r"^Draw \d+, Entertainment \d+, Wages \$\d+, Value \$\d+, row 1 of 12$")
        self.assertTrue(name.endswith(", " + row), "a row's first cell is named by its whole row")
        run.press("Raw roster, page 1", "Back")
        run.wait_shown("Form3")

        run.press("Raw hub", "Save Game")
        run.press("Raw hub", "Save 1")
        self.assertEqual(run.message(), "Game Saved!")
        run.press_message_ok()
        self.assertSavedToSlot1(folder)

        before = date.today()
        run.press("Raw hub", "Continue")
        run.wait_shown(self.continue_outcome(run, before))

    def test_each_window_is_announced_once_as_it_takes_the_keyboard(self):
        # Across many screen changes and messages, a screen reader is never told that the
        # window taking the keyboard lost it, which had it announce that window twice when
        # the reports came in another order.
        folder = self.folder()
        folder.write_slot(1, slot_lines("3/10/2026", "3/12/2026", "$39750000"))
        run = self.start(folder)
        reports = WindowReports(SESSION)
        self.addCleanup(reports.stop)
        self.title(run)
        run.park_pointer()
        run.wait_focus("Title screen", "New Game")
        self.moves(run, "Title screen", ("Right", "Load Saved Game"))
        run.key("Return")
        run.wait_focus("Saved games", "Raw, Save 1")
        run.key("Return")
        self.assertEqual(run.message(), "Load Successful!")
        run.close_message()
        run.wait_focus("Raw hub", "Raw Brand Roster")
        reports.wait_activated("Raw", 0)

        since, expected, changes = reports.mark(run), [], []

        def change(act, window):
            at = reports.mark(run)
            if changes:
                changes[-1].append(at)
            act()
            reports.wait_activated(window, at)
            expected.append(window)
            changes.append([window, at])

        for _ in range(25):
            change(lambda: run.key("Return"), "Raw Brand Roster")
            run.wait_focus("Raw roster, page 1", "Back")
            change(lambda: run.key("Return"), "Raw")
            run.wait_focus("Raw hub", "Raw Brand Roster")
        self.moves(run, "Raw hub", ("Down", "Champions"), ("Down", "Save Game"))
        run.key("Return")
        run.key("Down")
        run.wait_focus("Raw hub", "Save 1")
        for _ in range(5):
            change(lambda: run.key("Return"), "Matfeud")
            self.assertEqual(run.message(), "Game Saved!")
            change(run.close_message, "Raw")
            run.wait_focus("Raw hub", "Save 1")
        changes[-1].append(reports.mark(run))
        for window, start, end in changes:
            self.assertNotIn(("deactivate", window), reports.events[start:end],
                             f"{window!r} taking the keyboard: {reports.events[start:end]}")
        self.assertEqual(reports.announced(since, "Raw"), expected, reports.events[since:])


class WithAScreenReader(Journey):
    """A keyboard game heard through Orca, the screen reader: what it speaks at each step."""

    # What the tables call windows and controls; a listener must never hear one.
    TABLE_NAME = re.compile(r"^(Form|Label|Text|Picture|Line|Shape|Timer|frm|lbl|txt|cmd)\w*\d*$|^Da[yt]\w*[Ll]abel$")

    def assertNoTableNames(self, run):
        """No window or control of the game is exposed under a name from the tables."""
        names = []
        for frame in run._frames():
            names.append(frame.name)
            names.extend(child.name for child in frame if child is not None)
        self.assertEqual([n for n in names if self.TABLE_NAME.match(n or "")], [])

    @staticmethod
    def heard(reader, run, key, *parts, timeout=DEFAULT_TIMEOUT):
        """Presses a key and waits until Orca speaks, after it, a line that holds every part."""
        reader.mark()
        run.key(key)
        return reader.wait_spoken(*parts, timeout=timeout)

    def test_heard_through_orca(self):
        missing = orca.available()
        if missing:
            self.fail(missing)
        folder = self.folder()
        # A Tuesday for Raw, so that Continue moves on to a day without a show.
        folder.write_slot(1, slot_lines("3/10/2026", "3/12/2026", "$39750000"))
        reader = orca.Orca(SESSION)
        self.addCleanup(reader.stop)
        run = self.start(folder)
        run.wait_first_shown("Form1", timeout=15)
        run.park_pointer()
        reader.wait_spoken("Title screen")
        reader.wait_spoken("New Game push button")
        self.assertNoTableNames(run)

        # The saved-games slots say their brand.
        run.key("Right")
        run.wait_focus("Title screen", "Load Saved Game")
        self.heard(reader, run, "Return", "Raw, Save 1")
        reader.wait_spoken("Tuesday 10 March 2026, $39750000")  # what the slot holds for Raw, the date in words
        self.heard(reader, run, "Down", "Raw, Save 2")
        reader.wait_spoken("empty")
        run.find("Saved games", "SmackDown!, Save 1")
        self.assertNoTableNames(run)
        run.key("Up")
        run.wait_focus("Saved games", "Raw, Save 1")
        run.key("Return")
        self.assertEqual(run.message(), "Load Successful!")
        reader.mark()
        run.close_message()
        run.wait_shown("Form3")

        # The hub reads its state as it opens: the loaded date, in words, with its own
        # weekday; a slot saved before any name was typed says that none was.
        opened = reader.wait_spoken("Raw hub. Balance $39750000, Tuesday 10 March 2026, "
                                    "Raw is under control of, no name given")
        self.assertNotIn("Raw hub. Raw hub", opened)
        self.assertNoTableNames(run)
        # It opens on its first working entry; an entry that does nothing says so.
        run.wait_focus("Raw hub", "Raw Brand Roster")
        WithoutTheMouse.moves(run, "Raw hub", ("Down", "Champions"), ("Down", "Save Game"))
        self.heard(reader, run, "Right", "Other Wrestlers")
        reader.wait_spoken("not available")
        run.key("Tab")
        run.wait_focus("Raw hub", "Continue")
        self.heard(reader, run, "Return", "Wednesday 11 March 2026")

        # The zoom and contrast keys say what they set.
        self.heard(reader, run, "ctrl+equal", "Zoom 125%")
        self.heard(reader, run, "ctrl+0", "Zoom 100%")
        self.heard(reader, run, "ctrl+h", "High contrast on")
        self.heard(reader, run, "ctrl+h", "High contrast off")

        # "Save Game" reveals the slots and says so; "Game Saved!" is read.
        run.key("shift+Tab")
        run.wait_focus("Raw hub", "Other Wrestlers")
        run.key("Left")
        run.wait_focus("Raw hub", "Save Game")
        self.heard(reader, run, "Return", "Save 1, Save 2, Save 3 and Save 4 shown")
        run.key("Down")
        run.wait_focus("Raw hub", "Save 1")
        reader.mark()
        run.key("Return")
        self.assertEqual(run.message(), "Game Saved!")
        reader.wait_spoken("Game Saved!")
        run.close_message()

        # A roster row is heard with every rating, row by row.
        WithoutTheMouse.moves(run, "Raw hub", ("Up", "Save Game"), ("Up", "Champions"), ("Up", "Raw Brand Roster"))
        run.key("Return")
        run.wait_shown("Form10")
        run.wait_focus("Raw roster, page 1", "Back")
        rows = [self.heard(reader, run, "Up", ", Draw ", ", Entertainment ", ", Wages $", ", Value $",
                           f", row {n} of 12")
                for n in (12, 11)]
        self.assertNotEqual(rows[0], rows[1], "Up moves on to the row above")
        self.assertNoTableNames(run)
        run.key("Tab")
        run.wait_focus("Raw roster, page 1", "Back")
        run.key("Return")
        run.wait_shown("Form3")

        # The Raw No.1 contenders: Tab goes up from the bottom box, and a filled box is read
        # once, whole.
        run.wait_focus("Raw hub", "Raw Brand Roster")
        WithoutTheMouse.moves(run, "Raw hub", ("Right", "Smackdown! Brand Roster"), ("Down", "No.1 Contenders"))
        run.key("Return")
        run.wait_shown("Form7")
        run.wait_focus("Raw No.1 contenders", "WWE Hardcore Championship, No.1 contender")
        run.type("Brick Calloway")
        # Orca may be seconds behind the keys under load: each step waits to be heard.
        reader.wait_processed(f"object:text-caret-moved ({len('Brick Calloway')}, 0, 0)", timeout=30)
        self.heard(reader, run, "Tab", "WWE European Championship", timeout=30)
        back = reader.mark()
        run.key("shift+Tab")
        reader.wait_spoken("WWE Hardcore Championship", timeout=30)
        reader.wait_spoken("Brick Calloway", timeout=30)
        self.heard(reader, run, "Tab", "WWE European Championship", timeout=30)
        said = reader.spoken()[back:]
        self.assertEqual(sum(u.count("Brick Calloway") for u in said), 1, said)
        self.assertEqual([u for u in said if "Callowa" in u.replace("Calloway", "")], [], said)

        # Ctrl+Q asks what the close box asks; Esc keeps the game.
        self.heard(reader, run, "ctrl+q", "Quit Matfeud?")
        self.assertEqual(run.message(), "Quit Matfeud? Anything not saved will be lost.")
        run.close_message("Escape")
        run.wait_focus("Raw No.1 contenders", "WWE European Championship, No.1 contender")
        self.assertTrue(run.running())
