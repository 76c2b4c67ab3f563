#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace {

using eng::Ease;

// The eases come in families of three: In, Out, InOut, right after Linear.
Ease familyMember(int family, int member) { return static_cast<Ease>(1 + family * 3 + member); }
constexpr int kFamilies = (eng::kEaseCount - 1) / 3;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < eng::kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(eng::easeName(e)));
    EXPECT_NEAR(eng::applyEase(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(eng::applyEase(e, 1.0f), 1.0f, 1e-6f);
    // Progress outside [0, 1] (a tween overshooting its time) is held at the ends.
    EXPECT_NEAR(eng::applyEase(e, -0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(eng::applyEase(e, 1.5f), 1.0f, 1e-6f);
  }
}

TEST(Ease, MidValuesMatchTheEquations) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand from the closed forms.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},      // 1 - cos(pi/4)
      {Ease::OutSine, 0.5f, 0.7071068f},     // sin(pi/4)
      {Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},  // 2^-5 / 2
      {Ease::InCirc, 0.5f, 0.1339746f},     // 1 - sqrt(3/4)
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InBack, 0.5f, -0.0876975f},      // 2.70158/8 - 1.70158/4: dips below 0
      {Ease::OutBack, 0.5f, 1.0876975f},      // and overshoots 1
      {Ease::InOutBack, 0.25f, -0.0996818f},  // (0.25 * (3.5949095 * 0.5 - 2.5949095)) / 2
      {Ease::InElastic, 0.5f, -0.015625f},    // -2^-5 * sin(-5.75 * 2pi/3) = -2^-5 * 0.5
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},  // 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
      {Ease::OutBounce, 0.2f, 0.3025f},    // 7.5625 * 0.04, the first arc
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::easeName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(eng::applyEase(c.ease, c.t), c.expected, 2e-5f);
  }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
  for (int f = 0; f < kFamilies; ++f) {
    const Ease in = familyMember(f, 0), out = familyMember(f, 1), inOut = familyMember(f, 2);
    SCOPED_TRACE(std::string(eng::easeName(in)));
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      EXPECT_NEAR(eng::applyEase(out, t), 1.0f - eng::applyEase(in, 1.0f - t), 1e-5f) << "t=" << t;
      EXPECT_NEAR(eng::applyEase(inOut, t) + eng::applyEase(inOut, 1.0f - t), 1.0f, 1e-5f) << "t=" << t;
    }
  }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
  for (int i = 0; i < eng::kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_EQ(eng::easeFromName(eng::easeName(e)), e);
  }
  EXPECT_EQ(eng::easeName(Ease::OutBack), "OutBack");
  EXPECT_FALSE(eng::easeFromName("outback").has_value());
  EXPECT_FALSE(eng::easeFromName("").has_value());
}

}  // namespace
