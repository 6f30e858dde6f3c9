#!/usr/bin/env python3
"""Writes content/scenes/Ascentia/longgame.json and the perk-button and flying-boost templates: the long-game
screens (levels and missions, perks and the ascension, boosts, the offline offer) on the 1080x1920 canvas.
Run it after changing a layout here, and commit what it wrote."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
GREEN = "#A0CC35"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    f = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def stretch():
    """Covers its parent whatever the window's shape."""
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}


def obj(id_, comps, children=None, active=True):
    o = {"id": id_, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def image(sprite="panel", color=None, raycast=True):
    f = {"sprite": sprite}
    if color:
        f["color"] = color
    if not raycast:
        f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def text(t, size=48, color=None, align=None):
    f = {"text": t, "fontSize": size, "raycastTarget": False}
    if color:
        f["color"] = color
    # Texts centre in their box; the designers' "align" is kept for when the text learns alignment.
    return {"type": "Text", "fields": f}


def label(id_, t, pos, size, font=48, anchor=(0.5, 0.5), color=None, align=None):
    return obj(id_, [rect(pos, size, anchor), text(t, font, color, align)])


def button(id_, caption, pos, size, target, call, sprite="button_green", font=52, anchor=(0.5, 0.5), extra=None):
    comps = [rect(pos, size, anchor), image(sprite),
             {"type": "Button", "fields": {"onClick": [{"target": target, "call": call}]}}]
    kids = [label("Label", caption, (0, 0), size, font)] if caption else []
    return obj(id_, comps + (extra or []), kids)


def canvas(id_, order, comps, children):
    return obj(id_, [{"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 1, "sortOrder": order}},
                     stretch()] + comps, children)


def popup_parts(path, panel_size, children, dim="#000000FF"):
    """A Popup's container (inactive), dim background and panel (scaled to 0 until shown)."""
    return obj("Container", [stretch()], [
        obj("Dim", [stretch(), image("panel", "#00000000")]),
        obj("Panel", [rect((0, 0), panel_size), image("panel", "#1C2433F2")], children),
    ], active=False), {"type": "Popup", "fields": {
        "container": path + ".Container", "popup": path + ".Container.Panel", "background": path + ".Container.Dim:Image",
        "backgroundAlpha": 180}}


def slider(id_, pos, size, path):
    return obj(id_, [rect(pos, size), image("panel", "#00000080"), {"type": "Slider", "fields": {"fillRect": path + "." + id_ + ".Fill:RectTransform"}}],
               [obj("Fill", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1],
                                                                  "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
                             image("button_green", raycast=False)])])


# ---- levels and missions ----------------------------------------------------------------------------------

MISSIONS = ["gang_size", "money_vault", "clean_hands"]


def mission_row(i):
    p = "@MissionPopup.Container.Panel.Row%d" % i
    stars = [obj("Star%d" % s, [rect((-300 + s * 56, -70), (48, 48)), image("icon_star", raycast=False)], active=False) for s in range(8)]
    backs = [obj("StarBack%d" % s, [rect((-300 + s * 56, -70), (48, 48)), image("icon_star", "#FFFFFF40", raycast=False)]) for s in range(8)]
    comps = [rect((0, 430 - i * 330), (900, 300)), image("panel", "#2E3A50FF"),
             {"type": "MissionButton", "fields": {
                 "title": p + ".Title:Text", "description": p + ".Description:Text", "rewardAmount": p + ".Claim%d.Reward:Text" % i,
                 "rewardAmount2": p + ".Reward2:Text", "progressBar": p + ".Progress:Slider", "icon": p + ".Icon:Image",
                 "button": p + ".Claim%d:Button" % i, "maxed": p + ".Maxed", "lockedReward": p + ".Locked",
                 "stars": [p + ".Star%d" % s for s in range(8)], "startBackground": [p + ".StarBack%d" % s for s in range(8)]}}]
    kids = [obj("Icon", [rect((-370, 60), (110, 110)), image("icon_star", raycast=False)]),
            label("Title", "", (-20, 95), (520, 70), 50, align="Left"),
            label("Description", "", (-20, 35), (520, 60), 36, align="Left"),
            slider("Progress", (-50, -20), (460, 30), p),
            label("Reward2", "", (-370, -30), (160, 50), 34, color=GREEN)] + backs + stars + [
            obj("Claim%d" % i, [rect((330, 20), (200, 120)), image("button_green"), {"type": "Button"}], [label("Reward", "", (0, 0), (200, 120), 40)]),
            obj("Locked", [rect((330, 20), (200, 120)), image("button_grey", raycast=False)], [label("Label", "LOCKED", (0, 0), (200, 120), 36)]),
            obj("Maxed", [rect((330, 20), (200, 120)), image("button_grey", raycast=False)], [label("Label", "DONE", (0, 0), (200, 120), 40)], active=False)]
    return obj("Row%d" % i, comps, kids)


