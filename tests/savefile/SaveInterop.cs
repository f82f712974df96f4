// The save records as the C# game declares them, compiled into an assembly named
// Assembly-CSharp, and a driver that reads and writes save files with BinaryFormatter.
//   dump FILE   prints every value of the save in FILE as canonical text
//   write FILE  writes a save of known values to FILE and prints it as canonical text
// Floats and doubles print as their bit patterns, so no number formatting can differ.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public struct JsonDateTime {
    public long value;
}

[Serializable]
public class PhaseSaveData {
    public int level;
    public int helperLevel;
    public bool inProgress;
    public float fractionOfCycleRemaining;
    public bool[] bonusesPurchased;
    public float helperAbility_TimeRemaining;
    public float helperAbility_CooldownTimeRemaining;
}

[Serializable]
public class DisasterSaveData {
    public int seed;
    public float timeRemaining;
}

[Serializable]
public class TimedBoostSaveData {
    public int boostIndex;
    public bool isAdReward;
    public JsonDateTime timeStartedConvertedForSaving;
}

[Serializable]
public class ProjectSaveData {
    public double pendingWelcomeBackCurrency;
    public int timesReset;
    public bool isPurchased;
    public bool isCompleted;
    public bool wasCompleted;
    public bool isGlobal;
    public PhaseSaveData[] phases;
    private int projectNumber;

    public int Number { get { return projectNumber; } set { projectNumber = value; } }
}

[Serializable]
public class PlayerSaveDataToSave {
    public int versionNumber;
    public int unclaimedGems;
    public double totalEarningsAllTime;
    public double highestEverMainCurrency;
    public JsonDateTime lastPrestigeDate;
    public int currentProject = 1;
    public int trucksCollected;
    public int disastersCompleted;
    public float timeRemainingBeforeDisastersRepopulate;
    public List<int> disasterSeeds = new List<int>();
    public DisasterSaveData activeDisaster;
    public List<int> achievementsClaimedLevels = new List<int>();
    public List<TimedBoostSaveData> activeBoosts = new List<TimedBoostSaveData>();
    public JsonDateTime lastDonationTime;
    public List<double> currencyTotals = new List<double>();
    public List<double> totalsEarnedThisPrestige = new List<double>();
    public List<JsonDateTime> lastActiveTimes = new List<JsonDateTime>();
}

[Serializable]
public class PlayerSaveData {
    public bool hasLoadedOnce;
    public PlayerSaveDataToSave data = new PlayerSaveDataToSave();
    public List<ProjectSaveData> projects;
#pragma warning disable 169  // never set: the load-time copy is not stored
    private PlayerSaveData localSaveData;
#pragma warning restore 169
}

public static class SaveInterop {
    static StringBuilder text = new StringBuilder();

    static void Line(string key, object value) { text.Append(key).Append('=').Append(value).Append('\n'); }
    static string B(bool b) { return b ? "1" : "0"; }
    static string F(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString(); }
    static string D(double d) { return BitConverter.DoubleToInt64Bits(d).ToString(); }

    static void Ints(string key, List<int> list) {
        if (list == null) { Line(key, "null"); return; }
        Line(key, "[" + string.Join(",", list) + "]");
    }
    static void Doubles(string key, List<double> list) {
        if (list == null) { Line(key, "null"); return; }
        var parts = new List<string>();
        foreach (double d in list) parts.Add(D(d));
        Line(key, "[" + string.Join(",", parts) + "]");
    }

    static void Dump(PlayerSaveData save) {
        Line("hasLoadedOnce", B(save.hasLoadedOnce));
        PlayerSaveDataToSave d = save.data;
        Line("data.versionNumber", d.versionNumber);
        Line("data.unclaimedGems", d.unclaimedGems);
        Line("data.totalEarningsAllTime", D(d.totalEarningsAllTime));
        Line("data.highestEverMainCurrency", D(d.highestEverMainCurrency));
        Line("data.lastPrestigeDate", d.lastPrestigeDate.value);
        Line("data.currentProject", d.currentProject);
        Line("data.trucksCollected", d.trucksCollected);
        Line("data.disastersCompleted", d.disastersCompleted);
        Line("data.timeRemainingBeforeDisastersRepopulate", F(d.timeRemainingBeforeDisastersRepopulate));
        Ints("data.disasterSeeds", d.disasterSeeds);
        if (d.activeDisaster == null) {
            Line("data.activeDisaster", "null");
        } else {
            Line("data.activeDisaster.seed", d.activeDisaster.seed);
            Line("data.activeDisaster.timeRemaining", F(d.activeDisaster.timeRemaining));
        }
        Ints("data.achievementsClaimedLevels", d.achievementsClaimedLevels);
        Line("data.activeBoosts.count", d.activeBoosts.Count);
        for (int i = 0; i < d.activeBoosts.Count; ++i) {
            string k = "data.activeBoosts[" + i + "].";
            Line(k + "boostIndex", d.activeBoosts[i].boostIndex);
            Line(k + "isAdReward", B(d.activeBoosts[i].isAdReward));
            Line(k + "timeStartedConvertedForSaving", d.activeBoosts[i].timeStartedConvertedForSaving.value);
        }
        Line("data.lastDonationTime", d.lastDonationTime.value);
        Doubles("data.currencyTotals", d.currencyTotals);
        Doubles("data.totalsEarnedThisPrestige", d.totalsEarnedThisPrestige);
        var times = new List<string>();
        foreach (JsonDateTime t in d.lastActiveTimes) times.Add(t.value.ToString());
        Line("data.lastActiveTimes", "[" + string.Join(",", times) + "]");
        if (save.projects == null) {
            Line("projects", "null");
            return;
        }
        Line("projects.count", save.projects.Count);
        for (int i = 0; i < save.projects.Count; ++i) {
            ProjectSaveData p = save.projects[i];
            string k = "projects[" + i + "].";
            Line(k + "pendingWelcomeBackCurrency", D(p.pendingWelcomeBackCurrency));
            Line(k + "timesReset", p.timesReset);
            Line(k + "isPurchased", B(p.isPurchased));
            Line(k + "isCompleted", B(p.isCompleted));
            Line(k + "wasCompleted", B(p.wasCompleted));
            Line(k + "isGlobal", B(p.isGlobal));
            Line(k + "phases.count", p.phases == null ? 0 : p.phases.Length);
            for (int j = 0; p.phases != null && j < p.phases.Length; ++j) {
                PhaseSaveData ph = p.phases[j];
                string pk = k + "phases[" + j + "].";
                Line(pk + "level", ph.level);
                Line(pk + "helperLevel", ph.helperLevel);
                Line(pk + "inProgress", B(ph.inProgress));
                Line(pk + "fractionOfCycleRemaining", F(ph.fractionOfCycleRemaining));
                var bonuses = new List<string>();
                foreach (bool b in ph.bonusesPurchased) bonuses.Add(B(b));
                Line(pk + "bonusesPurchased", "[" + string.Join(",", bonuses) + "]");
                Line(pk + "helperAbility_TimeRemaining", F(ph.helperAbility_TimeRemaining));
                Line(pk + "helperAbility_CooldownTimeRemaining", F(ph.helperAbility_CooldownTimeRemaining));
            }
            Line(k + "projectNumber", p.Number);
        }
    }

