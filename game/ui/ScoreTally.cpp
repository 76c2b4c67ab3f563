#include "game/ui/ScoreTally.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Tarnwick::Behaviours {

void ScoreTally::Count(eng::SceneObject& pop) {
  idle_ = 0.0f;
  ++count_;
  if (showing_ && showing_ != &pop) showing_->setActive(false);
  showing_ = &pop;
  if (auto* text = pop.getBehaviour<eng::ui::Text>()) text->setText("+" + std::to_string(count_));
}

void ScoreTally::update() {
  if (count_ == 0) return;
  idle_ += time().deltaTime();
  if (idle_ < streakSeconds) return;
  count_ = 0;
  showing_ = nullptr;  // it plays out on its own: rises, fades and hides
}

void TallyPop::onEnable() {
  if (tally) tally->Count(object());
}

}  // namespace Tarnwick::Behaviours
