#!/usr/bin/env python3
"""Writes the generated character models into content/characters/<folder>/,
their display names into content/localisation/Terms.csv and the roster list.

Each character is designed by hand in one function of glimmets.py, armslegs.py,
armsonly.py, noarms.py or pawlets.py; this script only turns those designs into
files. The hand-written models (Mintabelle and the first sixteen) are left
alone. Run it from anywhere: python3 tools/charactergen/make_characters.py
It refuses to write when two characters would share a silhouette signature."""

import csv
import inspect
import io
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CHARACTERS = os.path.join(ROOT, "content", "characters")
TERMS = os.path.join(ROOT, "content", "localisation", "Terms.csv")

import armslegs  # noqa: E402
import armsonly  # noqa: E402
import glimmets  # noqa: E402
import noarms  # noqa: E402
import pawlets  # noqa: E402

FOLDERS = [("Glimmets", glimmets, "Glimmet"), ("Trinklets/ArmsLegs", armslegs, None),
           ("Trinklets/ArmsOnly", armsonly, None), ("Trinklets/NoArmsNoLegs", noarms, None),
           ("Trinklets/Pawlets", pawlets, None)]

# Display names: English, French, Spanish, German, Italian, Portuguese (Brazil).
NAMES = {
    "Moonbeam": ("Moonbeam", "Rayon-de-Lune", "Rayito de Luna", "Mondstrahl", "Raggio di Luna", "Raio de Lua"),
    "Fizzwick": ("Fizzwick", "Lucioline", "Luciérnago", "Glühwürmchen", "Lucciolino", "Vagalumezinho"),
    "Petalina": ("Petalina", "Pétaline", "Petalina", "Blütchen", "Petalina", "Petalina"),
    "Boobly": ("Boobly", "Fantômou", "Fantasmín", "Buhuschen", "Fantasmino", "Fantasminha"),
    "Dewdrop": ("Dewdrop", "Goutte-de-Rosée", "Gotita", "Tautröpfchen", "Gocciolina", "Gotinha"),
    "Mothmallow": ("Mothmallow", "Papillonnette", "Polillita", "Mottenflausch", "Falenina", "Mariposinha"),
    "Twinkletoes": ("Twinkletoes", "Scintillette", "Estrellita", "Sternchen", "Stellina", "Estrelinha"),
    "Cloudia": ("Cloudia", "Nuageline", "Nubecita", "Wölkchen", "Nuvoletta", "Nuvenzinha"),
    "Sunnyray": ("Sunnyray", "Soleillou", "Solecito", "Sonnenschein", "Solicello", "Solzinho"),
    "Jellabelle": ("Jellabelle", "Méduselle", "Medusita", "Quallinchen", "Medusina", "Aguavivinha"),
    "Frostine": ("Frostine", "Givrette", "Escarchita", "Frostinchen", "Brinella", "Geladinha"),
    "Sprinkletta": ("Sprinkletta", "Cupcakette", "Magdalenita", "Streuselchen", "Tortina", "Bolinho"),
    "Robobo": ("Robobo", "Robobo", "Robobo", "Robobo", "Robobo", "Robobo"),
    "CaptainQuack": ("Captain Quack", "Capitaine Coin-Coin", "Capitán Cuac", "Käpt'n Quak", "Capitan Qua-Qua", "Capitão Quá-Quá"),
    "Grumbleroar": ("Grumbleroar", "Grondirex", "Rugidito", "Brummsaurus", "Ruggitino", "Rugidinho"),
    "Teddington": ("Teddington", "Nounoursin", "Osito Tedi", "Teddybärchen", "Orsetto Ted", "Ursinho Ted"),
    "Astrotot": ("Astrotot", "Astronounette", "Astronautita", "Sternenfahrerchen", "Astronautina", "Astronautinha"),
    "Pirouette": ("Pirouette", "Pirouette", "Piruetita", "Pirouettchen", "Piroettina", "Piruetinha"),
    "Foxglove": ("Foxglove", "Renardou", "Zorrito", "Füchslein", "Volpino", "Raposinho"),
    "Monkeyshine": ("Monkeyshine", "Ouistitou", "Monito", "Äffchen Frech", "Scimmiotto", "Macaquinho"),
    "Owlbert": ("Owlbert", "Hibouberto", "Buhíto", "Eulbert", "Gufetto", "Corujinho"),
    "Ninjabean": ("Ninjabean", "Haricot Ninja", "Frijolito Ninja", "Ninjabohne", "Fagiolo Ninja", "Feijãozinho Ninja"),
    "Pancho": ("Pancho", "Piment Pancho", "Pancho Picante", "Pancho Pfefferschote", "Pancho Peperoncino", "Pancho Pimenta"),
    "Beetlebop": ("Beetlebop", "Coccinou", "Mariquita", "Marienkäferchen", "Coccinella", "Joaninha"),
    "Yetiboo": ("Yetiboo", "Yétinou", "Yetito", "Yetilein", "Yetino", "Yetizinho"),
    "Acornelius": ("Acornelius", "Glandouillet", "Bellotín", "Eichelbert", "Ghiandolino", "Bolotinha"),
    "Mushmoo": ("Mushmoo", "Champinou", "Setita", "Pilzchen", "Funghetto", "Cogumelinho"),
    "Scoopsy": ("Scoopsy", "Glaçounette", "Heladito", "Eiskügelchen", "Gelatino", "Sorvetinho"),
    "Toastie": ("Toastie", "Tartinou", "Tostadito", "Toasti", "Tostino", "Torradinha"),
    "Milko": ("Milko", "Laitou", "Lechito", "Milchi", "Lattino", "Leitinho"),
    "Lumpkin": ("Lumpkin", "Citrouillou", "Calabacín", "Kürbisli", "Zucchino", "Aboborinha"),
    "Rocketto": ("Rocketto", "Fuséou", "Cohetito", "Raketchen", "Razzetto", "Foguetinho"),
    "Octavia": ("Octavia", "Pieuvrette", "Pulpita", "Krakina", "Polpetta", "Polvinha"),
    "Totemo": ("Totemo", "Totémou", "Totemín", "Totemchen", "Totemino", "Totenzinho"),
    "Cuppa": ("Cuppa", "Tasstou", "Tacita", "Tässchen", "Tazzina", "Xicrinha"),
    "Beamsy": ("Beamsy", "Phariot", "Farito", "Leuchtturmi", "Farino", "Farolzinho"),
    "Crayonna": ("Crayonna", "Crayonnette", "Cerita", "Wachsmalinchen", "Pastellina", "Gizinha"),
    "Dumplin": ("Dumplin", "Raviolou", "Empanadito", "Knödelchen", "Raviolino", "Pasteizinho"),
    "Eggbert": ("Eggbert", "Coquillou", "Huevito", "Eierbert", "Ovetto", "Ovinho"),
    "Cubby": ("Cubby", "Dédé", "Dadito", "Würfeli", "Dadino", "Dadinho"),
    "Donutella": ("Donutella", "Beignette", "Rosquillita", "Krapfinchen", "Ciambellina", "Rosquinha"),
    "Snailsworth": ("Snailsworth", "Escargotin", "Caracolito", "Schneckerich", "Lumachino", "Caracolzinho"),
    "Chestnutty": ("Chestnutty", "Châtaignou", "Castañín", "Kastanienchen", "Castagnino", "Castanhinha"),
    "Slimo": ("Slimo", "Gluanti", "Viscosín", "Schleimi", "Gelatinello", "Gosminha"),
    "Bellboo": ("Bellboo", "Clochette", "Campanita", "Glöckchen", "Campanellino", "Sininho"),
    "Marshmallord": ("Marshmallord", "Lord Guimauve", "Lord Malvavisco", "Lord Marshmallow", "Lord Marshmallow", "Lorde Marshmallow"),
    "Sootle": ("Sootle", "Suiette", "Hollinito", "Rußknäuel", "Fuliggino", "Fuliginho"),
    "Pearabelle": ("Pearabelle", "Poirette", "Perita", "Birnchen", "Perina", "Perinha"),
    "Piggles": ("Piggles", "Cochonnet", "Cerdito", "Schweinchen", "Porcellino", "Porquinho"),
    "Moomoo": ("Moomoo", "Meuh-Meuh", "Muu-Muu", "Muhmuh", "Muu-Muu", "Mu-Mu"),
    "Trunky": ("Trunky", "Trompinou", "Trompito", "Rüsselchen", "Probiscino", "Trombinha"),
    "Shelldon": ("Shelldon", "Tortuon", "Tortuguín", "Panzerchen", "Tartarughino", "Tartaruguinha"),
    "Dachsy": ("Dachsy", "Saucisson", "Salchichín", "Dackelchen", "Bassotto", "Salsichinha"),
    "Zebbie": ("Zebbie", "Zébrou", "Cebrita", "Zebrinchen", "Zebrina", "Zebrinha"),
    "Unipuff": ("Unipuff", "Licornette", "Unicornita", "Einhörnchen", "Unicornina", "Unicorninha"),
    "Hedgy": ("Hedgy", "Hérissou", "Erizito", "Igelchen", "Riccetto", "Ouricinho"),
    "Lionel": ("Lionel", "Lionceau", "Leoncito", "Löwenzahn", "Leoncino", "Leãozinho"),
    "Giraffa": ("Giraffa", "Girafon", "Jirafita", "Giraffinchen", "Giraffina", "Girafinha"),
}

