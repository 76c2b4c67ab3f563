#include "game/persistence/ProgressRepair.h"

#include "engine/core/Log.h"

namespace Tarnwick {
namespace {

void Repair(int& value, const char* field, int to) {
  eng::log::warn("save: {} of {} is a value no play gives; set to {}", field, value, to);
  value = to;
}

}  // namespace

Views::SaveData RepairImpossibleValues(Views::SaveData record, const std::function<bool(int)>& cafeExists) {
  if (record.coins < 0) Repair(record.coins, "coins", 0);
  if (record.level < 0) Repair(record.level, "level", 0);
  if (record.lastCafeIndex != 0 && !cafeExists(record.lastCafeIndex)) Repair(record.lastCafeIndex, "lastCafeIndex", 0);
  return record;
}

}  // namespace Tarnwick
