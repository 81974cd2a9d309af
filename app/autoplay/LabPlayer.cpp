#include "app/autoplay/LabPlayer.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/autoplay/Steering.hpp"
#include "engine/physics/GroundRoute.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/AutomatizationItem.hpp"
#include "game/lab/Carryable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/CharacterProductsData.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/DistributePlace.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/Garbage.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/Product.hpp"
#include "game/lab/ProductDeposits.hpp"
#include "game/lab/ProductPlace.hpp"
#include "game/lab/RocketConstructor.hpp"

namespace app::autoplay {

namespace {

using engine::Vector2;
using engine::Vector3;
using game::Character;
using game::ProductType;

// A visit gives up waiting for a full rocket after a minute and a half and launches what it has;
// half a minute more for each step a lab's longest chain has beyond three (a bigger lab takes
// longer to work through).
constexpr double kMostSecondsPerVisit = 90.0;
constexpr double kSecondsPerLongerChain = 30.0;
constexpr int kShortChain = 3;
// ... or a little longer when a warhead waits to be carried into the rocket.
constexpr double kWarheadWaitSeconds = 20.0;
// Decisions are taken anew this often (frames), or at once when the errand is done.
constexpr int kRethinkFrames = 20;
// Steering stops this near the errand's point when its place does not say the worker arrived.
constexpr float kReach = 0.35f;
// A worker that moved less than this in kStuckFrames while steering is stuck.
constexpr float kStuckDistance = 0.2f;
constexpr int kStuckFrames = 45;
constexpr int kSidestepFrames = 25;
// Sidesteps to one side before the other is tried.
constexpr int kSidestepsPerSide = 3;
// A corner of the way round counts as passed this near.
constexpr float kCornerReach = 0.6f;
// The upgrade window is looked into this often (game time), and the taps in it are this far apart.
constexpr double kUpgradeLookSeconds = 20.0;
constexpr double kFirstUpgradeLookSeconds = 20.0;
constexpr int kWindowFrames = 12;
// A page of the upgrade list is pushed up this many times at most, each drag this long, and the
// list is let glide to rest before the rows are read.
constexpr int kMostScrolls = 6;
constexpr int kScrollFrames = 10;
constexpr int kScrollSettleFrames = 60;
// The products in sight are looked over this often (frames), for the balance report.
constexpr int kProductLookFrames = 30;
// A building waiting for a mined kind gets it before the outputs are fetched once this long has
// passed since that kind was last mined.
constexpr double kMineTurnSeconds = 30.0;
// What mining threw (it lands 2 to 3 m from the deposit) is gathered for this long after mining,
// before anything else is fetched.
constexpr float kGrabDistance = 4.0f;
constexpr double kGatherSeconds = 6.0;
// An errand not done in this long is given up, and its place left alone for a while.
constexpr double kGiveUpSeconds = 15.0;
constexpr double kAvoidSeconds = 40.0;
// A deposit is given up after this long (one that did not start mining, or grew back meanwhile).
constexpr double kMostMiningSeconds = 15.0;
// An output is emptied onto the stack before the products go anywhere, for this long at most.
constexpr double kMostTakingSeconds = 10.0;

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

// The point a worker walks to for a place: the middle of its trigger volume.
Vector3 PointOf(const game::TriggerEventsProvider* provider, const engine::Component& fallback) {
  return provider ? provider->transform().position() : fallback.transform().position();
}

// Fuel, cannonballs, TNT and warheads are made of other products; the raw kinds are not. Their
// numbers grow along the chain.
bool MadeOfProducts(ProductType type) { return static_cast<int>(type) >= static_cast<int>(ProductType::Fuel); }

// Added to a product's number when a building has run out of it, so that it ranks above every
// other kind.
constexpr int kBuildingWaits = 1000;
// Fuel goes before anything else made until the rocket holds this many distance products.
constexpr int kFuelsForReach = 2;

// Where each kind stands in the lab's chains, from the buildings' recipes: its level (a raw kind 1,
// a made one a step past its deepest input) and how many steps it still goes through before it
// leaves the chains for the rocket (what nothing consumes: 0).
class Chains {
 public:
  explicit Chains(const SceneView& view) {
    for (const game::ProducePlace* place : view.All<game::ProducePlace>()) {
      auto& inputs = recipes_[place->ProducedType()];
      for (const game::PriceItem& item : place->config.pricePerItem.items) inputs.push_back(item.type);
    }
  }
  int Level(ProductType type) const { return Level(type, 0); }
  int Ahead(ProductType type) const { return Ahead(type, 0); }
  int Longest() const {
    int longest = 0;
    for (const auto& [made, inputs] : recipes_) longest = std::max(longest, Level(made));
    return longest;
  }
  // Outputs are fetched further along the chain first, then by kind (a warhead before TNT, TNT
  // before fuel); what a building lacks ranks above all of these.
  int Rank(ProductType type) const { return Level(type) * 100 + static_cast<int>(type); }

