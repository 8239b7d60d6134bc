#!/usr/bin/env python3
"""Remakes the fuzz programs' seed corpora (corpus/<program>/) from the shipped assets.

Run from anywhere after a change to the diagram format, the tables or the templates; the seeds
are committed. Findings that were mended are kept beside them under names starting "found-".
"""
import json
import pathlib
import shutil
import urllib.parse
import zlib
import base64

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"

# Between them these sub-levels use every piece the catalogue places.
LEVELS = ["Level1s0", "Level7s1", "Level10s1", "Level13s0", "Level13s1", "Level14s1", "Level16s1",
          "Level19s1", "Level21s1", "Level22s0", "Level23s1", "Level24s0", "Level25s0", "Level25s1",
          "Level25s2"]
TEMPLATES = ["Hook", "Base", "Bone", "Parrot", "Ropes/Rope", "Ropes/Chain", "Pieces/Spider", "Pieces/Cradle",
             "Pieces/SCat", "Pieces/BadDog", "CatShapes/Heart", "Gameplay/DottedLine", "Maps/map demo"]


def model_of(diagram_text):
    start = diagram_text.index("<mxGraphModel")
    end = diagram_text.index("</mxGraphModel>") + len("</mxGraphModel>")
    return diagram_text[start:end]


def deflated(model):
    encoded = urllib.parse.quote(model, safe="-_.!~*'()").encode()
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(encoded) + c.flush()


def reset(name):
    folder = CORPUS / name
    kept = [p for p in folder.glob("found-*")] if folder.exists() else []
    saved = {p.name: p.read_bytes() for p in kept}
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for n, data in saved.items():
        (folder / n).write_bytes(data)
    return folder


def main():
    diagrams = {n: (ASSETS / "MapConfig" / f"{n}.drawio").read_text() for n in LEVELS}

    out = reset("level_build")
    for n, text in diagrams.items():
        (out / f"{n}.drawio").write_text(text)

    out = reset("diagram")
    for n in LEVELS[::3]:
        (out / f"{n}.drawio").write_text(diagrams[n])
        page = base64.b64encode(deflated(model_of(diagrams[n]))).decode()
        (out / f"{n}-compressed.drawio").write_text(
            f'<mxfile compressed="true"><diagram id="{n}" name="{n}">{page}</diagram></mxfile>\n')

    out = reset("diagram_page")
    for n in LEVELS[::2]:
        (out / f"{n}.deflate").write_bytes(deflated(model_of(diagrams[n])))

    out = reset("tables")
    for table in sorted((ASSETS / "Config").glob("*.json")):
        shutil.copy(table, out / table.name)

    out = reset("templates")
    for t in TEMPLATES:
        shutil.copy(ASSETS / "Prefabs" / f"{t}.json", out / (t.replace("/", "-").replace(" ", "-") + ".json"))

    # The sheets as the designers' spreadsheet exports them, made from the packaged catalogue.
    out = reset("sheets")
    catalogue = json.loads((ASSETS / "Config" / "LevelConfig.json").read_text())
    rows = ["Level,LinkMap,IsHard,IsSpecial,Timer,UnlockBOB,UnlockCAGE,UnlockHINT,Map,ShapeType"]
    for level in catalogue["LevelDatasConfigs"][:8]:
        for sub in level["LevelDataConfigs"]:
            rows.append(",".join(str(v) for v in [
                level["Level"], f"MapConfig/{sub['MapName']}", str(sub.get("IsHard", False)).upper(),
                str(sub.get("IsSpecial", False)).upper(), sub.get("Timer", 60), sub.get("UnlockBOB", 0),
                sub.get("UnlockCAGE", 0), sub.get("UnlockHINT", 0), sub.get("Map", ""), sub.get("ShapeType", "None")]))
    (out / "levels.csv").write_text("\r\n".join(rows) + "\r\n")
    (out / "story.csv").write_text("Level,SubLevel,Id,#note\n1,0,UI/story1,\"first, with a comma\"\n3,1,../x,\n")
    (out / "tutorial.csv").write_text("\ufeffLEVEL,sublevel,ID\n1,0,Tutorial1\n2,,Tutorial2\n")

    out = reset("player_record")
    record = {"CurrentLevel": 6, "SubLevel": 1, "CurrentLevelFake": 6, "SubLevelFake": 1, "EnableMusic": True,
              "EnableSound": False, "EnableHaptic": True, "CurrentCoin": 320, "LastCoinAdd": 20,
              "ListSkill": [0, 2, 2, 3], "IsUseLastChance": True, "IsLastChanePopup": False,
              "isVoteRating": False, "isShowRatingFirstTime": True, "IsMaxLevel": False, "IsPauseWarning": False,
              "isActiveEventCatRace": True, "isActiveEventCRToDay": False, "UserName": "Mia",
              "SaveStartTimeEvent": "12/24/2026 18:30:00", "CheckTimeEvent": "03:00:00", "consecutiveWins": 2,
              "countEventToUser": 4.5, "countEventBot1": 3.25, "countEventBot2": 1.0, "countEventBot3": 0.0,
              "avtUser": "vex", "avtBot1": "spider", "avtBot2": "bob", "avtBot3": "dog", "myCaseEvent": 1,
              "typeBot1": 0, "typeBot2": 1, "typeBot3": 2}
    (out / "record.json").write_text(json.dumps(record, separators=(",", ":")))
    (out / "new-player.json").write_text("{}")


if __name__ == "__main__":
    main()
