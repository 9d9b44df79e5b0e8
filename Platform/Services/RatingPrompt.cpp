/*
 * Decides when to ask for a rating and carries out the answer. Launches and events are counted in
 * the store, and the popup appears once both counts reach the settings' thresholds, at most once
 * in this object's lifetime. Rating or declining ends the asking for good, while postponing starts
 * both counts again.
 */
#include "Platform/Services/RatingPrompt.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "Platform/Services/Localization.h"
#include "Platform/Services/OpenUrl.h"
#include "Platform/Services/ServiceStore.h"
#include "Platform/Services/ServiceUi.h"
#include "Platform/Settings/Settings.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/Button.h"

namespace {
// These numbers are written to the store, so changing them would alter the meaning of answers
// already saved.
enum PromptState : int { kAsking = 0, kRated = 1, kNever = 2 };

void AddOne(Store& store, std::string_view key) {
    // The count stops at the largest 32-bit value, since adding one more would overflow.
    const int count = store.GetInt(key, 0);
    if (count < std::numeric_limits<std::int32_t>::max()) store.SetInt(key, count + 1);
}
}  // namespace

RatingPrompt::RatingPrompt(World& world) : world(world) {}

void RatingPrompt::CountLaunch() { AddOne(ServiceStore(world), kLaunchesKey); }

void RatingPrompt::CountEvent() { AddOne(ServiceStore(world), kEventsKey); }

bool RatingPrompt::ConditionsMet() const {
    const Store& store = ServiceStore(world);
    const Settings& settings = world.Server<Settings>();
    // A missing state reads as still asking and missing counts as zero. With thresholds of 3
    // events and 2 launches, 3 and 1 are not enough, while 3 and 2 are.
    return store.GetInt(kStateKey, kAsking) == kAsking && !shownThisLaunch &&
           store.GetInt(kEventsKey, 0) >= settings.ratingEventsUntilPrompt &&
           store.GetInt(kLaunchesKey, 0) >= settings.ratingLaunchesUntilPrompt;
}

bool RatingPrompt::ShowIfConditionsMet() {
    if (IsShowing() || !ConditionsMet()) return false;
    shownThisLaunch = true;
    BuildPopup();
    world.trace.Record("rating", {{"step", "shown"}});
    return true;
}

bool RatingPrompt::IsShowing() const { return ServiceUi::IsUp(popup); }

void RatingPrompt::BuildPopup() {
    using namespace ServiceUi;
    Localization& texts = world.Server<Localization>();
    GameObject& root = Overlay(world, "RatingPopup", kSortingOrder, true);
    GameObject& panel = Panel(root, "RatingPanel", {0.0f, 0.0f}, {900.0f, 1000.0f});
    Panel(panel, "RatingStars", {0.0f, 360.0f}, {180.0f, 180.0f}, {1.0f, 0.82f, 0.25f, 1.0f}, "Star");
    Label(panel, "RatingTitle", texts.Translate("Services.Rating.Title", "Enjoying the game?"), {0.0f, 200.0f},
          {820.0f, 100.0f}, 56);
    Label(panel, "RatingBody",
          texts.Translate("Services.Rating.Body", "If you have a moment, please rate it. It helps a lot. Thank you!"),
          {0.0f, 40.0f}, {820.0f, 200.0f}, 38);
    Button& rate = ButtonWithCaption(panel, "RateButton", texts.Translate("Services.Rating.Rate", "Rate now"),
                                     {0.0f, -130.0f}, {680.0f, 120.0f}, kAccept);
    rate.onClick.AddListener([this] { Rate(); });
    Button& later = ButtonWithCaption(panel, "RateLaterButton", texts.Translate("Services.Rating.Later", "Later"),
                                      {0.0f, -270.0f}, {680.0f, 120.0f}, kNeutral);
    later.onClick.AddListener([this] { Later(); });
    Button& never = ButtonWithCaption(panel, "RateNeverButton", texts.Translate("Services.Rating.Never", "No, thanks"),
                                      {0.0f, -410.0f}, {680.0f, 120.0f}, kNeutral);
    never.onClick.AddListener([this] { Never(); });
    popup = Ref<GameObject>(root);
}

void RatingPrompt::Close(const char* answer) {
    ServiceUi::Close(popup);
    world.trace.Record("rating", {{"step", answer}});
}

void RatingPrompt::Rate() {
    if (!IsShowing()) return;
    Close("rate");
    // Recorded before the store page is opened and whatever Open returns, so the player is not
    // asked again even if the page fails to open.
    ServiceStore(world).SetInt(kStateKey, kRated);
    world.Server<OpenUrl>().Open(world.Server<Settings>().storePageUrl);
}

void RatingPrompt::Later() {
    if (!IsShowing()) return;
    Close("later");
    Store& store = ServiceStore(world);
    // The state stays at asking, so the prompt can return once both counts have been earned again.
    // The shown flag is not cleared here, which rules out a second popup from this object.
    store.SetInt(kEventsKey, 0);
    store.SetInt(kLaunchesKey, 0);
}

void RatingPrompt::Never() {
    if (!IsShowing()) return;
    Close("never");
    // The counts go on growing after this, but ConditionsMet stays false because the state is no
    // longer asking.
    ServiceStore(world).SetInt(kStateKey, kNever);
}