 private:
  // Deep enough for any lab; a recipe that goes round in a circle stops there.
  static constexpr int kDeepest = 16;
  int Level(ProductType type, int depth) const {
    const auto found = recipes_.find(type);
    if (found == recipes_.end() || depth > kDeepest) return 1;
    int deepest = 0;
    for (ProductType input : found->second) deepest = std::max(deepest, Level(input, depth + 1));
    return deepest + 1;
  }
  int Ahead(ProductType type, int depth) const {
    int ahead = 0;
    if (depth > kDeepest) return ahead;
    for (const auto& [made, inputs] : recipes_) {
      if (std::find(inputs.begin(), inputs.end(), type) != inputs.end()) {
        ahead = std::max(ahead, 1 + Ahead(made, depth + 1));
      }
    }
    return ahead;
  }
  std::map<ProductType, std::vector<ProductType>> recipes_;
};

// What the worker is out to do now.
struct Errand {
  enum class Kind { None, Launch, Deliver, Buy, Take, PickUp, Mine, Dump } kind = Kind::None;
  Vector3 point{0.0f};
  engine::Ref<const engine::Component> place;  // where it is done; null once it is gone (rebuilt by a reload)
  std::string what;
};

// The bot's own dice for its route, apart from the game's generator so that the game's own
// randomness is the same whatever the bot does.
class RouteDice {
 public:
  // Uniform in [-1, 1].
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<float>(state_ % 20001u) / 10000.0f - 1.0f;
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

class LabPlayer : public ScenePlayer {
 public:
  explicit LabPlayer(const BotTraits& traits) : traits_(traits) {}
  bool IsLab() const override { return true; }

  void Play(const SceneView& view, Hands& hands, AutoplayProgress& progress) override {
    Character* worker = view.First<Character>();
    game::Game* game = view.First<game::Game>();
    if (!worker || !game || !worker->productsData) return;
    const double now = view.engine().time().time;
    if (arrivedAt_ < 0.0) arrivedAt_ = now;
    NoteLots(*game, progress, now);
    NoteProducts(view, progress, now);
    if (hands.busy()) return;
    if (TryUpgrade(view, hands, *worker, progress, now)) return;

    const Vector3 at = worker->transform().position();
    // An errand that takes far too long (the way there is blocked) is given up, and its place left
    // alone for a while, as a player would try something else.
    if (errand_.place && errand_.kind != Errand::Kind::Launch && now - errandSince_ > kGiveUpSeconds &&
        !Arrived(*worker)) {
      for (auto it = avoided_.begin(); it != avoided_.end();)
        it = now >= it->second ? avoided_.erase(it) : std::next(it);
      avoided_[errand_.place.Get()] = now + kAvoidSeconds;
      errand_ = Errand{};
      rethink_ = 0;
    }
    if (--rethink_ <= 0 || Done(*worker)) {
      const Errand next = Decide(view, *worker, *game, progress, now);
      if (next.kind != errand_.kind || next.place != errand_.place) {
        Notice(at, next, now);
        errandSince_ = now;
      }
      errand_ = next;
      rethink_ = kRethinkFrames;
    }
    // A new errand takes a moment to be noticed: the thumb rests meanwhile.
    if (now < reactUntil_ || errand_.kind == Errand::Kind::None || Arrived(*worker)) {
      hands.Steer(Vector2(0.0f), ThumbRest(view), ThumbRadius(view));
      stuckFrames_ = 0;
      return;
    }
    Steer(view, hands, *worker, at, WayPoint(at));
  }

 private:
  // A player sees the next thing to do a moment late, and walks there in a curve: through a point
  // beside the middle of the straight line.
  void Notice(const Vector3& at, const Errand& next, double now) {
    reactUntil_ = now + traits_.reaction;
    const Vector3 along = next.point - at;
    const Vector3 side = glm::length(along) > 1e-3f ? glm::normalize(Vector3(-along.z, 0.0f, along.x)) : Vector3(0.0f);
    detour_ = at + along * 0.5f + side * (traits_.routeError * dice_.Next());
    detourPending_ = traits_.routeError > 0.0f && glm::length(along) > 2.0f;
  }