# Carousel order: Mintabelle first, then the folders taking turns so that
# neighbours on the stage never look alike.
ROSTER = [
    "Mintabelle", "SirHopsalot", "Whiskerdoo", "Bloopy", "Cactaroo", "Glowbert", "Bumbleboots", "Snufflepup",
    "Gumdrop", "Wobbleton", "Sparkalina", "Puddlestomp", "Nibblebun", "Pebblo", "Snowpuff", "Zippa", "Waddlewing",
    "Moonbeam", "Robobo", "Piggles", "Dumplin", "Mushmoo",
    "Fizzwick", "Teddington", "Trunky", "Eggbert", "Scoopsy",
    "Petalina", "Foxglove", "Shelldon", "Cubby", "Acornelius",
    "Boobly", "Grumbleroar", "Moomoo", "Donutella", "Rocketto",
    "Dewdrop", "Astrotot", "Dachsy", "Snailsworth", "Toastie",
    "Mothmallow", "CaptainQuack", "Zebbie", "Chestnutty", "Milko",
    "Twinkletoes", "Pirouette", "Unipuff", "Slimo", "Lumpkin",
    "Cloudia", "Monkeyshine", "Hedgy", "Bellboo", "Octavia",
    "Sunnyray", "Owlbert", "Lionel", "Marshmallord", "Totemo",
    "Jellabelle", "Ninjabean", "Giraffa", "Sootle", "Cuppa",
    "Frostine", "Pancho", "Beetlebop", "Pearabelle", "Beamsy",
    "Crayonna", "Sprinkletta", "Yetiboo",
]

