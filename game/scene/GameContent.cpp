/*
 * Turns one directory of designer JSON into a GameContent value, checking ranges, names and
 * cross-references on the way. Load runs the helpers in dependency order: the settings feed the
 * advertising config, the gameplay data feeds the configs, templates and peeler catalogue, the
 * backdrops feed the cafés, and the palette feeds the HUD layout. The helpers here report a bad
 * value through Document::fail with the field's path in the document. Several results are parallel
 * vectors matched by index, so their order has to be kept.
 */
#include "game/scene/GameContent.h"

#include <set>

#include "engine/content/ContentFile.h"
#include "engine/core/Material.h"
#include "game/scene/CafeBackdrops.h"
#include "game/scene/CafeBlenders.h"
#include "game/scene/ContentReaders.h"
#include "game/scene/GameTemplates.h"
#include "game/scene/SkinKnife.h"
#include "game/shop/PeelerCatalogue.h"
#include "game/shop/ShopColorFile.h"

namespace Tarnwick::Scenes {

namespace {

using eng::content::Document;

std::shared_ptr<Services::MoPubConfig> LoadAdvertising(const std::filesystem::path& dir,
                                                       const Config::GameSettings& settings) {
  const auto doc = Document::load(dir / "advertising.json");
  const auto& r = doc.root();
  auto c = std::make_shared<Services::MoPubConfig>();
  // Ad unit identifiers are build settings; the pacing numbers are the designers'.
  c->AndroidBanners = settings.androidBanners;
  c->IosBanners = settings.iosBanners;
  c->AndroidInterstitials = settings.androidInterstitials;
  c->IosInterstitials = settings.iosInterstitials;
  c->AndroidRewardeds = settings.androidRewardeds;
  c->IosRewardeds = settings.iosRewardeds;
  // Switches are written in the file as the integers 0 and 1. Counts stop at a billion, which
  // still fits a 32-bit int.
  auto flag = [&](const char* name) { return doc.integer(r, "", name, 0, 1); };
  auto count = [&](const char* name) { return doc.integer(r, "", name, 0, 1000000000); };
  c->showBanner = flag("showBanner");
  c->showInterstitialsAfterGameOver = flag("showInterstitialsAfterGameOver");
  c->deathCountBeforeInterstitials = count("deathCountBeforeInterstitials");
  c->showInterstitialsAfterLevels = flag("showInterstitialsAfterLevels");
  c->levelPassCountBeforeInterstitials = count("levelPassCountBeforeInterstitials");
  c->timeBetweenInterstitials = count("timeBetweenInterstitials");
  c->videoRequestPeriod = count("videoRequestPeriod");
  c->interstitialRequestPeriod = count("interstitialRequestPeriod");
  c->bannerRequestPeriod = count("bannerRequestPeriod");
  c->videoRequestAttempt = count("videoRequestAttempt");
  c->interstitialRequestAttempt = count("interstitialRequestAttempt");
  c->bannerRequestAttempt = count("bannerRequestAttempt");
  c->showCoinRewardAd = flag("showCoinRewardAd");
  c->coinRewardForAd = count("coinRewardForAd");
  return c;
}

// The background's place and size, which must be greater than 0 every way.
void ReadBackground(const Document& doc, const nlohmann::json& cafe, const std::string& at, CafeData& c) {
  c.position = ReadVec3(doc, cafe, at, "position");
  c.scale = ReadVec3(doc, cafe, at, "scale");
  // The test is written as a negated "all greater than 0" so that a NaN is refused too: every
  // comparison with NaN is false, whereas "any size <= 0" would let it through.
  if (!(c.scale.x > 0.0f && c.scale.y > 0.0f && c.scale.z > 0.0f))
    doc.fail(Document::join(at, "scale"), "every size must be greater than 0");
}

// Fills two lists in step: the returned cafés and `blenders`, which is appended to and so must be
// empty on entry for blenders[i] to belong to café i. `backdrops` must already be loaded, because
// each café names its scenery by a key of that map.
CafeListData LoadCafes(const std::filesystem::path& dir, const std::map<std::string, CafeBackdrop>& backdrops,
                       std::vector<CafeBlenderLook>& blenders) {
  const auto doc = Document::load(dir / "cafes.json");
  const auto& list = doc.array(doc.root(), "", "cafes");
  CafeListData cafes;
  std::set<int> ids;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = Document::index("cafes", i);
    RefuseUnknown(
        doc, list[i], at,
        {"id", "requiredLevel", "price", "bonusPercent", "thumbnail", "inGameSprite", "position", "scale", "blender"});
    CafeData c;
    // Together with the position check below, the upper limit of 1000 also limits the list to 1001
    // cafés: an entry at index 1001 would need id 1001, which is out of range.
    c.CafeId = doc.integer(list[i], at, "id", 0, 1000);
    // The blender objects are found by id as a position, so ids run 0, 1, 2 ... in list order.
    if (c.CafeId != static_cast<int>(i)) doc.fail(Document::join(at, "id"), "must be " + std::to_string(i));
    ids.insert(c.CafeId);
    c.RequiredLevel = doc.integer(list[i], at, "requiredLevel", 0, 100000);
    c.Price = doc.integer(list[i], at, "price", 0, 1000000000);
    c.BonusPercent = doc.integer(list[i], at, "bonusPercent", 0, 1000);
    c.Thumbnail = doc.string(list[i], at, "thumbnail");
    c.InGameSprite = doc.string(list[i], at, "inGameSprite");
    // The template made below reads backdrop->second, so it relies on fail leaving the function by
    // throwing when the name is not found.
    const auto backdrop = backdrops.find(c.InGameSprite);
    if (backdrop == backdrops.end())
      doc.fail(Document::join(at, "inGameSprite"), "'" + c.InGameSprite + "' is no backdrop of backdrops.json");
    c.Prefab = MakeCafeTemplate(c.InGameSprite, backdrop->second);
    ReadBackground(doc, list[i], at, c);
    blenders.push_back(ReadCafeBlender(doc, list[i], at));
    cafes.Cafes.push_back(std::move(c));
  }
  // Ids have to equal their positions, so a list with at least one entry has already proved it
  // holds id 0; this catches the empty list.
  if (!ids.count(0)) doc.fail("cafes", "needs café 0, the one every player owns");
  return cafes;
}

// The interface's colours: every one the palette has must be set, so a misspelt name is caught.
Views::HudPalette LoadInterface(const std::filesystem::path& dir) {
  const auto doc = Document::load(dir / "interface.json");
  const auto& palette = doc.object(doc.root(), "", "palette");
  Views::HudPalette p;
  // Each entry pairs a name with a pointer to a HudPalette member, so a colour added to Entries()
  // becomes required in the file without a change here.
  for (const auto& [name, field] : Views::HudPalette::Entries())
    p.*field = ReadColour(doc, doc.member(palette, "palette", name), Document::join("palette", name));
  // The second pass goes from the file back to the palette. It catches an extra key standing
  // beside a complete set of colours, which the first pass would not notice.
  for (const auto& [name, value] : palette.items()) {
    bool known = false;
    for (const auto& entry : Views::HudPalette::Entries()) known = known || name == entry.first;
    if (!known) doc.fail(Document::join("palette", name), "is not a colour of the interface");
  }
  return p;
}

}  // namespace

