/*
 * Builds one hidden label per layout position under a shared tally and lists them on the
 * controller in position order.
 */
#include "game/ui/panels/ScorePopsPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/ui/ScoreTally.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

void BuildScorePops(HudBuilder& hud, eng::SceneObject& safe, const ScorePopsLayout& layout) {
  auto& pops = hud.Node("ScorePops", safe);
  auto& tally = pops.addBehaviour<Behaviours::ScoreTally>();
  tally.streakSeconds = layout.streakSeconds;
  for (std::size_t i = 0; i < layout.positions.size(); ++i) {
    auto& pop =
        HudBuilder::Hidden(hud.Placed("Pop" + std::to_string(i), pops, {0.5f, 0.5f}, layout.positions[i], layout.size));
    hud.HudLabel(pop, "+1", layout.fontSize);
    hud.PopIn(pop, layout.pop);
    // Each pop points at the one tally on their parent, so the count runs on from pop to pop.
    pop.addBehaviour<Behaviours::TallyPop>().tally = &tally;
    hud.ui.addedScoreTexts.push_back(&pop);
  }
}

}  // namespace Tarnwick::Views
