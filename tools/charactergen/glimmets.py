"""The glimmets: small floating fairies with wings (animator "Glimmet")."""

from parts import N, pair, ring, face


def wings(mat, w=0.34, h=0.42, y=0.48, z=-0.16, kind="quad", spread=0.12, open_deg=35, lift=20, cx=0.15, depth=0.0):
    size = (w, h, depth) if kind == "quad" else (w, h, 0.03)
    return pair("Wing", (-spread, y, z), kind, size, mat, rot=(0, open_deg, lift), center=(-cx, 0.05, 0))


def antenna(mat, tip_mat, height=0.16, tip=0.09, y=0.22, lean=0, tip_kind="sphere", pos=(0, 0, 0)):
    return N("Antenna", (pos[0], y, pos[2]), "cylinder", (0.025, height, 0.025), mat, rot=(lean, 0, 0),
             center=(0, height / 2, 0), kids=[N("AntennaTip", (0, height + 0.02, 0), tip_kind, (tip, tip, tip), tip_mat)])


def moonbeam():
    # A sleepy night glimmet: a round moon-blue body, a floppy night cap with a
    # bobble, round moth-like wings. Stars come out once she is yours; locked,
    # she snoozes with a "Z" over her head.
    mats = {"Skin": "#DCE8FF", "Suit": "#5B6CD9", "Cap": "#2E3A8C", "Bobble": "#FFE066",
            "Wing": ("a", "#A9C3FFAA"), "Star": ("a", "#FFF3A8EE"), "Cheek": "#FF9FC6", "Snore": ("a", "#FFFFFFCC")}
    body = N("Body", (0, 0.05, 0), kids=[
        N("Belly", (0, 0.26, 0), "sphere", (0.44, 0.42, 0.4), "Suit"),
        N("Head", (0, 0.62, 0), "sphere", (0.44, 0.42, 0.42), "Skin", kids=face(0.19, 0.01, cheeks="Cheek", lid="Skin") + [
            N("Cap", (0, 0.16, -0.02), "cone", (0.42, 0.32, 0.42), "Cap", rot=(-35, 0, 0), kids=[
                N("Bobble", (0, 0.17, 0), "sphere", 0.1, "Bobble")]),
        ]),
        *wings("Wing", w=0.3, h=0.3, kind="sphere"),
    ])
    sleep = N("Snooze", (0.25, 1.05, 0), kids=[N("ZTop", (0, 0.06, 0), "box", (0.12, 0.025, 0.02), "Snore"),
                                               N("ZMid", (0, 0, 0), "box", (0.15, 0.025, 0.02), "Snore", rot=(0, 0, 50)),
                                               N("ZLow", (0, -0.06, 0), "box", (0.12, 0.025, 0.02), "Snore")], active=False)
    stars = N("Stars", kids=ring("Star", 4, 0.42, 0.75, "box", (0.06, 0.06, 0.06), "Star", start=20, tilt=0))
    return mats, [body, sleep, stars], {"locked": ["Snooze"], "unlocked": ["Stars"]}


def fizzwick():
    # A firefly: a pear of a body with a glowing lantern tail behind, two
    # feelers and tall thin wings.
    mats = {"Skin": "#3B3F58", "Face": "#FFE7B3", "Lamp": ("a", "#FFF36BEE"), "Wing": ("a", "#E8F4FFAA"),
            "Glow": ("a", "#FFF36B55"), "Band": "#F2A93B"}
    body = N("Body", (0, 0.05, 0), kids=[
        N("Thorax", (0, 0.3, 0), "sphere", (0.34, 0.36, 0.32), "Skin", kids=[
            N("BandA", (0, -0.05, 0), "cylinder", (0.33, 0.05, 0.31), "Band")]),
        N("Lantern", (0, 0.2, -0.26), "sphere", (0.3, 0.3, 0.36), "Lamp", kids=[N("Halo", (0, 0, -0.02), "sphere", 0.5, "Glow")]),
        N("Head", (0, 0.62, 0.02), "sphere", (0.4, 0.38, 0.38), "Face", kids=face(0.17, 0.0, s=1.1, mouth="open") + [
            N("Antenna", (0, 0.16, 0), kids=[
                *pair("Feeler", (-0.07, 0, 0), "cylinder", (0.02, 0.2, 0.02), "Skin", rot=(0, 0, 25), center=(0, 0.1, 0),
                      kids=[N("Bulb", (0, 0.21, 0), "sphere", 0.06, "Lamp")])]),
        ]),
        *wings("Wing", w=0.16, h=0.5, y=0.46, z=-0.1, open_deg=20, lift=10, cx=0.06),
    ])
    return mats, [body], None


