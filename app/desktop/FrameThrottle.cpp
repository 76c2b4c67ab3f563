#include "app/desktop/FrameThrottle.h"

namespace app {

void FrameThrottle::frameSubmitted() {
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
  while (fences_.size() > limit_) {
    // A second is far beyond any frame; past it the wait gives up rather than hang the game.
    constexpr GLuint64 kTimeoutNs = 1'000'000'000;
    glClientWaitSync(fences_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, kTimeoutNs);
    glDeleteSync(fences_.front());
    fences_.pop_front();
  }
}

void FrameThrottle::release() {
  for (GLsync fence : fences_) glDeleteSync(fence);
  fences_.clear();
}

}  // namespace app