  // The detour until the worker has come near it or is already nearer the errand than it.
  Vector3 WayPoint(const Vector3& at) {
    if (detourPending_ && (glm::distance(at, detour_) < 0.6f ||
                           glm::distance(at, errand_.point) < glm::distance(detour_, errand_.point))) {
      detourPending_ = false;
    }
    return detourPending_ ? detour_ : errand_.point;
  }

  // Walks around what stands in the way: a route to the errand's point, found anew now and then
  // (buildings grow in), followed corner by corner; the last stretch as before.
  void Steer(const SceneView& view, Hands& hands, const Character& worker, const Vector3& at, const Vector3& to) {
    if (--routeAge_ <= 0 || glm::distance(routeGoal_, to) > 0.1f) {
      route_ = engine::FindGroundRoute(engine::PhysicsWorld::Of(view.engine()), at, to, worker.blockingLayers);
      routeGoal_ = to;
      routeAge_ = kRethinkFrames;
      nextCorner_ = 0;
    }
    while (nextCorner_ + 1 < route_.size() && glm::distance(Flat(route_[nextCorner_]), Flat(at)) < kCornerReach) {
      ++nextCorner_;
    }
    if (sidestep_ == 0 && nextCorner_ + 1 < route_.size()) {
      CheckStuck(at);
      hands.Steer(AxesTowards(view, at, route_[nextCorner_]), ThumbRest(view), ThumbRadius(view));
      return;
    }
    WalkStraight(view, hands, at, route_.empty() ? to : route_.back());
  }

  static Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

  void CheckStuck(const Vector3& at) {
    if (++stuckFrames_ >= kStuckFrames) {
      if (glm::length(at - stuckFrom_) < kStuckDistance) {
        sidestep_ = kSidestepFrames;
        // The same side a few times over, so that a long wall is walked round, then the other.
        if (++stuckTimes_ % kSidestepsPerSide == 0) sidestepSide_ = -sidestepSide_;
      }
      stuckFrames_ = 0;
      stuckFrom_ = at;
    }
  }

  void WalkStraight(const SceneView& view, Hands& hands, const Vector3& at, const Vector3& to) {
    if (sidestep_ > 0) {
      --sidestep_;
      const Vector2 forward = AxesTowards(view, at, to);
      hands.Steer(Vector2(-forward.y, forward.x) * sidestepSide_, ThumbRest(view), ThumbRadius(view));
      return;
    }
    CheckStuck(at);
    WalkTowards(view, hands, at, to, kReach);
  }

  // The worker stands where the errand is done, as the place itself says.
  bool Arrived(const Character& worker) const {
    const engine::Component* place = errand_.place.Get();
    if (!place) return false;
    switch (errand_.kind) {
      case Errand::Kind::Deliver:
        return Holds(static_cast<const game::ConsumePlace*>(place)->consumers, &worker);
      case Errand::Kind::Take:
        return Holds(static_cast<const game::DistributePlace*>(place)->consumers, &worker);
      case Errand::Kind::Buy:
        return static_cast<const game::FoundationPlace*>(place)->consumer.Get() == &worker;
      case Errand::Kind::Mine:
        return static_cast<const game::ProductDeposits*>(place)->worker.Get() == &worker;
      case Errand::Kind::Launch:
        return static_cast<const game::Launcher*>(place)->actor.Get() == &worker;
      case Errand::Kind::Dump:
        return Holds(static_cast<const game::Garbage*>(place)->consumers, &worker);
      default:
        return false;
    }
  }

  bool Avoided(const engine::Component* place, double now) const {
    const auto found = avoided_.find(place);
    return found != avoided_.end() && now < found->second;
  }

  // The errand needs no more standing there.
  bool Done(const Character& worker) const {
    const auto& stack = worker.productsData->carriedProducts;
    switch (errand_.kind) {
      case Errand::Kind::None:
        return true;
      case Errand::Kind::Deliver: {
        const auto* station = static_cast<const game::ConsumePlace*>(errand_.place.Get());
        if (!station) return true;
        const bool any = std::any_of(stack.begin(), stack.end(), [station](const engine::Ref<game::Product>& p) {
          return p && station->Accepts(p->type);
        });
        return !any || !station->hasEmptyPlace;
      }
      case Errand::Kind::Take:
        return !worker.HasEmptySlot();
      case Errand::Kind::Mine: {
        const auto* deposit = static_cast<const game::ProductDeposits*>(errand_.place.Get());
        if (!deposit) return true;
        return !worker.HasEmptySlot() || deposit->mined >= static_cast<int>(deposit->parts.size());
      }
      case Errand::Kind::Buy: {
        const auto* lot = static_cast<const game::FoundationPlace*>(errand_.place.Get());
        if (!lot) return true;
        return !lot->gameObject().activeInHierarchy() || worker.SoftMoney() <= 0;
      }
      case Errand::Kind::Dump:
        return stack.empty();
      default:
        return false;
    }
  }

