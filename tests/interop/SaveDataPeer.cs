// The .NET side of the save-file interop tests: writes and reads SaveData with the real BinaryFormatter.
// Compiled as Assembly-CSharp.exe so the record's assembly has the name the game writes.
//
//   mono Assembly-CSharp.exe write <save-file> <fields-file>   fields as key=value lines
//   mono Assembly-CSharp.exe read <save-file>                  prints the fields as key=value lines
//
// Values: ints in decimal, bools as true/false, lists as comma-separated items, "null" for a null list
// and nothing after '=' for an empty one. The line "build=add" makes lists grow by Add() (capacity
// doubling, _version counting) instead of being built from an array in one go.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Tarnwick.Views {
  public class GameController {
    [Serializable]
    public class SaveData {
      public int level;
      public bool soundOn;
      public bool vibOn = true;
      public int score;
      public int gameCount;
      public bool firstInterShowed;
      public bool firstVidStarted;
      public bool firstVidFinished;
      public int lastPeelerIndex;
      public List<bool> unlockedPeelers;
      public int coins;
      public int maxDays;
      public int reviveCount;
      public int currentDays;
      public List<int> peeledFruitCounts;
      public List<int> watchedAdsCount;
      public List<int> unlockedCafes;
      public int claimMultiplier = 1;
      public bool firstOpen;
      public int lastCafeIndex;
    }
  }
}

namespace Tarnwick.Interop {
  using SaveData = Tarnwick.Views.GameController.SaveData;

  public static class SaveDataPeer {
    static readonly string[] FieldNames = {
      "level", "soundOn", "vibOn", "score", "gameCount", "firstInterShowed", "firstVidStarted",
      "firstVidFinished", "lastPeelerIndex", "unlockedPeelers", "coins", "maxDays", "reviveCount", "currentDays",
      "peeledFruitCounts", "watchedAdsCount", "unlockedCafes", "claimMultiplier", "firstOpen", "lastCafeIndex",
    };

    public static int Main(string[] args) {
      try {
        if (args.Length == 3 && args[0] == "write") {
          Write(args[1], args[2]);
          return 0;
        }
        if (args.Length == 2 && args[0] == "read") {
          Read(args[1]);
          return 0;
        }
        Console.Error.WriteLine("usage: write <save-file> <fields-file> | read <save-file>");
        return 2;
      } catch (Exception e) {
        Console.Error.WriteLine(e.ToString());
        return 1;
      }
    }

    static FieldInfo Field(string name) {
      FieldInfo field = typeof(SaveData).GetField(name);
      if (field == null) throw new ArgumentException("SaveData has no field " + name);
      return field;
    }

    static List<T> MakeList<T>(string text, bool byAdd, Func<string, T> parse) {
      if (text == "null") return null;
      var items = new List<T>();
      if (text.Length > 0)
        foreach (string item in text.Split(',')) items.Add(parse(item.Trim()));
      return byAdd ? items : new List<T>(items.ToArray());
    }

    static void Write(string savePath, string fieldsPath) {
      var values = new Dictionary<string, string>();
      foreach (string raw in File.ReadAllLines(fieldsPath)) {
        string line = raw.Trim();
        if (line.Length == 0 || line.StartsWith("#")) continue;
        int eq = line.IndexOf('=');
        if (eq < 0) throw new FormatException("not key=value: " + line);
        values[line.Substring(0, eq).Trim()] = line.Substring(eq + 1).Trim();
      }
      bool byAdd = values.ContainsKey("build") && values["build"] == "add";
      values.Remove("build");

      var data = new SaveData();
      foreach (KeyValuePair<string, string> pair in values) {
        FieldInfo field = Field(pair.Key);
        Type type = field.FieldType;
        if (type == typeof(int)) {
          field.SetValue(data, int.Parse(pair.Value, NumberStyles.Integer, CultureInfo.InvariantCulture));
        } else if (type == typeof(bool)) {
          field.SetValue(data, bool.Parse(pair.Value));
        } else if (type == typeof(List<bool>)) {
          field.SetValue(data, MakeList(pair.Value, byAdd, s => bool.Parse(s)));
        } else {
          field.SetValue(data, MakeList(pair.Value, byAdd,
                                        s => int.Parse(s, NumberStyles.Integer, CultureInfo.InvariantCulture)));
        }
      }
      using (FileStream stream = File.Create(savePath)) new BinaryFormatter().Serialize(stream, data);
    }

    static string Text(object value) {
      if (value == null) return "null";
      if (value is bool) return (bool)value ? "true" : "false";
      if (value is int) return ((int)value).ToString(CultureInfo.InvariantCulture);
      var parts = new List<string>();
      foreach (object item in (System.Collections.IEnumerable)value) parts.Add(Text(item));
      return string.Join(",", parts.ToArray());
    }

    static void Read(string savePath) {
      SaveData data;
      using (FileStream stream = File.OpenRead(savePath)) data = (SaveData)new BinaryFormatter().Deserialize(stream);
      var output = new StringBuilder();
      foreach (string name in FieldNames)
        output.Append(name).Append('=').Append(Text(Field(name).GetValue(data))).Append('\n');
      Console.Out.Write(output.ToString());
    }
  }
}
