/*
 * Packs the player's progress and the details of an event into parameter lists and hands them to
 * Analytics under fixed names. Most progress events end with the same snapshot, while a purchase
 * and a rocket launch also send the buffer at once instead of leaving the event waiting in it.
 */
#include "game/services/AnalyticsEvents.hpp"

#include "game/data/UserData.hpp"

namespace game::analytics {

using engine::services::Analytics;
using engine::services::AnalyticsParams;

// Appends to the list, so parameters the caller has already added stay in front.
void AddSnapshot(AnalyticsParams& params, const UserData& userData) {
  params.emplace_back(kSoftCoins, userData.softMoney);
  params.emplace_back(kRocketValue, userData.rocketLevel);
  params.emplace_back(kPlayerStackValue, userData.stackLevel);
  params.emplace_back(kRocketLaunchesAmount, userData.rocketLaunchesAmount);
}

void ReportOpenLab(Analytics& analytics, const std::string& labName, const UserData& userData) {
  AnalyticsParams params{{kLabName, labName}};
  AddSnapshot(params, userData);
  analytics.ReportEvent(kOpenLab, params);
}

void ReportBuyPlace(Analytics& analytics, const std::string& placeId, const UserData& userData) {
  AnalyticsParams snapshot;
  AddSnapshot(snapshot, userData);
  // An id of "7" gives the event "buy_place_7"; the second event has one name for all places and
  // carries the id as a parameter.
  analytics.ReportEvent(kBuyPlacePrefix + placeId, snapshot);
  // Written out instead of using AddSnapshot because the id stands second, between the coins and
  // the rocket's level.
  const AnalyticsParams params{{kSoftCoins, userData.softMoney},
                               {kId, placeId},
                               {kRocketValue, userData.rocketLevel},
                               {kPlayerStackValue, userData.stackLevel},
                               {kRocketLaunchesAmount, userData.rocketLaunchesAmount}};
  analytics.ReportEvent(kBuyPlace, params);
  analytics.SendEventsBuffer();
}

void ReportUpgrade(Analytics& analytics, const std::string& type, const std::string& id, int level,
                   const UserData& userData) {
  AnalyticsParams params{{kType, type}, {kId, id}, {kLevel, level}};
  AddSnapshot(params, userData);
  analytics.ReportEvent(kUpgrade, params);
}

void ReportFirstRocketLaunch(Analytics& analytics) { analytics.ReportEvent(kFirstRocketLaunch); }

// Reports the launch count as it stands on entry; nothing here raises it.
void ReportRocketLaunch(Analytics& analytics, UserData& userData) {
  AnalyticsParams params;
  AddSnapshot(params, userData);
  analytics.ReportEvent(kRocketLaunch, params);
  userData.Save();
  analytics.SendEventsBuffer();
}

// adType and result become strings and so must not be null.
void ReportAd(Analytics& analytics, const char* event, const char* adType, const std::string& placement,
              const char* result, bool hasInternetConnection) {
  const AnalyticsParams params{{kAdType, std::string(adType)},
                               {kPlacement, placement},
                               {kResult, std::string(result)},
                               {kConnection, std::string(hasInternetConnection ? "1" : "0")}};
  analytics.ReportEvent(event, params);
}

}  // namespace game::analytics