  Errand Decide(const SceneView& view, Character& worker, game::Game& game, AutoplayProgress& progress, double now) {
    const Vector3 at = worker.transform().position();
    errandFrom_ = at;
    const auto& stack = worker.productsData->carriedProducts;
    Errand errand;
    auto nearer = [&](const Vector3& point) {
      return errand.kind == Errand::Kind::None || glm::distance(at, point) < glm::distance(at, errand.point);
    };

    // A rocket that is full, or loaded and kept waiting long enough, goes.
    const game::RocketConstructor* silo = view.First<game::RocketConstructor>();
    const game::Launcher* launcher = silo ? silo->launcher.Get() : nullptr;
    const Chains chains(view);
    if (launcher && launcher->state != game::LauncherState::Empty && launcher->state != game::LauncherState::NON) {
      const bool full = silo->EmptyPlacesAmount() == 0;
      const double visit =
          kMostSecondsPerVisit + kSecondsPerLongerChain * std::max(0, chains.Longest() - kShortChain);
      // A warhead just made is carried in first: the whole chain was worked for it.
      const bool warheadWaits =
          !full && now - arrivedAt_ < visit + kWarheadWaitSeconds && OutputHolds(view, ProductType::Warhead);
      if (full || (now - arrivedAt_ > visit && !warheadWaits)) {
        return {Errand::Kind::Launch, PointOf(launcher->provider.Get(), *launcher), launcher, "launch"};
      }
    }

    // Mining goes on until the deposit is bare or the stack full; then what it threw is gathered
    // before anything else, for it is gone in a few seconds.
    if (errand_.kind == Errand::Kind::Mine) {
      if (!Done(worker) && now - mineSince_ < kMostMiningSeconds) return errand_;
      minedAt_ = errand_.point;
      gatherUntil_ = now + kGatherSeconds;
    }
    // Taking goes on while the output holds products and the stack has room: a player carries
    // an armful, not one product a walk.
    if (errand_.kind == Errand::Kind::Take && !Done(worker) && now - errandSince_ < kMostTakingSeconds &&
        errand_.place && HoldsAProduct(*static_cast<const game::DistributePlace*>(errand_.place.Get()))) {
      return errand_;
    }
    auto pickUp = [&](const Vector3& around, float within) {
      for (const game::Carryable* item : view.All<game::Carryable>()) {
        if (item->state != game::CarryableState::DestroyTimer || !item->enabled() || Avoided(item, now)) continue;
        const Vector3 point = item->transform().position();
        if (glm::distance(around, point) <= within && nearer(point))
          errand = {Errand::Kind::PickUp, point, item, "pick up"};
      }
      return errand.kind != Errand::Kind::None;
    };
    if (now < gatherUntil_ && worker.HasEmptySlot() && pickUp(minedAt_, kGrabDistance)) return errand;
    // Products on the stack go where they count most: into a building that makes something more of
    // them (oil into fuel, TNT and cannonballs into warheads), else into the rocket.
    auto stations = [&](ProductType type) { return StationsFor(view, silo, type); };
    const bool stackFull = !worker.HasEmptySlot();
    if (!stack.empty()) {
      for (const auto& product : stack) {
        if (!product) continue;
        for (const game::ConsumePlace* station : stations(product->type)) {
          if (Avoided(station, now)) continue;
          const Vector3 point = PointOf(station->provider.Get(), *station);
          if (nearer(point)) errand = {Errand::Kind::Deliver, point, station, "deliver"};
          break;  // the best kind of station for this product
        }
      }
      if (errand.kind != Errand::Kind::None && (stackFull || !worker.CanWork())) return errand;
    }

    // The next lot in order, once there is the money to pay it off.
    nextLotPrice_ = 0;
    lotsLookedAt_ = true;
    for (const auto& ref : game.places) {
      const game::FoundationPlace* lot = ref.Get();
      if (!lot || !lot->gameObject().activeInHierarchy() || !lot->producePlaceData) continue;
      if (lot->producePlaceData->isBought) continue;
      nextLotPrice_ = lot->producePlaceData->remainPrice;
      // The moment the money first reaches the next lot, for the balance report.
      const bool affordable = worker.SoftMoney() >= nextLotPrice_;
      if (affordable && affordableLot_ != lot->id) progress.Note(now, "can buy " + lot->id);
      affordableLot_ = affordable ? lot->id : std::string();
      if (errand.kind == Errand::Kind::None && affordable && !Avoided(lot, now)) {
        return {Errand::Kind::Buy, PointOf(lot->triggerEventsProvider.Get(), *lot), lot, "buy " + lot->id};
      }
      break;
    }
    if (errand.kind != Errand::Kind::None) return errand;

    // Outputs waiting at a building: what was made of other products first; of those, what a
    // building has run out of (and fuel for a rocket without reach, and a finished warhead), then
    // the furthest along the chain (Chains::Rank), then the nearest.
    // What a pump made (oil) is fetched after them, and for a building waiting for it, in turn
    // with the mined kinds.
    Errand made, raw;
    int madeRank = -1, rawRank = -1;
    bool madeUrgent = false;
    // An arm that carries oil feeds the fuel factory without the worker.
    const auto arms = view.All<game::AutomatizationItem>();
    const bool oilArm = std::any_of(arms.begin(), arms.end(), [](const game::AutomatizationItem* arm) {
      return arm->productType == ProductType::Oil && arm->consumePlace;
    });
    ProductType rawType = ProductType::NON;
    if (worker.HasEmptySlot()) {
      for (const game::DistributePlace* output : view.All<game::DistributePlace>()) {
        const game::ProductPlace* held = nullptr;
        for (const auto& slot : output->productPlacePoints) {
          if (slot && slot->HasProduct()) held = slot.Get();
        }
        if (!held || !held->product || Avoided(output, now)) continue;
        const ProductType type = held->product->type;
        const auto takers = stations(type);
        const bool starving = std::any_of(takers.begin(), takers.end(), [&](const game::ConsumePlace* station) {
          return station->productsAmount == 0 && !(silo && Holds(silo->consumePlaces, station));
        });
        // A rocket without reach strikes only next to the base (the counter starts at 1).
        const bool reach = type == ProductType::Fuel && silo && silo->distancePlacesAmount - 1 < kFuelsForReach;
        // A warhead is what the whole chain is for: it goes into the rocket before more is fed in.
        const bool finished = type == ProductType::Warhead;
        // Oil for a fuel factory that waits, while the rocket has no reach, is as pressing as fuel.
        const bool fuelsReach = type == ProductType::Oil && starving && silo && !oilArm &&
                                silo->distancePlacesAmount - 1 < kFuelsForReach;
        const int rank = fuelsReach ? chains.Rank(ProductType::Fuel) + kBuildingWaits
                                    : chains.Rank(type) + (starving || reach || finished ? kBuildingWaits : 0);
        const Vector3 point = PointOf(output->provider.Get(), *output);
        // Fuel past the reach the rocket needs waits its turn with the other chains.
        const bool firstTier = (MadeOfProducts(type) && (type != ProductType::Fuel || reach)) || fuelsReach;
        Errand& pick = firstTier ? made : raw;
        int& pickRank = firstTier ? madeRank : rawRank;
        const bool closer = pick.kind == Errand::Kind::None || glm::distance(at, point) < glm::distance(at, pick.point);
        if (rank > pickRank || (rank == pickRank && closer)) {
          pick = {Errand::Kind::Take, point, output, "take"};
          pickRank = rank;
          if (&pick == &raw) rawType = type;
          if (&pick == &made) madeUrgent = finished || reach || fuelsReach;
        }
      }
    }
    // Every kind a building waits for is mined once early in a visit, before the outputs are
    // fetched (what is not a finished warhead or the rocket's reach): the chains start together.
    if (made.kind != Errand::Kind::None && !madeUrgent && worker.CanWork()) {
      if (auto mine = MineErrand(view, silo, chains, now, true, true)) return *mine;
    }
    if (made.kind != Errand::Kind::None) return made;
    const auto served = lastMined_.find(rawType);
    if (raw.kind != Errand::Kind::None && rawRank >= kBuildingWaits && worker.CanWork() &&
        !(rawType == ProductType::Oil && oilArm) &&
        (served == lastMined_.end() || now - served->second >= kMineTurnSeconds)) {
      lastMined_[rawType] = now;
      return raw;
    }
    // With empty hands, a building kept waiting for what only mining gives, and not mined for a
    // while, is served before the raw outputs: a player takes turns with the chains.
    if (worker.CanWork()) {
      if (auto mine = MineErrand(view, silo, chains, now, true)) return *mine;
    }
    if (raw.kind != Errand::Kind::None) return raw;
    if (worker.HasEmptySlot() && pickUp(at, std::numeric_limits<float>::max())) return errand;
    if (worker.CanWork()) {
      if (auto mine = MineErrand(view, silo, chains, now, false)) return *mine;
    }

    // A full stack nobody takes goes into the bin.
    if (stackFull) {
      if (const game::Garbage* bin = view.First<game::Garbage>()) {
        return {Errand::Kind::Dump, PointOf(bin->provider.Get(), *bin), bin, "dump"};
      }
    }
    // Nothing else to do: a loaded rocket goes now.
    if (launcher && launcher->state != game::LauncherState::Empty && launcher->state != game::LauncherState::NON) {
      return {Errand::Kind::Launch, PointOf(launcher->provider.Get(), *launcher), launcher, "launch"};
    }
    return errand;
  }

