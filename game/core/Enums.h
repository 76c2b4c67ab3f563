// The game's shared enumerations, with the integer values that saved data and designer data rely on.
#pragma once

namespace Tarnwick {

enum class GameState : int { Idle = 0, Peeling = 1, Over = 2 };

// Design mode puts one test obstacle on every fruit.
enum class GameMode : int { Production = 0, Design = 1 };

// Also the index into the obstacle lists of the obstacle configuration.
enum class LevelDifficulty : int { Empty = 0, Tutorial = 1, Easy = 2, Medium = 3, Hard = 4 };
inline constexpr int kLevelDifficultyCount = 5;

enum class UnlockCondition : int { Fruit = 0, Ad = 1, Level = 2, Revive = 3, Days = 4, Coin = 5 };

enum class RotationType : int { Linear = 0, Boomerang = 1, SpeedChange = 2 };

// The spelling is the one designer data uses for this type's name.
enum class RotationDirecion : int { Random = 0, Left = 1, Right = 2 };

}  // namespace Tarnwick
