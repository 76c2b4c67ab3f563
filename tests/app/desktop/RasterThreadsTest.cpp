#include <gtest/gtest.h>

#include "app/desktop/RasterThreads.h"

namespace {

TEST(RasterThreads, TwiceTheCpusWithinBoundsUnlessThePlayerSetTheirOwn) {
  struct Case {
    const char* current;  // LP_NUM_THREADS as the process found it
    int cpus;
    const char* asked;  // null: left alone
  };
  const Case cases[] = {
      {nullptr, 2, "4"},                        // a phone's two cores
      {nullptr, 1, "2"},                        // one CPU still gets a second thread
      {nullptr, 0, "2"},                        // the CPUs could not be counted
      {nullptr, 6, "12"}, {nullptr, 64, "16"},  // many CPUs: the cap
      {"", 2, "4"},                             // set but empty: as if unset
      {"3", 2, nullptr},                        // the player's own count stands
      {"0", 8, nullptr},                        // so does theirs for no threads at all
  };
  for (const Case& c : cases) {
    const auto setting = app::rasterThreadsSetting(c.current, c.cpus);
    SCOPED_TRACE(std::string(c.current ? c.current : "(unset)") + " on " + std::to_string(c.cpus) + " CPUs");
    if (c.asked)
      EXPECT_EQ(setting, std::optional<std::string>(c.asked));
    else
      EXPECT_EQ(setting, std::nullopt);
  }
}

}  // namespace