def mission_popup():
    p = "@MissionPopup"
    bar = "@MissionPopup.Container.Panel.XPBar"
    xp = obj("XPBar", [rect((0, 660), (900, 150)), {"type": "XPBar", "fields": {
        "xpSlider": bar + ".Slider:Slider", "xpText": bar + ".XP:Text", "rewardText": bar + ".Reward:Text",
        "levelText": bar + ".Caption:Text", "diamondObject": bar + ".Diamond", "diamondGainFeedback": bar + ".Flyer"}}], [
        label("Caption", "LEVEL 1", (-40, 40), (640, 50), 40),
        slider("Slider", (-40, -20), (640, 44), bar),
        label("XP", "0/0", (-40, -20), (640, 44), 34),
        obj("Diamond", [rect((370, 15), (80, 80)), image("icon_diamond", raycast=False)]),
        label("Reward", "", (370, -45), (160, 44), 34),
        obj("Flyer", [rect((370, 15), (64, 64)), image("icon_diamond", raycast=False)]),
    ])
    rows = [mission_row(i) for i in range(len(MISSIONS))]
    container, pop = popup_parts(p, (980, 1640), [
        label("Title", "MISSIONS", (0, 775), (800, 90), 64), xp] + rows + [
        button("ClaimAll", "CLAIM ALL", (-200, -700), (380, 140), p + ":MissionPopup", "ClaimAll"),
        button("CloseMissions", "CLOSE", (220, -700), (340, 140), p + ":MissionPopup", "Hide", "button_grey")])
    return canvas("MissionPopup", 30, [pop, {"type": "MissionPopup", "fields": {
        "popup": p + ":Popup", "claimAll": p + ".Container.Panel.ClaimAll:Button", "scrollContent": p + ".Container.Panel",
        "missionButtons": [p + ".Container.Panel.Row%d:MissionButton" % i for i in range(len(MISSIONS))],
        "xPBar": bar + ":XPBar"}}], [container])


# ---- perks and the ascension -------------------------------------------------------------------------------

PERK_ROWS = [("TapBoost", "Right"), ("GainsBonus", "Left"), ("AscensionBonus", "Right")]


