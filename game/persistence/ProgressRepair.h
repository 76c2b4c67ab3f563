// Values a loaded record can hold that no play produces (a hand-edited file, a bug in another build):
// put back where play would have them, each repair logged once, before the game takes the record.
#pragma once

#include <functional>

#include "game/persistence/SaveData.h"

namespace Tarnwick {

// Negative coins or level become 0; a lastCafeIndex naming no café in the catalogue becomes café 0, as an
// unknown knife skin becomes skin 0. Everything else is returned as stored. `cafeExists` tells whether the
// catalogue has a café with that id.
Views::SaveData RepairImpossibleValues(Views::SaveData record, const std::function<bool(int)>& cafeExists);

}  // namespace Tarnwick