def petalina():
    # A flower fairy: a skirt of pink petals, leaf wings and a daisy crown.
    mats = {"Skin": "#FFE3D3", "Petal": "#FF7EB6", "PetalIn": "#FFB3D9", "Leaf": "#5ACB67",
            "Daisy": "#FFFFFF", "Heart": "#FFD23F", "Cheek": "#FF8FB1"}
    petals = ring("Petal", 6, 0.15, 0.2, "sphere", (0.2, 0.34, 0.08), "Petal", tilt=30)
    body = N("Body", (0, 0.05, 0), kids=[
        N("Stem", (0, 0.3, 0), "capsule", (0.2, 0.36, 0.2), "Leaf"),
        N("Skirt", (0, 0.0, 0), kids=petals + [N("Bud", (0, 0.2, 0), "sphere", (0.28, 0.2, 0.28), "PetalIn")]),
        N("Head", (0, 0.62, 0), "sphere", (0.42, 0.4, 0.4), "Skin", kids=face(0.18, 0.01, cheeks="Cheek") + [
            N("Crown", (0, 0.19, 0), kids=ring("Daisy", 5, 0.13, 0, "sphere", (0.09, 0.05, 0.09), "Daisy") + [
                N("Heart", (0, 0.02, 0), "sphere", (0.08, 0.05, 0.08), "Heart")])]),
        *wings("Leaf", w=0.26, h=0.4, kind="sphere", y=0.5, cx=0.12),
    ])
    return mats, [body], None


def boobly():
    # A friendly little ghost: a tall white sheet with a wavy hem, small round
    # wings and a bow tie. Seen through a little.
    mats = {"Sheet": ("a", "#F4F6FFEE"), "Hem": ("a", "#E1E6FFEE"), "Tie": "#7B61FF", "Wing": ("a", "#C9D6FFAA"),
            "Cheek": "#FFB3C6"}
    body = N("Body", (0, 0.05, 0), kids=[
        N("Sheet", (0, 0.42, 0), "capsule", (0.46, 0.78, 0.44), "Sheet", kids=
          ring("Hem", 6, 0.19, -0.33, "sphere", (0.15, 0.14, 0.15), "Hem") + face(0.21, 0.13, s=1.2, mouth="open", cheeks="Cheek")),
        N("Head", (0, 0.6, 0)),
        N("Tie", (0, 0.3, 0.22), kids=pair("Bow", (-0.06, 0, 0), "cone", (0.09, 0.1, 0.05), "Tie", rot=(0, 0, 90))),
        *wings("Wing", w=0.2, h=0.2, kind="sphere", y=0.55, z=-0.18, cx=0.1),
    ])
    return mats, [body], None