def perk_branch(i, perk, side):
    p = "@PerksPanel.Container.Panel.Branch%d" % i
    x = -330 if side == "Right" else 330
    pp = p + ".Perk_" + perk
    lines = [obj(n, [rect(pos, sz), image("panel", GREEN, raycast=False)], active=False)
             for n, pos, sz in [("TopLine", (0, 75), (12, 50)), ("DownLine", (0, -75), (12, 50)),
                                ("LeftLine", (-85, 0), (50, 12)), ("RightLine", (85, 0), (50, 12))]]
    parent = obj("Perk_" + perk, [rect((x, 0), (120, 120)), image("button_grey"), {"type": "Button"},
                            {"type": "ParentPerkButton", "fields": {
                                "selectedGO": pp + ".Selected", "unselectedGO": pp + ".Unselected",
                                "unlockedGO": pp + ".Unlocked", "myIcon": pp + ".Icon:Image",
                                "topLine": pp + ".TopLine", "downLine": pp + ".DownLine",
                                "leftLine": pp + ".LeftLine", "rightLine": pp + ".RightLine",
                                "branchSide": side, "perkType": perk, "buttonSpacing": 150,
                                "rightGrid": p + ".RightGrid", "leftGrid": p + ".LeftGrid"}}], [
        obj("Unselected", [rect((0, 0), (120, 120)), image("panel", "#00000000", raycast=False)]),
        obj("Selected", [rect((0, 0), (136, 136)), image("panel", "#FFFFFF50", raycast=False)], active=False),
        obj("Unlocked", [rect((0, 0), (120, 120)), image("button_green", raycast=False)], active=False),
        obj("Icon", [rect((0, 0), (84, 84)), image("icon_star", raycast=False)]),
        # A ring marks the branch's root apart from the levels that line up beside it.
        obj("Root", [rect((0, 0), (150, 150)), image("perk_root", raycast=False)])] + lines)
    # The level buttons line up from the grid's point, away from the parent.
    names = {"TapBoost": "TAP FRENZY", "GainsBonus": "RICH HARVEST", "AscensionBonus": "DIVINE FAVOUR"}
    return obj("Branch%d" % i, [rect((0, 420 - i * 250), (900, 200))], [
        label("Name", names[perk], (0, 95), (900, 50), 34, color="#FFFFFFB0"),
        parent,
        obj("RightGrid", [rect((x + 170, 0), (0, 0))]),
        obj("LeftGrid", [rect((x - 170, 0), (0, 0))])])


def perks_panel():
    p = "@PerksPanel"
    box = "@PerksPanel.Container.Panel.InfoBox"
    info = obj("InfoBox", [rect((0, -330), (900, 340)), image("panel", "#2E3A50FF"), {"type": "PerkInfosToBuyScreen", "fields": {
        "icon": box + ".Icon:Image", "button": box + ".Buy:Button", "tittle": box + ".Title:Text",
        "description": box + ".Description:Text", "price": box + ".Buy.Price:Text", "lockedButton": box + ".Locked",
        "unavailable": box + ".Unavailable"}}], [
        obj("Icon", [rect((-360, 60), (120, 120)), image("icon_star", raycast=False)]),
        label("Title", "", (40, 110), (640, 70), 52, align="Left"),
        label("Description", "", (40, 30), (640, 70), 34, align="Left"),
        obj("Buy", [rect((200, -90), (340, 130)), image("button_green"),
                    {"type": "Button", "fields": {"onClick": [{"target": p + ":PerksManager", "call": "BuyPerk"}]}}], [
            label("Price", "", (30, 0), (200, 100), 52), obj("Point", [rect((-110, 0), (70, 70)), image("icon_star", raycast=False)])]),
        obj("Locked", [rect((-180, -90), (300, 90))], [label("Label", "LOCKED", (0, 0), (300, 90), 40, color="#FF6B6B")], active=False),
        obj("Unavailable", [rect((-180, -90), (300, 90))], [label("Label", "NOT ENOUGH", (0, 0), (300, 90), 36, color="#FF6B6B")], active=False)])
    branches = [perk_branch(i, perk, side) for i, (perk, side) in enumerate(PERK_ROWS)]
    kids = [label("Title", "PERKS", (0, 740), (800, 100), 72),
            obj("Balance", [rect((-230, 620), (420, 90))], [
                obj("Star", [rect((-160, 0), (70, 70)), image("icon_star", raycast=False)]),
                label("Points", "0", (40, 0), (300, 90), 60)]),
            obj("ToGet", [rect((230, 620), (420, 90))], [label("Points", "+ 0", (0, 0), (420, 90), 52, color=GREEN)]),
            label("BalanceCaption", "YOUR POINTS", (-230, 562), (420, 36), 26, color="#FFFFFFB0"),
            label("ToGetCaption", "ON ASCENDING", (230, 562), (420, 36), 26, color="#FFFFFFB0")] + branches + [
            info,
            button("Ascend", "ASCEND", (-150, -650), (420, 150), p + ":PerksManager", "Prestige", font=60),
            button("NextRunInfo", "?", (150, -650), (130, 130), p + ":PerksManager", "ShowNextRunInfosPopup", "button_grey", 64),
            button("ClosePerks", "CLOSE", (0, -790), (340, 110), p + ":PerksManager", "Hide", "button_grey", 46)]
    for k in kids:
        pass
    # The information button sits beside the ascension button.
    kids[-2]["components"][0]["fields"]["anchoredPosition"] = [230, -650]
    container, pop = popup_parts(p, (980, 1700), kids)
    return canvas("PerksPanel", 32, [pop, {"type": "PerksManager", "fields": {
        "parentPerkButton": [p + ".Container.Panel.Branch%d.Perk_%s:ParentPerkButton" % (i, perk) for i, (perk, _) in enumerate(PERK_ROWS)],
        "perksSO": "asset:perks", "container": p + ".Container", "prestigeButton": p + ".Container.Panel.Ascend:Button",
        "prestigePointsTxt": p + ".Container.Panel.Balance.Points:Text",
        "prestigePointsToGetTxt": p + ".Container.Panel.ToGet.Points:Text", "popup": p + ":Popup",
        "nextRunInfosPopup": "@NextRunInfos:NextRunInfosPopup", "openButton": "@LongGameHud.Perks"}}], [container])


