#include "game/services/TaskService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarnwick::Services {

void TaskService::Add(eng::Behaviour* behaviour, float delay, Task task) {
  if (!behaviour) {
    _behaviour = {};
    eng::log::error("TaskService: a task was given no host behaviour; it will not run");
    return;
  }
  _behaviour = behaviour->ref();
  if (!task) {
    eng::log::warn("TaskService: empty task for '{}' ignored", behaviour->object().name());
    return;
  }
  behaviour->startRoutine(DoTask(std::move(task), delay));
}

eng::Routine TaskService::DoTask(Task task, float delay) {
  co_await eng::WaitForSeconds{delay};
  task();
}

}  // namespace Tarnwick::Services
