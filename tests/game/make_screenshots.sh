#!/bin/sh
# Makes the README's screenshots: headless runs of the game at 1080 x 1920 on data folders
# prepared here (with orvane-save), compressed with pngquant into docs/screenshots/.
#   tests/game/make_screenshots.sh [BUILD_DIR]   (default: build/release)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
game=$build/app/main/orvane
save=$build/tools/save/orvane-save
backend=$build/server/orvane-backend
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Runs a screenshot script (OUT stands for the picture folder) on a data folder.
shoot() {
    data=$1
    script=$2
    shift 2
    sed "s#OUT#$work/png#g" "$root/tests/game/screenshots/$script" >"$work/$script"
    "$game" --headless --data-dir "$data" --width 1080 --height 1920 --script "$work/$script" "$@" \
        >"$work/$script.log" 2>&1 || { cat "$work/$script.log"; exit 1; }
}

# Edits a data folder's save with a Python expression over the JSON `s`.
edit_save() {
    data=$1
    "$save" to-json "$data/saveData.gd" >"$work/save.json"
    python3 - "$work/save.json" "$2" <<'PY'
import json, sys
path, code = sys.argv[1], sys.argv[2]
s = json.load(open(path))
exec(code)
json.dump(s, open(path, "w"))
PY
    "$save" from-json "$work/save.json" "$data/saveData.gd"
}

mkdir -p "$work/png"
shoot "$work/splash" splash.txt --offline
shoot "$work/new" new_game.txt --skip-splash
shoot "$work/tutorial" tutorial.txt --skip-splash

# Ten phases open, helpers on the first six, some bonuses bought, a good balance. The local
# save is made a moment newer than the backend's copy, so it is the one loaded.
later='
p = s["projects"][0]["phases"]
levels = [160, 120, 100, 80, 60, 50, 40, 30, 20, 10]
helpers = [5, 4, 3, 2, 1, 1]
for i, level in enumerate(levels):
    p[i]["level"] = level
for i, h in enumerate(helpers):
    p[i]["helperLevel"] = h
for i in range(3):
    p[i]["bonusesPurchased"][0] = True
p[0]["bonusesPurchased"][1] = True
p[0]["helperAbility_TimeRemaining"] = 20.0
s["data"]["currencyTotals"][0] = 2.5e6
for t in s["data"]["lastActiveTimes"]:
    t["value"] += 2 * 10**7
'
cp -r "$work/new" "$work/later"
edit_save "$work/later" "$later"
player=$(sed -n 's/^Player ID: //p' "$work/new_game.txt.log" | tail -n 1)
"$backend" grant --db "$work/later/backend.db" --player "$player" --item Boost2x1h \
    --catalog "$root/assets/data/catalog.json" >/dev/null
"$backend" grant --db "$work/later/backend.db" --player "$player" --item Boost5x30m \
    --catalog "$root/assets/data/catalog.json" >/dev/null
shoot "$work/later" later_game.txt --skip-splash

# The bar's markers: an achievement level to claim and project 1 ready for a reset as well.
cp -r "$work/later" "$work/menu"
edit_save "$work/menu" '
s["data"]["trucksCollected"] = 30
s["data"]["totalsEarnedThisPrestige"] = [2e11]
for t in s["data"]["lastActiveTimes"]:
    t["value"] += 2 * 10**7
'
shoot "$work/menu" menu_markers.txt --skip-splash

# A delivery truck comes within a minute and is tapped.
cp -r "$work/later" "$work/truck"
shoot "$work/truck" truck.txt --skip-splash

# Two minutes away, offline.
cp -r "$work/later" "$work/away"
edit_save "$work/away" '
for t in s["data"]["lastActiveTimes"]:
    t["value"] -= 120 * 10**7
s["projects"][0]["phases"][0]["helperAbility_TimeRemaining"] = 0.0
'
shoot "$work/away" welcome_back.txt --skip-splash --offline

# Twenty minutes away, logged in: a donation, a video-reward offer and the welcome back, and
# charity films from the embedded backend.
cp -r "$work/later" "$work/films"
edit_save "$work/films" '
for t in s["data"]["lastActiveTimes"]:
    t["value"] -= 1200 * 10**7
s["projects"][0]["phases"][0]["helperAbility_TimeRemaining"] = 0.0
'
# The backend's copy, written when the earlier run quit, is newer than the edited one: drop it,
# so the local copy with its twenty minutes away is the one loaded.
python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("DELETE FROM user_data"); db.commit()' \
    "$work/films/backend.db"
shoot "$work/films" films.txt --skip-splash

# Gems owed from a failed grant, offline: two cards in the stack.
cp -r "$work/later" "$work/owed"
edit_save "$work/owed" 's["data"]["unclaimedGems"] = 25'
shoot "$work/owed" popups.txt --skip-splash --offline

