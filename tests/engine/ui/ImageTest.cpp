#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Image.h"

namespace {

TEST(Image, FillAmountStaysWithinZeroToOne) {
  eng::ui::Image image("bar");
  struct Case {
    float given;
    float shown;
  };
  for (const Case& c :
       {Case{0.4f, 0.4f}, Case{-0.2f, 0.0f}, Case{1.7f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
        Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
    image.setFillAmount(c.given);
    EXPECT_EQ(image.fillAmount(), c.shown) << "given " << c.given;
  }
}

}  // namespace
