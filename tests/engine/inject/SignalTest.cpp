// Signals: listener order, changes made from inside a dispatch, payloads, once-listeners and scoped connections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/inject/Signal.h"

namespace {

using eng::inject::Connection;
using eng::inject::ListenerId;
using eng::inject::Signal;
using Journal = std::vector<std::string>;

TEST(Signal, ListenersRunSynchronouslyInTheOrderAdded) {
  Signal<> signal;
  Journal journal;
  signal.addListener([&] { journal.push_back("a"); });
  signal.addListener([&] { journal.push_back("b"); });
  signal.addListener([&] { journal.push_back("c"); });
  signal.dispatch();
  EXPECT_EQ(journal, (Journal{"a", "b", "c"}));
  signal.dispatch();
  EXPECT_EQ(journal.size(), 6u);
}

TEST(Signal, PayloadReachesEveryListener) {
  Signal<int> byValue;
  std::vector<int> seen;
  byValue.addListener([&](int v) { seen.push_back(v); });
  byValue.addListener([&](int v) { seen.push_back(v * 10); });
  byValue.dispatch(7);
  EXPECT_EQ(seen, (std::vector<int>{7, 70}));

  struct Record {
    int id;
  };
  Signal<const Record&> byReference;
  const Record record{3};
  const Record* received = nullptr;
  byReference.addListener([&](const Record& r) { received = &r; });
  byReference.dispatch(record);
  EXPECT_EQ(received, &record);  // passed through, not copied
}

TEST(Signal, RemovedListenerIsNotCalledAndUnknownIdsAreReported) {
  Signal<> signal;
  int a = 0, b = 0;
  const ListenerId idA = signal.addListener([&] { ++a; });
  signal.addListener([&] { ++b; });
  EXPECT_TRUE(signal.removeListener(idA));
  EXPECT_FALSE(signal.removeListener(idA));
  EXPECT_FALSE(signal.removeListener(12345));
  signal.dispatch();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(signal.listenerCount(), 1u);
  signal.removeAllListeners();
  signal.dispatch();
  EXPECT_EQ(b, 1);
  EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, ListenerRemovedDuringDispatchIsNotCalledLaterInIt) {
  Signal<> signal;
  Journal journal;
  ListenerId later = 0;
  signal.addListener([&] {
    journal.push_back("first");
    signal.removeListener(later);
  });
  later = signal.addListener([&] { journal.push_back("later"); });
  signal.dispatch();
  signal.dispatch();
  EXPECT_EQ(journal, (Journal{"first", "first"}));
  EXPECT_EQ(signal.listenerCount(), 1u);
}

TEST(Signal, ListenerMayRemoveItselfAndOthersKeepTheirTurn) {
  Signal<> signal;
  Journal journal;
  ListenerId self = 0;
  signal.addListener([&] { journal.push_back("a"); });
  self = signal.addListener([&] {
    journal.push_back("self");
    signal.removeListener(self);
  });
  signal.addListener([&] { journal.push_back("c"); });
  signal.dispatch();
  signal.dispatch();
  EXPECT_EQ(journal, (Journal{"a", "self", "c", "a", "c"}));
}

TEST(Signal, ListenerAddedDuringDispatchFirstRunsOnTheNextDispatch) {
  struct State {
    Signal<> signal;
    Journal journal;
    bool added = false;
  } state;
  // One pointer: small enough to live inside the listener's own slot, so storage that moved its slots
  // while this listener runs would be read after it was freed (the sanitizer build reports that).
  State* s = &state;
  state.signal.addListener([s] {
    s->journal.push_back("a");
    if (s->added) return;
    s->added = true;
    for (int i = 0; i < 64; ++i)
      s->signal.addListener([s, i] {
        if (i == 0) s->journal.push_back("new");
      });
    s->journal.push_back("a done");
  });
  state.signal.dispatch();
  EXPECT_EQ(state.journal, (Journal{"a", "a done"}));
  state.signal.dispatch();
  EXPECT_EQ(state.journal, (Journal{"a", "a done", "a", "new"}));
}

TEST(Signal, RemoveAllDuringDispatchStopsTheRestOfIt) {
  Signal<> signal;
  Journal journal;
  signal.addListener([&] {
    journal.push_back("a");
    signal.removeAllListeners();
  });
  signal.addListener([&] { journal.push_back("b"); });
  signal.dispatch();
  EXPECT_EQ(journal, (Journal{"a"}));
  EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, NestedDispatchRunsEachListenerAgainAndOnceListenersOnlyOnce) {
  Signal<int> signal;
  Journal journal;
  signal.addOnce([&](int depth) { journal.push_back("once" + std::to_string(depth)); });
  signal.addListener([&](int depth) {
    journal.push_back("every" + std::to_string(depth));
    if (depth == 0) signal.dispatch(1);
  });
  signal.dispatch(0);
  EXPECT_EQ(journal, (Journal{"once0", "every0", "every1"}));
  signal.dispatch(2);
  EXPECT_EQ(journal.back(), "every2");
  EXPECT_EQ(journal.size(), 4u);
}

TEST(SignalConnection, RemovesItsListenerWhenDestroyedOrDisconnected) {
  Signal<int> signal;
  int sum = 0;
  {
    Connection connection = signal.connect([&](int v) { sum += v; });
    EXPECT_TRUE(connection.connected());
    signal.dispatch(1);
  }
  signal.dispatch(100);
  EXPECT_EQ(sum, 1);
  EXPECT_EQ(signal.listenerCount(), 0u);

  Connection moved;
  {
    Connection original = signal.connect([&](int v) { sum += v; });
    moved = std::move(original);
    EXPECT_FALSE(original.connected());
  }
  signal.dispatch(10);  // the move kept the listener
  EXPECT_EQ(sum, 11);
  moved.disconnect();
  signal.dispatch(1000);
  EXPECT_EQ(sum, 11);
}

TEST(SignalConnection, ReassigningDropsTheOldListener) {
  Signal<> signal;
  Journal journal;
  Connection connection = signal.connect([&] { journal.push_back("old"); });
  connection = signal.connect([&] { journal.push_back("new"); });
  signal.dispatch();
  EXPECT_EQ(journal, (Journal{"new"}));
}

TEST(SignalConnection, OutlivingItsSignalIsHarmless) {
  Connection connection;
  {
    auto signal = std::make_unique<Signal<>>();
    connection = signal->connect([] {});
  }
  EXPECT_FALSE(connection.connected());
  connection.disconnect();  // must not touch the destroyed signal
}

TEST(SignalConnection, DestroyedDuringDispatchStopsItsListener) {
  Signal<> signal;
  Journal journal;
  auto connection = std::make_unique<Connection>();
  signal.addListener([&] {
    journal.push_back("a");
    connection.reset();
  });
  *connection = signal.connect([&] { journal.push_back("b"); });
  signal.dispatch();
  EXPECT_EQ(journal, (Journal{"a"}));
}

}  // namespace
