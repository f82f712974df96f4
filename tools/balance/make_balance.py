#!/usr/bin/env python3
# Writes the phase balance and the boost kinds into assets/data from a few pacing
# parameters. Tune the parameters, run this, then check the pacing with
# `orvane-sim play` (see the README). The data files are what the game reads.
import json, math, os, sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'data')
PARAMS = dict(
    cost0=4.0,           # unlock price of phase 2 is cost0 * costGrowth
    costGrowth=5.0,     # unlock price ratio between neighbouring phases
    roi0=4.0,            # seconds a level of phase 1 takes to pay for itself
    roiGrowth=1.5,      # growth of that payback time per phase
    levelFactor0=1.07,   # level-up price growth of phase 1 ...
    levelFactorStep=0.005,  # ... rising by this much per phase
    helperCost=100.0,     # hiring price in units of the phase's base cost
    helperCost1=1000.0,   # hiring price of phase 1's helper
    helperGrowth=1.6,    # training price growth per helper level
    bonusK=20.0,          # bonus price in units of base cost x factor^(bonusPower x level)
    bonusPower=2.0,
    # Price to complete project 1 ... A person who plays half-hour sessions with breaks
    # of an hour comes back from the first break to a helper-run project that has earned
    # some billions while away: at 3e9 the project was complete after 38 to 49 minutes of
    # play (`orvane-sim play --player person`, seeds 1-8), short of the 45 to 90 the first
    # project should take. At 1.5e10 it takes 48 to 65; the first prestige, which asks
    # for earnings and not for this price, still comes within four hours.
    complete0=1.5e10,
    completeGrowth=7.0,  # ... and its growth per project
    projectCost0=1e10,    # world-map price of project 2 ...
    projectCostGrowth=7.0,  # ... and its growth per project
)
for arg in sys.argv[1:]:
    key, value = arg.split('=')
    PARAMS[key] = float(value)
P = PARAMS

def dump(name, obj):
    with open(os.path.join(OUT, name), 'w', encoding='utf-8') as f:
        json.dump(obj, f, ensure_ascii=False, indent=2)
        f.write('\n')

def sig3(x):
    v = float(f"{x:.3g}")
    if v < 1000 and v.is_integer():
        return int(v)
    # Whole numbers are written as such while a double holds them exactly.
    return int(v) if 1000 <= v < 2 ** 53 and v.is_integer() else v

def exact(n):
    return n if n < 2 ** 53 else float(n)

TIMES = [1, 3, 6, 12, 24, 45, 90, 180, 300, 600, 900, 1800, 3600, 5400, 7200]
E = 'emoji:'
# (type, isGlobal, multiplier, duration, availableAtLevel, cooldown, name, description, icon)
# The screen adds " for <duration>" and the cooldown to the description.
ABILITIES = [
    ("Output", False, 2, 30, 3, 1800, "Quick Start", "Doubles this phase's output", "⚡"),
    ("ProductionSpeed", False, 2, 30, 3, 1800, "Rush Hour", "Doubles this phase's speed", "🏃"),
    ("Output", True, 1.5, 45, 5, 2400, "Team Spirit", "Raises the output of all phases by 50%", "🤝"),
    ("PhaseCost", True, 0.5, 60, 5, 3600, "Bulk Buying", "Halves the price of every phase level-up", "🏷️"),
    ("Output", False, 2, 45, 5, 2400, "Double Shift", "Doubles this phase's output", "🌙"),
    ("ProductionSpeed", False, 2, 45, 5, 2400, "Fast Track", "Doubles this phase's speed", "🚀"),
    ("TrainingCost", True, 0.5, 60, 5, 3600, "Mentoring", "Halves the price of helper training", "🎓"),
    ("Output", True, 1.5, 60, 5, 3000, "Community Day", "Raises the output of all phases by 50%", "🎉"),
    ("HelicopterFrequency", True, 2, 120, 5, 3600, "Supply Run", "Delivery trucks arrive twice as often", "🚚"),
    ("Output", False, 2, 60, 5, 3000, "Full Steam", "Doubles this phase's output", "🔥"),
    ("TappingMainWindow", False, 5, 30, 5, 2400, "Helping Hands", "Tap the project picture to earn extra", "👆"),
    ("ProductionSpeed", False, 2, 60, 5, 3000, "Smooth Running", "Doubles this phase's speed", "⚙️"),
    ("DonationFrequency", True, 2, 120, 5, 3600, "Open Doors", "Donations arrive twice as often", "💝"),
    ("Output", True, 1.5, 45, 5, 3600, "Shared Effort", "Raises the output of all phases by 50%", "🌍"),
    ("Output", False, 2, 60, 5, 3600, "Final Push", "Doubles this phase's output", "🏁"),
]
assert len(ABILITIES) == 15

