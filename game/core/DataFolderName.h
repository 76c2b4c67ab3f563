// The name of the game's own folder under the player's data home, where its preferences and saves
// are kept between runs.
#pragma once

namespace Tarnwick {

inline constexpr const char* kDataFolderName = "tarnwick";

}  // namespace Tarnwick
