// The one place that includes the coroutine header, so a toolchain that only
// ships <experimental/coroutine> needs a change here alone.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::co
#else
#include <experimental/coroutine>
namespace eng::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::co
#endif