    static JsonDateTime Time(long value) { var t = new JsonDateTime(); t.value = value; return t; }

    // Known values, away from every default, with lists past their first capacity.
    static PlayerSaveData Known() {
        var save = new PlayerSaveData();
        save.hasLoadedOnce = true;
        PlayerSaveDataToSave d = save.data;
        d.versionNumber = 1;
        d.unclaimedGems = 275;
        d.totalEarningsAllTime = 9.87654321e18;
        d.highestEverMainCurrency = 1.0 / 3.0;
        d.lastPrestigeDate = Time(132800000000000000L);
        d.currentProject = 3;
        d.trucksCollected = 12;
        d.disastersCompleted = 4;
        d.timeRemainingBeforeDisastersRepopulate = 3599.75f;
        for (int i = 0; i < 6; ++i) d.disasterSeeds.Add(1000003 * (i + 1) - 7);
        d.activeDisaster = new DisasterSaveData();
        d.activeDisaster.seed = -424242;
        d.activeDisaster.timeRemaining = 0.1f;
        d.achievementsClaimedLevels.Add(3);
        d.achievementsClaimedLevels.Add(0);
        d.achievementsClaimedLevels.Add(7);
        for (int i = 0; i < 5; ++i) {
            var boost = new TimedBoostSaveData();
            boost.boostIndex = i;
            boost.isAdReward = i % 2 == 1;
            boost.timeStartedConvertedForSaving = Time(132900000000000000L + i);
            d.activeBoosts.Add(boost);
        }
        d.lastDonationTime = Time(132950000000000001L);
        for (int i = 0; i < 3; ++i) {
            d.currencyTotals.Add(1.5e10 * (i + 1) + 0.25);
            d.totalsEarnedThisPrestige.Add(-0.0 + i * 2.75e11);
            d.lastActiveTimes.Add(Time(133000000000000000L + 10000000L * i));
        }
        save.projects = new List<ProjectSaveData>();
        for (int n = 1; n <= 3; ++n) {
            var p = new ProjectSaveData();
            p.pendingWelcomeBackCurrency = n == 2 ? 12345.5 : 0;
            p.timesReset = n - 1;
            p.isPurchased = true;
            p.isCompleted = n == 1;
            p.wasCompleted = n == 2;
            p.isGlobal = n == 1;
            p.phases = new PhaseSaveData[15];
            for (int j = 0; j < 15; ++j) {
                var ph = new PhaseSaveData();
                ph.level = j == 0 ? 100 * n : j * n;
                ph.helperLevel = j % 3;
                ph.inProgress = j % 2 == 0;
                ph.fractionOfCycleRemaining = j / 16.0f;
                ph.bonusesPurchased = new bool[] { j > 2, j > 5, j > 9, j > 13 };
                ph.helperAbility_TimeRemaining = j * 0.5f;
                ph.helperAbility_CooldownTimeRemaining = 600f - j;
                p.phases[j] = ph;
            }
            p.Number = n;
            save.projects.Add(p);
        }
        return save;
    }

    public static int Main(string[] args) {
        if (args.Length != 2 || (args[0] != "dump" && args[0] != "write")) {
            Console.Error.WriteLine("usage: dump FILE | write FILE");
            return 2;
        }
        try {
            var formatter = new BinaryFormatter();
            PlayerSaveData save;
            if (args[0] == "dump") {
                using (var stream = File.OpenRead(args[1])) save = (PlayerSaveData)formatter.Deserialize(stream);
            } else {
                save = Known();
                using (var stream = File.Create(args[1])) formatter.Serialize(stream, save);
            }
            Dump(save);
            Console.Out.Write(text.ToString());
            return 0;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}