def dewdrop():
    # A dewdrop dragonfly: a teardrop of aqua water with four long dragonfly
    # wings and a leaf hat.
    mats = {"Drop": ("a", "#5FE3E0DD"), "Core": "#B4FFF8", "Wing": ("a", "#D8FFFB99"), "Leaf": "#3BAA5C",
            "Shine": "#FFFFFF"}
    body = N("Body", (0, 0.05, 0), kids=[
        N("Drop", (0, 0.36, 0), "sphere", (0.52, 0.52, 0.5), "Drop", kids=[
            N("Tip", (0, 0.3, 0), "cone", (0.3, 0.34, 0.3), "Drop"),
            N("Core", (0, -0.04, 0), "sphere", (0.3, 0.3, 0.3), "Core"),
            N("Shine", (0.14, 0.12, 0.21), "sphere", (0.07, 0.1, 0.04), "Shine")]),
        N("Head", (0, 0.36, 0), kids=face(0.25, 0.02) + [
            N("LeafHat", (0, 0.5, -0.02), "sphere", (0.26, 0.04, 0.16), "Leaf", rot=(0, 30, 15))]),
        *wings("Wing", w=0.48, h=0.12, y=0.5, z=-0.2, open_deg=15, lift=12, cx=0.22),
        *pair("HindWing", (-0.1, 0.4, -0.22), "quad", (0.4, 0.1, 0), "Wing", rot=(0, 15, -14), center=(-0.18, 0, 0)),
    ])
    return mats, [body], None


def mothmallow():
    # A fluffy moth: a white fuzzy body with a ruff, feathery feelers and big
    # peach wings with eye spots on their backs.
    mats = {"Fuzz": "#FFF6EC", "Ruff": "#FFE2C6", "Wing": "#FFB38A", "Spot": "#8C4A2F", "Feather": "#C98B5E",
            "Cheek": "#FF9F9F"}
    spot = [N("WingSpot", (-0.16, 0.05, -0.015), "sphere", (0.1, 0.1, 0.02), "Spot")]
    body = N("Body", (0, 0.05, 0), kids=[
        N("Fluff", (0, 0.3, 0), "sphere", (0.42, 0.46, 0.4), "Fuzz", kids=[
            N("Ruff", (0, 0.18, 0), "cylinder", (0.42, 0.08, 0.4), "Ruff")]),
        N("Head", (0, 0.64, 0), "sphere", (0.38, 0.36, 0.36), "Fuzz", kids=face(0.16, 0.0, s=1.15, cheeks="Cheek") + [
            N("Antenna", (0, 0.14, 0), kids=pair("Plume", (-0.08, 0, 0), "sphere", (0.05, 0.24, 0.12), "Feather",
                                                 rot=(0, 0, 30), center=(0, 0.12, 0)))]),
        *pair("Wing", (-0.12, 0.46, -0.16), "sphere", (0.44, 0.5, 0.03), "Wing", rot=(0, 35, 10), center=(-0.2, 0.05, 0), kids=spot),
    ])
    return mats, [body], None


def twinkletoes():
    # A star: five golden points round a round middle, tiny wings and a
    # trail of twinkles once she is yours.
    mats = {"Star": "#FFC83D", "Wing": ("a", "#FFF1B8AA"), "Twinkle": ("a", "#FFFFFFDD"),
            "Cheek": "#FF8F70"}
    points = ring("Point", 5, 0.25, 0.45, "cone", (0.2, 0.22, 0.12), "Star", axis="z")
    body = N("Body", (0, 0.05, 0), kids=[
        N("Middle", (0, 0.45, 0), "sphere", (0.42, 0.42, 0.24), "Star"),
        N("Points", (0, 0, 0), kids=points),
        N("Head", (0, 0.45, 0), kids=face(0.12, 0.02, s=0.9, cheeks="Cheek")),
        *wings("Wing", w=0.18, h=0.22, kind="sphere", y=0.5, z=-0.12, cx=0.08),
    ])
    trail = N("Twinkles", kids=ring("Twinkle", 5, 0.5, 0.5, "sphere", 0.05, "Twinkle", start=10))
    return mats, [body, trail], {"unlocked": ["Twinkles"]}


