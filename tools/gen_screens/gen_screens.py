#!/usr/bin/env python3
# Writes the upgrade screens of the production view (content/scenes/Ascentia/upgrades.json): the tab strip,
# the surface and underground page lists with their buttons, the global upgrades and the new-pyramid popup,
# laid out for the 1080x1920 portrait canvas, and the two global upgrade tables. Run it after changing the
# layout:
#   python3 tools/gen_screens/gen_screens.py
import json, os
C = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')


def dump(path, obj):
    full = os.path.join(C, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(obj, f, indent=1)
        f.write('\n')


PANEL = 'UpgradesPanel'
STRIP = f'{PANEL}.TabStrip'
STRIP_H = 500      # tab row on top, pages below
ROW_H = 110
PAGE_H = STRIP_H - ROW_H
PAGE_W = 1040

# Pages: (facility, [(button kind, class)]), in scroll order from the top.
SURFACE = [('Houses', ['Frequency'] * 4), ('Desk', ['Quality']), ('Organs', ['Speed', 'Quality', 'Speed']),
           ('Salt', ['Speed', 'Quality', 'Speed']), ('Wrap', ['Speed', 'Quality', 'Speed']), ('Altar', ['Quality'] * 2)]
UNDERGROUND = [('Negotiation', [('gainsMultiply', 'Mafia_UpgradeButton')]),
               ('MoneyStore', [('Capacity', 'Storage_UpgradeButton')]),
               ('Laundry', [('Quality', 'UpgradeButton'), ('Speed', 'UpgradeButton')])]


def rect(pos, size, amin=(0.5, 0.5), amax=None, pivot=None):
    f = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def image(sprite, color=None, raycast=True):
    f = {"sprite": sprite}
    if color: f["color"] = color
    if not raycast: f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def text(t, size, color=None):
    f = {"text": t, "fontSize": size, "raycastTarget": False}
    if color: f["color"] = color
    return {"type": "Text", "fields": f}


def obj(id, comps=None, children=None, active=None):
    o = {"id": id}
    if active is not None: o["active"] = active
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def upgrade_button(path, id, kind, cls, pos, w=505, h=150):
    p = f'@{path}.{id}'
    slices = [obj(f'S{i}', [rect([-150 + i * 52, -62], [46, 12]), image('panel', '#3A3F4AFF', raycast=False)]) for i in range(5)]
    kids = [
        # Sized to read in the smallest window, where the canvas is at 62 % of the 540x960 size: two value
        # lines fill the room left of the buy button (the store's long capacity line may wrap there).
        obj('Icon', [rect([-215, 42], [50, 50]), image('icon_star', raycast=False)]),
        obj('Title', [rect([-50, 44], [270, 44]), text(kind, 34)]),
        obj('Level', [rect([180, 44], [130, 44]), text('LV 1', 32, '#FFE082FF')]),
        obj('Value', [rect([-63, -14], [366, 66]), text('', 26)]),
        obj('Bar', [rect([0, 0], [10, 10]), {"type": "BarController", "fields": {
            "slices": [f'{p}.Bar.S{i}:Image' for i in range(5)], "lightColor": "#FFC107FF", "darktColor": "#3A3F4AFF"}}], slices),
        obj('Buy', [rect([183, -28], [124, 70]), image('button_green', raycast=False)],
            [obj('Price', [rect([0, 0], [118, 70]), text('0', 30)])]),
        obj('Max', [rect([228, 45], [32, 32]), image('icon_star', '#FFD54FFF', raycast=False)], active=False),
        obj('Locked', [rect([0, 0], [w, h]), image('panel', '#101218FF', raycast=False)],
            [obj('Padlock', [rect([-150, 0], [70, 70]), image('icon_lock', raycast=False)]),
             obj('Caption', [rect([-10, 35], [260, 44]), text('New spot', 34)]),
             obj('BuySpot', [rect([120, -25], [220, 70]), image('button_green', raycast=False)],
                 [obj('BuyPrice', [rect([0, 0], [210, 70]), text('0', 30)])])], active=False),
    ]
    comps = [rect(pos, [w, h]), image('panel', '#2A2F3AF0'), {"type": "Button"},
             {"type": cls, "fields": {"myUpgradeType": kind, "button": f'{p}:Button', "priceText": f'{p}.Buy.Price:Text',
              "tittleText": f'{p}.Title:Text', "levelText": f'{p}.Level:Text', "valueText": f'{p}.Value:Text',
              "buyPriceText": f'{p}.Locked.BuySpot.BuyPrice:Text', "myIcon": f'{p}.Icon:Image',
              "upgradeButtonImage": f'{p}.Buy:Image', "buyButtonImage": f'{p}.Locked.BuySpot:Image',
              "activeColor": "#4CC759FF", "barController": f'{p}.Bar:BarController', "lockedUpgrade": f'{p}.Locked',
              "maxLv": f'{p}.Max'}}]
    return obj(id, comps, kids)


SLOTS = [(-262, 60), (262, 60), (-262, -110), (262, -110)]


# Facility names where the page's object name differs.
FACILITY_NAMES = {'MoneyStore': 'Money store'}


def page(list_path, name, index, child, buttons):
    p = f'@{list_path}.Content.{name}'
    kids = [obj('Title', [rect([0, PAGE_H / 2 - 28], [600, 50]), text(name, 40)])]
    for i, b in enumerate(buttons):
        kind, cls = b if isinstance(b, tuple) else (b, 'UpgradeButton')
        kids.append(upgrade_button(p[1:], f'Slot{i}', kind, cls, SLOTS[i]))
    comps = [rect([0, -child * PAGE_H], [PAGE_W, PAGE_H]), image('panel', '#1B1F27F2'),
             {"type": "FacilityUpgrades_Screen", "fields": {"title": f'{p}.Title:Text', "index": index, "facilityName": FACILITY_NAMES.get(name, name),
              "upgradeButtons": [f'{p}.Slot{i}:{(b[1] if isinstance(b, tuple) else "UpgradeButton")}' for i, b in enumerate(buttons)]}}]
    return obj(name, comps, kids)


def page_list(id, pages):
    path = f'{STRIP}.{id}'
    n = len(pages) - 1
    content = obj('Content', [rect([0, 0], [PAGE_W, PAGE_H])],
                  [page(path, name, n - i, i, b) for i, (name, b) in enumerate(pages)])
    return obj(id, [rect([0, -ROW_H / 2], [PAGE_W, PAGE_H]), {"type": "CanvasGroup"}, {"type": "RectMask"},
                    {"type": "PageScroller", "fields": {"vertical": True, "content": f'@{path}.Content:RectTransform'}}],
               [content])


def tab(i, label=None):
    g = label is not None
    id = 'Tab_Global' if g else f'Tab_{i}'
    p = f'@{STRIP}.Row.{id}'
    kids = [obj('Content', [rect([0, 0], [220, 96])],
                [obj('Icon', [rect([-45, 0], [64, 64]), image('icon_star' if g else 'icon_pyramid', raycast=False)]),
                 obj('Number', [rect([35, 0], [110, 60]), text(label or str(i + 1), 40)])])]
    fields = {"pyramidIcon": f'{p}.Content.Icon:Image', "tabBG": f'{p}:Image', "numberText": f'{p}.Content.Number:Text',
              "content": f'{p}.Content', "isGlobal": g}
    call = 'OnClickGlobal' if g else 'OnClick'
    return obj(id, [rect([-405 + 270 * i, 0], [240, 96]), image('button_grey'),
                    {"type": "Button", "fields": {"onClick": [{"target": f'{p}:Tab', "call": call}]}},
                    {"type": "Tab", "fields": fields}], kids)


def popup():
    p = f'@{PANEL}.PyramidPopup'
    return obj('PyramidPopup', [rect([0, 100], [PAGE_W - 200, PAGE_H]), image('panel', '#1B1F27F2'), {"type": "CanvasGroup"},
                                {"type": "BuyNewPyramid", "fields": {"priceText": f'{p}.Buy_Pyramid.Price:Text',
                                 "canvasGroup": f'{p}:CanvasGroup', "buttonBg": f'{p}.Buy_Pyramid:Image',
                                 "enableColor": "#4CC759FF", "disableColor": "#8A8F99FF"}}],
               [obj('Title', [rect([0, 110], [700, 60]), text('Buy this pyramid', 40)]),
                obj('Padlock', [rect([0, 20], [90, 90]), image('icon_lock', raycast=False)]),
                obj('Buy_Pyramid', [rect([0, -100], [360, 110]), image('button_green'),
                                    {"type": "Button", "fields": {"onClick": [{"target": f'{p}:BuyNewPyramid', "call": "On_Click"}]}}],
                    [obj('Coin', [rect([-120, 0], [56, 56]), image('icon_coin', raycast=False)]),
                     obj('Price', [rect([30, 0], [240, 90]), text('0', 40)])])], active=False)


def global_panel():
    p = f'{STRIP}.GlobalUpgrades'  # upgrade_button adds the @
    return obj('GlobalUpgrades', [rect([0, -ROW_H / 2], [PAGE_W, PAGE_H])],
               [bound(upgrade_button(p, 'OfflineGains', 'offlineTime', 'UpgradeButton', [0, 60], w=700), '@Upgrades.OfflineGainsTable:Upgradable'),
                bound(upgrade_button(p, 'BuilderSpeed', 'builderSpeed', 'UpgradeButton', [0, -110], w=700), '@Upgrades.BuilderSpeedTable:Upgradable')])


def bound(button, upgradable):
    button["components"][3]["fields"]["upgradable"] = upgradable
    return button


strip = obj('TabStrip', [rect([0, -390], [1080, STRIP_H], amin=(0.5, 0), pivot=(0.5, 0)), image('panel', '#5B8DB8FF'), {"type": "CanvasGroup"}],
            [obj('Skirt', [rect([0, -STRIP_H / 2 - 150], [1080, 300]), image('panel', '#5B8DB8FF')]),
             obj('Row', [rect([0, STRIP_H / 2 - ROW_H / 2], [1080, ROW_H])], [tab(0), tab(1), tab(2), tab(3, 'ALL')]),
             page_list('SurfacePages', SURFACE), page_list('UndergroundPages', UNDERGROUND), global_panel()])
panel = obj(PANEL, [{"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 1, "sortOrder": 6}},
                    rect([0, 0], [0, 0], amin=(0, 0), amax=(1, 1)), {"type": "CanvasGroup"}], [strip, popup()], active=False)

G = f'@{STRIP}.GlobalUpgrades'
manager = obj('Upgrades', [
    {"type": "UpgradesManager", "fields": {
        "surfaceScrollRect": f'@{STRIP}.SurfacePages:PageScroller', "undergroundScrollRect": f'@{STRIP}.UndergroundPages:PageScroller',
        "surfaceContentScroll": f'@{STRIP}.SurfacePages.Content:RectTransform',
        "undergroundContentScroll": f'@{STRIP}.UndergroundPages.Content:RectTransform',
        "surfaceFacilityUpgrades_Screens": [f'@{STRIP}.SurfacePages.Content.{n}:FacilityUpgrades_Screen' for n, _ in SURFACE],
        "undergroundFacilityUpgrades_Screens": [f'@{STRIP}.UndergroundPages.Content.{n}:FacilityUpgrades_Screen' for n, _ in UNDERGROUND],
        "tabsCanvasGroup": f'@{STRIP}:CanvasGroup', "canvasGroup": f'@{PANEL}:CanvasGroup',
        "offlineGainsButton": f'{G}.OfflineGains:UpgradeButton', "builderSpeedButton": f'{G}.BuilderSpeed:UpgradeButton',
        "buildingScreens": [{"managers": [f'@P{i + 1}:AreaManager', '@U1:AreaManager']} for i in range(3)]}},
    {"type": "TabManager", "fields": {
        "tabs": [f'@{STRIP}.Row.Tab_{i}:Tab' for i in range(3)] + [f'@{STRIP}.Row.Tab_Global:Tab'],
        "bgColor": f'@{STRIP}:Image', "lockSprite": "sprite:icon_lock", "pyramidSprite": "sprite:icon_pyramid",
        "container": f'@{STRIP}:RectTransform', "mediumSurfaceColor": "#5B8DB8FF", "mediumUndergroundColor": "#5E4B7AFF",
        "greenTabColor": "#5FA35FFF", "orangeTabColor": "#D98C3FFF",
        "surfaceUpgradesGroup": f'@{STRIP}.SurfacePages:CanvasGroup', "undergroundUpgradesGroup": f'@{STRIP}.UndergroundPages:CanvasGroup',
        "surfaceVerticalScrollSnap": f'@{STRIP}.SurfacePages:PageScroller',
        "undergroundVerticalScrollSnap": f'@{STRIP}.UndergroundPages:PageScroller',
        "upHeight": 130, "downHeight": -390, "pyramidPopup": f'@{PANEL}.PyramidPopup:BuyNewPyramid'}}],
    [obj('OfflineGainsTable', [{"type": "Upgradable", "fields": {"upgradesSO": "asset:upgrades/offline_gains"}}]),
     obj('BuilderSpeedTable', [{"type": "Upgradable", "fields": {"upgradesSO": "asset:upgrades/builder_speed"}}])])
for n, t in (('offline_gains', 'offlineTime'), ('builder_speed', 'builderSpeed')):
    dump(f'assets/upgrades/{n}.json', {"type": "UpgradesSO", "name": n, "fields": {"curveSO": "asset:curves",
         "upgradesInfo": {"name": n.replace('_', ' ').capitalize(), "description": n, "consumableType": "CleanMoney",
                          "upgrades": [{"type": t, "level": 0, "price": [0], "values": [1], "aditionalValueText": "x"}]},
         "intArray_Value": [], "intArray_Price": []}})
dump('scenes/Ascentia/upgrades.json', {"type": "Scene", "name": "upgrades", "objects": [manager, panel]})
print("wrote the upgrade screens")
