#include "game/sdk_init/FacebookInit.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

sdk::SocialSdk& FacebookInit::Sdk() {
  if (!_provided) _provided = runtime().service<sdk::SocialSdk>();
  if (_provided) return *_provided;
  if (!_own) _own = std::make_unique<sdk::SocialSdk>();
  return *_own;
}

void FacebookInit::awake() {
  sdk::SocialSdk& social = Sdk();
  if (social.isInitialized()) {
    social.activateApp();
    return;
  }
  // The SDK calls back on the main thread, inside this frame or a later one; the component lives as long
  // as the scene, which outlives the SDK's interest in it.
  social.init([this] { InitCallback(); }, [this](bool shown) { OnHideUnity(shown); });
}

void FacebookInit::InitCallback() {
  sdk::SocialSdk& social = Sdk();
  if (social.isInitialized())
    social.activateApp();
  else
    eng::log::error("Facebook couldn't initalized");
}

void FacebookInit::OnHideUnity(bool isGameShown) { time().setTimeScale(isGameShown ? 1.0f : 0.0f); }
