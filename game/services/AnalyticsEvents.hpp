#pragma once
// Every analytics event of the game and its parameters, in the order they are added. Features
// report through these functions, never with names of their own.
#include <string>

#include "engine/services/Analytics.hpp"

namespace game {

class UserData;

namespace analytics {

// Event names.
inline const char* const kOpenLab = "open_lab";
inline const char* const kBuyPlacePrefix = "buy_place_";  // followed by the place's id
inline const char* const kBuyPlace = "buy_place";
inline const char* const kUpgrade = "upgrade";
inline const char* const kFirstRocketLaunch = "first_rocket_launch";
inline const char* const kRocketLaunch = "rocket_launch";
inline const char* const kVideoAdsAvailable = "video_ads_available";
inline const char* const kVideoAdsStarted = "video_ads_started";
inline const char* const kVideoAdsWatch = "video_ads_watch";

// Parameter names.
inline const char* const kSoftCoins = "soft_coins";
inline const char* const kRocketValue = "rocket_value";
inline const char* const kPlayerStackValue = "player_stack_value";
inline const char* const kRocketLaunchesAmount = "rocket_launches_amount";
inline const char* const kLabName = "lab_name";
inline const char* const kId = "id";
inline const char* const kType = "type";
inline const char* const kLevel = "level";
inline const char* const kAdType = "ad_type";
inline const char* const kPlacement = "placement";
inline const char* const kResult = "result";
inline const char* const kConnection = "connection";

// Values of "type" of "upgrade" (the character's stack reports "speed" too, with "id" "player").
inline const char* const kUpgradeSpeed = "speed";
inline const char* const kUpgradePlacesAmount = "placesAmount";
inline const char* const kPlayerId = "player";

// Values of the advertisement events.
inline const char* const kInterstitial = "interstitial";
inline const char* const kRewarded = "rewarded";
inline const char* const kResultSuccess = "success";
inline const char* const kResultNotAvailable = "not_available";
inline const char* const kResultStart = "start";
inline const char* const kResultCancel = "cancel";
inline const char* const kResultWatched = "watched";

// The progress snapshot: "soft_coins", "rocket_value", "player_stack_value", "rocket_launches_amount".
void AddSnapshot(engine::services::AnalyticsParams& params, const UserData& userData);

// "open_lab" with the open scene's name and the snapshot.
void ReportOpenLab(engine::services::Analytics& analytics, const std::string& labName, const UserData& userData);
// "buy_place_<id>" with the snapshot, then "buy_place", then sends the buffer.
void ReportBuyPlace(engine::services::Analytics& analytics, const std::string& placeId, const UserData& userData);
// "upgrade" with type, id, the new level and the snapshot.
void ReportUpgrade(engine::services::Analytics& analytics, const std::string& type, const std::string& id, int level,
                   const UserData& userData);
void ReportFirstRocketLaunch(engine::services::Analytics& analytics);
// "rocket_launch" with the snapshot; then saves the player data and sends the buffer.
void ReportRocketLaunch(engine::services::Analytics& analytics, UserData& userData);
// One of the three advertisement events.
void ReportAd(engine::services::Analytics& analytics, const char* event, const char* adType,
              const std::string& placement, const char* result, bool hasInternetConnection);

}  // namespace analytics
}  // namespace game
