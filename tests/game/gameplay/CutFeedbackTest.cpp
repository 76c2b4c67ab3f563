// What each cut piece of peel gives back: the cut sound and, with vibration on, a medium haptic after every
// second piece; and the fruit's segment of the progress bar, full at the piece that takes 70 % of the peel
// and left alone after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/KnifeTrigger.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

class RecordingAudio : public eng::AudioOutput {
 public:
  void playOneShot(const eng::AudioClip& clip, float) override { played.push_back(&clip); }
  void setMuted(bool) override {}
  bool muted() const override { return false; }
  int count(const eng::AudioClip& clip) const {
    int n = 0;
    for (const auto* c : played) n += c == &clip;
    return n;
  }
  std::vector<const eng::AudioClip*> played;
};

class CutFeedback : public GameHarness {
 protected:
  // Touches the knife's edge with a fresh piece of peel.
  void CutAPiece() {
    eng::SceneObject& piece = runtime().activeScene()->createObject("Piece");
    piece.setTag("Peel");
    auto& collider = piece.addBehaviour<eng::BoxCollider>();
    game().knifeMove->object().getBehaviour<Views::KnifeTrigger>()->onTriggerEnter(collider);
  }
  eng::ui::Image& Segment() { return *game().uiController->fillImages[1].at(0); }
  eng::ui::Image& SegmentBack() { return *game().uiController->fillImages[0].at(0); }
};

TEST_F(CutFeedback, SoundAndHapticAfterEverySecondPieceAndTheBarFullAtSeventyPercent) {
  for (const bool vibration : {true, false}) {
    SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
    Views::GameController& gc = Launch();
    gc.vibOn = vibration;
    RecordingAudio audio;
    runtime().provide<eng::AudioOutput>(&audio);
    ASSERT_EQ(gc.PeelCount(), 60) << "the marks below are for a peel of 60 pieces";
    ASSERT_EQ(gc.currentFruitIndex, 0);
    const int mediumBefore = haptics.medium;
    const eng::AudioClip& cut = content->sounds.cut;

    for (int piece = 1; piece <= 50; ++piece) {
      SCOPED_TRACE("piece " + std::to_string(piece));
      if (piece == 43) Segment().setFillAmount(0.5f);  // a mark to see that nothing writes the segment now
      CutAPiece();
      EXPECT_EQ(gc.peelCounter, 60 - piece);
      EXPECT_EQ(audio.count(cut), piece / 2);
      EXPECT_EQ(haptics.medium - mediumBefore, vibration ? piece / 2 : 0);
      if (piece < 42) {
        EXPECT_NEAR(Segment().fillAmount(), piece / 42.0, 1e-6);
        EXPECT_EQ(SegmentBack().sprite(), gc.uiController->emptySprite);
      } else if (piece == 42) {
        EXPECT_EQ(Segment().fillAmount(), 1.0f) << "exactly full at the 70 % piece";
        EXPECT_EQ(SegmentBack().sprite(), gc.uiController->filledSprite);
      } else {
        EXPECT_EQ(Segment().fillAmount(), 0.5f) << "the segment was written after the 70 % piece";
      }
    }
  }
}

}  // namespace
}  // namespace Tarnwick::Testing