# The settings, with the developer switches, over the game under way.
cp -r "$work/later" "$work/settings"
shoot "$work/settings" settings.txt --skip-splash --offline --developer
# The statistics: phase 2 below its next bonus and waiting for a tap, and a record with
# income on most of the last fortnight (local days, as the game counts them).
cp -r "$work/later" "$work/statistics"
edit_save "$work/statistics" '
s["projects"][0]["phases"][1]["level"] = 42
s["projects"][0]["phases"][1]["helperLevel"] = 0
for t in s["data"]["lastActiveTimes"]:
    t["value"] += 2 * 10**7
'
python3 - "$work/statistics/statistics.json" <<'PY'
import datetime, json, sys
today = (datetime.date.today() - datetime.date(1970, 1, 1)).days
earned = [0, 1.2e5, 3.4e5, 0, 8.1e5, 1.9e6, 2.4e6, 0, 3.3e6, 5.2e6, 4.1e6, 6.8e6, 9.5e6]
days = [{"day": today - 13 + i, "earned": e} for i, e in enumerate(earned) if e > 0]
json.dump({"lifetimeEarnings": 4.2e7, "projectEarnings": [4.2e7], "secondsPlayed": 93780,
           "trucksTapped": 57, "missionsFinished": 6, "resets": 1,
           "bestIncomePerSecond": 61200, "days": days}, open(sys.argv[1], "w"))
PY
shoot "$work/statistics" statistics.txt --skip-splash --offline
# Achievements on the later game: some levels paid, some waiting.
cp -r "$work/later" "$work/achieved"
edit_save "$work/achieved" '
s["data"]["totalEarningsAllTime"] = 4.2e6
s["data"]["highestEverMainCurrency"] = 2.5e6
s["data"]["trucksCollected"] = 14
s["data"]["achievementsClaimedLevels"] = [1, 2, 3, 1, 2]
for t in s["data"]["lastActiveTimes"]:
    t["value"] += 2 * 10**7
'
shoot "$work/achieved" achievements.txt --skip-splash
# Project 1 built to phase 12 with its funds global, and the money to complete it.
cp -r "$work/later" "$work/complete"
edit_save "$work/complete" '
p = s["projects"][0]["phases"]
for i in range(12):
    p[i]["level"] = max(p[i]["level"], 30 - i)
for i in range(9):
    p[i]["helperLevel"] = max(p[i]["helperLevel"], 1)
s["data"]["currencyTotals"][0] = 5e12
for t in s["data"]["lastActiveTimes"]:
    t["value"] += 2 * 10**7
'
shoot "$work/complete" completion.txt --skip-splash
# The relief screen's offers on a new game, then a legendary mission (seed 1) that has run its
# time, collected: its first reward.
# Relief opens once project 2 is bought and its phase 5 levelled.
second_bought='
import copy
second = copy.deepcopy(s["projects"][0])
second["isPurchased"] = True
second["isGlobal"] = False
for phase in second["phases"]:
    phase["level"] = 0
    phase["helperLevel"] = 0
second["phases"][4]["level"] = 1
s["projects"].append(second)
'
cp -r "$work/new" "$work/relief"
edit_save "$work/relief" "$second_bought"'
for t in s["data"]["lastActiveTimes"]:
    t["value"] += 2 * 10**7
'
shoot "$work/relief" relief.txt --skip-splash
cp -r "$work/new" "$work/ready"
edit_save "$work/ready" "$second_bought"'
s["data"]["activeDisaster"] = {"seed": 1, "timeRemaining": 0.0}
s["data"]["disasterSeeds"] = []
for t in s["data"]["lastActiveTimes"]:
    t["value"] += 2 * 10**7
'
shoot "$work/ready" relief_rewards.txt --skip-splash

# The shop on the later game: a gem pack bought through the test store.
cp -r "$work/later" "$work/shop"
shoot "$work/shop" shop.txt --skip-splash

# The world map: five projects bought, four completed, the money for the fifth, on project 1.
cp -r "$work/new" "$work/map"
edit_save "$work/map" '
import copy
first = s["projects"][0]
for n in range(2, 5):
    r = copy.deepcopy(first)
    r["projectNumber"] = n
    s["projects"].append(r)
for r in s["projects"]:
    r["isPurchased"] = True
    r["isCompleted"] = True
    r["phases"][0]["level"] = 25
d = s["data"]
d["currencyTotals"] = [5e12, 2e9, 1e9, 5e8]
d["totalsEarnedThisPrestige"] = [5e12, 2e9, 1e9, 5e8]
t = d["lastActiveTimes"][0]["value"] + 2 * 10**7
d["lastActiveTimes"] = [{"value": t - k * 600 * 10**7} for k in range(4)]
'
shoot "$work/map" world_map.txt --skip-splash

for png in "$work"/png/*.png; do
    pngquant --force --quality 60-85 --output "$out/$(basename "$png")" "$png"
done
ls -l "$out"