  static bool OutputHolds(const SceneView& view, ProductType type) {
    for (const game::DistributePlace* output : view.All<game::DistributePlace>()) {
      for (const auto& slot : output->productPlacePoints) {
        if (slot && slot->HasProduct() && slot->product->type == type) return true;
      }
    }
    return false;
  }

  static bool HoldsAProduct(const game::DistributePlace& output) {
    return std::any_of(output.productPlacePoints.begin(), output.productPlacePoints.end(),
                       [](const engine::Ref<game::ProductPlace>& slot) { return slot && slot->HasProduct(); });
  }

  // Whether a building of the lab makes the kind (the oil pump makes oil from nothing).
  static bool MadeInTheLab(const SceneView& view, ProductType type) {
    for (const game::ProducePlace* place : view.All<game::ProducePlace>()) {
      if (place->ProducedType() == type) return true;
    }
    return false;
  }

  // The stations with room for the kind: the buildings' first, then the rocket's.
  static std::vector<const game::ConsumePlace*> StationsFor(const SceneView& view, const game::RocketConstructor* silo,
                                                            ProductType type) {
    std::vector<const game::ConsumePlace*> first, second;
    for (const game::ConsumePlace* station : view.All<game::ConsumePlace>()) {
      if (!station->hasEmptyPlace || !station->Accepts(type)) continue;
      const bool inRocket = silo && Holds(silo->consumePlaces, station);
      (inRocket ? second : first).push_back(station);
    }
    first.insert(first.end(), second.begin(), second.end());
    return first;
  }

