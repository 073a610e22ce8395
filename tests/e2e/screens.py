"""Where the journeys' controls stand: left, top, width, height in twips, measured from the
top-left of the screen's client area, as the screen definitions give them. The harness
clicks at their centres and finds them through AT-SPI at these rectangles, so a control
drawn in the wrong place is a control the player cannot hit, and the journey fails.

Written out by hand from the screen tables rather than taken from the game's source, so
that the game cannot agree with itself by accident.
"""

TWIPS_PER_PIXEL = 15

# fmt: off
CONTROLS = {
    "Form1": {                                     # title screen
        "Label3":       (600,  7080, 4575,  735),  # "New Game"
        "Label4":       (6360, 7080, 4575,  735),  # "Load Saved Game"
    },
    "frmLogin": {
        "txtUserName":  (2160,  135, 2325,  345),
        "cmdOK":        (960,   600, 1140,  390),
    },
    "Form2": {                                     # brand choice
        "Picture1":     (720,   720, 4575, 3255),  # Raw logo
        "Picture2":     (6840,  720, 4335, 3255),  # SmackDown! logo
        "Label3":       (4920, 8040, 1935,  735),  # "Back"
    },
    "Form3": {                                     # Raw hub
        "Label1":       (-120,  480, 3855, 1095),  # "Raw Brand Roster"
        "Label6":       (3840, 1800, 3975, 1095),  # "No.1 Contenders"
        "Label3":       (-120, 3120, 3855, 1095),  # "Save Game"
        "Label13":      (0,    4560, 3735,  375),  # "Save 1"
        "Label11":      (0,    5040, 3735,  375),  # "Save 2"
        "Label15":      (3840, 5160, 3975,  495),  # controller
        "LabelContinue": (8520, 7080, 3375, 735),
        "Label7":       (8520, 7920, 3375,  735),  # "EXIT"
        "DayLabel":     (4080, 7080, 3375,  735),
        "DateLabel":    (4080, 7920, 3375,  735),
        "Label10":      (240,  7440, 3135,  735),  # balance
    },
    "Form10": {                                    # Raw roster, page 1
        "Label29":      (8040, 7920, 3975,  735),  # "Next Page", overlapping page 2's
    },
    "Form14": {                                    # Raw roster, page 3
        "Label28":      (0,    8040, 4095,  735),  # "Back"
    },
    "Form4": {                                     # SmackDown! hub
        "Label6":       (3960, 1800, 3855, 1095),  # "No.1 Contenders"
        "Label3":       (-120, 3120, 3975, 1095),  # "Save Game"
        "Label15":      (3960, 5160, 3855,  495),  # controller
        "Label7":       (8400, 7920, 3375,  735),  # "Exit"
        "LabelContinue": (8400, 6960, 3375, 735),
        "Daylabel":     (4200, 7200, 3375,  735),
        "DateLabel":    (4200, 7920, 3375,  735),
        "Label10":      (0,    7440, 3375,  735),  # balance
    },
    "Form7": {                                     # Raw No.1 contenders
        "Text1":        (2280, 1440, 7095,  585),
        "Text2":        (2280, 2640, 7095,  645),
        "Text3":        (2280, 3840, 7095,  615),
        "Text4":        (2280, 5040, 7095,  615),
        "Label8":       (4200, 8040, 3255,  615),  # "Back"
    },
    "Form6": {                                     # SmackDown! No.1 contenders
        "Text1":        (2400, 1440, 7095,  585),
        "Text5":        (2400, 6240, 7095,  615),
        "Text6":        (2400, 7440, 7095,  615),
        "Label8":       (4320, 8040, 3255,  615),  # "Back"
    },
    "Form9": {                                     # saved games
        "Label3":       (120,   720, 4815,  735),  # Raw "Save 1"
        "Label6":       (120,  1560, 4815,  735),  # Raw "Save 2"
        "Label4":       (120,  4680, 4815,  735),  # SmackDown! "Save 1"
        "Label7":       (120,  5520, 4815,  735),  # SmackDown! "Save 2"
        "Label5":       (7320, 4080, 1695,  615),  # "Back"
    },
    "Form18": {                                    # Raw event choice
        "Label1":       (3000, 4800, 6135,  615),  # "Normal Event"
        "Label2":       (3000, 5880, 6135,  615),  # "Tounament"
    },
    "Form19": {                                    # SmackDown! event choice
        "Label1":       (2400, 4920, 6135,  615),  # "Normal Event"
    },
    "Form22": {                                    # Raw show
        "lblplace":     (2640, 5040, 6735,  495),
    },
    "Form24": {                                    # SmackDown! show
        "lblplace":     (2520, 5040, 6735,  495),
    },
}
# fmt: on

VENUES = [
    "Ohio", "Texas", "New York", "Washington DC", "Nashville", "Virginia", "Toronto",
    "Los Angelas", "South Dekota", "North Dekota", "North Carolina", "South Carolina",
    "Alabama", "Colorado", "Massachusetts", "Connecticut", "Minnesota", "Louisiana",
    "Chicago", "Florida", "Edmonton", "Winnipeg", "Calgary", "Idaho", "Mississippi", "Alaska",
]


def geometry(screen, control):
    return CONTROLS[screen][control]
