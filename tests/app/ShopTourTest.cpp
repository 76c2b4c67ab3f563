// The shop as a player goes through it in the window front end: from the menu into the shop, both
// tabs with their locked, affordable and owned items, a skin and a café bought with coins and put in
// use, and both still in use and owned after a restart; a bought café's bonus on the next claim panel;
// the tabs also on a tall screen with a notch, in German. Checked by coloured regions of the screenshots, like the
// screen tour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenshotImage.h"
#include "support/TempFolder.h"

namespace {

using namespace shots;

const ColourTest kOrange = PaletteHue("orange", 10.0f);
const ColourTest kGold = PaletteHue("gold", 10.0f, 0.6f, 0.7f);
const ColourTest kGreen = PaletteHue("green", 14.0f);
// The copper skin's blade, lit or in shade, and the beach café's sky.
const ColourTest kCopper = Hue(29.0f, 12.0f, 0.45f, 0.3f);
const ColourTest kBeachSky = Hue(202.0f, 15.0f, 0.3f, 0.5f);
// The locked tiles' background (content/shop.json), a grey blue.
const ColourTest kLockedTile = Hue(228.0f, 20.0f, 0.08f, 0.3f);

// Taps in reference units of the interface, turned into window pixels (from the bottom-left) of the
// screen the run has: the canvas scales by the smaller of the two ratios, the safe area moves the top.
struct Screen {
  int width = 540, height = 960;
  int insetTop = 0, insetBottom = 0;
  std::string extra;
  float Scale() const { return std::min(width / 540.0f, height / 960.0f); }
  std::string Size() const {
    std::string s = "--width " + std::to_string(width) + " --height " + std::to_string(height);
    if (insetTop || insetBottom)
      s += " --safe-area " + std::to_string(insetTop) + "," + std::to_string(insetBottom) + ",0,0";
    return s + " " + extra;
  }
  // A tap `units` from the safe area's top-left corner (x right, y down) at `frame`.
  std::string TapFromTop(int frame, float x, float y) const {
    return Tap(frame, x * Scale(), static_cast<float>(height - insetTop) - y * Scale());
  }
  std::string TapFromBottom(int frame, float x, float y) const {
    return Tap(frame, x * Scale(), static_cast<float>(insetBottom) + y * Scale());
  }
  static std::string Tap(int frame, float x, float y) {
    std::ostringstream s;
    s << frame << " down " << static_cast<int>(x) << ' ' << static_cast<int>(y) << '\n' << frame + 2 << " up\n";
    return s.str();
  }
};

// Where the layout in content/hud.json puts things, in reference units.
constexpr float kShopButton[] = {88.0f, 296.0f};  // from the bottom
constexpr float kCafesTab[] = {394.0f, 142.0f};
constexpr float kAction[] = {378.0f, 412.0f};  // the detail card's buy and play buttons
constexpr float kClose[] = {488.0f, 58.0f};
constexpr float kCopperTile[] = {374.0f, 530.0f};     // skin 3, the first bought with coins
constexpr float kBeachTile[] = {270.0f, 555.0f};      // café 1, on a screen at least half as wide as tall
constexpr float kBeachTileTall[] = {205.0f, 543.0f};  // café 1 with the narrow screen's smaller cells

class ShopTour : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool windowed = RunWindowed("--help").output.find("--screenshot") != std::string::npos;
    if (!windowed) GTEST_SKIP() << "this build has no window front end (SDL2 or OpenGL ES missing)";
    // Eight levels played by the bot leave 1500 coins and level number 9: enough for the copper
    // skin (400) and the beach café (600, from level 5), not for the golden skin (1500) and the rest.
    const Result played = RunWindowed("--headless --autoplay --levels 8 --data-dir " + data.string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
  }
  void TearDown() override {
    if (HasFailure()) folder.keep();
  }

  // Runs `frames` frames with the script on the data folder `from` (the fixture's own when empty), takes
  // the last one's screenshot (named after `name`), checks it and gives its path.
  std::filesystem::path Shoot(const std::string& name, const Screen& screen, int frames, const std::string& script,
                              const std::vector<Check>& checks, const std::filesystem::path& from = {}) {
    SCOPED_TRACE(name);
    std::string file = name;
    for (char& c : file) c = c == ' ' ? '_' : c;
    const std::filesystem::path folder = from.empty() ? data : from;
    std::string arguments =
        "--data-dir " + folder.string() + " " + screen.Size() + " --frames " + std::to_string(frames);
    if (!script.empty()) {
      const std::filesystem::path input = dir / (file + ".txt");
      std::ofstream(input) << script;
      arguments += " --input " + input.string();
    }
    const std::filesystem::path shot = dir / (file + ".png");
    const Result run = RunWindowed(arguments + " --screenshot " + shot.string());
    if (run.exitCode == 4) {
      [&run] { GTEST_SKIP() << "no GL context from the offscreen driver here:\n" << run.output; }();
      return shot;
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("no phrase"), std::string::npos) << run.output;
    const Image image(shot);
    EXPECT_TRUE(image.loaded()) << DecodeFailure();
    if (!image.loaded()) return shot;
    ExpectRegions(image, checks, shot);
    return shot;
  }

