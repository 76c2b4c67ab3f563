// The game's own pictures, which the HUD adds to its canvas's sprite library: the settings switch and
// gear, the progress bar's segments, the coin, the video, shop, sound and vibration icons, drop, cup.
#pragma once

namespace eng::ui {
class SpriteLibrary;
}

namespace Tarnwick::Views {

// Once per library: a second call only logs the names it already has.
void AddGameSprites(eng::ui::SpriteLibrary& library);

}  // namespace Tarnwick::Views
