// The game's own pictures, drawn by code like the engine's shapes: the settings switch and gear, the
// progress bar's segments, the coin, the video, shop, sound and vibration icons, the juice drop and
// the cup. The HUD adds them to its canvas's sprite library beside the engine's shapes.
#pragma once

namespace eng::ui {
class SpriteLibrary;
}

namespace Tarnwick::Views {

// Once per library: a second call only logs the names it already has.
void AddGameSprites(eng::ui::SpriteLibrary& library);

}  // namespace Tarnwick::Views
