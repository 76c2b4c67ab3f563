// Signals: typed events with no payload or one, whose listeners run synchronously in the order they
// were added, plus Connection, the scoped handle a view keeps to listen only while it is enabled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"

namespace eng::inject {

// Identifies one listener of one signal; 0 is "none".
using ListenerId = std::uint64_t;

// What a Connection needs of a signal, whatever its payload.
class SignalBase {
 public:
  SignalBase() = default;
  // Listeners capture their owners; a copy would call them from a second place nobody asked for.
  SignalBase(const SignalBase&) = delete;
  SignalBase& operator=(const SignalBase&) = delete;
  virtual ~SignalBase() = default;

  // False when no live listener has that id.
  virtual bool removeListener(ListenerId id) = 0;

  // Expires when the signal is destroyed, so handles held elsewhere can tell.
  const LifeToken& lifeToken() const { return token_; }

 private:
  LifeToken token_ = makeLifeToken();
};

// Removes its listener when destroyed (or on disconnect()). Harmless if the signal has gone first.
class Connection {
 public:
  Connection() = default;
  Connection(SignalBase& signal, ListenerId id) : signal_(&signal), alive_(signal.lifeToken()), id_(id) {}
  Connection(Connection&& other) noexcept
      : signal_(std::exchange(other.signal_, nullptr)),
        alive_(std::move(other.alive_)),
        id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      signal_ = std::exchange(other.signal_, nullptr);
      alive_ = std::move(other.alive_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  void disconnect() {
    if (signal_ && id_ != 0 && !alive_.expired()) signal_->removeListener(id_);
    signal_ = nullptr;
    alive_.reset();
    id_ = 0;
  }
  // Holds a listener id and its signal still exists (a once-listener that has fired still counts).
  bool connected() const { return signal_ && id_ != 0 && !alive_.expired(); }
  ListenerId id() const { return id_; }

 private:
  SignalBase* signal_ = nullptr;
  std::weak_ptr<const char> alive_;
  ListenerId id_ = 0;
};

// A signal with no payload (Signal<>) or one (Signal<int>, Signal<const CafeData&>).
//
// Adding or removing listeners from inside a listener is safe: a listener removed during a dispatch is
// not called later in that dispatch, and one added during a dispatch is first called by the next one.
// A listener may dispatch the same signal again; the inner dispatch sees the listeners of its own start.
// Main thread only. Do not destroy a signal from inside its own dispatch.
template <typename... Args>
class Signal : public SignalBase {
  static_assert(sizeof...(Args) <= 1, "a signal carries no payload or exactly one");

 public:
  using Listener = std::function<void(Args...)>;
  static constexpr std::size_t kPayloadCount = sizeof...(Args);

  ListenerId addListener(Listener listener) { return add(std::move(listener), false); }
  // Removed just before its first call.
  ListenerId addOnce(Listener listener) { return add(std::move(listener), true); }
  // A listener that goes away with the returned handle.
  [[nodiscard]] Connection connect(Listener listener) { return Connection(*this, addListener(std::move(listener))); }

  bool removeListener(ListenerId id) override {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (it->id != id || it->removed) continue;
      // The listener may be the one running: only mark it while a dispatch is under way.
      if (dispatching_ > 0) {
        it->removed = true;
        needsCompact_ = true;
      } else {
        slots_.erase(it);
      }
      return true;
    }
    return false;
  }

  void removeAllListeners() {
    if (dispatching_ > 0) {
      for (auto& slot : slots_) slot.removed = true;
      needsCompact_ = true;
    } else {
      slots_.clear();
    }
  }

  void dispatch(Args... args) {
    DispatchScope scope(*this);
    // Only the listeners present now; a deque keeps each one in place while listeners are appended.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Slot& slot = slots_[i];
      if (slot.removed) continue;
      if (slot.once) {
        slot.removed = true;
        needsCompact_ = true;
      }
      slot.listener(args...);
    }
  }

  std::size_t listenerCount() const {
    std::size_t live = 0;
    for (const auto& slot : slots_)
      if (!slot.removed) ++live;
    return live;
  }

 private:
  struct Slot {
    ListenerId id;
    Listener listener;
    bool once;
    bool removed;
  };

  // Keeps removals deferred while any dispatch of this signal runs, also when a listener throws.
  class DispatchScope {
   public:
    explicit DispatchScope(Signal& signal) : signal_(signal) { ++signal_.dispatching_; }
    ~DispatchScope() {
      if (--signal_.dispatching_ == 0 && signal_.needsCompact_) signal_.compact();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    Signal& signal_;
  };

  ListenerId add(Listener listener, bool once) {
    const ListenerId id = nextId_++;
    slots_.push_back(Slot{id, std::move(listener), once, false});
    return id;
  }

  void compact() {
    std::erase_if(slots_, [](const Slot& slot) { return slot.removed; });
    needsCompact_ = false;
  }

  std::deque<Slot> slots_;
  ListenerId nextId_ = 1;
  int dispatching_ = 0;
  bool needsCompact_ = false;
};

}  // namespace eng::inject