STANDARD = {
    "EyeWhite": {"shader": "Trinklets/Trinklet Basic", "color": "#FFFFFF"},
    "Pupil": {"shader": "Trinklets/Trinklet Basic Interior", "color": "#1B1B2F"},
    "Mouth": {"shader": "Trinklets/Trinklet Basic Interior", "color": "#7A1F3D"},
}
SHADERS = {"i": "Trinklets/Trinklet Basic Interior", "a": "Trinklets/Trinklet Alpha"}


def material(value):
    if isinstance(value, tuple):
        return {"shader": SHADERS[value[0]], "color": value[1]}
    return value


def design_comment(fn):
    """The comment lines at the top of a design function: the character in words."""
    lines = []
    for line in inspect.getsource(fn).splitlines()[1:]:
        line = line.strip()
        if not line.startswith("#"):
            break
        lines.append(line.lstrip("# ").rstrip())
    return lines


def used_materials(nodes, out):
    for n in nodes:
        if "material" in n:
            out.add(n["material"])
        used_materials(n.get("children", []), out)
    return out


def shaped_names(nodes, out):
    for n in nodes:
        if "shape" in n:
            out.add(n["name"])
        shaped_names(n.get("children", []), out)
    return out


def dump_node(node, indent):
    pad = "  " * indent
    head = {k: v for k, v in node.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False)
    if "children" not in node:
        return pad + text
    kids = ",\n".join(dump_node(k, indent + 1) for k in node["children"])
    return pad + text[:-1] + ', "children": [\n' + kids + "\n" + pad + "]}"


