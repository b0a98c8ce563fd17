"""Hoppers with neither arms nor legs: one body that bounces."""

from parts import N, pair, ring, face


def dumplin():
    # A dumpling: a flat soft white bun pinched into pleats on top, on a
    # little bamboo mat.
    mats = {"Dough": "#FFF8E7", "Pleat": "#F1E3C8", "Mat": "#C9A66B", "Cheek": "#FFB5A7"}
    body = N("Body", kids=[
        N("Torso", (0, 0.2, 0), "sphere", (0.66, 0.4, 0.6), "Dough", kids=[
            N("Pleats", (0, 0.16, 0), kids=ring("Pleat", 6, 0.08, 0, "cone", (0.1, 0.14, 0.08), "Pleat", tilt=-25) + [
                N("Knot", (0, 0.06, 0), "sphere", 0.08, "Pleat")])]),
        N("Mat", (0, 0.015, 0), "box", (0.72, 0.03, 0.66), "Mat"),
        N("Head", (0, 0.2, 0), kids=face(0.29, 0.02, spread=0.11, cheeks="Cheek", mouth="tiny", mouth_y=-0.06)),
    ])
    return mats, [body], None


def eggbert():
    # A hatching egg: a tall speckled egg whose top is a cracked cap, a yellow
    # chick tuft poking out.
    mats = {"Shell": "#FFF3E0", "Speck": "#D7B99A", "Tuft": "#FFD60A", "Cheek": "#FFB4A2"}
    crack = ring("Shard", 7, 0.2, 0.0, "cone", (0.1, 0.12, 0.06), "Shell", tilt=10)
    body = N("Body", kids=[
        N("Torso", (0, 0.38, 0), "sphere", (0.5, 0.72, 0.48), "Shell", kids=[
            *[N(f"Speck{c}", (x, y, z), "sphere", (0.05, 0.04, 0.03), "Speck") for c, x, y, z in
              [("A", -0.15, -0.12, 0.18), ("B", 0.17, 0.0, -0.15), ("C", 0.05, -0.22, -0.2), ("D", -0.2, 0.05, -0.12)]],
            N("Crack", (0, 0.2, 0), kids=crack),
            N("Tuft", (0, 0.3, 0), kids=ring("Feather", 3, 0.03, 0.04, "capsule", (0.04, 0.12, 0.04), "Tuft", axis="z", start=-25, arc=50))]),
        N("Head", (0, 0.4, 0), kids=face(0.23, 0.02, cheeks="Cheek")),
    ])
    return mats, [body], None


def cubby():
    # A toy die: a soft red cube with white pips on every side, rounded at the
    # corners.
    mats = {"Die": "#EF476F", "Pip": "#FFFFFF", "Corner": "#D63A5E"}
    pips = [N("PipTop", (0, 0.21, 0), "cylinder", (0.08, 0.02, 0.08), "Pip"),
            *[N(f"PipBack{c}", (x, y, -0.21), "sphere", (0.07, 0.07, 0.02), "Pip") for c, x, y in
              [("A", -0.1, 0.1), ("B", 0.1, -0.1), ("C", 0, 0), ("D", -0.1, -0.1), ("E", 0.1, 0.1)]],
            *pair("PipSide", (-0.21, 0.08, 0.08), "sphere", (0.02, 0.07, 0.07), "Pip"),
            *pair("PipSideLow", (-0.21, -0.08, -0.08), "sphere", (0.02, 0.07, 0.07), "Pip")]
    body = N("Body", kids=[
        N("Torso", (0, 0.23, 0), "box", (0.42, 0.42, 0.42), "Die", rot=(0, 0, 0), kids=pips + [
            *[N(f"Corner{c}", (x, 0.2, z), "sphere", 0.06, "Corner") for c, x, z in [("A", -0.2, 0.2), ("B", 0.2, 0.2), ("C", -0.2, -0.2), ("D", 0.2, -0.2)]]]),
        N("Head", (0, 0.24, 0), kids=face(0.215, 0.04, mouth="open", mouth_y=-0.09)),
    ])
    return mats, [body], None


def donutella():
    # A doughnut standing on its edge: a golden ring with pink icing and
    # sprinkles, the hole right through the middle.
    mats = {"Dough": "#E9B872", "Icing": "#FF8FAB", "Hole": ("i", "#6B4226"), "SprinkleA": "#3A86FF", "SprinkleB": "#FFBE0B",
            "SprinkleC": "#8AC926"}
    sprinkles = [N(f"Sprinkle{c}", (x, y, 0.1), "capsule", (0.025, 0.07, 0.025), m, rot=(0, 0, r)) for c, x, y, r, m in
                 [("A", -0.2, 0.12, 30, "SprinkleA"), ("B", 0.22, 0.1, -40, "SprinkleB"), ("C", -0.24, -0.1, 80, "SprinkleC"),
                  ("D", 0.2, -0.16, 10, "SprinkleA"), ("E", 0.0, 0.26, 60, "SprinkleB"), ("F", 0.06, -0.26, -70, "SprinkleC")]]
    body = N("Body", kids=[
        N("Torso", (0, 0.36, 0), "cylinder", (0.72, 0.2, 0.72), "Dough", rot=(90, 0, 0), kids=[
            N("Icing", (0, 0.06, 0), "cylinder", (0.66, 0.1, 0.66), "Icing"),
            N("Hole", (0, 0, 0), "cylinder", (0.2, 0.24, 0.2), "Hole")]),
        N("Sprinkles", (0, 0.36, 0.02), kids=sprinkles),
        N("Head", (0, 0.36, 0), kids=face(0.13, 0.2, spread=0.12, s=0.9, mouth="smile", mouth_y=-0.18, mouth_z=0.13)),
    ])
    return mats, [body], None


