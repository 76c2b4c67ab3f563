// How much of a fruit's peel the player cuts before the frenzy takes over: the knife fills the fruit's
// progress segment up to it, and the game controller starts the frenzy there.
#pragma once

namespace Tarnwick {

inline constexpr float kFrenzyShare = 0.7f;

// Pieces cut when the frenzy starts: the progress segment is full there.
constexpr float FrenzyPieces(int peelCount) { return kFrenzyShare * static_cast<float>(peelCount); }

// True once the pieces left are at most the share the frenzy finishes.
constexpr bool FrenzyReached(int peelLeft, int peelCount) {
  return static_cast<float>(peelLeft) <= (1.0f - kFrenzyShare) * static_cast<float>(peelCount);
}

}  // namespace Tarnwick