def next_run_infos():
    p = "@NextRunInfos"
    container, pop = popup_parts(p, (860, 760), [
        label("Title", "NEXT RUN", (0, 280), (700, 90), 64),
        label("LaterCaption", "LAST ASCENSION", (-170, 130), (420, 70), 38),
        label("Later", " +0", (250, 130), (300, 80), 56, color=GREEN),
        label("CurrentCaption", "ASCEND NOW", (-170, 0), (420, 70), 38),
        label("Current", "+0 ", (250, 0), (300, 80), 56, color=GREEN),
        label("Hint", "EARN MORE TO GET MORE POINTS", (0, -120), (760, 60), 32),
        button("CloseNextRun", "OK", (0, -270), (300, 120), p + ":NextRunInfosPopup", "Hide")])
    return canvas("NextRunInfos", 34, [pop, {"type": "NextRunInfosPopup", "fields": {
        "laterPointsTxt": p + ".Container.Panel.Later:Text", "currentPointsTxt": p + ".Container.Panel.Current:Text",
        "popup": p + ":Popup"}}], [container])


def scrolling_pattern(period):
    """Coins and diamonds on a checkerboard of half-periods, wide enough for a landscape window (3413 canvas
    pixels at 1280x720) with half a period of slide either way."""
    step = period // 2
    cols, rows = 17, 11
    tiles = []
    for r in range(rows):
        for c in range(cols):
            sprite, color = ("icon_coin", "#FFFFFF14") if (r + c) % 2 == 0 else ("icon_diamond", "#5CC8FF2E")
            pos = ((c - (cols - 1) / 2) * step, (r - (rows - 1) / 2) * step)
            tiles.append(obj("T%d_%d" % (r, c), [rect(pos, (110, 110)), image(sprite, color, raycast=False)]))
    # Placed where the slide starts (half a period up and right), so the first step does not jump.
    return obj("Pattern", [rect((period / 2, period / 2), (cols * step, rows * step))], tiles)