def snailsworth():
    # A snail: a long soft green body with eye stalks, a swirly orange shell on
    # the back.
    mats = {"Skin": "#B5E48C", "Shell": "#F4A261", "Swirl": "#E76F51", "Tip": "#2A9D8F"}
    swirl = [N(f"Swirl{c}", (0.13, 0, z), "sphere", (0.02, s, s), "Swirl") for c, z, s in [("A", 0, 0.3), ("B", 0.02, 0.18)]]
    swirl += [N(f"SwirlIn{c}", (-0.13, 0, z), "sphere", (0.02, s, s), "Swirl") for c, z, s in [("A", 0, 0.3), ("B", 0.02, 0.18)]]
    body = N("Body", kids=[
        N("Torso", (0, 0.1, 0), "capsule", (0.3, 0.2, 0.7), "Skin"),
        N("Shell", (0, 0.34, -0.1), "sphere", (0.26, 0.46, 0.46), "Shell", kids=swirl),
        N("Head", (0, 0.24, 0.22), "sphere", (0.26, 0.26, 0.24), "Skin", kids=face(0.11, -0.02, spread=0.065, s=0.75, mouth="tiny", mouth_y=-0.07) + [
            N("Stalks", (0, 0.1, 0), kids=pair("Stalk", (-0.06, 0, 0), "cylinder", (0.03, 0.18, 0.03), "Skin", rot=(0, 0, 15),
                                              center=(0, 0.09, 0), kids=[N("Knob", (0, 0.19, 0), "sphere", 0.07, "Tip")]))]),
    ])
    return mats, [body], None


def chestnutty():
    # A spiky chestnut burr: a round green ball covered in soft spikes, a
    # shiny brown nut peeking out on top.
    mats = {"Burr": "#90BE6D", "Spike": "#C5E1A5", "Nut": "#8B4513", "Shine": "#C68642"}
    spikes = ring("Spike", 8, 0.27, 0.24, "cone", (0.09, 0.14, 0.09), "Spike", tilt=90) + \
        ring("SpikeTop", 5, 0.17, 0.44, "cone", (0.08, 0.12, 0.08), "Spike", start=36, tilt=50) + \
        ring("SpikeLow", 6, 0.2, 0.08, "cone", (0.08, 0.12, 0.08), "Spike", start=30, tilt=130)
    body = N("Body", kids=[
        N("Torso", (0, 0.26, 0), "sphere", 0.52, "Burr"),
        N("Spikes", kids=spikes),
        N("Nut", (0, 0.5, -0.02), "sphere", (0.2, 0.16, 0.18), "Nut", kids=[N("NutShine", (0.04, 0.04, 0.06), "sphere", 0.04, "Shine")]),
        N("Head", (0, 0.26, 0), kids=face(0.245, 0.03, mouth="open", mouth_y=-0.08)),
    ])
    return mats, [body], None


def slimo():
    # A slime: a wide wobbly see-through green dome with bubbles floating
    # inside and a drip on top. Once yours, bubbles pop up round it.
    mats = {"Slime": ("a", "#70E000BB"), "Bubble": ("a", "#E9FFDBCC"), "Core": "#38B000", "Pop": ("a", "#CCFF99AA")}
    body = N("Body", kids=[
        N("Torso", (0, 0.2, 0), "sphere", (0.7, 0.44, 0.64), "Slime", kids=[
            N("Core", (0, -0.04, 0), "sphere", (0.36, 0.2, 0.34), "Core"),
            N("Drip", (0, 0.24, 0), "cone", (0.12, 0.14, 0.12), "Slime"),
            *[N(f"Inside{c}", (x, y, z), "sphere", s, "Bubble") for c, x, y, z, s in
              [("A", 0.18, 0.05, -0.1, 0.08), ("B", -0.2, 0.08, -0.12, 0.06), ("C", 0.05, 0.1, -0.2, 0.05)]]]),
        N("Head", (0, 0.22, 0), kids=face(0.3, 0.04, s=1.1, mouth="grin", mouth_y=-0.06)),
    ])
    pops = N("Bubbles", kids=[N("PopA", (0.38, 0.5, 0), "sphere", 0.1, "Pop"), N("PopB", (-0.34, 0.62, 0.1), "sphere", 0.07, "Pop"),
                              N("PopC", (0.1, 0.75, -0.1), "sphere", 0.06, "Pop")])
    return mats, [body, pops], {"unlocked": ["Bubbles"]}


