// Injection binder: shared identity, interface keys, lazy creation with property injection, and the
// wiring mistakes it must report (unbound type, double binding, circular request).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/inject/InjectionBinder.h"
#include "support/CapturedLog.h"

namespace {

using eng::inject::BindingError;
using eng::inject::Injectable;
using eng::inject::InjectionBinder;

struct Clock {
  static inline int made = 0;
  Clock() { ++made; }
};

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string greet() const = 0;
};
struct Padding {
  long long pad = 42;  // puts IGreeter at a non-zero offset inside Greeter
  virtual ~Padding() = default;
};
struct Greeter : Padding, IGreeter {
  std::string greet() const override { return "hello"; }
};

// Injected with the shared clock when it is created.
struct Scheduler : Injectable {
  static inline int made = 0;
  std::shared_ptr<Clock> clock;
  Scheduler() { ++made; }
  void injectProperties(InjectionBinder& binder) override { clock = binder.get<Clock>(); }
};

struct ChickenEgg;
struct EggChicken : Injectable {
  void injectProperties(InjectionBinder& binder) override;
};
struct ChickenEgg : Injectable {
  void injectProperties(InjectionBinder& binder) override { binder.get<EggChicken>(); }
};
void EggChicken::injectProperties(InjectionBinder& binder) { binder.get<ChickenEgg>(); }

struct SelfNeedy : Injectable {
  void injectProperties(InjectionBinder& binder) override { binder.get<SelfNeedy>(); }
};

class InjectionBinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::made = 0;
    Scheduler::made = 0;
  }

  InjectionBinder binder_;
  testsupport::CapturedLog log_;
};

TEST_F(InjectionBinderTest, SharedInstanceIsTheSameForEveryRequest) {
  binder_.bindShared<Clock>();
  auto first = binder_.get<Clock>();
  auto second = binder_.get<Clock>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Clock::made, 1);
}

TEST_F(InjectionBinderTest, InterfaceKeyGivesTheImplementationAndOnlyUnderThatKey) {
  binder_.bindShared<IGreeter, Greeter>();
  auto greeter = binder_.get<IGreeter>();
  ASSERT_NE(greeter, nullptr);
  EXPECT_EQ(greeter->greet(), "hello");
  EXPECT_NE(dynamic_cast<Greeter*>(greeter.get()), nullptr);
  EXPECT_EQ(binder_.get<IGreeter>(), greeter);
  EXPECT_FALSE(binder_.hasBinding<Greeter>());
  EXPECT_THROW(binder_.get<Greeter>(), BindingError);
}

TEST_F(InjectionBinderTest, UnboundRequestIsLoggedAndThrowsNamingTheType) {
  try {
    binder_.get<Clock>();
    FAIL() << "no BindingError";
  } catch (const BindingError& e) {
    EXPECT_NE(std::string(e.what()).find("Clock"), std::string::npos) << e.what();
  }
  EXPECT_NE(log_.text().find("no binding for"), std::string::npos) << log_.text();
  EXPECT_NE(log_.text().find("Clock"), std::string::npos) << log_.text();
}

TEST_F(InjectionBinderTest, TryGetGivesNullForAnUnboundTypeWithoutLogging) {
  EXPECT_EQ(binder_.tryGet<Clock>(), nullptr);
  EXPECT_EQ(log_.text(), "");
  binder_.bindShared<Clock>();
  EXPECT_EQ(binder_.tryGet<Clock>(), binder_.get<Clock>());
}

TEST_F(InjectionBinderTest, CreatesLazilyAndInjectsTheNewInstance) {
  binder_.bindShared<Scheduler>();
  binder_.bindShared<Clock>();  // bound after its consumer: fine, nothing is made yet
  EXPECT_EQ(Scheduler::made, 0);
  EXPECT_EQ(Clock::made, 0);
  auto scheduler = binder_.get<Scheduler>();
  EXPECT_EQ(Scheduler::made, 1);
  EXPECT_EQ(Clock::made, 1);
  EXPECT_EQ(scheduler->clock, binder_.get<Clock>());
  binder_.get<Scheduler>();
  EXPECT_EQ(Clock::made, 1);  // injection happens at creation only
}

TEST_F(InjectionBinderTest, MissingDependencyFailsTheCreationWhichCanBeRetriedOnceBound) {
  binder_.bindShared<Scheduler>();
  EXPECT_THROW(binder_.get<Scheduler>(), BindingError);
  binder_.bindShared<Clock>();
  auto scheduler = binder_.get<Scheduler>();
  EXPECT_NE(scheduler->clock, nullptr);
}

TEST_F(InjectionBinderTest, CircularRequestIsReportedNotRecursed) {
  binder_.bindShared<ChickenEgg>();
  binder_.bindShared<EggChicken>();
  try {
    binder_.get<ChickenEgg>();
    FAIL() << "no BindingError";
  } catch (const BindingError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("circular"), std::string::npos) << message;
    EXPECT_NE(message.find("ChickenEgg -> "), std::string::npos) << message;
    EXPECT_NE(message.find("EggChicken"), std::string::npos) << message;
  }
  binder_.bindShared<SelfNeedy>();
  EXPECT_THROW(binder_.get<SelfNeedy>(), BindingError);
  // The failures left nothing half made behind: asking again fails the same way, not with a stale instance.
  EXPECT_THROW(binder_.get<ChickenEgg>(), BindingError);
}

TEST_F(InjectionBinderTest, BindingAKeyTwiceIsRefusedUntilItIsUnbound) {
  binder_.bindShared<IGreeter, Greeter>();
  auto old = binder_.get<IGreeter>();
  EXPECT_THROW((binder_.bindShared<IGreeter, Greeter>()), BindingError);
  EXPECT_TRUE(binder_.unbind<IGreeter>());
  EXPECT_FALSE(binder_.unbind<IGreeter>());
  EXPECT_FALSE(binder_.hasBinding<IGreeter>());
  binder_.bindShared<IGreeter, Greeter>();
  auto fresh = binder_.get<IGreeter>();
  EXPECT_NE(fresh, old);
  EXPECT_EQ(old->greet(), "hello");  // a consumer's own hold keeps the old one alive
}

TEST_F(InjectionBinderTest, BoundInstanceIsHandedOutAsGivenWithoutInjection) {
  auto given = std::make_shared<Scheduler>();
  binder_.bindInstance<Scheduler>(given);
  EXPECT_EQ(binder_.get<Scheduler>(), given);
  EXPECT_EQ(given->clock, nullptr);
  EXPECT_THROW(binder_.bindInstance<Clock>(nullptr), BindingError);
}

TEST_F(InjectionBinderTest, KeysAreListedInBindingOrder) {
  binder_.bindShared<Clock>();
  binder_.bindShared<IGreeter, Greeter>();
  binder_.bindShared<Scheduler>();
  binder_.unbind<IGreeter>();
  binder_.bindShared<IGreeter, Greeter>();
  EXPECT_EQ(binder_.keys(), (std::vector<std::type_index>{typeid(Clock), typeid(Scheduler), typeid(IGreeter)}));
}

}  // namespace