def reveal_screen(id_, order, component, title, lines, button_id, caption, call, extra_fields=None, backdrop=None):
    p = "@" + id_
    c = p + ".Container"
    kids = [obj("Backdrop", [stretch(), image("loading_backdrop")])] + ([backdrop] if backdrop else []) + [
            obj("Banner", [rect((0, 520), (900, 200)), image("panel", "#2E3A50FF")], [label("Title", title, (0, 0), (900, 200), 88)])]
    kids += lines
    kids.append(obj(button_id, [rect((0, -560), (480, 160)), image("button_green"),
                                {"type": "Button", "fields": {"onClick": [{"target": p + ":" + component, "call": call}]}}],
                    [label("Label", caption, (0, 0), (480, 160), 60)]))
    elements = [{"trans": c + ".Banner", "image": c + ".Banner:Image"}]
    for l in lines:
        e = {"trans": c + "." + l["id"]}
        if any(x["type"] == "Text" for x in l["components"]):
            e["textLabel"] = c + "." + l["id"] + ":Text"
        if any(x["type"] == "Image" for x in l["components"]):
            e["image"] = c + "." + l["id"] + ":Image"
        elements.append(e)
    elements.append({"trans": c + "." + button_id, "image": c + "." + button_id + ":Image"})
    fields = {"canvasGroup": p + ":CanvasGroup", "container": c, "tweenableElements": elements, "waitTime": 0.05}
    fields.update(extra_fields or {})
    return canvas(id_, order, [{"type": "CanvasGroup"}, {"type": component, "fields": fields}],
                  [obj("Container", [stretch()], kids, active=False)])


def screen_after_reset():
    lines = [label("Line1", "YOUR EMPIRE STARTS AGAIN", (0, 300), (900, 90), 52),
             obj("Star", [rect((-150, 100), (220, 220)), image("icon_star")]),
             label("Points", "+0", (110, 100), (300, 160), 120, color=GREEN, align="Left"),
             label("PointsCaption", "PRESTIGE POINTS GAINED", (0, -60), (900, 80), 44),
             label("Line2", "YOUR PERKS AND POINTS STAY", (0, -200), (900, 90), 48, color=GREEN)]
    return reveal_screen("ScreenAfterReset", 62, "ScreenAfterReset", "A NEW ERA", lines, "Begin", "BEGIN", "CloseAnimation",
                         {"pointsGainedTxt": "@ScreenAfterReset.Container.Points:Text"})


PATTERN_PERIOD = 480


def offline_gains():
    c = "@OfflineGains.Container"
    lines = [label("Caption", "WHILE YOU WERE AWAY", (0, 300), (900, 90), 54),
             obj("CoinIcon", [rect((-300, 120), (140, 140)), image("icon_coin")]),
             label("Value", "0", (80, 120), (560, 140), 100),
             obj("DirtyIcon", [rect((-300, -80), (170, 120)), image("icon_cash")]),
             label("SecondValue", "0", (80, -80), (560, 140), 100, color=GREEN)]
    return reveal_screen("OfflineGains", 60, "OfflineGains", "WELCOME BACK", lines, "Collect", "COLLECT", "CloseAnimation",
                         {"acceptButton": c + ".Collect:Button", "valueText": c + ".Value:Text", "secondValueText": c + ".SecondValue:Text",
                          "scrollingPattern": c + ".Pattern:RectTransform", "patternPeriod": PATTERN_PERIOD},
                         backdrop=scrolling_pattern(PATTERN_PERIOD))


# ---- boosts -----------------------------------------------------------------------------------------------