def bellboo():
    # A little bell: a golden bell shape with a wide rim, a clapper under it and
    # a red bow on top.
    mats = {"Gold": "#FFC300", "Rim": "#E0A800", "Clapper": "#7F5539", "Bow": "#D00000"}
    body = N("Body", kids=[
        N("Torso", (0, 0.4, 0), "sphere", (0.46, 0.56, 0.46), "Gold", kids=[
            N("Skirt", (0, -0.2, 0), "cylinder", (0.56, 0.16, 0.56), "Gold"),
            N("Rim", (0, -0.29, 0), "cylinder", (0.62, 0.05, 0.62), "Rim"),
            N("Loop", (0, 0.3, 0), "cylinder", (0.1, 0.06, 0.1), "Rim"),
            N("Bow", (0, 0.35, 0), kids=pair("BowLoop", (-0.07, 0, 0), "cone", (0.1, 0.12, 0.06), "Bow", rot=(0, 0, 90)))]),
        N("Clapper", (0, 0.06, 0), "sphere", 0.12, "Clapper"),
        N("Head", (0, 0.42, 0), kids=face(0.225, 0.0, mouth="open", mouth_y=-0.1)),
    ])
    return mats, [body], None


def marshmallord():
    # A posh marshmallow: a soft pink cylinder in a tall black top hat, with a
    # monocle.
    mats = {"Mallow": "#FFC8DD", "Top": "#FFE5EE", "Hat": "#222222", "Band": "#7B2CBF", "Monocle": "#FFD166"}
    body = N("Body", kids=[
        N("Torso", (0, 0.24, 0), "cylinder", (0.48, 0.48, 0.48), "Mallow", kids=[
            N("TopSoft", (0, 0.24, 0), "cylinder", (0.44, 0.04, 0.44), "Top")]),
        N("Head", (0, 0.26, 0), kids=face(0.245, 0.04, mouth="smile", mouth_y=-0.08) + [
            N("Monocle", (0.1, 0.04, 0.255), "cylinder", (0.15, 0.01, 0.15), "Monocle", rot=(90, 0, 0)),
            N("TopHat", (0, 0.36, 0), "cylinder", (0.3, 0.3, 0.3), "Hat", kids=[
                N("Brim", (0, -0.14, 0), "cylinder", (0.44, 0.03, 0.44), "Hat"),
                N("HatBand", (0, -0.09, 0), "cylinder", (0.31, 0.06, 0.31), "Band")])]),
    ])
    return mats, [body], None


def sootle():
    # A soot sprite: a black fuzzball of tufts with huge white eyes, holding a
    # yellow star-candy on its head.
    mats = {"Soot": "#2B2B2B", "Tuft": "#3D3D3D", "Candy": "#FFD60A"}
    tufts = ring("Tuft", 8, 0.24, 0.28, "sphere", 0.18, "Tuft", start=22) + \
        ring("TuftTop", 4, 0.12, 0.46, "sphere", 0.15, "Tuft", start=45)
    body = N("Body", kids=[
        N("Torso", (0, 0.3, 0), "sphere", 0.54, "Soot"),
        N("Fuzz", kids=tufts),
        N("Head", (0, 0.3, 0), kids=face(0.27, 0.04, spread=0.11, s=1.5, mouth="tiny", mouth_y=-0.1)),
        N("Candy", (0, 0.62, 0), "box", (0.14, 0.14, 0.08), "Candy", rot=(0, 0, 45)),
    ])
    return mats, [body], None


def pearabelle():
    # A pear: a green-gold pear with a round bottom and narrow top, a brown
    # stem and one leaf, blushing on one side.
    mats = {"Pear": "#C5D86D", "Blush": "#F4A259", "Stem": "#6F4E37", "Leaf": "#4F772D"}
    body = N("Body", kids=[
        N("Torso", (0, 0.24, 0), "sphere", (0.56, 0.48, 0.54), "Pear", kids=[
            N("Neck", (0, 0.28, 0), "sphere", (0.34, 0.38, 0.34), "Pear"),
            N("Blush", (0.18, 0.02, 0.18), "sphere", (0.16, 0.18, 0.1), "Blush"),
            N("Stem", (0, 0.48, 0), "cylinder", (0.04, 0.14, 0.04), "Stem", rot=(0, 0, -12), center=(0, 0.06, 0), kids=[
                N("Leaf", (0.07, 0.1, 0), "sphere", (0.16, 0.03, 0.08), "Leaf", rot=(0, 0, 25))])]),
        N("Head", (0, 0.28, 0), kids=face(0.26, 0.02, mouth_y=-0.1)),
    ])
    return mats, [body], None


CHARACTERS = [
    ("Dumplin", dumplin), ("Eggbert", eggbert), ("Cubby", cubby), ("Donutella", donutella), ("Snailsworth", snailsworth),
    ("Chestnutty", chestnutty), ("Slimo", slimo), ("Bellboo", bellboo), ("Marshmallord", marshmallord), ("Sootle", sootle),
    ("Pearabelle", pearabelle),
]
