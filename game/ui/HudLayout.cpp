#include "game/ui/HudLayout.h"

#include "engine/content/ContentFile.h"
#include "game/ui/LayoutReader.h"

namespace Tarnwick::Views {

HudLayout HudLayout::Load(const std::filesystem::path& dir, const HudPalette& palette) {
  const auto doc = eng::content::Document::load(dir / "hud.json");
  HudLayout layout;
  LayoutReader(doc, palette).Read(doc.root(), "", layout);
  return layout;
}

}  // namespace Tarnwick::Views