  std::string OpenShop(const Screen& s, int frame) const {
    return s.TapFromBottom(frame, kShopButton[0], kShopButton[1]);
  }

  testsupport::TempFolder folder{"shop-tour"};
  const std::filesystem::path dir = folder.path();
  const std::filesystem::path data = dir / "data";
};

// The tab buttons, the detail card and the grid, as fractions of a 540x960 screen.
const Box kLeftTab{0.08f, 0.13f, 0.45f, 0.16f};
const Box kRightTab{0.55f, 0.13f, 0.92f, 0.16f};
const Box kActionButton{0.52f, 0.40f, 0.88f, 0.45f};
const Box kGrid{0.02f, 0.5f, 0.98f, 0.82f};
const Box kKnifeBlade{0.36f, 0.14f, 0.64f, 0.175f};
const Box kSky{0.55f, 0.28f, 0.75f, 0.38f};
const Box kCopperTileBox{0.62f, 0.51f, 0.76f, 0.545f};

TEST_F(ShopTour, BuyASkinAndACafePlayWithThemAndFindThemAfterARestart) {
  const Screen s;
  Shoot("cutters", s, 340, OpenShop(s, 300),
        {{"cutters tab selected", kLeftTab, kOrange, 0.5},
         {"cafés tab plain", kRightTab, kOrange, 0.0, 0.02},
         {"play button of the skin in use", kActionButton, kGreen, 0.4},
         {"prices of the coin skins", kGrid, kGold, 0.004},
         {"locked tiles", kGrid, kLockedTile, 0.15},
         {"progress of the locked skins", kGrid, kOrange, 0.003},
         {"the default knife in the icon, not copper", kCopperTileBox, kCopper, 0.0, 0.05}});
  const std::string cafes = OpenShop(s, 300) + s.TapFromTop(340, kCafesTab[0], kCafesTab[1]);
  Shoot("cafes", s, 380, cafes,
        {{"cafés tab selected", kRightTab, kOrange, 0.5},
         {"cutters tab plain", kLeftTab, kOrange, 0.0, 0.02},
         {"play button of the café in use", kActionButton, kGreen, 0.4},
         {"prices of the affordable cafés", kGrid, kGold, 0.004},
         {"level progress of the later cafés", kGrid, kOrange, 0.003}});
  Shoot("copper in the detail", s, 380, OpenShop(s, 300) + s.TapFromTop(340, kCopperTile[0], kCopperTile[1]),
        {{"buy button", kActionButton, kOrange, 0.4}});

  // Open and close once, then buy and play the copper skin, then the beach café.
  std::string buy = OpenShop(s, 300) + s.TapFromTop(330, kClose[0], kClose[1]) + OpenShop(s, 360);
  buy += s.TapFromTop(400, kCopperTile[0], kCopperTile[1]) + s.TapFromTop(440, kAction[0], kAction[1]);
  buy += s.TapFromTop(480, kAction[0], kAction[1]) + OpenShop(s, 520);
  buy += s.TapFromTop(560, kCafesTab[0], kCafesTab[1]) + s.TapFromTop(600, kBeachTile[0], kBeachTile[1]);
  buy += s.TapFromTop(640, kAction[0], kAction[1]) + s.TapFromTop(680, kAction[0], kAction[1]);
  Shoot("bought and in use", s, 760, buy,
        {{"the shop closed: no dark backdrop", {0.0f, 0.86f, 1.0f, 0.98f}, Darker(0.3f), 0.0, 0.05},
         {"the copper knife", kKnifeBlade, kCopper, 0.3},
         {"the beach café's sky", kSky, kBeachSky, 0.6}});

  Shoot("after a restart", s, 300, "",
        {{"the copper knife", kKnifeBlade, kCopper, 0.3}, {"the beach café's sky", kSky, kBeachSky, 0.6}});
  Shoot("owned after a restart", s, 340, OpenShop(s, 300),
        {{"copper shown with its play button", kActionButton, kGreen, 0.4},
         {"copper tile no longer locked", kCopperTileBox, kLockedTile, 0.0, 0.1},
         {"copper in the tile's icon", kCopperTileBox, kCopper, 0.03}});
  const Result dump = RunWindowed("--dump-save " + (data / "mirelake.vesk").string());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  for (const char* field : {"\"lastPeelerIndex\": 3", "\"lastCafeIndex\": 1", "\"coins\": 500"})
    EXPECT_NE(dump.output.find(field), std::string::npos) << field << " in\n" << dump.output;
}

