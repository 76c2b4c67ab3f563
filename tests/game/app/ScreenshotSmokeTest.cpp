// The window front end end to end: the game drawn through SDL's offscreen driver (a real GL ES
// context, no display), one screenshot once the first fruit is in play. Not golden pixels: the
// picture must decode at the asked size and show a fruit's peel colour round the middle of the
// screen, and not everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Result {
  int exitCode;
  std::string output;
};

Result RunWindowed(const std::string& arguments) {
  const std::string command =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(TARNWICK_BINARY) + " " + arguments + " 2>&1";
  Result result{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

struct Hsv {
  float hue;  // degrees
  float saturation;
  float value;
};

Hsv ToHsv(float r, float g, float b) {
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
  float hue = 0.0f;
  if (span > 0.0f) {
    if (hi == r)
      hue = 60.0f * std::fmod((g - b) / span + 6.0f, 6.0f);
    else if (hi == g)
      hue = 60.0f * ((b - r) / span + 2.0f);
    else
      hue = 60.0f * ((r - g) / span + 4.0f);
  }
  return {hue, hi > 0.0f ? span / hi : 0.0f, hi};
}

// The peel colours of every fruit kind, as the designers wrote them.
std::vector<Hsv> PeelColours() {
  std::ifstream in(std::filesystem::path(TARNWICK_CONTENT_DIR) / "fruits.json");
  const nlohmann::json fruits = nlohmann::json::parse(in);
  std::vector<Hsv> colours;
  for (const auto& kind : fruits.at("kinds")) {
    const auto& c = kind.at("peelColor");
    colours.push_back(ToHsv(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>()));
  }
  return colours;
}

// Lit, a peel keeps its hue and most of its saturation, whatever the light does to its brightness.
bool LooksLikePeel(const Hsv& pixel, const std::vector<Hsv>& peels) {
  for (const Hsv& peel : peels) {
    const float apart = std::abs(pixel.hue - peel.hue);
    if (std::min(apart, 360.0f - apart) < 14.0f && pixel.saturation > 0.6f * peel.saturation && pixel.value > 0.2f)
      return true;
  }
  return false;
}

class Image {
 public:
  explicit Image(const std::filesystem::path& file) {
    pixels_ = stbi_load(file.string().c_str(), &width_, &height_, &channels_, 3);
  }
  ~Image() { stbi_image_free(pixels_); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  bool loaded() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Share of the pixels in the box (fractions of the picture, from the top-left) that look like peel.
  double peelShare(float x0, float y0, float x1, float y1, const std::vector<Hsv>& peels) const {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y)
      for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x, ++total) {
        const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        hits += LooksLikePeel(ToHsv(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f), peels) ? 1 : 0;
      }
    return total ? static_cast<double>(hits) / total : 0.0;
  }

 private:
  unsigned char* pixels_ = nullptr;
  int width_ = 0, height_ = 0, channels_ = 0;
};

class ScreenshotSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool windowed = RunWindowed("--help").output.find("--screenshot") != std::string::npos;
    if (!windowed) GTEST_SKIP() << "this build has no window front end (SDL2 or OpenGL ES missing)";
    dir = std::filesystem::temp_directory_path() /
          ("tarnwick-shot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(ScreenshotSmoke, TheFirstFruitIsDrawnInTheMiddleOfTheScreen) {
  // Frame 240: a second into the game scene, the first fruit on the spit. The second run loses its GL
  // context halfway through the game scene, as a phone may while the app is away, and must redraw
  // everything in the new one.
  for (const std::string extra : {"", " --lose-context-at 210"}) {
    SCOPED_TRACE(extra);
    const std::filesystem::path shot = dir / "frame240.png";
    std::filesystem::remove(shot);
    const Result run = RunWindowed("--data-dir " + (dir / "data").string() + " --screenshot " + shot.string() +
                                   " --frames 240 --width 540 --height 960" + extra);
    if (run.exitCode == 4) {
      GTEST_SKIP() << "no GL context from the offscreen driver here:\n" << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("loading scene 'Game'"), std::string::npos) << run.output;
    if (!extra.empty()) {
      EXPECT_NE(run.output.find("context was lost"), std::string::npos) << run.output;
    }

    const Image image(shot);
    ASSERT_TRUE(image.loaded()) << stbi_failure_reason();
    EXPECT_EQ(image.width(), 540);
    EXPECT_EQ(image.height(), 960);
    const std::vector<Hsv> peels = PeelColours();
    ASSERT_FALSE(peels.empty());
    EXPECT_GT(image.peelShare(0.25f, 0.3f, 0.75f, 0.75f, peels), 0.04) << "no fruit near the middle of " << shot;
    // The backdrop is not fruit: a frame that is all one peel colour would not pass. (The bottom corners:
    // the top ones hold the interface, whose coin is as gold as a mango.)
    for (float x : {0.0f, 0.85f}) EXPECT_LT(image.peelShare(x, 0.9f, x + 0.15f, 1.0f, peels), 0.01) << "corner " << x;
  }
}

TEST_F(ScreenshotSmoke, WindowOptionsAreCheckedBeforeAnythingStarts) {
  for (const char* bad :
       {"--safe-area 10,20", "--safe-area 1,2,x,4", "--safe-area -1,0,0,0", "--width 0", "--msaa 3"}) {
    const Result run = RunWindowed(std::string("--data-dir ") + (dir / "data").string() + " --frames 1 " + bad);
    EXPECT_NE(run.exitCode, 0) << bad << "\n" << run.output;
    EXPECT_EQ(run.output.find("loading scene"), std::string::npos) << bad << "\n" << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "a refused command line touched the data folder";
}

TEST_F(ScreenshotSmoke, AScreenshotNeedsAWindow) {
  const Result run = RunWindowed("--headless --screenshot " + (dir / "x.png").string() + " --frames 1");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