  // Mining what some station waits for, with empty hands: a building's wait first, and of those
  // the kind mined longest ago, so that every building gets its turn; then the nearest. With
  // onlyStarved, only a building's wait for a kind not mined in the last kMineTurnSeconds
  // that no building makes either.
  std::optional<Errand> MineErrand(const SceneView& view, const game::RocketConstructor* silo, const Chains& chains,
                                   double now, bool onlyStarved, bool onlyUnmined = false) {
    const Vector3 at = errandFrom_;
    auto waitingStations = [&](ProductType type) { return StationsFor(view, silo, type); };
    auto rank = [&](const game::ProductDeposits* deposit) {
      const auto waiting = waitingStations(deposit->type);
      const bool building = !waiting.empty() && !(silo && Holds(silo->consumePlaces, waiting.front()));
      const auto mined = lastMined_.find(deposit->type);
      // Of kinds not mined yet, the one with the longest way to the rocket goes first (then by
      // kind: red ore's cannonballs take longer to reach a warhead than saltpeter's TNT).
      return std::make_tuple(building ? 0 : 1, mined == lastMined_.end() ? -1.0 : mined->second,
                             -(chains.Ahead(deposit->type) * 100 + static_cast<int>(deposit->type)));
    };
    const game::ProductDeposits* best = nullptr;
    Vector3 bestPoint{0.0f};
    for (const game::ProductDeposits* deposit : view.All<game::ProductDeposits>()) {
      if (deposit->mined >= static_cast<int>(deposit->parts.size()) || Avoided(deposit, now)) continue;
      if (waitingStations(deposit->type).empty()) continue;
      // A deposit being mined is kept until its errand is done.
      if (errand_.kind == Errand::Kind::Mine && errand_.place == deposit) return errand_;
      const auto r = rank(deposit);
      if (onlyUnmined && std::get<1>(r) >= 0.0) continue;
      if (onlyStarved && (std::get<0>(r) != 0 || (std::get<1>(r) >= 0.0 && now - std::get<1>(r) < kMineTurnSeconds) ||
                          MadeInTheLab(view, deposit->type))) {
        continue;
      }
      const Vector3 point = PointOf(deposit->eventsProvider.Get(), *deposit);
      if (!best || r < rank(best) || (r == rank(best) && glm::distance(at, point) < glm::distance(at, bestPoint))) {
        best = deposit;
        bestPoint = point;
      }
    }
    if (!best) return std::nullopt;
    lastMined_[best->type] = now;
    mineSince_ = now;
    return Errand{Errand::Kind::Mine, bestPoint, best, "mine"};
  }