// The claim panel of the level after the beach café was bought shows its 10% bonus: the same level
// claimed by the bot from a copy of the folder taken before the purchase shows a bonus of $0. The bot
// plays level 9 the same way in both ($300 of juice), so the café is the only difference.
TEST_F(ShopTour, ABoughtCafesBonusShowsOnTheNextClaim) {
  const std::filesystem::path before = dir / "before";
  std::filesystem::copy(data, before, std::filesystem::copy_options::recursive);
  const Screen s;
  std::string buy = OpenShop(s, 300) + s.TapFromTop(340, kCafesTab[0], kCafesTab[1]);
  buy += s.TapFromTop(380, kBeachTile[0], kBeachTile[1]) + s.TapFromTop(420, kAction[0], kAction[1]);
  buy += s.TapFromTop(460, kAction[0], kAction[1]);
  Shoot("beach café bought", s, 520, buy, {{"the beach café's sky", kSky, kBeachSky, 0.6}});

  // The bot's level ends with the panel counted up near frame 1545 and claims it near frame 1560.
  const Screen autoplay{540, 960, 0, 0, "--autoplay"};
  const Box claimButton{0.3f, 0.71f, 0.7f, 0.76f};
  const Box bonusLine{0.15f, 0.41f, 0.85f, 0.445f};
  const Box cupBeforeAWideNumber{0.215f, 0.41f, 0.24f, 0.445f};
  const ColourTest cup = Hue(25.0f, 15.0f, 0.4f, 0.3f);
  const ColourTest ink = Darker(0.3f);
  const auto withBonus = Shoot("claim with the beach café", autoplay, 1550, "",
                               {{"claim panel", claimButton, kOrange, 0.4},
                                {"the cup left of a two-digit bonus", cupBeforeAWideNumber, cup, 0.15}});
  const auto withoutBonus = Shoot("claim in the first café", autoplay, 1550, "",
                                  {{"claim panel", claimButton, kOrange, 0.4},
                                   {"the cup right of a bonus of $0", cupBeforeAWideNumber, cup, 0.0, 0.02}},
                                  before);
  if (IsSkipped()) return;
  const Image bonus(withBonus), none(withoutBonus);
  ASSERT_TRUE(bonus.loaded() && none.loaded()) << DecodeFailure();
  // "$30" against "$0": one more digit of ink on the bonus line.
  EXPECT_GT(bonus.share(bonusLine, ink), none.share(bonusLine, ink) * 1.08)
      << "the bonus line is no wider with the café bought (kept in " << withBonus << ")";
}

// The tabs on a tall phone with a notch, in German: everything below the inset, nothing missing.
TEST_F(ShopTour, BothTabsOnATallScreenInGerman) {
  const Screen s{1080, 2340, 120, 60, "--lang de"};
  // The tall screen's canvas is 540 by 1170 units: the panel's top part sits higher in the picture.
  const float top = 120.0f / 2340.0f, unit = 2.0f / 2340.0f;
  auto rows = [top, unit](float y0, float y1) { return std::make_pair(top + y0 * unit, top + y1 * unit); };
  const auto [tabTop, tabBottom] = rows(120.0f, 160.0f);
  const auto [actionTop, actionBottom] = rows(386.0f, 438.0f);
  const auto [gridTop, gridBottom] = rows(480.0f, 800.0f);
  Shoot("tall cutters", s, 340, OpenShop(s, 300),
        {{"cutters tab selected", {0.08f, tabTop, 0.45f, tabBottom}, kOrange, 0.5},
         {"play button", {0.52f, actionTop, 0.88f, actionBottom}, kGreen, 0.4},
         {"locked tiles", {0.02f, gridTop, 0.98f, gridBottom}, kLockedTile, 0.15},
         {"nothing in the inset", {0.0f, 0.0f, 1.0f, top * 0.9f}, kOrange, 0.0, 0.001}});
  Shoot("tall cafes", s, 380, OpenShop(s, 300) + s.TapFromTop(340, kCafesTab[0], kCafesTab[1]),
        {{"cafés tab selected", {0.55f, tabTop, 0.92f, tabBottom}, kOrange, 0.5},
         {"play button", {0.52f, actionTop, 0.88f, actionBottom}, kGreen, 0.4},
         {"prices of the affordable cafés", {0.02f, gridTop, 0.98f, gridBottom}, kGold, 0.002}});
  Shoot("tall beach café", s, 380,
        OpenShop(s, 300) + s.TapFromTop(340, kCafesTab[0], kCafesTab[1]) +
            s.TapFromTop(360, kBeachTileTall[0], kBeachTileTall[1]),
        {{"buy button", {0.52f, actionTop, 0.88f, actionBottom}, kOrange, 0.4}});
}

}  // namespace