phases = []
for n in range(1, 16):
    base_cost = sig3(P['cost0'] * P['costGrowth'] ** (n - 1))
    time = TIMES[n - 1]
    base_output = sig3(max(1, base_cost * time / (P['roi0'] * P['roiGrowth'] ** (n - 1))))
    factor = round(P['levelFactor0'] + P['levelFactorStep'] * (n - 1), 3)
    a = ABILITIES[n - 1]
    bonus_types = [(10, False, "Output", 2), (25, False, "ProductionSpeed", 2),
                   (50, False, "Output", 3),
                   (100, True, "ProductionSpeed", 1.25) if n == 8 else (100, True, "Output", 1.5)]
    phases.append({
        "baseCost": base_cost,
        "baseOutput": base_output,
        "costIncreaseFactor": factor,
        "time": time,
        "helper": {
            "baseCost": sig3(P['helperCost1'] if n == 1 else base_cost * P['helperCost']),
            "costIncreaseFactor": P['helperGrowth'],
            "multipliers": [1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 2.0],
            "ability": {
                "availableAtLevel": a[4], "duration": a[3], "cooldown": a[5], "isGlobal": a[1],
                "multiplierType": a[0], "multiplier": a[2], "name": a[6], "description": a[7],
                "icon": E + a[8],
            },
        },
        "bonuses": [{"level": lvl, "cost": sig3(P['bonusK'] * base_cost * factor ** (P['bonusPower'] * lvl)), "isGlobal": g,
                     "multiplierType": t, "multiplier": m} for (lvl, g, t, m) in bonus_types],
    })
dump('phases.json', {"phases": phases})

# (shopItemId, multiplier, duration, title, description, icon, colour, shop, ad)
BOOSTS = [
    ("Boost2x1h", 2, 3600, "Power Hour", "Doubles all earnings", "⚡", "Yellow", True, False),
    ("Boost2x4h", 2, 14400, "Long Shift", "Doubles all earnings", "🔋", "Green", True, False),
    ("Boost3x1h", 3, 3600, "Triple Time", "Triples all earnings", "🚀", "Blue", True, False),
    ("Boost5x30m", 5, 1800, "Big Push", "Multiplies all earnings by 5", "🔥", "Orange", True, False),
    ("Boost10x15m", 10, 900, "Mega Rush", "Multiplies all earnings by 10", "🌟", "Purple", True, False),
    ("AdReward", 2, 14400, "Thank You Boost", "Thank you for watching! Doubles all earnings for 4 hours", "🎬", "Red", False, True),
    ("DoubleUp", 2, 0, "Double Up", "Doubles all earnings, permanently", "💎", "Silver", True, False),
]
dump('boosts.json', {"boosts": [
    {"duration": d, "multiplierType": "Output", "multiplier": m, "title": t, "description": desc,
     "availableInShop": shop, "availableAsAdReward": ad, "shopItemId": sid,
     "icon": E + ic, "iconReward": E + ic, "iconLarge": E + ic, "colour": col}
    for (sid, m, d, t, desc, ic, col, shop, ad) in BOOSTS]})

dump('currency.json', {"mainCurrency": "KelmoCoin", "superCurrency": "KelmoGems",
                       "prestigeCurrency": "Volunteers", "prestigeCurrencySingular": "Volunteer"})


# Project prices: only the numbers are written; the texts of each project file stay.
with open(os.path.join(OUT, 'projects.json'), encoding='utf-8') as f:
    order = json.load(f)['projects']
for k, name in enumerate(order, start=1):
    path = os.path.join(OUT, 'projects', name)
    with open(path, encoding='utf-8') as f:
        project = json.load(f)
    project['cost'] = 0 if k == 1 else sig3(P['projectCost0'] * P['projectCostGrowth'] ** (k - 2))
    project['costToComplete'] = sig3(P['complete0'] * P['completeGrowth'] ** (k - 1))
    dump(os.path.join('projects', name), project)