def flying_boost_popup():
    p = "@FlyingBoostPopup"
    container, pop = popup_parts(p, (860, 820), [
        label("Title", "BOOST!", (0, 300), (700, 100), 80),
        obj("Icon", [rect((0, 140), (180, 180)), image("icon_coin", raycast=False)]),
        label("Description", "", (0, -30), (760, 120), 44),
        obj("Loading", [rect((0, -160), (400, 70))], [label("Label", "LOADING...", (0, 0), (400, 70), 40)], active=False),
        button("GetBoost", "GET IT", (-160, -300), (360, 140), p + ":FlyingBoostPopup", "WatchRv"),
        button("CloseBoost", "NO", (220, -300), (240, 140), p + ":FlyingBoostPopup", "Hide", "button_grey")])
    return canvas("FlyingBoostPopup", 36, [pop, {"type": "FlyingBoostPopup", "fields": {
        "popup": p + ":Popup", "description": p + ".Container.Panel.Description:Text", "icon": p + ".Container.Panel.Icon:Image",
        "loadingButton": p + ".Container.Panel.Loading", "button": p + ".Container.Panel.GetBoost:Button"}}], [container])


def fake_rv_popup():
    p = "@FakeRvPopup"
    container, pop = popup_parts(p, (1080, 1920), [
        label("Caption", "YOUR REWARD IS ON ITS WAY", (0, 200), (1000, 100), 56),
        obj("Skip", [rect((360, 820), (280, 130))], [
            obj("SkipButton", [rect((0, 0), (280, 130)), image("button_grey"),
                               {"type": "Button", "fields": {"onClick": [{"target": p + ":FakeRvPopup", "call": "Hide"}]}}],
                [label("Timer", "5", (0, 0), (280, 130), 56)])], active=False)])
    return canvas("FakeRvPopup", 64, [pop, {"type": "FakeRvPopup", "fields": {
        "popup": p + ":Popup", "skip": p + ".Container.Panel.Skip", "skipButton": p + ".Container.Panel.Skip.SkipButton:Button",
        "timerTxt": p + ".Container.Panel.Skip.SkipButton.Timer:Text"}}], [container])


# The HUD is a column of the portrait canvas's width, centred: in a landscape window the buttons keep to its
# right edge instead of the window's.
COLUMN_RIGHT = 540


def long_game_hud():
    p = "@LongGameHud"
    # On the left edge at four heights: the pickup's path runs to the right, across the screen.
    points = [("SpawnLeft", (0, 0.62)), ("SpawnRight", (0, 0.50)), ("SpawnTop", (0, 0.74)), ("SpawnBottom", (0, 0.40))]
    spawn = [obj(n, [rect((0, 0), (10, 10), a), {"type": "BoostSpawnPoint"}]) for n, a in points]
    kids = [
        obj("Missions", [rect((COLUMN_RIGHT - 95, -470), (150, 150), (0.5, 1)), image("button_green"), {"type": "CanvasGroup"},
                         {"type": "Button", "fields": {"onClick": [{"target": "@MissionPopup:MissionPopup", "call": "Show"}]}},
                         {"type": "OpenMissionPopupButton", "fields": {"canvasGroup": p + ".Missions:CanvasGroup"}}], [
            obj("Icon", [rect((0, 10), (90, 90)), image("icon_star", raycast=False)]),
            label("Label", "MISSIONS", (0, -58), (150, 40), 26),
            obj("Notification", [rect((55, 55), (50, 50)), image("panel", "#FF4040FF", raycast=False),
                                 {"type": "MissionNotification", "fields": {"icon": p + ".Missions.Notification:Image"}}])]),
        obj("Perks", [rect((COLUMN_RIGHT - 95, -640), (150, 150), (0.5, 1)), image("button_green"),
                      {"type": "Button", "fields": {"onClick": [{"target": "@PerksPanel:PerksManager", "call": "Show"}]}}], [
            obj("Icon", [rect((0, 10), (90, 90)), image("icon_power", raycast=False)]),
            label("Label", "PERKS", (0, -58), (150, 40), 26)]),
        obj("BoostBadge", [rect((COLUMN_RIGHT - 95, -790), (170, 90), (0.5, 1)), image("panel", "#2E3A50E0", raycast=False),
                           {"type": "BoostFeedback", "fields": {"durationTxt": p + ".BoostBadge.Time:Text"}}], [
            label("Time", "", (0, 0), (170, 90), 36, color=GREEN)]),
    ] + spawn
    return canvas("LongGameHud", 12, [{"type": "CanvasGroup"}, {"type": "HideDuringRun", "fields": {"canvasGroup": p + ":CanvasGroup"}}], kids)