def cloudia():
    # A cloud: a puff of white balls with a rainbow over her back. Locked, a
    # little rain falls from her; once yours, the sun comes out.
    mats = {"Cloud": "#FFFFFF", "Grey": "#DDE3EE", "Red": "#FF5C5C", "Yellow": "#FFD93D", "Blue": "#4DA3FF",
            "Rain": ("a", "#6EC1FFCC"), "Sun": ("a", "#FFE066EE"), "Cheek": "#FFB3C6", "Wing": ("a", "#FFFFFFAA")}
    puffs = [N("PuffA", (-0.2, 0.3, 0), "sphere", 0.3, "Cloud"), N("PuffB", (0.2, 0.3, 0), "sphere", 0.3, "Cloud"),
             N("PuffC", (0, 0.28, -0.12), "sphere", 0.32, "Grey"), N("PuffD", (0, 0.42, 0.02), "sphere", 0.42, "Cloud")]
    bow = [N("BowRed", (0, 0.4, -0.2), "cylinder", (0.62, 0.06, 0.06), "Red", rot=(0, 0, 0)),
           N("BowYellow", (0, 0.47, -0.2), "cylinder", (0.5, 0.06, 0.06), "Yellow"),
           N("BowBlue", (0, 0.54, -0.2), "cylinder", (0.38, 0.06, 0.06), "Blue")]
    body = N("Body", (0, 0.05, 0), kids=[
        N("Puffs", kids=puffs), N("Rainbow", (0, 0, 0), rot=(0, 0, 0), kids=bow),
        N("Head", (0, 0.42, 0), kids=face(0.21, 0.03, cheeks="Cheek")),
        *wings("Wing", w=0.16, h=0.16, kind="sphere", y=0.45, z=-0.1, cx=0.1, spread=0.3),
    ])
    rain = N("Rain", active=False, kids=[N("DropA", (-0.15, 0.08, 0.05), "capsule", (0.03, 0.08, 0.03), "Rain"),
                                         N("DropB", (0.1, 0.02, -0.05), "capsule", (0.03, 0.08, 0.03), "Rain"),
                                         N("DropC", (0.22, 0.1, 0.08), "capsule", (0.03, 0.08, 0.03), "Rain")])
    sun = N("Sunshine", kids=[N("Sun", (0.34, 0.85, -0.1), "sphere", 0.16, "Sun")])
    return mats, [body, rain, sun], {"locked": ["Rain"], "unlocked": ["Sunshine"]}


def sunnyray():
    # A little sun: an orange face framed by pointed rays all round, warm
    # orange wings.
    mats = {"Sun": "#FFB02E", "Ray": "#FF7A1A", "Face": "#FFD56B", "Wing": ("a", "#FFC26BAA"), "Cheek": "#FF5C5C"}
    body = N("Body", (0, 0.05, 0), kids=[
        N("Gown", (0, 0.18, 0), "cylinder", (0.3, 0.3, 0.3), "Ray"),
        N("Head", (0, 0.55, 0), "sphere", (0.44, 0.44, 0.36), "Face", kids=face(0.16, 0.02, cheeks="Cheek", mouth="grin") + [
            N("Rays", kids=ring("Ray", 8, 0.29, 0, "cone", (0.12, 0.14, 0.08), "Sun", axis="z", z=-0.03))]),
        *wings("Wing", w=0.26, h=0.3, y=0.3, z=-0.14, cx=0.12),
    ])
    return mats, [body], None


def jellabelle():
    # A jellyfish: a pink glassy dome with wavy tentacles that trail below.
    mats = {"Dome": ("a", "#FF8AD8CC"), "Inner": "#FFC6EC", "Tentacle": ("a", "#FF6EC7DD"), "Cheek": "#FF4F9A",
            "Spot": "#FFFFFF"}
    tent = ring("Tentacle", 6, 0.13, 0.2, "capsule", (0.05, 0.3, 0.05), "Tentacle", tilt=-14, center=(0, -0.1, 0))
    body = N("Body", (0, 0.05, 0), kids=[
        N("Head", (0, 0.56, 0), "sphere", (0.56, 0.46, 0.54), "Dome", kids=[
            N("Inner", (0, -0.02, 0), "sphere", (0.4, 0.32, 0.4), "Inner"),
            N("Skirt", (0, -0.16, 0), "cylinder", (0.5, 0.06, 0.48), "Dome"),
            *ring("DomeSpot", 3, 0.19, 0.12, "sphere", 0.06, "Spot", start=150, arc=60),
        ] + face(0.25, -0.02, cheeks="Cheek")),
        N("Tentacles", (0, 0.22, 0), kids=tent),
    ])
    return mats, [body], None