GameContent GameContent::Load(const std::filesystem::path& contentDir) {
  GameContent content;
  content.settings = Config::GameSettings::Load(contentDir);
  content.moPubConfig = LoadAdvertising(contentDir, content.settings);
  content.gameplay = GameplayContent::Load(contentDir);
  content.colorConfig = std::make_shared<Config::ColorConfig>(content.gameplay.colors);
  content.levelConfig = std::make_shared<Config::LevelConfig>(content.gameplay.levels);
  content.textGradientConfig = std::make_shared<Config::TextGradientConfig>();
  // Made before any template, because the obstacle and fruit templates all hold this same pointer;
  // a separate material per template would break the shared recolouring.
  content.obstacleMaterial = std::make_shared<eng::Material>("Obstacle");
  content.obstacleMaterial->setColor(content.gameplay.layout.obstacleColor);
  content.obstacleConfig = std::make_shared<Config::ObstacleConfig>();
  for (const auto& list : content.gameplay.obstacles) {
    Config::Obstacles templates;
    for (const auto& spec : list) templates.obstacles.push_back(MakeObstacleTemplate(spec, content.obstacleMaterial));
    content.obstacleConfig->difficultyLevels.push_back(std::move(templates));
  }
  for (const auto& kind : content.gameplay.fruits)
    content.fruitPrefabs.push_back(MakeFruitTemplate(kind, content.gameplay.layout, content.obstacleMaterial));
  content.sounds = SoundBank::Synthesize();
  PeelerCatalogue peelers = LoadPeelerCatalogue(contentDir, static_cast<int>(content.gameplay.fruits.size()));
  content.peelers = std::move(peelers.skins);
  content.skinLooks = std::move(peelers.looks);
  const SceneLayout& layout = content.gameplay.layout;
  // Stops at the shorter of the two lists, so a skin without a look gets no knife here. The index
  // pairs them, so neither list may be reordered before this point.
  for (std::size_t i = 0; i < content.peelers.size() && i < content.skinLooks.size(); ++i)
    content.peelers[i].prefab =
        MakeSkinKnife(content.peelers[i].peelerName, content.skinLooks[i], {layout.blade, layout.edge, layout.handle});
  content.shopColors = LoadShopColors(contentDir);
  const auto backdrops = LoadCafeBackdrops(contentDir);
  content.cafes = LoadCafes(contentDir, backdrops, content.cafeBlenders);
  // at() finds every name, since LoadCafes has already refused a café whose sprite is not in this
  // map. Walking the cafés in order keeps cafeBackdrops[i] with café i.
  for (const CafeData& cafe : content.cafes.Cafes) content.cafeBackdrops.push_back(backdrops.at(cafe.InGameSprite));
  content.hudPalette = LoadInterface(contentDir);
  content.hudLayout = Views::HudLayout::Load(contentDir, content.hudPalette);
  return content;
}

}  // namespace Tarnwick::Scenes