  // Upgrades: now and then the bot opens the upgrade window and, tab by tab, buys the rows it can
  // pay from what the next lot leaves over, cheapest first; then it closes the window.
  bool TryUpgrade(const SceneView& view, Hands& hands, const Character& worker, AutoplayProgress& progress,
                  double now) {
    if (waitFrames_ > 0) {
      --waitFrames_;
      return true;
    }
    // Each tap is followed by the time the window takes and the player's moment to react.
    const float frameTime = std::max(view.engine().time().unscaledDeltaTime, 1e-3f);
    const int reactionFrames = static_cast<int>(traits_.reaction / frameTime + 0.5f);
    auto tap = [&](const SeenButton& button, int wait) {
      hands.Tap(button.centre());
      waitFrames_ = wait + reactionFrames;
      return true;
    };
    const int spare = worker.SoftMoney() - nextLotPrice_;
    // The window closes by itself after a purchase; one left open is closed.
    const std::optional<SeenButton> close = view.ButtonNamed("Close");
    if (upgradeStep_ != UpgradeStep::Closed && !close) upgradeStep_ = UpgradeStep::Closed;
    if (upgradeStep_ == UpgradeStep::Closed && close) return tap(*close, kWindowFrames);
    switch (upgradeStep_) {
      case UpgradeStep::Closed:
        // Not before the lots have been looked at: the next lot's price is kept back.
        if (!lotsLookedAt_ || now < nextUpgradeLook_ || spare <= 0 || errand_.kind == Errand::Kind::Launch) return false;
        nextUpgradeLook_ = now + kUpgradeLookSeconds;
        if (!WindowCloses(view)) return false;
        if (auto open = view.ButtonNamed("UpgradesShow")) {
          hands.Release();
          upgradeStep_ = UpgradeStep::Tab;
          tab_ = 0;
          return tap(*open, kWindowFrames);
        }
        return false;
      case UpgradeStep::Tab:
        if (tab_ >= 3) {
          upgradeStep_ = UpgradeStep::Closing;
          return true;
        }
        if (auto tab = view.ButtonNamed("Tab" + std::to_string(++tab_))) {
          upgradeStep_ = UpgradeStep::Buy;
          scrolls_ = 0;
          return tap(*tab, kWindowFrames);
        }
        return true;
      case UpgradeStep::Buy: {
        std::optional<SeenButton> cheapest;
        int cheapestPrice = 0;
        for (const SeenButton& row : view.Buttons()) {
          if (row.name != "Upgrade") continue;
          const int price = PriceOf(row.caption);
          if (price <= 0 || price > spare) continue;
          if (!cheapest || price < cheapestPrice) {
            cheapest = row;
            cheapestPrice = price;
          }
        }
        if (cheapest) {
          progress.Note(now, "upgrade " + std::to_string(cheapestPrice));
          return tap(*cheapest, kWindowFrames);
        }
        // The rows below the window's edge are looked at too: the list is pushed up a page at a
        // time, and back to its top before the next tab.
        if (const engine::ui::ScrollView* list = ShownList(view)) {
          const Vector2 middle = view.screenSize() * 0.5f;
          const Vector2 page(0.0f, view.screenSize().y * 0.25f);
          if (scrolls_ < kMostScrolls && list->offset + 1.0f < list->maxOffset()) {
            ++scrolls_;
            hands.Drag(middle - page, middle + page, kScrollFrames, kScrollFrames);
            waitFrames_ = kScrollSettleFrames + reactionFrames;
            return true;
          }
          if (list->offset > 1.0f) {
            scrolls_ = kMostScrolls;
            hands.Drag(middle + page * 1.5f, middle - page * 1.5f, kScrollFrames, kScrollFrames);
            waitFrames_ = kScrollSettleFrames + reactionFrames;
            upgradeStep_ = UpgradeStep::Tab;
            return true;
          }
        }
        upgradeStep_ = UpgradeStep::Tab;
        return true;
      }
      case UpgradeStep::Closing:
        upgradeStep_ = UpgradeStep::Closed;
        return close ? tap(*close, kWindowFrames) : false;
    }
    return false;
  }