def frostine():
    # A snowflake fairy: a diamond of ice for a body, a crystal crown, icy wings;
    # snowflakes drift round her once she is yours.
    mats = {"Ice": "#9FE7FF", "Deep": "#5BC0EB", "Skin": "#F0FBFF", "Crystal": ("a", "#E0F7FFEE"),
            "Wing": ("a", "#CFF4FFAA"), "Flake": ("a", "#FFFFFFEE"), "Cheek": "#B6C8FF"}
    body = N("Body", (0, 0.05, 0), kids=[
        N("Gem", (0, 0.28, 0), "box", (0.32, 0.32, 0.32), "Ice", rot=(0, 45, 45), kids=[
            N("GemCore", (0, 0, 0), "box", (0.2, 0.2, 0.34), "Deep")]),
        N("Head", (0, 0.66, 0), "sphere", (0.4, 0.38, 0.38), "Skin", kids=face(0.17, 0.0, cheeks="Cheek") + [
            N("Crown", (0, 0.19, -0.02), kids=ring("Spike", 5, 0.1, 0.04, "cone", (0.06, 0.16, 0.06), "Crystal", tilt=15))]),
        *wings("Wing", w=0.3, h=0.5, y=0.5, cx=0.12, lift=30),
    ])
    flakes = N("Flakes", kids=[N("FlakeA", (0.4, 0.8, 0.1), "box", (0.08, 0.08, 0.01), "Flake", rot=(0, 0, 45)),
                               N("FlakeB", (-0.38, 0.5, 0.15), "box", (0.06, 0.06, 0.01), "Flake", rot=(0, 0, 45)),
                               N("FlakeC", (-0.2, 1.0, -0.1), "box", (0.07, 0.07, 0.01), "Flake", rot=(0, 0, 45))])
    return mats, [body, flakes], {"unlocked": ["Flakes"]}


def sprinkletta():
    # A cupcake fairy: a striped paper cup, a swirl of pink icing for hair and
    # a cherry on top.
    mats = {"Cup": "#59C3C3", "Stripe": "#3A9E9E", "Icing": "#FF9EC7", "Cherry": "#E63946", "Skin": "#FFE9D6",
            "Wing": ("a", "#FFD6E8AA"), "Sprinkle": "#FFE066", "Cheek": "#FF7FA8"}
    body = N("Body", (0, 0.05, 0), kids=[
        N("Cup", (0, 0.2, 0), "cylinder", (0.4, 0.36, 0.4), "Cup", kids=ring("Stripe", 8, 0.2, 0, "box", (0.03, 0.36, 0.02), "Stripe")),
        N("Head", (0, 0.6, 0), "sphere", (0.42, 0.4, 0.4), "Skin", kids=face(0.18, -0.01, cheeks="Cheek") + [
            N("Icing", (0, 0.14, -0.03), "sphere", (0.48, 0.24, 0.46), "Icing", kids=[
                N("Swirl", (0, 0.11, 0), "cone", (0.28, 0.2, 0.28), "Icing"),
                N("Cherry", (0, 0.25, 0), "sphere", 0.1, "Cherry"),
                *ring("Sprinkle", 4, 0.2, 0.04, "capsule", (0.02, 0.06, 0.02), "Sprinkle", start=45, tilt=70)])]),
        *wings("Wing", w=0.26, h=0.32, y=0.46, cx=0.12),
    ])
    return mats, [body], None


CHARACTERS = [
    ("Moonbeam", moonbeam), ("Fizzwick", fizzwick), ("Petalina", petalina), ("Boobly", boobly),
    ("Dewdrop", dewdrop), ("Mothmallow", mothmallow), ("Twinkletoes", twinkletoes), ("Cloudia", cloudia),
    ("Sunnyray", sunnyray), ("Jellabelle", jellabelle), ("Frostine", frostine), ("Sprinkletta", sprinkletta),
]