def long_game_managers():
    return obj("LongGame", [
        {"type": "PrestigeSystem", "fields": {"prestigePointPrice": 1000, "moneyAmountToTriggerTapToSpeed": 170}},
        {"type": "MissionManager", "fields": {"missionSos": ["asset:missions/" + m for m in MISSIONS]}},
        {"type": "BoostManager", "fields": {
            "flyingBoostDatas": [{"multiplier": 2, "duration": 60}, {"multiplier": 2, "duration": 180}, {"multiplier": 3, "duration": 120}],
            "spawnPoints": ["@LongGameHud." + n + ":BoostSpawnPoint" for n in ["SpawnLeft", "SpawnRight", "SpawnTop", "SpawnBottom"]],
            "delayBetweenSpawns": 90}}])


def perk_button_template():
    lines = [obj(n, [rect(pos, sz), image("panel", GREEN, raycast=False)], active=False)
             for n, pos, sz in [("RightLine", (85, 0), (50, 12)), ("LeftLine", (-85, 0), (50, 12)),
                                ("TopLine", (0, 75), (12, 50)), ("DownLine", (0, -75), (12, 50))]]
    p = "@PerkButton"
    return {"type": "Scene", "name": "perk_button", "objects": [obj("PerkButton", [
        rect((0, 0), (120, 120)), image("button_grey"), {"type": "Button"},
        {"type": "PerkButton", "fields": {"selectedGO": p + ".Selected", "unselectedGO": p + ".Unselected", "unlockedGO": p + ".Unlocked",
                                          "myIcon": p + ".Icon:Image", "rightLine": p + ".RightLine", "leftLine": p + ".LeftLine",
                                          "topLine": p + ".TopLine", "downLine": p + ".DownLine"}}], [
        obj("Unselected", [rect((0, 0), (120, 120)), image("panel", "#00000000", raycast=False)]),
        obj("Selected", [rect((0, 0), (136, 136)), image("panel", "#FFFFFF50", raycast=False)], active=False),
        obj("Unlocked", [rect((0, 0), (120, 120)), image("button_green", raycast=False)], active=False),
        obj("Icon", [rect((0, 0), (84, 84)), image("icon_star", raycast=False)])] + lines)]}


def flying_boost_template():
    # Four points across the screen from the spawn point: five seconds of flight.
    return {"type": "Scene", "name": "flying_boost", "objects": [obj("FlyingBoost", [
        rect((0, 0), (170, 170)), image("button_green"), {"type": "Button"},
        {"type": "FlyingBoost", "fields": {"multiplier": "@FlyingBoost.Factor:Text",
                                           "waypoints": [[-90, 0, 0], [300, 120, 0], [650, -80, 0], [1000, 60, 0]]}}], [
        obj("Coin", [rect((0, 15), (90, 90)), image("icon_coin", raycast=False)]),
        label("Factor", "2x", (0, -50), (170, 60), 44)])]}


def main():
    scene = {"type": "Scene", "name": "longgame", "objects": [
        long_game_managers(), long_game_hud(), mission_popup(), perks_panel(), next_run_infos(), flying_boost_popup(),
        fake_rv_popup(), offline_gains(), screen_after_reset()]}
    out = {
        "scenes/Ascentia/longgame.json": scene,
        "scenes/templates/perk_button.json": perk_button_template(),
        "scenes/templates/flying_boost.json": flying_boost_template(),
    }
    for rel, data in out.items():
        with open(os.path.join(ROOT, rel), "w") as f:
            f.write(json.dumps(data, indent=1) + "\n")
        print("wrote content/" + rel)


if __name__ == "__main__":
    main()