def model_text(name, folder, fn, animator):
    mats, nodes, particles = fn()
    mats = dict(mats)
    used = used_materials(nodes, set())
    for key, value in STANDARD.items():
        if key in used and key not in mats:
            mats[key] = value
    missing = used - set(mats)
    if missing:
        raise SystemExit(f"{name}: materials used but not given: {sorted(missing)}")
    unused = set(mats) - used
    if unused:
        raise SystemExit(f"{name}: materials given but not used: {sorted(unused)}")
    lines = ["// " + line for line in [f"{name}: " + " ".join(design_comment(fn))]]
    # Wrap the comment at about 90 columns.
    words, lines, current = lines[0][3:].split(), [], "//"
    for w in words:
        if len(current) + 1 + len(w) > 90:
            lines.append(current)
            current = "//"
        current += " " + w
    lines.append(current)
    lines.append("// Written by tools/charactergen/make_characters.py from its design; edit the design, not this file.")
    out = ["{", f'  "identifier": "{name}",']
    if folder != "Glimmets":
        out.append('  "tag": "Trinklet",')
    out.append('  "idle": true,')
    if animator:
        out.append(f'  "animator": "{animator}",')
    out.append('  "materials": {')
    out.append(",\n".join(f"    {json.dumps(k)}: {json.dumps(material(v), ensure_ascii=False)}" for k, v in mats.items()))
    out.append("  },")
    if particles:
        out.append(f'  "particles": {json.dumps(particles)},')
    out.append('  "children": [')
    out.append(",\n".join(dump_node(n, 2) for n in nodes))
    out.append("  ]")
    out.append("}")
    text = "\n".join(lines + out) + "\n"
    json.loads(text[text.index("{"):])  # well formed
    return text, nodes


def largest_kind(nodes):
    best = (0.0, "none")

    def walk(ns):
        nonlocal best
        for n in ns:
            if "shape" in n:
                s = n["shape"]["size"]
                s = s if isinstance(s, list) else [s, s, s]
                v = s[0] * s[1] * max(s[2], 0.01)
                if v > best[0]:
                    best = (v, n["shape"]["kind"])
            walk(n.get("children", []))
    walk(nodes)
    return best[1]


def update_terms(names):
    with open(TERMS, encoding="utf-8", newline="") as f:
        text = f.read()
    lines = text.split("\n")
    keep = [l for l in lines if not any(l.startswith(f"Trinklet/{n},") for n in names)]
    last = max(i for i, l in enumerate(keep) if l.startswith("Trinklet/"))
    rows = []
    for n in names:
        buf = io.StringIO()
        csv.writer(buf, lineterminator="").writerow([f"Trinklet/{n}", f"display name of the character {n}", *NAMES[n]])
        rows.append(buf.getvalue())
    keep[last + 1:last + 1] = rows
    with open(TERMS, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(keep))


def write_roster():
    path = os.path.join(CHARACTERS, "roster.txt")
    with open(path, encoding="utf-8") as f:
        header = [l for l in f.read().splitlines() if l.startswith("#")]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(header + ROSTER) + "\n")


def main():
    made, signatures = [], {}
    for folder, module, animator in FOLDERS:
        for name, fn in module.CHARACTERS:
            if name not in NAMES:
                raise SystemExit(f"{name}: no display names")
            text, nodes = model_text(name, folder, fn, animator)
            sig = (folder, largest_kind(nodes), frozenset(shaped_names(nodes, set())))
            if sig in signatures:
                raise SystemExit(f"{name} has the same silhouette signature as {signatures[sig]}")
            signatures[sig] = name
            made.append((folder, name, text))
    if sorted(n for _, n, _ in made) != sorted(NAMES):
        raise SystemExit("NAMES and the designs disagree")
    listed = set(ROSTER)
    if len(listed) != len(ROSTER) or not all(n in listed for _, n, _ in made):
        raise SystemExit("ROSTER must list every character once")
    for folder, name, text in made:
        with open(os.path.join(CHARACTERS, folder, name + ".json"), "w", encoding="utf-8") as f:
            f.write(text)
    update_terms([n for _, n, _ in made])
    write_roster()
    print(f"wrote {len(made)} models, their names and a roster of {len(ROSTER)}")


if __name__ == "__main__":
    main()