  // The scroll view of the upgrade window's open page, if one shows.
  static const engine::ui::ScrollView* ShownList(const SceneView& view) {
    for (const engine::ui::ScrollView* list : view.All<engine::ui::ScrollView>()) {
      if (list->gameObject().activeInHierarchy() && list->enabled()) return list;
    }
    return nullptr;
  }

  // A window whose close button does nothing would lock the bot (and a player) out of the lab.
  static bool WindowCloses(const SceneView& view) {
    for (const auto& object : view.engine().activeScene().objects()) {
      if (object->name() != "Close") continue;
      const auto* button = object->GetComponent<engine::ui::Button>();
      if (button && button->ListenerCount() > 0) return true;
    }
    return false;
  }

  // The number a price caption shows ("<sprite index=0>120" reads 120); 0 when it shows none.
  static int PriceOf(const std::string& caption) {
    int price = 0;
    bool digits = false;
    for (char c : caption) {
      if (c >= '0' && c <= '9') {
        price = price * 10 + (c - '0');
        digits = true;
      } else if (digits) {
        break;
      }
    }
    return price;
  }

  // The first time each kind of product is seen made (lying, carried or waiting at an output) and
  // used (in a station that takes it: a recipe's input or the rocket).
  void NoteProducts(const SceneView& view, AutoplayProgress& progress, double now) {
    if (--productLook_ > 0) return;
    productLook_ = kProductLookFrames;
    auto note = [&](ProductType type, const char* what) {
      if (type != ProductType::NON)
        progress.NoteOnce(now, std::string(what) + " " + game::content::ProductTemplateName(type));
    };
    for (const game::Product* product : view.All<game::Product>()) note(product->type, "made");
    for (const game::ConsumePlace* station : view.All<game::ConsumePlace>()) {
      for (const auto& slot : station->productPlacePoints) {
        if (slot && slot->product) note(slot->product->type, "used");
      }
    }
  }

  void NoteLots(const game::Game& game, AutoplayProgress& progress, double now) {
    for (const auto& ref : game.places) {
      const game::FoundationPlace* lot = ref.Get();
      // A lot that shows up is something new to buy.
      if (lot && lot->gameObject().activeInHierarchy() && lot->producePlaceData && !lot->producePlaceData->isBought) {
        progress.NoteOnce(now, "offer " + lot->id);
      }
      if (!lot || !lot->producePlaceData || !lot->producePlaceData->isBought) continue;
      if (std::find(boughtSeen_.begin(), boughtSeen_.end(), lot->id) != boughtSeen_.end()) continue;
      boughtSeen_.push_back(lot->id);
      // Lots bought on an earlier visit are only remembered.
      if (seenFirstFrame_) progress.Note(now, "lot " + lot->id);
    }
    seenFirstFrame_ = true;
  }

  enum class UpgradeStep { Closed, Tab, Buy, Closing };
  UpgradeStep upgradeStep_ = UpgradeStep::Closed;
  int tab_ = 0;
  int scrolls_ = 0;
  int waitFrames_ = 0;
  double nextUpgradeLook_ = kFirstUpgradeLookSeconds;
  int nextLotPrice_ = 0;
  bool lotsLookedAt_ = false;

  BotTraits traits_;
  std::string affordableLot_;
  RouteDice dice_;
  double reactUntil_ = 0.0;
  Vector3 detour_{0.0f};
  bool detourPending_ = false;
  Errand errand_;
  Vector3 errandFrom_{0.0f};
  Vector3 minedAt_{0.0f};
  double gatherUntil_ = -1.0;
  double mineSince_ = 0.0;
  double errandSince_ = 0.0;
  std::map<const engine::Component*, double> avoided_;  // places given up on, until when
  int rethink_ = 0;
  double arrivedAt_ = -1.0;
  int stuckFrames_ = 0;
  Vector3 stuckFrom_{0.0f};
  int sidestep_ = 0;
  float sidestepSide_ = 1.0f;
  int stuckTimes_ = 0;
  std::vector<Vector3> route_;
  Vector3 routeGoal_{1e9f};
  int routeAge_ = 0;
  size_t nextCorner_ = 0;
  std::vector<std::string> boughtSeen_;
  std::map<ProductType, double> lastMined_;
  int productLook_ = 0;
  bool seenFirstFrame_ = false;
};

}  // namespace

std::unique_ptr<ScenePlayer> MakeLabPlayer(const SceneView& view, const BotTraits& traits) {
  const auto* data = view.engine().Get<game::content::DesignerData>();
  if (!data || !data->LayoutFor(view.sceneName())) return nullptr;
  return std::make_unique<LabPlayer>(traits);
}

}  // namespace app::autoplay
